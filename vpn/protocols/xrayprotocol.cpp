/*
 * Brings up an Xray tunnel as a chain of asynchronous steps and takes it down again. start()
 * filters the config and ensures a local SOCKS inbound; then follow the host lookups, the core's
 * start in the service and the tun2socks process that joins the TUN device to that inbound. Once
 * its output shows the stack is up, the driver sets the address, resolvers, kill switch and
 * routes. Continuations compare their attempt number with the current one, which start() and
 * stop() raise. Failures in these later steps go through failWith(), which cleans up before it
 * reports.
 */
#include "vpn/protocols/xrayprotocol.h"

#include "core/configs/xrayprotocolconfig.h"
#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/ipc/ipcreply.h"
#include "core/utils/networkutilities.h"
#include "transfer/sharelinks/sharelinks.h"
#include "transfer/sharelinks/xrayconfigfilter.h"
#include "vpn/hostlookup.h"
#include "vpn/vpnconfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QNetworkInterface>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <exception>

namespace ec = tessaro::error_code_ns;
using Replica = QSharedPointer<IpcInterfaceReplica>;

namespace {

// The tun2socks settings and the service calls that set up and delete the device must all use this
// one name.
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

const QString kConfigDataSuffix = QStringLiteral("_config_data");

// Logs warning when the clean-up call does not answer true. The wait
// belongs to the thread's service client, so the clean-up is logged even
// when the driver is gone by then.
void logUnlessTrue(const QRemoteObjectPendingCall &call, const char *warning)
{
    // The lambda keeps just the pointer, so warning must outlive the reply, as a string literal
    // does.
    tessaro::ipc::onTrueReply(call, IpcClient::Instance(), kServiceReplyWaitMs, [warning](bool ok) {
        if (!ok)
            qWarning() << warning;
    });
}

// Index of the (last) interface carrying the address, or -1.
int interfaceIndexWithAddress(const QString &address)
{
    int index = -1;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            // Compared as text, so the address must be written the way QHostAddress prints it.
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
    // The device's own address serves as the gateway too: the default routes are added through it.
    m_vpnLocalAddress = kTunAddress;
    m_vpnGateway = kTunAddress;
    m_routeGateway = NetworkUtilities::getIpv4GatewayAndInterface().first;
    // Reading through QVariant also accepts a number stored as text, so "1" gives 1. A missing
    // value gives 0, the mode in which setupRoutesAndPeer adds the default routes.
    m_routeMode = configuration.value(QStringLiteral("splitTunnelType")).toVariant().toInt();

    // A name is looked up when the driver starts (with a deadline).
    m_remoteAddress = configuration.value(QStringLiteral("hostName")).toString();

    const QString dns1 = configuration.value(QStringLiteral("dns1")).toString();
    m_dnsServers.append(QHostAddress(dns1));
    // The internal resolver stands alone: with it as dns1 the list has one entry and dns2 is
    // ignored.
    if (dns1 != kInternalResolver)
        m_dnsServers.append(QHostAddress(configuration.value(QStringLiteral("dns2")).toString()));

    // The "xray" object wins; the "ssxray" one is read when the first is missing or empty.
    QJsonObject client = configuration.value(QStringLiteral("xray") + kConfigDataSuffix).toObject();
    if (client.isEmpty())
        client = configuration.value(QStringLiteral("ssxray") + kConfigDataSuffix).toObject();
    if (client.isEmpty()) {
        qWarning() << "Xray config wrapper is empty";
    } else {
        // The config is JSON text held in a string of the outer object, hence the second parse. A
        // parse failure is just logged here, as a constructor has no error code to return.
        m_xrayConfig = QJsonDocument::fromJson(client.value(QStringLiteral("config")).toString().toUtf8()).object();
        if (m_xrayConfig.isEmpty())
            qWarning() << "Xray config string is not a valid JSON object";
    }

    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kTun2SocksRetryDelayMs);
    connect(m_retryTimer, &QTimer::timeout, this, &XrayProtocol::startTun2Socks);
}

XrayProtocol::~XrayProtocol()
{
    qDebug() << "XrayProtocol::~XrayProtocol()";
    // Works during destruction because the clean-up calls are bound to the thread's service client
    // and not to this object.
    stop();
}

