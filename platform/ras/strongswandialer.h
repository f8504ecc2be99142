#pragma once

// The remote-access dialer over strongSwan: the IKEv2 driver's operations
// done with charon and its command tool swanctl.
//
// - Entries live in memory: a name, the host dialled and the IPsec
//   parameters that runIpsecConfiguration reads from the system command's
//   argument text (IKE: EncryptionMethod, IntegrityCheckMethod, DHGroup;
//   ESP: CipherTransformConstants, PfsGroup).
// - dial writes the entry's owner-only swanctl.conf into the certificate
//   store (where the import tool put the client's certificate, key and CAs),
//   loads it and initiates the connection on a thread of its own; the
//   notifications come from that thread: OpenPort, Authenticate, then
//   Connected, or AuthNotify with an error (13801 the certificates were
//   refused, 13806 no client certificate, 809 the server did not answer or
//   the connection failed otherwise). While connected, the thread watches
//   the connection once a second and reports Disconnected when it drops.
// - hangUp stops a dial under way and terminates the connection; deleteEntry
//   unloads it and removes its swanctl.conf.
//
// Every swanctl run is bounded and stops within a tenth of a second of a
// hang-up. The charon and the store are reached as strongswanendpoint.h says.

#include "platform/ras/remoteaccessdialer.h"
#include "platform/ras/strongswanendpoint.h"

#include <QMap>
#include <QMutex>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace tessaro::platform {

// Dialer errors reported with AuthNotify (the system dialer's numbers).
constexpr unsigned kErrorServerUnreachable = 809;
constexpr unsigned kErrorAuthenticationFailed = 13801;
constexpr unsigned kErrorNoMachineCertificate = 13806;

struct IpsecProposals
{
    QString ike; // e.g. "aes256-sha256-modp2048"
    QString esp; // e.g. "aes128gcm16-modp2048"
    bool isValid() const { return !ike.isEmpty() && !esp.isEmpty(); }
};

class StrongSwanDialer : public RemoteAccessDialer
{
public:
    explicit StrongSwanDialer(const StrongSwanEndpoint &endpoint = StrongSwanEndpoint::fromEnvironment());
    ~StrongSwanDialer() override;
    StrongSwanDialer(const StrongSwanDialer &) = delete;
    StrongSwanDialer &operator=(const StrongSwanDialer &) = delete;

    // The strongSwan proposals of the system command's argument text; empty
    // proposals when a parameter is missing or unknown.
    static IpsecProposals parseIpsecArguments(const QString &nativeArguments);
    // The connection's name inside charon (letters, digits, '-' and '_').
    static QString connectionName(const QString &entryName);

    const StrongSwanEndpoint &endpoint() const { return m_endpoint; }

    unsigned validateEntryName(const QString &name) override;
    unsigned setEntryProperties(const QString &name, const DialEntry &entry) override;
    unsigned deleteEntry(const QString &name) override;
    void runIpsecConfiguration(const QString &nativeArguments, int waitMs) override;
    unsigned dial(const QString &entryName, DialCallback callback, DialHandle *handle) override;
    unsigned hangUp(DialHandle handle) override;
    int hangUpSettleMs() const override { return 0; }
    bool canDial() const override;

private:
    struct Entry
    {
        DialEntry properties;
        IpsecProposals proposals;
    };
    struct Session
    {
        QString connection;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> ended{false};
        std::thread thread;
    };

    QString swanctlProgram() const;
    QStringList uriArguments() const;
    bool writeSwanctlConf(const QString &text) const;
    QString connectionConf(const QString &connection, const Entry &entry) const;
    void runSession(Session *session, DialCallback callback) const;
    // Takes the sessions whose threads have ended (with the mutex held); the
    // caller joins them without it.
    std::vector<std::shared_ptr<Session>> takeEndedSessions();

    const StrongSwanEndpoint m_endpoint;
    mutable QMutex m_mutex;
    QMap<QString, Entry> m_entries;
    std::map<DialHandle, std::shared_ptr<Session>> m_sessions;
    DialHandle m_nextHandle = 1;
};

} // namespace tessaro::platform
