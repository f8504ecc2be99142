#include "vpn/protocols/xrayprotocol.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/utils/networkutilities.h"
#include "transfer/sharelinks/sharelinks.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QTimer>

#include <exception>

namespace ec = tessaro::error_code_ns;
using Replica = QSharedPointer<IpcInterfaceReplica>;

namespace {

const QString kTunName = QStringLiteral("tun2");
const QString kTunAddress = QStringLiteral("10.33.0.2");
const QString kInternalResolver = QStringLiteral("172.29.172.254");
const QStringList kDefaultRoutes = {
    QStringLiteral("1.0.0.0/8"),  QStringLiteral("2.0.0.0/7"),   QStringLiteral("4.0.0.0/6"),
    QStringLiteral("8.0.0.0/5"),  QStringLiteral("16.0.0.0/4"),  QStringLiteral("32.0.0.0/3"),
    QStringLiteral("64.0.0.0/2"), QStringLiteral("128.0.0.0/1"),
};
constexpr int kTun2SocksProgram = 3;
// Longest wait for a reply of the service.
constexpr int kServiceReplyWaitMs = 30000;
// Longest wait for the service to confirm that it stopped tun2socks.
constexpr int kStopConfirmWaitMs = 2000;

const QString kConfigDataSuffix = QStringLiteral("_config_data");

bool replyTrue(QRemoteObjectPendingReply<bool> reply)
{
    return reply.waitForFinished(kServiceReplyWaitMs) && reply.error() == QRemoteObjectPendingCall::NoError &&
           reply.returnValue();
}

// A text setting that counts as switched on: not empty, "0" or "false".
bool readsAsTrue(const QJsonValue &value)
{
    const QString text = value.toVariant().toString();
    return !text.isEmpty() && text != QLatin1String("0") &&
           text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// Index of the (last) interface carrying the address, or -1.
int interfaceIndexWithAddress(const QString &address)
{
    int index = -1;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().toString() == address)
                index = iface.index();
        }
    }
    return index;
}

} // namespace

XrayProtocol::XrayProtocol(const QJsonObject &configuration, QObject *parent)
    : VpnProtocol(configuration, parent), m_retryTimer(new QTimer(this))
{
    m_vpnLocalAddress = kTunAddress;
    m_vpnGateway = kTunAddress;
    m_routeGateway = NetworkUtilities::getIpv4GatewayAndInterface().first;
    m_routeMode = configuration.value(QStringLiteral("splitTunnelType")).toVariant().toInt();

    m_remoteAddress = NetworkUtilities::resolveHostAddress(configuration.value(QStringLiteral("hostName")).toString());

    const QString dns1 = configuration.value(QStringLiteral("dns1")).toString();
    m_dnsServers.append(QHostAddress(dns1));
    if (dns1 != kInternalResolver)
        m_dnsServers.append(QHostAddress(configuration.value(QStringLiteral("dns2")).toString()));

    QJsonObject client = configuration.value(QStringLiteral("xray") + kConfigDataSuffix).toObject();
    if (client.isEmpty())
        client = configuration.value(QStringLiteral("ssxray") + kConfigDataSuffix).toObject();
    if (client.isEmpty()) {
        qWarning() << "Xray config wrapper is empty";
    } else {
        m_xrayConfig = QJsonDocument::fromJson(client.value(QStringLiteral("config")).toString().toUtf8()).object();
        if (m_xrayConfig.isEmpty())
            qWarning() << "Xray config string is not a valid JSON object";
    }

    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kTun2SocksRetryDelayMs);
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        const tessaro::ErrorCode code = startTun2Socks();
        if (code != ec::NoError)
            failWith(code);
    });
}

XrayProtocol::~XrayProtocol()
{
    qDebug() << "XrayProtocol::~XrayProtocol()";
    stop();
}

tessaro::ErrorCode XrayProtocol::start()
{
    qDebug() << "XrayProtocol::start()";

    // Only the loopback SOCKS inbound, no log files, no api or stats port.
    if (const QStringList dropped = ShareLinks::restrictXrayConfig(m_xrayConfig); !dropped.isEmpty())
        qWarning() << "XrayProtocol: removed from the config:" << dropped.join(QStringLiteral("; "));
    try {
        const ShareLinks::SocksInboundInfo socks = ShareLinks::ensureLocalSocksInbound(m_xrayConfig);
        m_socksUser = socks.user;
        m_socksPassword = socks.pass;
        m_socksPort = socks.port;
    } catch (const std::exception &e) {
        qCritical() << "EnsureInboundAuth failed:" << e.what();
        return ec::InternalError;
    }

    if (m_xrayConfig.isEmpty()) {
        qCritical() << "Xray config is empty";
        return ec::XrayExecutableCrashed;
    }

    QString text = QString::fromUtf8(QJsonDocument(m_xrayConfig).toJson(QJsonDocument::Compact));
    const QString legacyFingerprint = QStringLiteral("Mozilla/5.0");
    const QString fingerprint = QStringLiteral("chrome");
    if (text.contains(legacyFingerprint, Qt::CaseInsensitive)) {
        text.replace(legacyFingerprint, fingerprint, Qt::CaseInsensitive);
        qDebug() << "XrayProtocol: patched legacy fingerprint to" << fingerprint;
    }
    if (text.contains(kTunAddress)) {
        text.replace(kTunAddress, QStringLiteral("127.0.0.1"));
        qDebug() << "XrayProtocol: patched legacy inbound listen address to 127.0.0.1";
    }
    return startXray(text);
}

