#pragma once

// Runs the privileged-service stand-in (Quenvar-service) as a child process
// for one test: writes its configuration, starts it with the temporary folder
// where the client looks for the service's sockets, waits until it is ready,
// sends it control commands, reads its journal and stops it by process id.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

namespace tessaro::test {

class ServiceStandIn
{
public:
    // Configuration and journal live in workDir (created when missing).
    explicit ServiceStandIn(const QString &workDir = QString());
    ~ServiceStandIn();
    ServiceStandIn(const ServiceStandIn &) = delete;
    ServiceStandIn &operator=(const ServiceStandIn &) = delete;

    // The configuration written on start() and reload() (see
    // platform/service_standin/standinconfig.h for its keys).
    QJsonObject &config() { return m_config; }
    void setProgram(int programId, const QString &path);
    void setReply(const QString &slot, const QJsonValue &reply);

    // TMPDIR of the stand-in, i.e. where its sockets go. By default this
    // process's own temporary folder, where IpcClient looks for them.
    void setTempDir(const QString &dir) { m_tempDir = dir; }

    bool start(int timeoutMs = 10000);
    // SIGTERM to the stand-in's process id, SIGKILL when it does not end.
    bool stop(int timeoutMs = 5000);
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // After stop: it ended by itself with exit code 0 (no crash, no kill).
    bool exitedNormally() const
    {
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    qint64 pid() const { return m_process.processId(); }

    // Sends one control command ("networkChanged", "wakeup", "release", ...)
    // and waits for the stand-in's "ok".
    bool command(const QByteArray &command, int timeoutMs = 5000);
    // Writes the current configuration and has the stand-in read it again.
    bool reload();

    // Every line of the journal so far, and the calls of one slot.
    QList<QJsonObject> journal() const;
    QList<QJsonObject> calls(const QString &slot) const;
    // Waits until the journal holds at least count calls of slot.
    bool waitForCalls(const QString &slot, int count = 1, int timeoutMs = 5000) const;

    QString configPath() const;
    QString journalPath() const;
    // What the stand-in wrote to its standard error (for failure messages).
    QByteArray errorOutput();

    static QString executable();

private:
    bool writeConfig() const;
    // Reads the stand-in's output until line (true) or a line beginning with
    // errorPrefix, its end or the timeout (false).
    bool waitForLine(const QByteArray &line, const QByteArray &errorPrefix, int timeoutMs);

    QString m_workDir;
    QString m_tempDir;
    QJsonObject m_config;
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
};

} // namespace tessaro::test
