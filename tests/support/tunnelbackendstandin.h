#pragma once

// Runs the tunnel backend stand-in (tessaro-tunnel-standin) as a child
// process for one test: writes its script, starts it on the tunnel pipe,
// waits until it listens, sends it control commands, reads its journal and
// stops it by process id. See platform/tunnel_standin/tunnelbackend.h for the
// script and the journal.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaro::test {

class TunnelBackendStandIn
{
public:
    // Script and journal live in workDir (created when missing). The pipe is
    // the client's default one unless setPipeName() is called.
    explicit TunnelBackendStandIn(const QString &workDir = QString());
    ~TunnelBackendStandIn();
    TunnelBackendStandIn(const TunnelBackendStandIn &) = delete;
    TunnelBackendStandIn &operator=(const TunnelBackendStandIn &) = delete;

    QJsonObject &script() { return m_script; }
    // The actions that answer one message type (replacing the default).
    void setReplies(const QString &type, const QJsonArray &actions);
    void setPipeName(const QString &path) { m_pipeName = path; }
    QString pipeName() const { return m_pipeName; }
    // Real mode: a WireGuard tunnel in this namespace on this interface.
    void setRealTunnel(const QString &netns, const QString &interfaceName);

    bool start(int timeoutMs = 10000);
    bool stop(int timeoutMs = 5000);
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    // Writes the bytes as they are to every client.
    bool send(const QByteArray &bytes);
    // Closes every client's connection.
    bool closeClients();
    // Writes the current script and has the stand-in read it again.
    bool reload();

    QList<QJsonObject> journal() const;
    // The messages received so far (the private key only as its hash), and
    // those of one type.
    QList<QJsonObject> received(const QString &type = QString()) const;
    bool waitForReceived(const QString &type, int count = 1, int timeoutMs = 5000) const;
    int connectionCount() const;

    QString journalPath() const;
    QByteArray errorOutput();

    static QString executable();

private:
    bool writeScript() const;
    bool command(const QByteArray &command, int timeoutMs = 5000);
    bool waitForLine(const QByteArray &line, const QByteArray &errorPrefix, int timeoutMs);

    QString m_workDir;
    QString m_pipeName;
    QStringList m_realArgs;
    QJsonObject m_script;
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
};

} // namespace tessaro::test
