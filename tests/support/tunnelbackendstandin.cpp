/*
 * Drives one child process through three channels: a JSON script file, commands on its standard
 * input that it confirms on standard output, and a journal file that tests read back. start()
 * writes the script and returns once the child prints "ready"; script changes made after that need
 * reload(). Output that was read but not yet used stays in m_output between waits, so
 * confirmations are consumed in order.
 */
#include "tests/support/tunnelbackendstandin.h"

#include "platform/ipc/tunnelpipe.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <csignal>
#include <sys/prctl.h>

namespace tessaro::test {

// The default folder is the same for each instance in a process, so two running side by side need
// their own workDir to keep script and journal apart.
TunnelBackendStandIn::TunnelBackendStandIn(const QString &workDir)
    : m_workDir(workDir.isEmpty() ? scratchDir() + QStringLiteral("/tunnel-standin") : workDir),
      m_pipeName(tessaro::platform::tunnelPipeName())
{
    QDir().mkpath(m_workDir);
}

TunnelBackendStandIn::~TunnelBackendStandIn()
{
    stop();
}

QString TunnelBackendStandIn::executable()
{
    return QStringLiteral(TESSARO_BINARY_DIR "/platform/tunnel_standin/tessaro-tunnel-standin");
}

QString TunnelBackendStandIn::journalPath() const
{
    return m_workDir + QStringLiteral("/journal.jsonl");
}

void TunnelBackendStandIn::setReplies(const QString &type, const QJsonArray &actions)
{
    // QJsonObject hands out copies, so the nested object is taken out, changed and put back;
    // changing the copy alone would leave m_script as it was.
    QJsonObject replies = m_script.value(QLatin1String("replies")).toObject();
    replies.insert(type, actions);
    m_script.insert(QLatin1String("replies"), replies);
}

void TunnelBackendStandIn::setRealTunnel(const QString &netns, const QString &interfaceName)
{
    // Used only when start() builds the argument list; a running child is not affected.
    m_realArgs = {QStringLiteral("--netns"), netns, QStringLiteral("--interface"), interfaceName};
}

bool TunnelBackendStandIn::writeScript() const
{
    // QSaveFile replaces the old script only on commit(), so a child never reads a half-written
    // one, and a failed write makes commit() return false.
    QSaveFile file(m_workDir + QStringLiteral("/script.json"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(m_script).toJson());
    return file.commit();
}

bool TunnelBackendStandIn::start(int timeoutMs)
{
    if (isRunning() || !writeScript())
        return false;
    // Leftovers of an earlier run must go: a buffered "ready" would end the wait below too early,
    // and old journal lines would be counted as new.
    QFile::remove(journalPath());
    m_output.clear();
    m_errors.clear();
    // The stand-in never outlives the test, even when the test crashes.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(executable(), QStringList{QStringLiteral("--pipe"), m_pipeName, QStringLiteral("--script"),
                                              m_workDir + QStringLiteral("/script.json"),
                                              QStringLiteral("--journal"), journalPath()} +
                                      m_realArgs);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    // A started process is not yet listening, hence the second wait. With an empty error prefix
    // only the child's exit or the timeout fails it. Both waits get the full timeoutMs, so start()
    // can take about twice as long.
    if (waitForLine("ready", {}, timeoutMs))
        return true;
    stop();
    return false;
}

bool TunnelBackendStandIn::stop(int timeoutMs)
{
    return tessaro::test::stopProcess(m_process, timeoutMs);
}

bool TunnelBackendStandIn::waitForLine(const QByteArray &line, const QByteArray &errorPrefix, int timeoutMs)
{
    return tessaro::test::waitForProcessLine(m_process, m_output, line, errorPrefix, timeoutMs);
}

bool TunnelBackendStandIn::command(const QByteArray &command, int timeoutMs)
{
    if (!isRunning())
        return false;
    const qsizetype space = command.indexOf(' ');
    // The child confirms by verb alone: "send QUJD" waits for the line "ok send" and gives up on
    // one starting with "error send".
    const QByteArray verb = space < 0 ? command : command.left(space);
    m_process.write(command + '\n');
    return waitForLine("ok " + verb, "error " + verb, timeoutMs);
}

bool TunnelBackendStandIn::send(const QByteArray &bytes)
{
    // Base64 keeps newlines and spaces in the bytes from breaking the one-line command.
    return command("send " + bytes.toBase64());
}

bool TunnelBackendStandIn::closeClients()
{
    return command("close");
}

bool TunnelBackendStandIn::reload()
{
    return writeScript() && command("reload");
}

QList<QJsonObject> TunnelBackendStandIn::journal() const
{
    return readJsonLines(journalPath());
}

QList<QJsonObject> TunnelBackendStandIn::received(const QString &type) const
{
    QList<QJsonObject> result;
    for (const QJsonObject &line : journal()) {
        // Other events, and received entries without a message, are left out.
        if (line.value(QLatin1String("event")).toString() != QLatin1String("received") ||
            !line.contains(QLatin1String("message")))
            continue;
        const QJsonObject message = line.value(QLatin1String("message")).toObject();
        if (type.isEmpty() || message.value(QLatin1String("type")).toString() == type)
            result.append(message);
    }
    return result;
}

bool TunnelBackendStandIn::waitForReceived(const QString &type, int count, int timeoutMs) const
{
    // Each poll reads the whole journal again. Messages from before the call count too, so waiting
    // for a second one needs count 2.
    return waitFor([&] { return received(type).size() >= count; }, timeoutMs);
}

int TunnelBackendStandIn::connectionCount() const
{
    int count = 0;
    for (const QJsonObject &line : journal()) {
        if (line.value(QLatin1String("event")).toString() == QLatin1String("connected"))
            ++count;
    }
    return count;
}

QByteArray TunnelBackendStandIn::errorOutput()
{
    // Reading drains the process's buffer, so the text is collected here and each call returns
    // everything since start().
    m_errors += m_process.readAllStandardError();
    return m_errors;
}

} // namespace tessaro::test
