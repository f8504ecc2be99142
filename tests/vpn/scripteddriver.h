#pragma once

// A protocol driver that follows a script instead of building a tunnel: on
// start() and stop() it reports the scripted states (at once, or each after a
// delay) and returns the scripted result. Installed for a container kind
// through the factory's registration seam. Every driver made, prepared,
// started, stopped and destroyed is noted in a shared event list that tests
// read from any thread.

#include "vpn/protocols/vpnprotocol.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro::test {

struct DriverScript
{
    QList<Vpn::ConnectionState> startStates{Vpn::Connecting, Vpn::Connected};
    QList<Vpn::ConnectionState> stopStates{Vpn::Disconnecting, Vpn::Disconnected};
    ErrorCode startResult = error_code_ns::NoError;
    // Reported through setLastError while start() runs.
    ErrorCode errorInStart = error_code_ns::NoError;
    // Also emitted as protocolError while start() runs.
    bool protocolErrorInStart = false;
    // start() fails with TessaroServiceConnectionFailed when the service does
    // not answer, as the real drivers do.
    bool needsService = false;
    // 0: the states are reported inside start()/stop(); otherwise each one
    // after this delay.
    int stepDelayMs = 0;
    QString vpnGateway = QStringLiteral("10.8.0.1");
    QString routeGateway = QStringLiteral("192.168.50.1");
};

class ScriptedDriver : public VpnProtocol
{
    Q_OBJECT

public:
    ScriptedDriver(const QJsonObject &configuration, const DriverScript &script);
    ~ScriptedDriver() override;

    // Registers the scripted driver for the container kind.
    static void install(DockerContainer container, const DriverScript &script = DriverScript());
    static void uninstall(DockerContainer container);

    // "make 1", "prepare 1", "start 1", "stop 1", "destroy 1", ...: what
    // happened to which driver (numbered from 1 in order of making).
    static QStringList events();
    static void clearEvents();
    // The configuration object the last driver was made with.
    static QJsonObject lastConfiguration();
    // The newest driver still alive; use it on the driver's own thread only.
    static ScriptedDriver *newest();

    ErrorCode prepare() override;
    ErrorCode start() override;
    void stop() override;

    // Reports a state as if the tunnel had changed by itself.
    void report(Vpn::ConnectionState state) { setConnectionState(state); }
    void fail(ErrorCode code) { setLastError(code); }

private:
    void play(const QList<Vpn::ConnectionState> &states);
    static void note(const QString &what, int number);

    DriverScript m_script;
    int m_number;
};

} // namespace tessaro::test
