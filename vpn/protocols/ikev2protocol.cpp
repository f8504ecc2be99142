/*
 * Brings up an IKEv2 connection in steps linked by the event loop: start writes the certificate
 * files and asks for a privileged process, importCertificate runs it, and dialEntry rebuilds the
 * phone-book entry and dials it. m_attempt ties the steps together: start and stop raise it, and a
 * step carrying an older number does not lead to a dial. The dialer reports back through
 * rasDialCallback on another thread, which finds the driver by a global pointer and posts the
 * resulting state to the driver's thread.
 */
#include "vpn/protocols/ikev2protocol.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryFile>
#include <QTimer>

namespace ec = tessaro::error_code_ns;
namespace ds = tessaro::platform::dial_state;
using tessaro::platform::RemoteAccessDialer;

namespace {

constexpr int kCertificateImportProgram = 4;
constexpr int kIpsecCommandWaitMs = 5000;
constexpr int kCertificateImportWaitMs = 30000;

// Entry values of the dialer.
constexpr unsigned kEntryTypeVpn = 2;
constexpr unsigned kNetworkProtocolsIpv4Ipv6 = 12;
constexpr unsigned kEncryptionRequireMax = 2;
constexpr unsigned kOptionsRemoteDefaultGatewayRequireEncryption = 0x1010;
constexpr unsigned kOptions2RequireMachineCertificates = 0x400000;
constexpr unsigned kVpnStrategyIkev2Only = 7;

// Guards the pointer and stays locked while a notification runs in the driver, so the destructor
// cannot get past clearing the pointer in the middle of one. The latest driver made is the current
// one.
QMutex g_driverMutex;
Ikev2Protocol *g_currentDriver = nullptr;

} // namespace

const QString Ikev2Protocol::kEntryName = QStringLiteral("TessaroVPN IKEv2");

Ikev2Protocol::Ikev2Protocol(const QJsonObject &configuration, QObject *parent)
    : VpnProtocol(configuration, parent),
      m_clientObject(configuration.value(QStringLiteral("ikev2") + QStringLiteral("_config_data")).toObject())
{
    QMutexLocker lock(&g_driverMutex);
    g_currentDriver = this;
}

// The hang-up comes before the mutex is taken, so a notification arriving during it can still get
// the lock. Files of an import that has not ended are deleted last.
Ikev2Protocol::~Ikev2Protocol()
{
    qDebug() << "IpsecProtocol::~IpsecProtocol()";
    setConnectionState(Vpn::Disconnecting);
    if (!hangUpNow()) {
        qDebug() << "We don't disconnect";
        setConnectionState(Vpn::Error);
    } else {
        setConnectionState(Vpn::Disconnected);
    }
    {
        // A notification after this finds no driver. Another driver made
        // meanwhile stays the current one.
        QMutexLocker lock(&g_driverMutex);
        if (g_currentDriver == this)
            g_currentDriver = nullptr;
    }
    finishCertificateImport();
}

QString Ikev2Protocol::writeTemporaryFile(const QByteArray &content)
{
    QTemporaryFile file;
    // The file must outlive this object, since another process reads it later;
    // finishCertificateImport deletes it.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    file.write(content);
    file.close();
    return file.fileName();
}

// Can be called repeatedly, as empty names are skipped. Dropping m_importProcess also marks the
// import as over, since importCertificate compares against it.
void Ikev2Protocol::finishCertificateImport()
{
    for (QString *file : {&m_certificateFile, &m_passwordFile}) {
        if (!file->isEmpty()) {
            QFile::remove(*file);
            file->clear();
        }
    }
    m_importProcess.reset();
}

