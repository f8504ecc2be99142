/*
 * Runs openvpn through the privileged service and follows it over its management socket. The
 * constructor writes the configuration to a temporary file; start opens the management server and
 * then chains service calls that let the server address through, create the process and start it.
 * Lines from the management socket then drive the connection state, the byte counts and the kill
 * switch. The steps of a start share m_attempt: start and stop raise it, and a reply holding an
 * older number gives up. Replies arrive through the event loop, so it must keep running after
 * start has returned.
 */
#include "vpn/protocols/openvpnprotocol.h"

#include "core/configs/openvpndirectives.h"
#include "core/ipc/ipcclient.h"
#include "core/ipc/ipccontract.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/ipc/ipcreply.h"
#include "core/utils/networkutilities.h"
#include "core/utils/utils.h"
#include "vpn/hostlookup.h"
#include "vpn/vpnconfiguration.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QJsonValue>
#include <QMetaEnum>
#include <QNetworkInterface>
#include <QTimer>

namespace {

using namespace tessaro::error_code_ns;
using Replica = QSharedPointer<IpcInterfaceReplica>;

const QString kConfigDataKey = QStringLiteral("openvpn") + QStringLiteral("_config_data");
const QString kConfig = QStringLiteral("config");
const QString kHostName = QStringLiteral("hostName");
// These three are added to m_configData by applyKillSwitch once the adapter is known, for the
// service to read.
const QString kVpnAdapterIndex = QStringLiteral("vpnAdapterIndex");
const QString kVpnGateway = QStringLiteral("vpnGateway");
const QString kVpnServer = QStringLiteral("vpnServer");

constexpr int kServiceReplyMs = 1000;
// Installing a driver takes far longer than an ordinary reply, so it has a deadline of its own.
constexpr int kDriverInstallMs = 30000;
constexpr int kKillSwitchDelayMs = 300;

// Gives the name of an enum value for the log; a value without a name gives an empty string and
// not a null pointer.
template <typename E>
const char *enumName(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return key ? key : "";
}

} // namespace

// The configuration is read once, here; later starts reuse the same file.
OpenVpnProtocol::OpenVpnProtocol(const QJsonObject &configuration, QObject *parent)
    : VpnProtocol(configuration, parent)
{
    readConfiguration(configuration);
    connect(&m_managementServer, &ManagementServer::readyRead, this,
            &OpenVpnProtocol::onReadyReadDataFromManagementServer);
}

OpenVpnProtocol::~OpenVpnProtocol()
{
    // Qualified because virtual dispatch no longer reaches a derived class from a destructor.
    OpenVpnProtocol::stop();
    // m_configFile removes the file with the private key when it goes.
}

