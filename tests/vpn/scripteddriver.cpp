/*
 * Plays a list of connection states in place of a real tunnel and records what is done to each
 * driver. install gives the factory a lambda with its own copy of the script, so the drivers made
 * for that container later all follow the same one. The constructor takes a number under the
 * shared lock; preparing, starting, stopping and destroying the driver then add that number to one
 * event list for the whole process. Tests should clear this list between cases.
 */
#include "tests/vpn/scripteddriver.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

namespace tessaro::test {

namespace {

struct Shared
{
    QMutex mutex;
    QStringList events;
    QJsonObject lastConfiguration;
    int made = 0;
    QPointer<ScriptedDriver> newest;
};

Shared &shared()
{
    static Shared instance;
    return instance;
}

} // namespace

ScriptedDriver::ScriptedDriver(const QJsonObject &configuration, const DriverScript &script)
    : VpnProtocol(configuration), m_script(script)
{
    m_vpnGateway = script.vpnGateway;
    m_routeGateway = script.routeGateway;
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    m_number = ++s.made;
    s.lastConfiguration = configuration;
    // The pointer clears itself when this driver is destroyed, so newest() then gives null even if
    // an older driver is still alive.
    s.newest = this;
    s.events.append(QStringLiteral("make %1").arg(m_number));
}

ScriptedDriver::~ScriptedDriver()
{
    note(QStringLiteral("destroy"), m_number);
}

void ScriptedDriver::install(DockerContainer container, const DriverScript &script)
{
    VpnProtocol::registerDriver(container, [script](const QJsonObject &configuration) -> VpnProtocol * {
        return new ScriptedDriver(configuration, script);
    });
}

void ScriptedDriver::uninstall(DockerContainer container)
{
    VpnProtocol::unregisterDriver(container);
}

QStringList ScriptedDriver::events()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    return s.events;
}

void ScriptedDriver::clearEvents()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    s.events.clear();
    // Numbering starts again at 1, so a driver that outlives this call can share its number with a
    // later one.
    s.made = 0;
    s.lastConfiguration = QJsonObject();
}

QJsonObject ScriptedDriver::lastConfiguration()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    return s.lastConfiguration;
}

ScriptedDriver *ScriptedDriver::newest()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    return s.newest.data();
}

void ScriptedDriver::note(const QString &what, int number)
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    s.events.append(QStringLiteral("%1 %2").arg(what).arg(number));
}

ErrorCode ScriptedDriver::prepare()
{
    note(QStringLiteral("prepare"), m_number);
    return error_code_ns::NoError;
}

ErrorCode ScriptedDriver::start()
{
    note(QStringLiteral("start"), m_number);
    // The callback just answers true, so the result depends on reaching the service. On failure no
    // state is played.
    if (m_script.needsService && !IpcClient::withInterface([](const QSharedPointer<IpcInterfaceReplica> &) {
            return true;
        })) {
        setLastError(error_code_ns::TessaroServiceConnectionFailed);
        emit protocolError(error_code_ns::TessaroServiceConnectionFailed);
        return error_code_ns::TessaroServiceConnectionFailed;
    }
    if (m_script.errorInStart != error_code_ns::NoError) {
        setLastError(m_script.errorInStart);
        if (m_script.protocolErrorInStart)
            emit protocolError(m_script.errorInStart);
    }
    // A scripted error does not stop the states, and startResult is independent of both.
    play(m_script.startStates);
    return m_script.startResult;
}

void ScriptedDriver::stop()
{
    note(QStringLiteral("stop"), m_number);
    play(m_script.stopStates);
}

void ScriptedDriver::play(const QList<Vpn::ConnectionState> &states)
{
    if (m_script.stepDelayMs <= 0) {
        for (Vpn::ConnectionState state : states)
            setConnectionState(state);
        return;
    }
    int delay = 0;
    for (Vpn::ConnectionState state : states) {
        delay += m_script.stepDelayMs;
        // Delays add up: with a step of 50, two states come after 50 and 100 ms. Passing this as
        // context drops pending steps when the driver is destroyed.
        QTimer::singleShot(delay, this, [this, state] { setConnectionState(state); });
    }
}

} // namespace tessaro::test