// NoError only means that the attempt is under way; a missing service connection is reported
// later, through protocolError.
tessaro::ErrorCode Ikev2Protocol::start()
{
    RemoteAccessDialer *dialer = RemoteAccessDialer::instance();
    if (!dialer->canDial()) {
        // Nothing is imported for a dial that cannot happen here.
        qWarning() << "IKEv2 connections are not supported on this platform";
        setLastError(ec::NotSupportedOnThisPlatform);
        return ec::NotSupportedOnThisPlatform;
    }
    const quint64 attempt = ++m_attempt;
    const QByteArray certificate =
        QByteArray::fromBase64(m_clientObject.value(QStringLiteral("cert")).toString().toUtf8());
    setConnectionState(Vpn::Connecting);

    // The bundle and its password go to owner-only temporary files for the
    // import tool, which reads them after start has returned; the password
    // never stands on a command line. Both files are deleted when the import
    // has ended, whatever its outcome.
    finishCertificateImport();
    m_certificateFile = writeTemporaryFile(certificate);
    m_passwordFile = writeTemporaryFile(m_clientObject.value(QStringLiteral("password")).toString().toUtf8());

    IpcClient::createPrivilegedProcessAsync(this, [this, attempt](const QSharedPointer<IpcProcessInterfaceReplica> &process) {
        // The process may arrive after a stop or a newer start; it is then given back unused, and
        // the files, which may belong to the newer attempt, are left alone.
        if (attempt != m_attempt) {
            IpcClient::retire(process);
            return;
        }
        if (!process) {
            qWarning() << "IpcProcess replica is not connected!";
            finishCertificateImport();
            setLastError(ec::TessaroServiceConnectionFailed);
            emit protocolError(ec::TessaroServiceConnectionFailed);
            return;
        }
        importCertificate(process, attempt);
    });
    return ec::NoError;
}