tessaro::ErrorCode XrayProtocol::start()
{
    qDebug() << "XrayProtocol::start()";
    ++m_attempt;
    // Cleared before the first early return, so a stop() after a refused start still sends the
    // clean-up.
    m_stopped = false;
    m_tun2socksRetries = 0;
    m_outputLine.clear();

    // Only the loopback SOCKS inbound, no log files, no api or stats port.
    // A config that would then route elsewhere than written does not run.
    const ShareLinks::XrayFilterResult filtered = ShareLinks::restrictXrayConfig(m_xrayConfig);
    // Removed parts are a warning and the connect goes on without them; conflicts, checked next,
    // end it.
    if (!filtered.removed.isEmpty())
        qWarning() << "XrayProtocol: removed from the config:" << filtered.texts().join(QStringLiteral("; "));
    if (!filtered.conflicts.isEmpty()) {
        qCritical() << "XrayProtocol: the config would route elsewhere than written:"
                    << filtered.conflicts.join(QStringLiteral("; "));
        return ec::XrayConfigConflictError;
    }
    // The inbound's user, password and port are kept for writeTun2SocksConfig, which needs them to
    // reach the core. An exception becomes an error code here instead of leaving start().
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

    // The legacy inbound address only where it stands as a value of its
    // own: a server at 110.33.0.25 reaches the core as written.
    QJsonObject sent = m_xrayConfig;
    if (tessaro::replaceLegacyInboundAddress(sent))
        qDebug() << "XrayProtocol: patched legacy inbound listen address to 127.0.0.1";
    // The patches go into the text for the core; m_xrayConfig stays unpatched and is what the name
    // checks read later.
    QString text = QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact));
    const QString legacyFingerprint = QStringLiteral("Mozilla/5.0");
    const QString fingerprint = QStringLiteral("chrome");
    if (text.contains(legacyFingerprint, Qt::CaseInsensitive)) {
        text.replace(legacyFingerprint, fingerprint, Qt::CaseInsensitive);
        qDebug() << "XrayProtocol: patched legacy fingerprint to" << fingerprint;
    }
    startXray(text);
    // NoError means that the steps have begun; what goes wrong later arrives through failWith().
    return ec::NoError;
}

void XrayProtocol::startXray(const QString &configText)
{
    // The names of the hosts the core would connect to besides its servers
    // (plain proxies, redirects, name servers, probes) are looked up first:
    // one that leads to this computer refuses the connect, its part named.
    // An answer that changes later is the core's own.
    const quint64 attempt = m_attempt;
    const QStringList names = ShareLinks::xrayNamesToLookUp(m_xrayConfig);
    tessaro::vpn::lookupHosts(names, this, tessaro::vpn::kHostLookupDeadlineMs,
                              [this, attempt, configText](const ShareLinks::XrayAllowList::NameLookups &answers) {
        if (!isCurrent(attempt))
            return;
        const QStringList leadHere = partsLeadingHere(answers);
        if (!leadHere.isEmpty()) {
            qCritical() << "XrayProtocol: the config reaches this computer by names that resolve to it:"
                        << leadHere.join(QStringLiteral("; "));
            failWith(ec::XrayConfigConflictError);
            return;
        }
        // The server's name is replaced by its address because the adapter lookup, kill switch and
        // peer settings further on take m_remoteAddress as an address.
        tessaro::vpn::resolveHostAddress(m_remoteAddress, this, tessaro::vpn::kHostLookupDeadlineMs,
                                         [this, attempt, configText](const QString &address) {
            if (!isCurrent(attempt))
                return;
            m_remoteAddress = address;
            startXrayCore(configText);
        });
    });
}

// Runs the filter without and with the looked-up addresses and returns what the second run alone
// reports, so a part already reported without them is not blamed on a name. If the first run gives
// A and the second A and B, the result is B. Conflicts are added whole, because start() has
// already refused a config that conflicts by itself.
QStringList XrayProtocol::partsLeadingHere(const ShareLinks::XrayAllowList::NameLookups &answers) const
{
    if (answers.isEmpty())
        return {};
    // Both runs work on copies, so m_xrayConfig stays as it is.
    QJsonObject without = m_xrayConfig;
    QJsonObject with = m_xrayConfig;
    const QStringList before = ShareLinks::restrictXrayConfig(without).texts();
    const ShareLinks::XrayFilterResult after = ShareLinks::restrictXrayConfig(with, answers);
    QStringList parts;
    for (const QString &text : after.texts()) {
        if (!before.contains(text))
            parts.append(text);
    }
    return parts + after.conflicts;
}