// Writes the openvpn text to a private temporary file. m_configFileName is set as the very last
// step, so an early return leaves it empty and start reports the configuration as missing.
void OpenVpnProtocol::readConfiguration(const QJsonObject &configuration)
{
    if (!configuration.contains(kConfigDataKey))
        return;
    m_configData = configuration;
    QString text = configuration.value(kConfigDataKey).toObject().value(kConfig).toString();
    // A config from elsewhere (imported, gateway) runs no program, loads no code and writes no file.
    m_untrusted = !configuration.value(QLatin1String(tessaro::vpn::config_key::ownServerConfig)).toBool();
    // A missing ownServerConfig flag reads as false and so lands here as well. The same member
    // adds further arguments in startProcess.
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
    // Both the length and the flush are checked, since a full disk may show up only when the
    // buffer is written out.
    const bool written = m_configFile.write(bytes) == bytes.size() && m_configFile.flush();
    // Closing keeps the file on disk, where openvpn opens it by name; it is removed together with
    // m_configFile.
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

// Looks for a TAP adapter and asks for the driver when there is none. It returns NoError before
// any answer is in, so a failure here does not hold up the start.
tessaro::ErrorCode OpenVpnProtocol::prepare()
{
    // The check runs beside the start: the service answers in order, and the
    // result only goes to the log.
    IpcClient::whenReady(this, [this](const Replica &iface) {
        if (!iface) {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            return;
        }
        // The lambda keeps its own reference to the replica, because the second request is made
        // from inside the first reply.
        tessaro::ipc::onReply<QStringList>(
            iface->getTapList(), this, kServiceReplyMs, [this, iface](std::optional<QStringList> adapters) {
                // No answer is different from an empty list: without an answer nothing is
                // installed.
                if (!adapters) {
                    qWarning() << "OpenVpnProtocol::prepare(): no list of TAP adapters";
                    return;
                }
                if (!adapters->isEmpty())
                    return;
                tessaro::ipc::onTrueReply(iface->checkAndInstallDriver(), this, kDriverInstallMs, [](bool ok) {
                    if (!ok)
                        qWarning() << "OpenVpnProtocol::prepare(): the TAP driver could not be installed";
                });
            });
    });
    return NoError;
}

void OpenVpnProtocol::stop()
{
    qDebug() << "OpenVpnProtocol::stop()";
    // Every wait of the attempt ends here.
    ++m_attempt;
    const Vpn::ConnectionState state = connectionState();
    // A driver that is not active skips Disconnecting and goes directly to Disconnected.
    if (state == Vpn::Preparing || state == Vpn::Connecting || state == Vpn::Connected || state == Vpn::Reconnecting)
        setConnectionState(Vpn::Disconnecting);
    stopOpenVpn();
    // Whatever state it was in, a stopped driver is disconnected.
    setConnectionState(Vpn::Disconnected);
}

// Takes down what a run may have left behind. start calls it too, so a new run begins without the
// old process, listener and kill switch.
void OpenVpnProtocol::stopOpenVpn()
{
    // The second test also covers an openvpn for which no handle is held here.
    if (m_openVpnProcess || Utils::processIsRunning(QStringLiteral("openvpn"))) {
        // openvpn is asked to end by itself first. The command with its line break is 15 bytes, so
        // a result of 0 means that nothing was sent, and then the process is closed through the
        // service.
        if (m_managementServer.writeCommand(QStringLiteral("signal SIGTERM")) == 0 && m_openVpnProcess)
            m_openVpnProcess->close();
    }
    if (m_openVpnProcess) {
        // Its end is ours now; the handle stays until close went out.
        m_openVpnProcess->disconnect(this);
        IpcClient::retire(std::move(m_openVpnProcess));
    }
    // Closes the listener alone; an accepted client stays connected, so the command above is not
    // cut off.
    m_managementServer.stop();
    // Sent now; the reply only goes to the log, even when the driver is gone.
    IpcClient::whenReady(IpcClient::Instance(), [](const Replica &iface) {
        if (!iface) {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            return;
        }
        tessaro::ipc::onTrueReply(iface->disableKillSwitch(), IpcClient::Instance(), kServiceReplyMs, [](bool ok) {
            if (!ok)
                qWarning() << "OpenVpnProtocol::cleanupResources(): Failed to disable killswitch";
        });
    });
}

// Stops first and reports afterwards, so a slot on protocolError finds the attempt ended and the
// error already stored.
void OpenVpnProtocol::failWith(tessaro::ErrorCode code)
{
    stop();
    setLastError(code);
    emit protocolError(code);
}

// Does the local part at once and leaves the rest to the event loop. NoError therefore means only
// that the start is under way; later failures arrive through protocolError.
tessaro::ErrorCode OpenVpnProtocol::start()
{
    stopOpenVpn();
    // The number is captured by the steps below. If this start makes it 5 and a stop then makes it
    // 6, a reply that holds 5 returns without doing anything.
    const quint64 attempt = ++m_attempt;

    if (m_configFileName.isEmpty() || !QFile::exists(m_configFileName)) {
        setLastError(OpenVpnConfigMissing);
        return OpenVpnConfigMissing;
    }

    // openvpn connects to this socket as a client, so it has to be listening before the program is
    // started.
    if (!m_managementServer.start()) {
        setLastError(OpenVpnManagementServerError);
        return OpenVpnManagementServerError;
    }
    setConnectionState(Vpn::Connecting);

    // The service's part follows from the event loop: the server address is
    // let through the kill switch, then openvpn is started.
    IpcClient::whenReady(this, [this, attempt](const Replica &iface) {
        if (attempt != m_attempt)
            return;
        if (!iface) {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            failWith(TessaroServiceConnectionFailed);
            return;
        }
        tessaro::vpn::resolveHostAddress(
            m_configData.value(kHostName).toString(), this, tessaro::vpn::kHostLookupDeadlineMs,
            [this, attempt, iface](const QString &address) {
                if (attempt != m_attempt)
                    return;
                // The process is created only after the service has confirmed the address; an
                // active kill switch could otherwise block the connection to the server.
                tessaro::ipc::onTrueReply(iface->addKillSwitchAllowedRange({address}), this, kServiceReplyMs,
                                          [this, attempt](bool ok) {
                                              if (attempt != m_attempt)
                                                  return;
                                              if (!ok) {
                                                  failWith(TessaroServiceConnectionFailed);
                                                  return;
                                              }
                                              createProcess(attempt);
                                          });
            });
    });
    return NoError;
}

// Asks the service for a process handle and passes it on to startProcess if the attempt is still
// current.
void OpenVpnProtocol::createProcess(quint64 attempt)
{
    IpcClient::createPrivilegedProcessAsync(
        this, [this, attempt](const QSharedPointer<IpcProcessInterfaceReplica> &process) {
            if (attempt != m_attempt) {
                // The handle came too late for its attempt; it is given back through retire, and
                // the newer attempt is not disturbed.
                IpcClient::retire(process);
                return;
            }
            if (!process) {
                failWith(TessaroServiceConnectionFailed);
                return;
            }
            startProcess(process);
        });
}

// Assembles the command line, connects the signals and starts the program, in that order, so that
// an early error is not missed.
void OpenVpnProtocol::startProcess(const QSharedPointer<IpcProcessInterfaceReplica> &process)
{
    m_openVpnProcess = process;
    QStringList arguments{QStringLiteral("--config"), m_configFileName};
    if (m_untrusted)
        arguments += OpenVpnDirectives::untrustedArguments();
    // Must be read after the management server's start, which creates a new folder and path for
    // each run.
    arguments += {QStringLiteral("--management"), m_managementServer.socketPath(), QStringLiteral("unix"),
                  QStringLiteral("--management-client")};
    // The program is passed as a number from a shared enum, not as a path.
    process->setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn));
    process->setArguments(arguments);
    qDebug().noquote() << arguments.join(QLatin1Char(' '));

    // The lambda gets a plain pointer: a shared one, stored in a connection of the same object,
    // would keep that object alive.
    IpcProcessInterfaceReplica *raw = process.data();
    connect(raw, &IpcProcessInterfaceReplica::errorOccurred, this, [this, raw](QProcess::ProcessError error) {
        qDebug() << "PrivilegedProcess errorOccurred" << enumName(error);
        // A program that never ran sends no "finished".
        if (error == QProcess::FailedToStart && raw == m_openVpnProcess.data())
            failWith(OpenVpnExecutableMissing);
    });
    connect(raw, &IpcProcessInterfaceReplica::stateChanged, this,
            [](QProcess::ProcessState state) { qDebug() << "PrivilegedProcess stateChanged" << enumName(state); });
    // The exit code is not looked at. stopOpenVpn disconnects these signals first, so an old
    // process cannot change the state of a newer run.
    connect(raw, &IpcProcessInterfaceReplica::finished, this, [this] { setConnectionState(Vpn::Disconnected); });

    process->start();
}