void Ikev2Protocol::importCertificate(const QSharedPointer<IpcProcessInterfaceReplica> &importProcess, quint64 attempt)
{
    m_importProcess = importProcess;
    IpcProcessInterfaceReplica *process = m_importProcess.get();
    // The dial waits for the import to end, so that it uses the certificate
    // just imported and not one of an earlier import; an import that never
    // ends is given up after a bound, and the dial goes on.
    const auto importEnded = [this, process, attempt] {
        if (process != m_importProcess.get())
            return;
        finishCertificateImport();
        if (attempt == m_attempt)
            dialEntry(attempt);
    };
    // Queued, because ending the import releases what may be the last reference to the process,
    // which must not be destroyed inside its own signal.
    connect(process, &IpcProcessInterfaceReplica::finished, this, importEnded, Qt::QueuedConnection);
    connect(
        process, &IpcProcessInterfaceReplica::errorOccurred, this,
        [importEnded](QProcess::ProcessError error) {
            // A program that never ran sends no "finished".
            if (error == QProcess::FailedToStart)
                importEnded();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(kCertificateImportWaitMs, this, [this, importEnded, attempt] {
        if (attempt == m_attempt)
            importEnded();
    });
    // Started only after the signals are connected, so that a quick end is not missed. The value
    // after -p is the path of the password file.
    process->setProgram(kCertificateImportProgram);
    process->setArguments({QStringLiteral("-f"), QStringLiteral("-importpfx"), QStringLiteral("-p"),
                           QDir::toNativeSeparators(m_passwordFile), QDir::toNativeSeparators(m_certificateFile),
                           QStringLiteral("NoExport")});
    process->start();
}

void Ikev2Protocol::dialEntry(quint64 attempt)
{
    RemoteAccessDialer *dialer = RemoteAccessDialer::instance();
    // Read before the hang-up, which clears the handle on success. Without an earlier connection
    // the delay is 0 and the rest runs from the event loop without a pause.
    const bool hadConnection = m_connectionHandle != 0;
    if (hangUpNow())
        qDebug() << "VPN was disconnected";
    // A connection that was hung up needs a moment before its entry can be
    // dialled again; the thread goes on meanwhile.
    const int settleMs = hadConnection ? qMax(0, dialer->hangUpSettleMs()) : 0;
    QTimer::singleShot(settleMs, this, [this, attempt] {
        if (attempt != m_attempt)
            return;
        RemoteAccessDialer *dialer = RemoteAccessDialer::instance();
        // The old entry goes first, so that its settings do not linger. The new one must exist
        // before the IPsec settings are applied, as that command finds it by name, and dialling
        // comes last so that it uses them.
        if (dialer->deleteEntry(kEntryName) == tessaro::platform::kErrorSuccess)
            qDebug() << "VPN was deleted";

        if (!createEntry(kEntryName, m_clientObject.value(QStringLiteral("hostName")).toString()))
            qDebug() << "Can't create the VPN connect";

        const QString ipsecArguments =
            QStringLiteral("-command \"Set-VpnConnectionIPsecConfiguration\"") +
            QStringLiteral(
                " -ConnectionName '%1' -AuthenticationTransformConstants GCMAES128 -CipherTransformConstants "
                "GCMAES128 -EncryptionMethod AES256 -IntegrityCheckMethod SHA256 -PfsGroup PFS2048 -DHGroup "
                "Group14 -PassThru -Force")
                .arg(kEntryName) +
            QLatin1Char('"');
        dialer->runIpsecConfiguration(ipsecArguments, kIpsecCommandWaitMs);

        // The dialer gets the member's address for the handle, which hangUpNow needs later;
        // progress arrives through the callback.
        if (dialer->dial(kEntryName, &Ikev2Protocol::rasDialCallback, &m_connectionHandle) !=
            tessaro::platform::kErrorSuccess)
            qDebug() << "We can't connect to VPN";
    });
}

void Ikev2Protocol::stop()
{
    // Raised first, so that a pending import or settle timer no longer leads to a dial.
    ++m_attempt;
    setConnectionState(Vpn::Disconnecting);
    if (hangUpNow()) {
        setConnectionState(Vpn::Disconnected);
    } else {
        qDebug() << "We don't disconnect";
        setConnectionState(Vpn::Error);
    }
}

// No handle counts as success, so a stop before any dial ends in Disconnected. After a refusal the
// handle is kept and a later call can try again.
bool Ikev2Protocol::hangUpNow()
{
    if (m_connectionHandle == 0)
        return true;
    const unsigned result = RemoteAccessDialer::instance()->hangUp(m_connectionHandle);
    qDebug() << "RasHangUp " << result;
    if (result != tessaro::platform::kErrorSuccess)
        return false;
    m_connectionHandle = 0;
    return true;
}

bool Ikev2Protocol::createEntry(const QString &entryName, const QString &host)
{
    RemoteAccessDialer *dialer = RemoteAccessDialer::instance();
    if (dialer->validateEntryName(entryName) != tessaro::platform::kErrorSuccess)
        return false;
    if (host.size() > tessaro::platform::kMaxPhoneNumberLength)
        return false;

    tessaro::platform::DialEntry entry;
    entry.type = kEntryTypeVpn;
    entry.redialCount = 1;
    entry.redialPauseSeconds = 60;
    entry.networkProtocols = kNetworkProtocolsIpv4Ipv6;
    entry.encryptionType = kEncryptionRequireMax;
    // For a VPN entry the phone number field carries the server's address.
    entry.localPhoneNumber = host;
    entry.deviceType = QStringLiteral("vpn");
    entry.options = kOptionsRemoteDefaultGatewayRequireEncryption;
    entry.options2 |= kOptions2RequireMachineCertificates;
    entry.vpnStrategy = kVpnStrategyIkev2Only;
    return dialer->setEntryProperties(entryName, entry) == tessaro::platform::kErrorSuccess;
}

// Static, as the dialer takes a plain function, and none of its arguments tells which driver it is
// for.
void Ikev2Protocol::rasDialCallback(unsigned message, unsigned state, unsigned error)
{
    QMutexLocker lock(&g_driverMutex);
    if (g_currentDriver)
        g_currentDriver->newConnectionStateEventReceived(message, state, error);
}

// Translates dialer states to connection states. Steps up to Authenticate and a retry become
// Preparing; AuthNotify counts only with an error: error 0 posts nothing, error 5 posts
// Disconnected. The steps in the three ranges are only logged, and a state matching no branch
// changes nothing.
void Ikev2Protocol::newConnectionStateEventReceived(unsigned, unsigned state, unsigned error)
{
    qDebug() << "Receive the new event " << state;

    bool change = false;
    Vpn::ConnectionState next = Vpn::Unknown;
    if (state <= ds::Authenticate || state == ds::AuthRetry) {
        change = true;
        next = Vpn::Preparing;
    } else if (state == ds::AuthNotify) {
        if (error != 0) {
            qDebug() << "have error" << error;
            change = true;
            next = Vpn::Disconnected;
        } else {
            qDebug() << "RASCS_AuthNotify but no error";
        }
    } else if ((state >= ds::AuthCallback && state <= ds::AuthAck) ||
               (state >= ds::PrepareForCallback && state <= ds::SubEntryDisconnected) ||
               (state >= ds::Interactive && state <= ds::CallbackSetByCaller)) {
        qDebug() << "Ikev2Protocol::newConnectionStateEventReceived";
    } else if (state == ds::PasswordExpired) {
        qDebug() << "Ikev2Protocol::newConnectionStateEventReceived";
        change = true;
        next = Vpn::Error;
    } else if (state == ds::Connected) {
        change = true;
        next = Vpn::Connected;
    } else if (state == ds::Disconnected) {
        change = true;
        next = Vpn::Disconnected;
    }

    // The state belongs to the driver's thread: it is handed over there, and
    // dropped with the driver when the driver is gone before it arrives.
    if (change)
        QMetaObject::invokeMethod(
            this, [this, next] { setConnectionState(next); }, Qt::QueuedConnection);
}