tessaro::ErrorCode XrayProtocol::startXray(const QString &configText)
{
    bool reached = true;
    const tessaro::ErrorCode code = IpcClient::withInterface(
        [&](const Replica &iface) -> tessaro::ErrorCode {
            if (!replyTrue(iface->xrayStart(configText))) {
                qCritical() << "Failed to start xray";
                return ec::XrayExecutableCrashed;
            }
            return startTun2Socks();
        },
        [&] {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            reached = false;
        });
    return reached ? code : ec::TessaroServiceConnectionFailed;
}

tessaro::ErrorCode XrayProtocol::startTun2Socks()
{
    m_tun2socksProcess.reset();
    m_tun2socksProcess = IpcClient::CreatePrivilegedProcess();
    if (!m_tun2socksProcess)
        return ec::TessaroServiceConnectionFailed;

    IpcProcessInterfaceReplica *process = m_tun2socksProcess.get();
    process->setProgram(kTun2SocksProgram);
    process->setArguments({QStringLiteral("-device"), QStringLiteral("tun://") + kTunName, QStringLiteral("-proxy"),
                           QStringLiteral("socks5://%1:%2@127.0.0.1:%3")
                               .arg(m_socksUser, m_socksPassword, QString::number(m_socksPort))});
    connect(process, &IpcProcessInterfaceReplica::readyReadStandardError, this, &XrayProtocol::readTun2SocksOutput,
            Qt::QueuedConnection);
    connect(process, &IpcProcessInterfaceReplica::finished, this, &XrayProtocol::onTun2SocksFinished,
            Qt::QueuedConnection);
    process->start();
    return ec::NoError;
}

void XrayProtocol::readTun2SocksOutput()
{
    // A notification of a process that is no longer ours (stopped or
    // replaced) may still be queued.
    if (!m_tun2socksProcess || sender() != m_tun2socksProcess.get())
        return;

    QRemoteObjectPendingReply<QByteArray> reply = m_tun2socksProcess->readAllStandardError();
    if (!reply.waitForFinished(kServiceReplyWaitMs) || reply.error() != QRemoteObjectPendingCall::NoError) {
        qWarning() << "Failed to read output from tun2socks";
        return;
    }
    const QString output = QString::fromUtf8(reply.returnValue());
    if (!output.contains(QLatin1String("[TCP]")) && !output.contains(QLatin1String("[UDP]")))
        qDebug() << "[tun2socks]:" << output;

    if (!output.contains(QLatin1String("[STACK] tun://")) || !output.contains(QLatin1String("<-> socks5://")))
        return;
    // The stack is up: act on it once.
    if (!m_tun2socksProcess)
        return;
    disconnect(m_tun2socksProcess.get(), &IpcProcessInterfaceReplica::readyReadStandardError, this,
               &XrayProtocol::readTun2SocksOutput);

    bool reached = true;
    const tessaro::ErrorCode code =
        IpcClient::withInterface([this](const Replica &iface) { return setupTunnel(iface); },
                                 [&] {
                                     qWarning() << "IpcClient::withInterface(): Service is not running";
                                     reached = false;
                                 });
    if (!reached)
        failWith(ec::TessaroServiceConnectionFailed);
    else if (code != ec::NoError)
        failWith(code);
    else
        setConnectionState(Vpn::Connected);
}

