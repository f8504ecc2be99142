#pragma once

// Driver of the Ipsec container. It does not tunnel through the privileged
// service: the service only imports the client certificate (a PKCS#12
// bundle, its password handed over in a file) with its certificate tool
// (privileged program 4); once the import has ended the driver
// writes the phone-book entry "TessaroVPN IKEv2" of the system's remote-access
// dialer (platform/ras), sets its IPsec parameters and dials it. The dialer's
// state notifications become connection states.
//
// At most one Ikev2Protocol exists at a time: the dialer's callback, which
// runs on a thread of the dialer, finds it through a process-wide pointer
// guarded by a mutex, and hands the state to the driver's own thread.

#include "vpn/protocols/vpnprotocol.h"

#include "platform/ras/remoteaccessdialer.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QString>

class IpcProcessInterfaceReplica;

class Ikev2Protocol : public VpnProtocol
{
    Q_OBJECT

public:
    explicit Ikev2Protocol(const QJsonObject &configuration, QObject *parent = nullptr);
    ~Ikev2Protocol() override;

    tessaro::ErrorCode start() override;
    void stop() override;

    // The notification function handed to the dialer (any thread).
    static void rasDialCallback(unsigned message, unsigned state, unsigned error);

    static const QString kEntryName;

private:
    // Hangs up the stored connection, if any; false when the dialer refused.
    bool hangUpNow();
    // Starts the import and dials once it has ended.
    void importCertificate(const QSharedPointer<IpcProcessInterfaceReplica> &process, quint64 attempt);
    // An owner-only temporary file with content, kept after it is closed;
    // empty when none could be made.
    static QString writeTemporaryFile(const QByteArray &content);
    void dialEntry(quint64 attempt);
    bool createEntry(const QString &entryName, const QString &host);
    // Called with the process-wide mutex held, on the dialer's thread.
    void newConnectionStateEventReceived(unsigned message, unsigned state, unsigned error);
    // Deletes the temporary certificate file and lets the import process go.
    void finishCertificateImport();

    QJsonObject m_clientObject;
    tessaro::platform::DialHandle m_connectionHandle = 0;
    QString m_certificateFile;
    QString m_passwordFile;
    QSharedPointer<IpcProcessInterfaceReplica> m_importProcess;
    // Counts starts and stops: a continuation of an earlier attempt finds a
    // different number and does nothing.
    quint64 m_attempt = 0;
};