void XrayProtocol::startXrayCore(const QString &configText)
{
    const quint64 attempt = m_attempt;
    IpcClient::whenReady(this, [this, attempt, configText](const Replica &iface) {
        if (!isCurrent(attempt))
            return;
        if (!iface) {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            failWith(ec::TessaroServiceConnectionFailed);
            return;
        }
        m_iface = iface;
        // The bridge waits for the service's confirmation because it connects to the SOCKS port
        // that the core opens.
        tessaro::ipc::onTrueReply(iface->xrayStart(configText), this, kServiceReplyWaitMs, [this, attempt](bool ok) {
            if (!isCurrent(attempt))
                return;
            if (!ok) {
                qCritical() << "Failed to start xray";
                failWith(ec::XrayExecutableCrashed);
                return;
            }
            startTun2Socks();
        });
    });
}

// Also the entry for a retry, which the timer makes within the same attempt: the number does not
// change, so the process that has ended must be silenced and given up before the next one is
// requested.
void XrayProtocol::startTun2Socks()
{
    if (m_tun2socksProcess) {
        m_tun2socksProcess->blockSignals(true);
        IpcClient::retire(std::move(m_tun2socksProcess));
    }
    const quint64 attempt = m_attempt;
    IpcClient::createPrivilegedProcessAsync(this, [this, attempt](const QSharedPointer<IpcProcessInterfaceReplica> &process) {
        if (!isCurrent(attempt)) {
            // The process was created for an attempt that is over; this driver has not stored it,
            // so stop() could not release it.
            IpcClient::retire(process);
            return;
        }
        if (!process) {
            failWith(ec::TessaroServiceConnectionFailed);
            return;
        }
        onTun2SocksProcess(process);
    });
}

