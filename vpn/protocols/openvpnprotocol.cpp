#include "vpn/protocols/openvpnprotocol.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipccontract.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/utils/networkutilities.h"
#include "core/utils/utils.h"
#include "transfer/import/openvpndirectives.h"
#include "vpn/vpnconfiguration.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QJsonValue>
#include <QMetaEnum>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

namespace {

using namespace tessaro::error_code_ns;
using Replica = QSharedPointer<IpcInterfaceReplica>;

const QString kConfigDataKey = QStringLiteral("openvpn") + QStringLiteral("_config_data");
const QString kConfig = QStringLiteral("config");
const QString kHostName = QStringLiteral("hostName");
const QString kKillSwitchOption = QStringLiteral("killSwitchOption");
const QString kVpnAdapterIndex = QStringLiteral("vpnAdapterIndex");
const QString kVpnGateway = QStringLiteral("vpnGateway");
const QString kVpnServer = QStringLiteral("vpnServer");

constexpr int kServiceReplyMs = 1000;
constexpr int kDriverInstallMs = 30000;
constexpr int kPortAttempts = 100;
constexpr unsigned int kFirstPort = 15001;
constexpr unsigned int kPortSpan = 49999;
constexpr unsigned long kTermGraceMs = 10;
constexpr unsigned long kKillSwitchDelayMs = 300;
constexpr unsigned long kDestroyGraceMs = 200;

// A text setting read as a switch: empty, "0" and "false" (any case) are off.
bool isOn(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    const QString text = value.toString();
    return !(text.isEmpty() || text == QLatin1String("0") ||
             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

template <typename T>
bool replied(QRemoteObjectPendingReply<T> &reply, int ms)
{
    return reply.waitForFinished(ms) && reply.error() == QRemoteObjectPendingCall::NoError;
}

bool repliedTrue(QRemoteObjectPendingReply<bool> reply, int ms)
{
    return replied(reply, ms) && reply.returnValue();
}

template <typename E>
const char *enumName(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return key ? key : "";
}

} // namespace

OpenVpnProtocol::OpenVpnProtocol(const QJsonObject &configuration, QObject *parent)
    : VpnProtocol(configuration, parent), m_managementHost(QStringLiteral("127.0.0.1")),
      m_managementPort(kDefaultManagementPort), m_portSource([] { return QRandomGenerator::global()->generate(); })
{
    readConfiguration(configuration);
    connect(&m_managementServer, &ManagementServer::readyRead, this,
            &OpenVpnProtocol::onReadyReadDataFromManagementServer);
}

OpenVpnProtocol::~OpenVpnProtocol()
{
    OpenVpnProtocol::stop();
    QThread::msleep(kDestroyGraceMs);
    m_openVpnProcess.reset();
    // m_configFile removes the file with the private key when it goes.
}

void OpenVpnProtocol::readConfiguration(const QJsonObject &configuration)
{
    if (!configuration.contains(kConfigDataKey))
        return;
    m_configData = configuration;
    QString text = configuration.value(kConfigDataKey).toObject().value(kConfig).toString();
    // A config from elsewhere (imported, gateway) runs no program, loads no code and writes no file.
    m_untrusted = !configuration.value(QLatin1String(tessaro::vpn::config_key::ownServerConfig)).toBool();
    if (m_untrusted) {
        const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(text);
        if (!restricted.removed.isEmpty())
            qWarning() << "OpenVpnProtocol: removed from the config:" << restricted.removed.join(QLatin1Char(' '));
        text = restricted.config;
    }

    // The text holds the client's private key: owner-only from the start.
    m_configFile.setAutoRemove(true);
    if (!m_configFile.open()) {
        qWarning() << "OpenVpnProtocol: cannot create the config file:" << m_configFile.errorString();
        return;
    }
    m_configFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    const bool written = m_configFile.write(bytes) == bytes.size() && m_configFile.flush();
    m_configFile.close();
    if (!written) {
        // A half-written config must not reach openvpn: start then reports
        // the config as missing.
        qWarning() << "OpenVpnProtocol: cannot write the config file:" << m_configFile.errorString();
        m_configFile.remove();
        return;
    }
    m_configFileName = m_configFile.fileName();
    qDebug() << "Set config data" << m_configFileName;
}

tessaro::ErrorCode OpenVpnProtocol::prepare()
{
    bool reached = false;
    const tessaro::ErrorCode result = IpcClient::withInterface([&](const Replica &iface) -> tessaro::ErrorCode {
        reached = true;
        QRemoteObjectPendingReply<QStringList> tapList = iface->getTapList();
        if (!replied(tapList, kServiceReplyMs))
            return InternalError;
        if (tapList.returnValue().isEmpty()) {
            if (!repliedTrue(iface->checkAndInstallDriver(), kDriverInstallMs))
                return OpenVpnTapAdapterError;
        }
        return NoError;
    });
    return reached ? result : TessaroServiceConnectionFailed;
}

void OpenVpnProtocol::stop()
{
    qDebug() << "OpenVpnProtocol::stop()";
    const Vpn::ConnectionState state = connectionState();
    if (state == Vpn::Preparing || state == Vpn::Connecting || state == Vpn::Connected || state == Vpn::Reconnecting) {
        setConnectionState(Vpn::Disconnecting);
        stopOpenVpn();
        setConnectionState(Vpn::Disconnected);
        return;
    }
    stopOpenVpn();
    if (connectionState() == Vpn::Disconnecting)
        setConnectionState(Vpn::Disconnected);
}

void OpenVpnProtocol::stopOpenVpn()
{
    if (m_openVpnProcess || Utils::processIsRunning(QStringLiteral("openvpn"))) {
        if (m_managementServer.writeCommand(QStringLiteral("signal SIGTERM")) == 0 && m_openVpnProcess)
            m_openVpnProcess->close();
        QThread::msleep(kTermGraceMs);
    }
    m_managementServer.stop();
    IpcClient::withInterface([this](const Replica &iface) { cleanupResources(iface); });
}

void OpenVpnProtocol::cleanupResources(const Replica &iface)
{
    if (!repliedTrue(iface->disableKillSwitch(), kServiceReplyMs))
        qWarning() << "OpenVpnProtocol::cleanupResources(): Failed to disable killswitch";
}

tessaro::ErrorCode OpenVpnProtocol::allowServerAddress(const Replica &iface)
{
    const QString address = NetworkUtilities::resolveHostAddress(m_configData.value(kHostName).toString());
    return repliedTrue(iface->addKillSwitchAllowedRange({address}), kServiceReplyMs) ? NoError
                                                                                     : TessaroServiceConnectionFailed;
}

unsigned int OpenVpnProtocol::selectManagementPort() const
{
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const quint32 r = m_portSource();
        const auto port = static_cast<unsigned int>(kFirstPort + double(r) * kPortSpan / 4294967295.0);
        QTcpServer probe;
        if (probe.listen(QHostAddress(m_managementHost), quint16(port))) {
            probe.close();
            return port;
        }
    }
    return kDefaultManagementPort;
}

tessaro::ErrorCode OpenVpnProtocol::start()
{
    stopOpenVpn();

    if (m_configFileName.isEmpty() || !QFile::exists(m_configFileName)) {
        setLastError(OpenVpnConfigMissing);
        return OpenVpnConfigMissing;
    }

    const tessaro::ErrorCode allowed =
        IpcClient::withInterface([this](const Replica &iface) { return allowServerAddress(iface); });
    if (allowed != NoError)
        return allowed;

    m_managementPort = selectManagementPort();
    qDebug() << "OpenVpnProtocol::start mgmt port selected:" << m_managementPort;

    if (!m_managementServer.start(m_managementHost, m_managementPort)) {
        setLastError(OpenVpnManagementServerError);
        return OpenVpnManagementServerError;
    }

    setConnectionState(Vpn::Connecting);

    m_openVpnProcess = IpcClient::CreatePrivilegedProcess();
    if (!m_openVpnProcess) {
        setLastError(TessaroServiceConnectionFailed);
        return TessaroServiceConnectionFailed;
    }

    QStringList arguments{QStringLiteral("--config"), m_configFileName};
    if (m_untrusted)
        arguments += OpenVpnDirectives::untrustedArguments();
    arguments += {QStringLiteral("--management"), m_managementHost, QString::number(m_managementPort),
                  QStringLiteral("--management-client")};
    m_openVpnProcess->setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn));
    m_openVpnProcess->setArguments(arguments);
    qDebug().noquote() << arguments.join(QLatin1Char(' '));

    connect(m_openVpnProcess.data(), &IpcProcessInterfaceReplica::errorOccurred, this,
            [](QProcess::ProcessError error) { qDebug() << "PrivilegedProcess errorOccurred" << enumName(error); });
    connect(m_openVpnProcess.data(), &IpcProcessInterfaceReplica::stateChanged, this,
            [](QProcess::ProcessState state) { qDebug() << "PrivilegedProcess stateChanged" << enumName(state); });
    connect(m_openVpnProcess.data(), &IpcProcessInterfaceReplica::finished, this,
            [this] { setConnectionState(Vpn::Disconnected); });

    m_openVpnProcess->start();
    return NoError;
}

