#pragma once

// A real v2ray (Debian's package) as a test peer: one process in the
// foreground with its configuration in the test's scratch folder, stopped by
// its process id and its configuration removed when the object goes. Also the
// loopback port helpers that its tests need.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaro::test {

// A TCP port that is free on 127.0.0.1 right now, or 0.
int freeLoopbackPort();
// true when something accepts connections on 127.0.0.1:port.
bool loopbackPortAccepts(int port);
// The addresses on which TCP sockets of this network namespace listen on
// port (from /proc/net/tcp and tcp6), e.g. "127.0.0.1", "0.0.0.0", "::";
// empty when nothing listens there.
QStringList listeningAddresses(int port);

class V2rayProcess
{
public:
    V2rayProcess() = default;
    ~V2rayProcess();
    V2rayProcess(const V2rayProcess &) = delete;
    V2rayProcess &operator=(const V2rayProcess &) = delete;

    // Why v2ray cannot run here (not installed); empty when it can.
    static QString unavailableReason();

    // Writes config as <scratch>/<name>.json, starts v2ray with it and waits
    // until listenPort accepts connections; false when v2ray ends first.
    bool start(const QString &name, const QJsonObject &config, int listenPort,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    void stop();
    // What v2ray wrote so far (both channels).
    QByteArray output() { return m_process.readAll(); }

private:
    QProcess m_process;
    QString m_configPath;
};

} // namespace tessaro::test
