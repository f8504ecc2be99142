#pragma once

// A real v2ray (Debian's package) as a test peer: one process in the
// foreground with its configuration in the test's scratch folder, stopped by
// its process id and its configuration removed when the object goes. Also the
// loopback port helpers that its tests need.

#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace tessaro::test {

// A TCP port that is free on 127.0.0.1 right now, or 0.
int freeLoopbackPort();
// true when something accepts connections on 127.0.0.1:port.
bool loopbackPortAccepts(int port);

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
