/*
 * Answers the main remote interface. Most slots turn their arguments into JSON and hand them with
 * a default reply to the responder, which records the call and may replace or delay the answer;
 * nothing on the machine is touched. Two things really run: the processes that hostProcess puts on
 * numbered sockets of their own, and one Xray core, started by xrayStart and ended by xrayStop.
 * Hosted processes stay in m_processes until the service is destroyed. The responder is shared
 * with them, is not owned and must outlive the service.
 */
#include "platform/service_standin/standinservice.h"

#include "core/ipc/ipccontract.h"
#include "platform/service_standin/checkedhost.h"
#include "platform/service_standin/standinprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <signal.h>
#include <sys/prctl.h>

namespace tessaro::standin {

namespace {

QJsonArray toJson(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QStringList toStringList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list.append(item.toString());
    return list;
}

} // namespace

// The first number is read once, here; reloading the configuration later does not restart the
// count.
StandInService::StandInService(Responder *responder, QObject *parent)
    : IpcInterfaceSource(parent), m_responder(responder), m_nextProcessNumber(responder->config().firstProcessNumber())
{
}

StandInService::~StandInService()
{
    stopXrayCore();
    // Remoting is switched off while both objects still exist. The process has no parent and must
    // be deleted by hand, which also kills a program it still runs; deleting the host closes its
    // socket.
    for (const HostedProcess &hosted : std::as_const(m_processes)) {
        hosted.host->disableRemoting(hosted.process);
        delete hosted.process;
        delete hosted.host;
    }
}

QJsonValue StandInService::call(const QString &slot, const QJsonArray &args, const QJsonValue &defaultReply)
{
    return m_responder->answer(QStringLiteral("IpcInterface"), slot, args, defaultReply);
}

// For slots that answer yes or no: success is reported unless a reply is scripted.
bool StandInService::boolCall(const QString &slot, const QJsonArray &args)
{
    return call(slot, args, true).toBool();
}

int StandInService::hostProcess()
{
    // The number is used up even if hosting fails: after a failure with 1 the next process gets 2.
    const int number = m_nextProcessNumber++;
    auto *host = new CheckedHost(ipc::processSocketName(number), this);
    Responder *responder = m_responder;
    // Captures the responder rather than this service, since that is all the callback needs.
    host->onRefused = [responder](unsigned int uid, qint64 pid) { responder->noteRefusedCaller(uid, pid); };
    auto *process = new StandInProcess(number, m_responder);
    QString error;
    // Both steps must succeed before the process is registered; on failure the two objects are
    // deleted at once and the caller gets -1.
    if (!host->listen(&error) || !host->enableRemoting(process)) {
        m_responder->note({{QStringLiteral("object"), QStringLiteral("IpcInterface")},
                           {QStringLiteral("error"), QStringLiteral("cannot host process %1").arg(number)}});
        delete process;
        delete host;
        return -1;
    }
    m_processes.insert(number, {host, process});
    return number;
}

int StandInService::createPrivilegedProcess()
{
    // A scripted reply is passed on as it is and no process is hosted, so
    // that tests can hand the client a number with nothing behind it.
    if (!m_responder->config().rule(QStringLiteral("createPrivilegedProcess")).value.isUndefined())
        return call(QStringLiteral("createPrivilegedProcess")).toInt();
    // The socket already listens when the caller learns the number, so it can connect at once. A
    // rule with only a delay also comes this way: the process is hosted and the number is held
    // back.
    const int number = hostProcess();
    return call(QStringLiteral("createPrivilegedProcess"), {}, number).toInt();
}

int StandInService::routeAddList(const QString &gw, const QStringList &ips)
{
    // The default claims that every route was added: three addresses give 3.
    return call(QStringLiteral("routeAddList"), {gw, toJson(ips)}, static_cast<int>(ips.size())).toInt();
}

bool StandInService::clearSavedRoutes()
{
    return boolCall(QStringLiteral("clearSavedRoutes"));
}

bool StandInService::routeDeleteList(const QString &gw, const QStringList &ip)
{
    return boolCall(QStringLiteral("routeDeleteList"), {gw, toJson(ip)});
}

bool StandInService::flushDns()
{
    return boolCall(QStringLiteral("flushDns"));
}

void StandInService::resetIpStack()
{
    // One-way slots have no default reply, so their journal line has no "reply" entry; a scripted
    // delay still holds them.
    call(QStringLiteral("resetIpStack"));
}

bool StandInService::checkAndInstallDriver()
{
    return boolCall(QStringLiteral("checkAndInstallDriver"));
}

QStringList StandInService::getTapList()
{
    // The default names one made-up adapter, so a client that needs at least one finds it.
    return toStringList(call(QStringLiteral("getTapList"), {}, toJson({QStringLiteral("TAP-Standin")})));
}

void StandInService::cleanUp()
{
    call(QStringLiteral("cleanUp"));
}

void StandInService::setLogsEnabled(bool enabled)
{
    call(QStringLiteral("setLogsEnabled"), {enabled});
}

void StandInService::clearLogs()
{
    call(QStringLiteral("clearLogs"));
}

bool StandInService::createTun(const QString &dev, const QString &subnet)
{
    return boolCall(QStringLiteral("createTun"), {dev, subnet});
}

bool StandInService::deleteTun(const QString &dev)
{
    return boolCall(QStringLiteral("deleteTun"), {dev});
}

bool StandInService::StartRoutingIpv6()
{
    return boolCall(QStringLiteral("StartRoutingIpv6"));
}

bool StandInService::StopRoutingIpv6()
{
    return boolCall(QStringLiteral("StopRoutingIpv6"));
}

bool StandInService::disableKillSwitch()
{
    return boolCall(QStringLiteral("disableKillSwitch"));
}

bool StandInService::disableAllTraffic()
{
    return boolCall(QStringLiteral("disableAllTraffic"));
}

bool StandInService::refreshKillSwitch(bool enabled)
{
    return boolCall(QStringLiteral("refreshKillSwitch"), {enabled});
}

bool StandInService::addKillSwitchAllowedRange(const QStringList &ranges)
{
    // The QJsonValue keeps the ranges together as a single argument in the journal.
    return boolCall(QStringLiteral("addKillSwitchAllowedRange"), {QJsonValue(toJson(ranges))});
}

bool StandInService::resetKillSwitchAllowedRange(const QStringList &ranges)
{
    return boolCall(QStringLiteral("resetKillSwitchAllowedRange"), {QJsonValue(toJson(ranges))});
}

bool StandInService::enablePeerTraffic(const QJsonObject &configStr)
{
    return boolCall(QStringLiteral("enablePeerTraffic"), {QJsonValue(configStr)});
}

bool StandInService::enableKillSwitch(const QJsonObject &excludeAddr, int vpnAdapterIndex)
{
    return boolCall(QStringLiteral("enableKillSwitch"), {excludeAddr, vpnAdapterIndex});
}

bool StandInService::updateResolvers(const QString &ifname, const QList<QHostAddress> &resolvers)
{
    // JSON has no address type, so the resolvers are recorded in their text form.
    QJsonArray addresses;
    for (const QHostAddress &address : resolvers)
        addresses.append(address.toString());
    return boolCall(QStringLiteral("updateResolvers"), {ifname, addresses});
}

bool StandInService::restoreResolvers()
{
    return boolCall(QStringLiteral("restoreResolvers"));
}

bool StandInService::xrayStart(const QString &config)
{
    // The core would refuse anything but a JSON object with at least one
    // inbound or outbound: so does the stand-in (unless a reply is scripted).
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(config.toUtf8(), &parseError);
    // If parsing failed or the root is an array, this is an empty object and the lookups below
    // find nothing.
    const QJsonObject object = document.object();
    const bool valid =
        parseError.error == QJsonParseError::NoError && document.isObject() &&
        (object.value(QStringLiteral("inbounds")).isArray() || object.value(QStringLiteral("outbounds")).isArray());
    if (!valid) {
        m_responder->note({{QStringLiteral("object"), QStringLiteral("IpcInterface")},
                           {QStringLiteral("invalid"), QStringLiteral("xrayStart: not an Xray configuration")}});
    }
    // Only a scripted value counts. It decides the answer even for an invalid configuration, and
    // no core is started; a rule with just a delay still lets the core run.
    const bool scripted = !m_responder->config().rule(QStringLiteral("xrayStart")).value.isUndefined();
    bool started = valid;
    // Without a configured core, a valid configuration alone is reported as started.
    if (valid && !scripted && !m_responder->config().xrayCore().isEmpty())
        started = startXrayCore(config);
    return call(QStringLiteral("xrayStart"), {config}, started).toBool();
}

bool StandInService::xrayStop()
{
    // The core is stopped before the call is recorded and whatever reply is scripted, so even a
    // scripted false leaves none running.
    stopXrayCore();
    return boolCall(QStringLiteral("xrayStop"));
}

bool StandInService::startXrayCore(const QString &config)
{
    // m_xrayCore and m_xrayConfigFile have room for one core, so an earlier one must go before
    // they are set again.
    stopXrayCore();
    // The configuration holds the proxy's credentials: an owner-only file
    // (the stand-in runs with umask 077), removed when the core stops.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/xray-core-XXXXXX.json"));
    // The core reads the file after this function's QTemporaryFile is gone, so the file must stay;
    // stopXrayCore removes it by the name kept in m_xrayConfigFile.
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    file.write(config.toUtf8());
    // Closing writes out what is still buffered, so that the core finds the complete
    // configuration.
    file.close();
    m_xrayConfigFile = file.fileName();

    m_xrayCore = new QProcess(this);
    m_xrayCore->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_xrayCore->setStandardOutputFile(QProcess::nullDevice());
    // The core ends with the stand-in, even when that is killed.
    m_xrayCore->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The start counts as good if the core comes up within ten seconds and is still running one
    // second later, so a working core keeps the caller waiting for at least that second.
    m_xrayCore->start(m_responder->config().xrayCore(), {QStringLiteral("-config"), m_xrayConfigFile});
    // A core that rejects its configuration ends at once.
    const bool up = m_xrayCore->waitForStarted(10000) && !m_xrayCore->waitForFinished(1000);
    m_responder->note({{QStringLiteral("object"), QStringLiteral("IpcInterface")},
                       {QStringLiteral("xrayCore"), up ? QStringLiteral("running") : QStringLiteral("failed")}});
    // Also clears the dead process and deletes its configuration file.
    if (!up)
        stopXrayCore();
    return up;
}

// May be called at any time, also with no core: each part is skipped when there is nothing to
// clear.
void StandInService::stopXrayCore()
{
    if (m_xrayCore) {
        if (m_xrayCore->state() != QProcess::NotRunning) {
            // The core gets five seconds to end by itself and, after a kill, up to five more, so
            // this can block for about ten seconds.
            m_xrayCore->terminate();
            if (!m_xrayCore->waitForFinished(5000)) {
                m_xrayCore->kill();
                m_xrayCore->waitForFinished(5000);
            }
        }
        delete m_xrayCore;
        m_xrayCore = nullptr;
    }
    // Checked apart from the process and done last, when the core no longer needs the file.
    if (!m_xrayConfigFile.isEmpty()) {
        QFile::remove(m_xrayConfigFile);
        m_xrayConfigFile.clear();
    }
}

// No check is run: the two addresses are recorded and the default answer is true.
bool StandInService::startNetworkCheck(const QString &serverIpv4Gateway, const QString &deviceIpv4Address)
{
    return boolCall(QStringLiteral("startNetworkCheck"), {serverIpv4Gateway, deviceIpv4Address});
}

bool StandInService::stopNetworkCheck()
{
    return boolCall(QStringLiteral("stopNetworkCheck"));
}

} // namespace tessaro::standin
