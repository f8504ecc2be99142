#pragma once

// The operating system's remote-access dialer, as the IKEv2 driver uses it:
// phone-book entries (validate a name, write, delete), the IPsec parameters
// of an entry, dialling with a state callback and hanging up. The callback is
// called on a thread of the dialer, never the caller's.
//
// On this platform the process-wide dialer is StrongSwanDialer
// (strongswandialer.h), which does these operations with strongSwan's charon.
// Tests may install a ScriptedDialer with a script of (state, error)
// notifications instead.

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace tessaro::platform {

// Dialer connection states (the values the system's dialer reports).
namespace dial_state {
constexpr unsigned OpenPort = 0;
constexpr unsigned Authenticate = 5;
constexpr unsigned AuthNotify = 6;
constexpr unsigned AuthRetry = 7;
constexpr unsigned AuthCallback = 8;
constexpr unsigned AuthAck = 12;
constexpr unsigned PrepareForCallback = 15;
constexpr unsigned SubEntryDisconnected = 23;
constexpr unsigned Interactive = 4096;
constexpr unsigned CallbackSetByCaller = 4098;
constexpr unsigned PasswordExpired = 4099;
constexpr unsigned Connected = 8192;
constexpr unsigned Disconnected = 8193;
} // namespace dial_state

// Result codes of the dialer (0 is success).
constexpr unsigned kErrorSuccess = 0;
constexpr unsigned kErrorNotSupported = 50;
constexpr unsigned kErrorInvalidParameter = 87;
constexpr unsigned kErrorInvalidName = 123;
constexpr unsigned kErrorAlreadyExists = 183;
constexpr unsigned kErrorCannotFindPhonebookEntry = 623;

// The notification message the dialer passes with each state.
constexpr unsigned kDialEventMessage = 0xCCCD;

// Fields of a phone-book entry that the client sets.
struct DialEntry
{
    unsigned type = 0; // 2: VPN
    unsigned redialCount = 0;
    unsigned redialPauseSeconds = 0;
    unsigned networkProtocols = 0; // 4 IPv4 | 8 IPv6
    unsigned encryptionType = 0;   // 2: require maximum
    QString localPhoneNumber;      // the host dialled, at most 128 characters
    QString deviceType;            // "vpn"
    unsigned options = 0;
    unsigned options2 = 0;
    unsigned vpnStrategy = 0; // 7: IKEv2 only
};

constexpr int kMaxPhoneNumberLength = 128;

using DialCallback = void (*)(unsigned message, unsigned state, unsigned error);
using DialHandle = quintptr; // 0: none

class RemoteAccessDialer
{
public:
    virtual ~RemoteAccessDialer() = default;

    // 0 when name may be used for a new entry of the default phone book.
    virtual unsigned validateEntryName(const QString &name) = 0;
    // Writes (creates or replaces) an entry; 0 on success.
    virtual unsigned setEntryProperties(const QString &name, const DialEntry &entry) = 0;
    virtual unsigned deleteEntry(const QString &name) = 0;
    // Sets the IPsec parameters of an entry with the system's command tool
    // (its native argument text); waits up to waitMs, result not reported.
    virtual void runIpsecConfiguration(const QString &nativeArguments, int waitMs) = 0;
    // Dials the entry; on 0 the handle is stored in *handle before the first
    // notification, and callback receives the states on the dialer's thread.
    virtual unsigned dial(const QString &entryName, DialCallback callback, DialHandle *handle) = 0;
    virtual unsigned hangUp(DialHandle handle) = 0;
    // How long the connection needs after a hang-up before the entry can be
    // used again.
    virtual int hangUpSettleMs() const = 0;
    // False when this dialer cannot connect at all on this platform: the
    // driver then refuses to start before it imports anything.
    virtual bool canDial() const = 0;

    // The process-wide dialer (never null).
    static RemoteAccessDialer *instance();
    // Installs a dialer (not owned; null restores the default).
    static void setInstance(RemoteAccessDialer *dialer);
};

// A dialer in memory: entries in a map, dials answered from a script on a
// thread of its own. Without a script a dial fails with kErrorNotSupported.
class ScriptedDialer : public RemoteAccessDialer
{
public:
    struct Step
    {
        unsigned state = 0;
        unsigned error = 0;
        int delayMs = 0; // before this notification
    };

    ScriptedDialer() = default;
    ~ScriptedDialer() override;
    ScriptedDialer(const ScriptedDialer &) = delete;
    ScriptedDialer &operator=(const ScriptedDialer &) = delete;

    // The notifications of the next dials; an empty script with
    // dialResult 0 gives a dial without notifications.
    void setScript(const QList<Step> &steps, unsigned dialResult = kErrorSuccess);
    void setHangUpResult(unsigned result);
    void setHangUpSettleMs(int ms);
    void addEntry(const QString &name, const DialEntry &entry);

    QMap<QString, DialEntry> entries() const;
    QStringList ipsecCommands() const;
    QStringList dialledEntries() const;
    QList<DialHandle> hungUp() const;
    // Waits until every notification sent so far has been delivered.
    void waitForNotifications();

    unsigned validateEntryName(const QString &name) override;
    unsigned setEntryProperties(const QString &name, const DialEntry &entry) override;
    unsigned deleteEntry(const QString &name) override;
    void runIpsecConfiguration(const QString &nativeArguments, int waitMs) override;
    unsigned dial(const QString &entryName, DialCallback callback, DialHandle *handle) override;
    unsigned hangUp(DialHandle handle) override;
    int hangUpSettleMs() const override;
    // Only with a script.
    bool canDial() const override;

private:
    mutable QMutex m_mutex;
    QMap<QString, DialEntry> m_entries;
    QList<Step> m_script;
    bool m_scripted = false;
    unsigned m_dialResult = kErrorNotSupported;
    unsigned m_hangUpResult = kErrorSuccess;
    int m_settleMs = 3000;
    QStringList m_ipsecCommands;
    QStringList m_dialled;
    QList<DialHandle> m_hungUp;
    DialHandle m_nextHandle = 1;
    std::vector<std::thread> m_threads;
};

} // namespace tessaro::platform