tessaro::ErrorCode XrayProtocol::setupTunnel(const Replica &iface)
{
    const int inetAdapterIndex = NetworkUtilities::getInternetAdapterIndex(QHostAddress(m_remoteAddress));

    if (!replyTrue(iface->createTun(kTunName, kTunAddress))) {
        qCritical() << "Failed to assign IP address for TUN";
        return ec::InternalError;
    }
    if (!replyTrue(iface->updateResolvers(kTunName, m_dnsServers))) {
        qCritical() << "Failed to set DNS resolvers for TUN";
        return ec::InternalError;
    }

    const int vpnAdapterIndex = interfaceIndexWithAddress(m_vpnLocalAddress);

    if (readsAsTrue(m_rawConfig.value(QStringLiteral("killSwitchOption")))) {
        if (vpnAdapterIndex != -1) {
            QJsonObject exclude = m_rawConfig;
            exclude.insert(QStringLiteral("vpnServer"), m_remoteAddress);
            if (!replyTrue(iface->enableKillSwitch(exclude, vpnAdapterIndex))) {
                qCritical() << "Failed to enable killswitch";
                return ec::InternalError;
            }
        } else {
            qWarning() << "Failed to get vpnAdapterIndex. Killswitch disabled";
        }
    }

    if (m_routeMode == 0) {
        QRemoteObjectPendingReply<int> reply = iface->routeAddList(m_vpnGateway, kDefaultRoutes);
        if (!reply.waitForFinished(kServiceReplyWaitMs) || reply.error() != QRemoteObjectPendingCall::NoError ||
            reply.returnValue() != kDefaultRoutes.size()) {
            qCritical() << "Failed to set routes for TUN";
            return ec::InternalError;
        }
    }

    if (!replyTrue(iface->StopRoutingIpv6())) {
        qCritical() << "Failed to disable IPv6 routing";
        return ec::InternalError;
    }

    if (inetAdapterIndex != -1 && vpnAdapterIndex != -1) {
        QJsonObject peer = m_rawConfig;
        peer.insert(QStringLiteral("inetAdapterIndex"), inetAdapterIndex);
        peer.insert(QStringLiteral("vpnAdapterIndex"), vpnAdapterIndex);
        peer.insert(QStringLiteral("vpnGateway"), m_vpnGateway);
        peer.insert(QStringLiteral("vpnServer"), m_remoteAddress);
        if (!replyTrue(iface->enablePeerTraffic(peer))) {
            qCritical() << "Failed to enable peer traffic";
            return ec::InternalError;
        }
    } else {
        qWarning() << "Failed to get adapter indexes. Split-tunneling disabled";
    }
    return ec::NoError;
}

void XrayProtocol::cleanupTunnel(const Replica &iface)
{
    if (!replyTrue(iface->disableKillSwitch()))
        qWarning() << "Failed to disable killswitch";
    if (!replyTrue(iface->StartRoutingIpv6()))
        qWarning() << "Failed to start routing ipv6";
    if (!replyTrue(iface->restoreResolvers()))
        qWarning() << "Failed to restore resolvers";
    if (!replyTrue(iface->deleteTun(kTunName)))
        qWarning() << "Failed to delete tun";
    if (!replyTrue(iface->xrayStop()))
        qWarning() << "Failed to stop xray";
}

void XrayProtocol::onTun2SocksFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // A notification of a process that is no longer ours (stopped or
    // replaced) may still be queued.
    if (sender() && sender() != m_tun2socksProcess.get())
        return;

    if (m_tun2socksProcess) {
        QRemoteObjectPendingReply<QByteArray> reply = m_tun2socksProcess->readAllStandardOutput();
        const bool read =
            reply.waitForFinished(kServiceReplyWaitMs) && reply.error() == QRemoteObjectPendingCall::NoError;
        if (read && reply.returnValue().contains("resource busy") && m_tun2socksRetries < kTun2SocksMaxRetries) {
            ++m_tun2socksRetries;
            qWarning().noquote() << QStringLiteral("Tun2socks: TUN resource busy, retrying (%1/%2) in %3ms...")
                                        .arg(m_tun2socksRetries)
                                        .arg(kTun2SocksMaxRetries)
                                        .arg(kTun2SocksRetryDelayMs);
            m_retryTimer->start();
            return;
        }
    }

    m_tun2socksRetries = 0;
    if (exitStatus == QProcess::CrashExit)
        qCritical() << "Tun2socks process crashed!";
    else
        qCritical().noquote() << QStringLiteral("Tun2socks process was closed with %1 exit code").arg(exitCode);
    failWith(ec::Tun2SockExecutableCrashed);
}

void XrayProtocol::failWith(tessaro::ErrorCode code)
{
    stop();
    setLastError(code);
}

void XrayProtocol::stop()
{
    qDebug() << "XrayProtocol::stop()";
    // A restart of tun2socks that is still pending never happens.
    m_retryTimer->stop();

    IpcClient::withInterface([this](const Replica &iface) { cleanupTunnel(iface); });

    if (m_tun2socksProcess) {
        // Its end is ours: it must not report a crash.
        m_tun2socksProcess->blockSignals(true);
        m_tun2socksProcess->kill();
        m_tun2socksProcess->close();
        // kill and close are one-way: dropping the handle at once can close
        // its connection before they are written, and tun2socks would run
        // on. A call with a reply behind them makes sure they went out.
        m_tun2socksProcess->waitForFinished(0).waitForFinished(kStopConfirmWaitMs);
        m_tun2socksProcess.reset();
    }
    setConnectionState(Vpn::Disconnected);
}