void OpenVpnProtocol::onReadyReadDataFromManagementServer()
{
    for (QString raw = m_managementServer.readLine(); !raw.isEmpty(); raw = m_managementServer.readLine()) {
        const QString line = raw.simplified();
        if (line.isEmpty())
            continue; // a blank line carries nothing; later lines still count

        if (!line.contains(QLatin1String(">BYTECOUNT")))
            qDebug().noquote() << line;

        if (line.contains(QLatin1String(">INFO:OpenVPN Management Interface"))) {
            m_managementServer.writeCommand(QStringLiteral("state on"));
            m_managementServer.writeCommand(QStringLiteral("log on"));
        } else if (line.startsWith(QLatin1String(">STATE"))) {
            if (line.contains(QLatin1String("CONNECTED,SUCCESS"))) {
                m_managementServer.writeCommand(QStringLiteral("bytecount 1"));
                stopTimeoutTimer();
                setConnectionState(Vpn::Connected);
                continue;
            }
            if (line.contains(QLatin1String("EXITING,SIGTER"))) {
                setConnectionState(Vpn::Disconnecting);
                continue;
            }
            if (line.contains(QLatin1String("RECONNECTING"))) {
                setConnectionState(Vpn::Reconnecting);
                continue;
            }
        }

        if (line.contains(QLatin1String("ROUTE_GATEWAY")) || line.contains(QLatin1String("net_route_v4_best_gw")))
            updateRouteGateway(line);

        if (line.contains(QLatin1String("PUSH: Received control message")))
            updateVpnGateway(line);

        if (line.contains(QLatin1String("FATAL"))) {
            if (line.contains(QLatin1String("tap-windows6 adapters on this system are currently in use or disabled")))
                emit protocolError(OpenVpnAdaptersInUseError);
            else
                emit protocolError(OpenVpnUnknownError);
            return;
        }

        const QString byteCountTag = QStringLiteral(">BYTECOUNT:");
        const qsizetype tagAt = line.lastIndexOf(byteCountTag);
        if (tagAt >= 0) {
            const QStringList counts = line.mid(tagAt + byteCountTag.size()).split(QLatin1Char(','));
            if (counts.size() < 2)
                continue;
            bool receivedOk = false;
            bool sentOk = false;
            const qulonglong received = counts.at(0).trimmed().toULongLong(&receivedOk);
            const qulonglong sent = counts.at(1).trimmed().toULongLong(&sentOk);
            if (receivedOk && sentOk)
                setBytesChanged(received, sent);
        }
    }
}