// Handles the lines that are complete, since one signal may stand for several. The management
// protocol is matched by text, and one line may pass through more than one of the tests below.
void OpenVpnProtocol::onReadyReadDataFromManagementServer()
{
    for (QString raw = m_managementServer.readLine(); !raw.isEmpty(); raw = m_managementServer.readLine()) {
        // Removes the line break and folds runs of spaces into one, which the word counts in
        // updateRouteGateway and updateVpnGateway rely on.
        const QString line = raw.simplified();
        if (line.isEmpty())
            continue; // a blank line carries nothing; later lines still count

        // Byte counts arrive every second once connected and would flood the log.
        if (!line.contains(QLatin1String(">BYTECOUNT")))
            qDebug().noquote() << line;

        // The greeting shows that openvpn is listening. The state and log lines used below have to
        // be switched on first.
        if (line.contains(QLatin1String(">INFO:OpenVPN Management Interface"))) {
            m_managementServer.writeCommand(QStringLiteral("state on"));
            m_managementServer.writeCommand(QStringLiteral("log on"));
        } else if (line.startsWith(QLatin1String(">STATE"))) {
            if (line.contains(QLatin1String("CONNECTED,SUCCESS"))) {
                // Asks for byte counts at an interval of one second, once there is traffic worth
                // counting.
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

        // These and the PUSH line come from openvpn's log, which is why "log on" is needed.
        if (line.contains(QLatin1String("ROUTE_GATEWAY")) || line.contains(QLatin1String("net_route_v4_best_gw")))
            updateRouteGateway(line);

        if (line.contains(QLatin1String("PUSH: Received control message")))
            updateVpnGateway(line);

        // Reports the error without touching the state; the end of the process sets it to
        // Disconnected.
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
            // For ">BYTECOUNT:1024,2048" the part after the tag gives 1024 received and 2048 sent.
            const QStringList counts = line.mid(tagAt + byteCountTag.size()).split(QLatin1Char(','));
            if (counts.size() < 2)
                continue;
            bool receivedOk = false;
            bool sentOk = false;
            const qulonglong received = counts.at(0).trimmed().toULongLong(&receivedOk);
            const qulonglong sent = counts.at(1).trimmed().toULongLong(&sentOk);
            // Both numbers must be readable, or the last good pair stays in place.
            if (receivedOk && sentOk)
                setBytesChanged(received, sent);
        }
    }
}

// Finds the gateway of the local network in one of two kinds of log line. A line that does not fit
// leaves the earlier value as it is.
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
        // This also matches "ifconfig-ipv6"; an address such as "fd00::2/64" there is not a plain
        // address and is turned away by the check below.
        if (!option.contains(QLatin1String("ifconfig")))
            continue;
        const QStringList words = option.split(QLatin1Char(' '));
        if (words.size() != 3)
            continue;
        // Text from the management peer becomes routes and firewall rules:
        // only addresses are taken.
        if (QHostAddress(words.at(1)).isNull() || QHostAddress(words.at(2)).isNull()) {
            qWarning() << "OpenVpnProtocol: ignored an ifconfig option that does not hold addresses";
            continue;
        }
        m_vpnLocalAddress = words.at(1);
        m_vpnGateway = words.at(2);
        // The adapter gets its address a moment after the push reply.
        const quint64 attempt = m_attempt;
        // The attempt is tested after the delay and again after the wait for the service, as a
        // stop may fall into either.
        QTimer::singleShot(kKillSwitchDelayMs, this, [this, attempt] {
            if (attempt != m_attempt)
                return;
            IpcClient::whenReady(this, [this, attempt](const Replica &iface) {
                if (attempt != m_attempt)
                    return;
                if (!iface) {
                    qWarning() << "IpcClient::withInterface(): Service is not running";
                    return;
                }
                applyKillSwitch(iface);
            });
        });
        qDebug().noquote() << QStringLiteral("Set vpn local address %1, gw %2").arg(m_vpnLocalAddress, m_vpnGateway);
    }
}

// Finds the adapter that carries the pushed local address and gives its index to the service. The
// match is on the address text, so m_vpnLocalAddress must be set first.
void OpenVpnProtocol::applyKillSwitch(const Replica &iface)
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        const QList<QNetworkAddressEntry> entries = netInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().toString() != m_vpnLocalAddress)
                continue;
            // The kill switch is optional, while the peer traffic rules below are sent either way.
            if (tessaro::vpn::killSwitchEnabled(m_configData))
                iface->enableKillSwitch(m_configData, netInterface.index());
            // The three values must be in place before enablePeerTraffic, which gets the whole
            // configuration. They stay in m_configData and are overwritten on the next connection.
            m_configData.insert(kVpnAdapterIndex, netInterface.index());
            m_configData.insert(kVpnGateway, m_vpnGateway);
            // The connection looked the name up already (with a deadline).
            m_configData.insert(kVpnServer, m_configData.value(kHostName).toString());
            iface->enablePeerTraffic(m_configData);
        }
    }
}