// Returns the path of the settings file, or an empty string when the folder or the file could not
// be made.
QString XrayProtocol::writeTun2SocksConfig()
{
    removeTun2SocksConfig();
    // An owner-only folder and file: the SOCKS password is for tun2socks
    // alone, and a command line is readable by every local user.
    m_configDir = std::make_unique<QTemporaryDir>();
    if (!m_configDir->isValid())
        return QString();
    // The owner needs the execute right on a folder to open files inside it.
    QFile::setPermissions(m_configDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = m_configDir->filePath(QStringLiteral("tun2socks.yaml"));
    // QSaveFile writes to a temporary name and commit() moves the finished file into place. A
    // failed write makes commit() return false, so that one result covers both.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Narrowed before the password is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString text = QStringLiteral("device: tun://%1\nproxy: socks5://%2:%3@127.0.0.1:%4\n")
                             .arg(kTunName, m_socksUser, m_socksPassword, QString::number(m_socksPort));
    file.write(text.toUtf8());
    return file.commit() ? path : QString();
}

void XrayProtocol::removeTun2SocksConfig()
{
    // QTemporaryDir deletes its folder and contents when destroyed; without a folder this does
    // nothing.
    m_configDir.reset();
}

void XrayProtocol::onTun2SocksProcess(const QSharedPointer<IpcProcessInterfaceReplica> &process)
{
    const QString configPath = writeTun2SocksConfig();
    if (configPath.isEmpty()) {
        qCritical() << "Failed to write the tun2socks settings";
        // Not yet stored in m_tun2socksProcess, so the stop() inside failWith() would not find it;
        // it is given up here.
        IpcClient::retire(process);
        failWith(ec::InternalError);
        return;
    }
    // Stored before the signals are connected, because the handlers accept just the process held
    // here.
    m_tun2socksProcess = process;
    // A half line left by the previous process must not run into the first line of this one.
    m_outputLine.clear();
    process->setProgram(kTun2SocksProgram);
    process->setArguments({QStringLiteral("-config"), configPath});
    // Queued, so the handlers run from the event loop: one that gives up the process does not do
    // so in the middle of that process's own signal.
    connect(process.get(), &IpcProcessInterfaceReplica::readyReadStandardError, this,
            &XrayProtocol::readTun2SocksOutput, Qt::QueuedConnection);
    connect(process.get(), &IpcProcessInterfaceReplica::finished, this, &XrayProtocol::onTun2SocksFinished,
            Qt::QueuedConnection);
    // The pointer is used for comparison alone. A shared pointer captured in a connection on the
    // process itself could keep it alive.
    IpcProcessInterfaceReplica *raw = process.get();
    connect(
        raw, &IpcProcessInterfaceReplica::errorOccurred, this,
        [this, raw](QProcess::ProcessError error) {
            // A bridge that never ran sends no "finished".
            if (error != QProcess::FailedToStart || raw != m_tun2socksProcess.get())
                return;
            qCritical() << "Tun2socks process failed to start";
            failWith(ec::Tun2SockExecutableMissing);
        },
        Qt::QueuedConnection);
    // Comes last, when the program, its arguments and the connections are in place.
    process->start();
}

void XrayProtocol::readTun2SocksOutput()
{
    // A notification of a process that is no longer ours (stopped or
    // replaced) may still be queued.
    if (!m_tun2socksProcess || sender() != m_tun2socksProcess.get())
        return;
    const quint64 attempt = m_attempt;
    IpcProcessInterfaceReplica *process = m_tun2socksProcess.get();
    tessaro::ipc::onReply<QByteArray>(
        process->readAllStandardError(), this, kServiceReplyWaitMs,
        [this, attempt, process](std::optional<QByteArray> bytes) {
            // Both checks are needed: a retry replaces the process without changing the attempt
            // number.
            if (!isCurrent(attempt) || process != m_tun2socksProcess.get())
                return;
            if (!bytes) {
                // A failed read loses this piece of output but does not end the attempt.
                qWarning() << "Failed to read output from tun2socks";
                return;
            }
            // Whole lines only; a line without its end is kept for the next
            // read, and one longer than the limit is cut.
            m_outputLine += *bytes;
            qsizetype newline;
            while ((newline = m_outputLine.indexOf('\n')) >= 0) {
                // The cut applies to what is handed on; the whole line and its newline leave the
                // buffer. With the newline at 5, five bytes are handed on and six removed.
                const QByteArray line = m_outputLine.left(qMin<qsizetype>(newline, kMaxOutputLineBytes));
                m_outputLine.remove(0, newline + 1);
                onTun2SocksLine(line);
                // Handling a line can start the tunnel setup or end the attempt, so the loop looks
                // again before it takes more from the buffer.
                if (!isCurrent(attempt) || process != m_tun2socksProcess.get())
                    return;
            }
            // Bounds the buffer when no newline comes. What still arrives of that long line is
            // then treated as a new one.
            if (m_outputLine.size() > kMaxOutputLineBytes) {
                const QByteArray line = m_outputLine.left(kMaxOutputLineBytes);
                m_outputLine.clear();
                onTun2SocksLine(line);
            }
        });
}

void XrayProtocol::onTun2SocksLine(const QByteArray &bytes)
{
    const QString output = QString::fromUtf8(bytes);
    // Lines marked [TCP] or [UDP] stay out of the log but still go through the check below.
    if (!output.contains(QLatin1String("[TCP]")) && !output.contains(QLatin1String("[UDP]")))
        qDebug() << "[tun2socks]:" << output;

    if (!output.contains(QLatin1String("[STACK] tun://")) || !output.contains(QLatin1String("<-> socks5://")))
        return;
    // The stack is up: act on it once. tun2socks has read its settings.
    disconnect(m_tun2socksProcess.get(), &IpcProcessInterfaceReplica::readyReadStandardError, this,
               &XrayProtocol::readTun2SocksOutput);
    removeTun2SocksConfig();
    setupTunnel();
}

// One link of the setup chain: next runs after a true answer in the same attempt, and a result of
// false ends the attempt with InternalError. The continuation keeps failure as a bare pointer, so
// it must be a string literal or live as long.
void XrayProtocol::expectTrue(const QRemoteObjectPendingCall &call, const char *failure, std::function<void()> next)
{
    const quint64 attempt = m_attempt;
    tessaro::ipc::onTrueReply(call, this, kServiceReplyWaitMs, [this, attempt, failure, next](bool ok) {
        if (!isCurrent(attempt))
            return;
        if (!ok) {
            qCritical() << failure;
            failWith(ec::InternalError);
            return;
        }
        next();
    });
}

// Orders the setup as device, resolvers, kill switch, then routes, and sends a request once the
// one before it is confirmed. The nesting of the lambdas is that order.
void XrayProtocol::setupTunnel()
{
    const quint64 attempt = m_attempt;
    IpcClient::whenReady(this, [this, attempt](const Replica &iface) {
        if (!isCurrent(attempt))
            return;
        if (!iface) {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            failWith(ec::TessaroServiceConnectionFailed);
            return;
        }
        m_iface = iface;
        const int inetAdapterIndex = NetworkUtilities::getInternetAdapterIndex(QHostAddress(m_remoteAddress));
        expectTrue(iface->createTun(kTunName, kTunAddress), "Failed to assign IP address for TUN",
                   [this, inetAdapterIndex] {
                       expectTrue(m_iface->updateResolvers(kTunName, m_dnsServers),
                                  "Failed to set DNS resolvers for TUN", [this, inetAdapterIndex] {
                                      // Searched for at this point because the address exists on
                                      // an interface after createTun has succeeded.
                                      const int vpnAdapterIndex = interfaceIndexWithAddress(m_vpnLocalAddress);
                                      if (!tessaro::vpn::killSwitchEnabled(m_rawConfig)) {
                                          setupRoutesAndPeer(inetAdapterIndex, vpnAdapterIndex);
                                          return;
                                      }
                                      if (vpnAdapterIndex == -1) {
                                          qWarning() << "Failed to get vpnAdapterIndex. Killswitch disabled";
                                          setupRoutesAndPeer(inetAdapterIndex, vpnAdapterIndex);
                                          return;
                                      }
                                      // The resolved address goes into a copy, since hostName may
                                      // hold a name and m_rawConfig should stay as it was given.
                                      QJsonObject exclude = m_rawConfig;
                                      exclude.insert(QStringLiteral("vpnServer"), m_remoteAddress);
                                      expectTrue(m_iface->enableKillSwitch(exclude, vpnAdapterIndex),
                                                 "Failed to enable killswitch",
                                                 [this, inetAdapterIndex, vpnAdapterIndex] {
                                                     setupRoutesAndPeer(inetAdapterIndex, vpnAdapterIndex);
                                                 });
                                  });
                   });
    });
}

void XrayProtocol::setupRoutesAndPeer(int inetAdapterIndex, int vpnAdapterIndex)
{
    const quint64 attempt = m_attempt;
    // The common last part of both route modes. It captures by value because the reply to
    // routeAddList can arrive after this method has returned.
    auto disableIpv6 = [this, attempt, inetAdapterIndex, vpnAdapterIndex] {
        if (!isCurrent(attempt))
            return;
        expectTrue(m_iface->StopRoutingIpv6(), "Failed to disable IPv6 routing",
                   [this, inetAdapterIndex, vpnAdapterIndex] {
                       // Without both indexes the peer request is left out, and the tunnel still
                       // counts as Connected.
                       if (inetAdapterIndex == -1 || vpnAdapterIndex == -1) {
                           qWarning() << "Failed to get adapter indexes. Split-tunneling disabled";
                           setConnectionState(Vpn::Connected);
                           return;
                       }
                       QJsonObject peer = m_rawConfig;
                       peer.insert(QStringLiteral("inetAdapterIndex"), inetAdapterIndex);
                       peer.insert(QStringLiteral("vpnAdapterIndex"), vpnAdapterIndex);
                       peer.insert(QStringLiteral("vpnGateway"), m_vpnGateway);
                       peer.insert(QStringLiteral("vpnServer"), m_remoteAddress);
                       // Connected is reported after the service confirms, so listeners do not act
                       // on a half-built tunnel.
                       expectTrue(m_iface->enablePeerTraffic(peer), "Failed to enable peer traffic",
                                  [this] { setConnectionState(Vpn::Connected); });
                   });
    };
    // Modes other than 0 skip the default routes; the remaining steps are the same.
    if (m_routeMode != 0) {
        disableIpv6();
        return;
    }
    tessaro::ipc::onReply<int>(m_iface->routeAddList(m_vpnGateway, kDefaultRoutes), this, kServiceReplyWaitMs,
                               [this, attempt, disableIpv6](std::optional<int> added) {
                                   if (!isCurrent(attempt))
                                       return;
                                   // The reply is the number of routes added. Seven of the eight
                                   // is a failure, and a missing reply becomes -1, which cannot
                                   // equal the count.
                                   if (added.value_or(-1) != kDefaultRoutes.size()) {
                                       qCritical() << "Failed to set routes for TUN";
                                       failWith(ec::InternalError);
                                       return;
                                   }
                                   disableIpv6();
                               });
}

// Sends the same requests however far the attempt got, even when it is stopped during the host
// lookups. The lambda captures nothing of the driver, which may be gone when the service is ready.
void XrayProtocol::cleanupTunnel()
{
    // The service runs the calls of one connection in order: they are all
    // sent now, and their replies are only logged.
    IpcClient::whenReady(IpcClient::Instance(), [](const Replica &iface) {
        if (!iface) {
            qWarning() << "IpcClient::withInterface(): Service is not running";
            return;
        }
        logUnlessTrue(iface->disableKillSwitch(), "Failed to disable killswitch");
        logUnlessTrue(iface->StartRoutingIpv6(), "Failed to start routing ipv6");
        logUnlessTrue(iface->restoreResolvers(), "Failed to restore resolvers");
        logUnlessTrue(iface->deleteTun(kTunName), "Failed to delete tun");
        logUnlessTrue(iface->xrayStop(), "Failed to stop xray");
    });
}

void XrayProtocol::onTun2SocksFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // A notification of a process that is no longer ours (stopped or
    // replaced) may still be queued.
    if (!m_tun2socksProcess || sender() != m_tun2socksProcess.get())
        return;

    const quint64 attempt = m_attempt;
    IpcProcessInterfaceReplica *process = m_tun2socksProcess.get();
    tessaro::ipc::onReply<QByteArray>(
        process->readAllStandardOutput(), this, kServiceReplyWaitMs,
        [this, attempt, process, exitCode, exitStatus](std::optional<QByteArray> output) {
            if (!isCurrent(attempt) || process != m_tun2socksProcess.get())
                return;
            // A busy device is the one cause that gets a retry. The core keeps running meanwhile,
            // and m_tun2socksProcess still holds the ended process until startTun2Socks replaces
            // it. Without readable output the exit counts as a failure.
            if (output && output->contains("resource busy") && m_tun2socksRetries < kTun2SocksMaxRetries) {
                ++m_tun2socksRetries;
                qWarning().noquote() << QStringLiteral("Tun2socks: TUN resource busy, retrying (%1/%2) in %3ms...")
                                            .arg(m_tun2socksRetries)
                                            .arg(kTun2SocksMaxRetries)
                                            .arg(kTun2SocksRetryDelayMs);
                m_retryTimer->start();
                return;
            }
            m_tun2socksRetries = 0;
            if (exitStatus == QProcess::CrashExit)
                qCritical() << "Tun2socks process crashed!";
            else
                qCritical().noquote() << QStringLiteral("Tun2socks process was closed with %1 exit code").arg(exitCode);
            // Reached even for exit code 0: stop() silences the process before killing it, so an
            // end seen here was not asked for.
            failWith(ec::Tun2SockExecutableCrashed);
        });
}

void XrayProtocol::failWith(tessaro::ErrorCode code)
{
    // Comes first because stop() finishes in Disconnected, which would otherwise cover the Error
    // set by the next line. The code is stored by the time protocolError goes out.
    stop();
    setLastError(code);
    emit protocolError(code);
}

void XrayProtocol::stop()
{
    qDebug() << "XrayProtocol::stop()";
    // Every wait of the attempt ends here: its continuations find a new
    // number and do nothing.
    ++m_attempt;
    m_retryTimer->stop();
    // Makes the clean-up run once for a start(). A second stop(), such as the destructor's after
    // failWith(), raises the number again and repeats Disconnected, which the base class filters
    // out.
    if (!m_stopped) {
        m_stopped = true;
        cleanupTunnel();
        if (m_tun2socksProcess) {
            // Its end is ours: it must not report a crash.
            m_tun2socksProcess->blockSignals(true);
            m_tun2socksProcess->kill();
            m_tun2socksProcess->close();
            IpcClient::retire(std::move(m_tun2socksProcess));
        }
        removeTun2SocksConfig();
        m_iface.reset();
    }
    // Reported at once, without waiting for the service to answer the clean-up calls.
    setConnectionState(Vpn::Disconnected);
}