void OpenVpnProtocol::updateRouteGateway(const QString &line)
{
    if (line.contains(QLatin1String("net_route_v4_best_gw"))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 6)
            m_routeGateway = words.at(3);
    } else {
        const QStringList pieces = line.split(QStringLiteral("ROUTE_GATEWAY"), Qt::SkipEmptyParts);
        if (pieces.size() < 2)
            return;
        const QString piece = pieces.at(1);
        if (!piece.contains(QLatin1Char('/')))
            return;
        m_routeGateway = piece.section(QLatin1Char('/'), 0, 0).remove(QLatin1Char(' '));
    }
    qDebug() << "Set VPN route gateway" << m_routeGateway;
}

void OpenVpnProtocol::updateVpnGateway(const QString &line)
{
    const QStringList options = line.split(QLatin1Char(','));
    for (const QString &option : options) {
        if (!option.contains(QLatin1String("ifconfig")))
            continue;
        const QStringList words = option.split(QLatin1Char(' '));
        if (words.size() != 3)
            continue;
        m_vpnLocalAddress = words.at(1);
        m_vpnGateway = words.at(2);
        QThread::msleep(kKillSwitchDelayMs);
        IpcClient::withInterface([this](const Replica &iface) { applyKillSwitch(iface); });
        qDebug().noquote() << QStringLiteral("Set vpn local address %1, gw %2").arg(m_vpnLocalAddress, m_vpnGateway);
    }
}

void OpenVpnProtocol::applyKillSwitch(const Replica &iface)
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        const QList<QNetworkAddressEntry> entries = netInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().toString() != m_vpnLocalAddress)
                continue;
            if (isOn(m_configData.value(kKillSwitchOption)))
                iface->enableKillSwitch(m_configData, netInterface.index());
            m_configData.insert(kVpnAdapterIndex, netInterface.index());
            m_configData.insert(kVpnGateway, m_vpnGateway);
            m_configData.insert(kVpnServer,
                                NetworkUtilities::resolveHostAddress(m_configData.value(kHostName).toString()));
            iface->enablePeerTraffic(m_configData);
        }
    }
}
