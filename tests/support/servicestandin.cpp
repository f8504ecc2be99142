/*
 * Drives a child process through files and its standard streams: the configuration is saved as
 * JSON before a start or reload, commands go to standard input and their answers are awaited on
 * the output. The setters change the configuration in memory only, so a running child sees a
 * change after reload(). What the child was asked to do is read back from its journal file, which
 * start() removes so that counts begin at zero.
 */
#include "tests/support/servicestandin.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSaveFile>

#include <csignal>
#include <sys/prctl.h>

namespace tessaro::test {

ServiceStandIn::ServiceStandIn(const QString &workDir)
    : m_workDir(workDir.isEmpty() ? scratchDir() + QStringLiteral("/service-standin") : workDir),
      m_tempDir(QDir::tempPath())
{
    QDir().mkpath(m_workDir);
}

ServiceStandIn::~ServiceStandIn()
{
    stop();
}

QString ServiceStandIn::executable()
{
    const QString fromEnv = qEnvironmentVariable("TESSARO_SERVICE_STANDIN");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral(TESSARO_BINARY_DIR "/platform/service_standin/Quenvar-service");
}

QString ServiceStandIn::configPath() const
{
    return m_workDir + QStringLiteral("/config.json");
}

QString ServiceStandIn::journalPath() const
{
    return m_workDir + QStringLiteral("/journal.jsonl");
}

void ServiceStandIn::setProgram(int programId, const QString &path)
{
    // The value is a copy, so the changed object has to be inserted again; a repeated id replaces
    // the earlier path.
    QJsonObject programs = m_config.value(QLatin1String("programs")).toObject();
    programs.insert(QString::number(programId), path);
    m_config.insert(QLatin1String("programs"), programs);
}

void ServiceStandIn::setReply(const QString &slot, const QJsonValue &reply)
{
    QJsonObject replies = m_config.value(QLatin1String("replies")).toObject();
    replies.insert(slot, reply);
    m_config.insert(QLatin1String("replies"), replies);
}

bool ServiceStandIn::writeConfig() const
{
    QSaveFile file(configPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(m_config).toJson());
    // The old file stays in place until commit() succeeds, which also fails when an earlier write
    // did.
    return file.commit();
}

bool ServiceStandIn::start(int timeoutMs)
{
    if (isRunning() || !writeConfig())
        return false;
    QFile::remove(journalPath());
    m_output.clear();
    m_errors.clear();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), m_tempDir);
    m_process.setProcessEnvironment(env);
    // The stand-in never outlives the test, even when the test crashes.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(executable(),
                    {QStringLiteral("--config"), configPath(), QStringLiteral("--journal"), journalPath()});
    // The timeout covers each wait separately: with the default 10000 ms, start() can take about
    // 20 seconds before it gives up and calls stop().
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    if (waitForLine("ready", {}, timeoutMs))
        return true;
    stop();
    return false;
}

bool ServiceStandIn::stop(int timeoutMs)
{
    return tessaro::test::stopProcess(m_process, timeoutMs);
}

bool ServiceStandIn::waitForLine(const QByteArray &line, const QByteArray &errorPrefix, int timeoutMs)
{
    return tessaro::test::waitForProcessLine(m_process, m_output, line, errorPrefix, timeoutMs);
}

bool ServiceStandIn::command(const QByteArray &command, int timeoutMs)
{
    if (!isRunning())
        return false;
    m_process.write(command + '\n');
    // The answer repeats the command, so "reload" waits for "ok reload" and fails on a line
    // beginning with "error reload".
    return waitForLine("ok " + command, "error " + command, timeoutMs);
}

bool ServiceStandIn::reload()
{
    return writeConfig() && command("reload");
}

QList<QJsonObject> ServiceStandIn::journal() const
{
    return readJsonLines(journalPath());
}

QList<QJsonObject> ServiceStandIn::calls(const QString &slot) const
{
    QList<QJsonObject> result;
    for (const QJsonObject &line : journal()) {
        if (line.value(QLatin1String("call")).toString() == slot)
            result.append(line);
    }
    return result;
}

bool ServiceStandIn::waitForCalls(const QString &slot, int count, int timeoutMs) const
{
    // Each check reads the whole journal file again, so calls made before the wait began count
    // too.
    return waitFor([&] { return calls(slot).size() >= count; }, timeoutMs);
}

QByteArray ServiceStandIn::errorOutput()
{
    // Reading drains the process's buffer, so the text is gathered here and repeated calls return
    // everything since start().
    m_errors += m_process.readAllStandardError();
    return m_errors;
}

} // namespace tessaro::test
