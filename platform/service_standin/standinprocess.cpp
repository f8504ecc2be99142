/*
 * Gives a remote caller control of one real QProcess. Each slot records its call through the
 * shared responder and passes the request on to m_process, whose signals are forwarded as those of
 * the interface. Slots without a result call the responder first, so a scripted delay also
 * postpones their effect; the read and wait slots act on the process first and offer the outcome
 * as the default reply. The responder is not owned and must outlive this object.
 */
#include "platform/service_standin/standinprocess.h"

#include <QJsonObject>

#include <signal.h>
#include <sys/prctl.h>

namespace tessaro::standin {

StandInProcess::StandInProcess(int number, Responder *responder, QObject *parent)
    : IpcProcessInterfaceSource(parent), m_number(number), m_responder(responder)
{
    connect(&m_process, &QProcess::errorOccurred, this, &StandInProcess::errorOccurred);
    connect(&m_process, &QProcess::finished, this, &StandInProcess::finished);
    connect(&m_process, &QProcess::readyRead, this, &StandInProcess::readyRead);
    connect(&m_process, &QProcess::readyReadStandardError, this, &StandInProcess::readyReadStandardError);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &StandInProcess::readyReadStandardOutput);
    connect(&m_process, &QProcess::started, this, &StandInProcess::started);
    connect(&m_process, &QProcess::stateChanged, this, &StandInProcess::stateChanged);
    // A program it runs ends with the stand-in, even when that is killed.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

StandInProcess::~StandInProcess()
{
    // A program still running when the stand-in ends is stopped with it.
    m_process.disconnect(this);
    // kill only sends the signal; the wait, limited to three seconds, lets QProcess see the child
    // end before it is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

// The number in the object name tells the processes apart in the journal: number 2 is recorded as
// "IpcProcessInterface_2".
QJsonValue StandInProcess::call(const QString &slot, const QJsonArray &args, const QJsonValue &defaultReply)
{
    return m_responder->answer(QStringLiteral("IpcProcessInterface_%1").arg(m_number), slot, args, defaultReply);
}

QByteArray StandInProcess::bytesCall(const QString &slot, const QByteArray &data)
{
    // The journal shows the bytes as text; the reply carries them unchanged.
    const QJsonValue reply = call(slot, {}, QString::fromUtf8(data));
    // Raw output need not be valid UTF-8: a lone byte 0xFF would come back from the text form as
    // three other bytes. The text is therefore used only when a reply is scripted.
    if (m_responder->config().rule(slot).value.isUndefined())
        return data;
    return reply.toString().toUtf8();
}

void StandInProcess::start()
{
    // This returns after any scripted hold, so with a delayMs of 200 the program starts 200 ms
    // after the call arrived.
    call(QStringLiteral("start"));
    m_process.start();
}

void StandInProcess::terminate()
{
    call(QStringLiteral("terminate"));
    m_process.terminate();
}

void StandInProcess::kill()
{
    call(QStringLiteral("kill"));
    m_process.kill();
}

void StandInProcess::close()
{
    call(QStringLiteral("close"));
    m_process.close();
}

void StandInProcess::setArguments(const QStringList &arguments)
{
    // Wrapped in a QJsonValue, the list stays one nested argument; a bare array in the braces
    // could be taken for the argument list itself.
    call(QStringLiteral("setArguments"), {QJsonValue(QJsonArray::fromStringList(arguments))});
    m_process.setArguments(arguments);
}

void StandInProcess::setInputChannelMode(QProcess::InputChannelMode mode)
{
    call(QStringLiteral("setInputChannelMode"), {static_cast<int>(mode)});
    m_process.setInputChannelMode(mode);
}

void StandInProcess::setNativeArguments(const QString &arguments)
{
    // Only Windows passes a native command line; here it is recorded only.
    call(QStringLiteral("setNativeArguments"), {arguments});
}

void StandInProcess::setProcessChannelMode(QProcess::ProcessChannelMode mode)
{
    call(QStringLiteral("setProcessChannelMode"), {static_cast<int>(mode)});
    m_process.setProcessChannelMode(mode);
}

void StandInProcess::setProgram(int programId)
{
    // Looked up before the call is answered, so a reload while the reply is held does not change
    // which program this request gets.
    const QString program = m_responder->config().program(programId);
    call(QStringLiteral("setProgram"), {programId});
    if (program.isEmpty()) {
        // A second journal line after the call's own marks the refusal. The caller gets no error
        // here and notices it when start fails.
        m_responder->note({{QStringLiteral("object"), QStringLiteral("IpcProcessInterface_%1").arg(m_number)},
                           {QStringLiteral("refused"), programId}});
    }
    m_process.setProgram(program); // an empty program fails to start
}

void StandInProcess::setWorkingDirectory(const QString &dir)
{
    call(QStringLiteral("setWorkingDirectory"), {dir});
    m_process.setWorkingDirectory(dir);
}

QByteArray StandInProcess::readAll()
{
    // The bytes leave the process buffer before the responder is asked, so a scripted reply
    // replaces them and a later read does not return them.
    return bytesCall(QStringLiteral("readAll"), m_process.readAll());
}

QByteArray StandInProcess::readAllStandardError()
{
    return bytesCall(QStringLiteral("readAllStandardError"), m_process.readAllStandardError());
}

QByteArray StandInProcess::readAllStandardOutput()
{
    return bytesCall(QStringLiteral("readAllStandardOutput"), m_process.readAllStandardOutput());
}

bool StandInProcess::waitForFinished()
{
    // The real wait comes first, even if a reply is scripted, and blocks without running the event
    // loop; other connections are not served until it ends.
    return call(QStringLiteral("waitForFinished"), {}, m_process.waitForFinished()).toBool();
}

bool StandInProcess::waitForFinished(int msecs)
{
    // The time limit covers the wait for the process alone; a scripted delay is added on top of
    // it.
    return call(QStringLiteral("waitForFinished"), {msecs}, m_process.waitForFinished(msecs)).toBool();
}

bool StandInProcess::waitForStarted()
{
    return call(QStringLiteral("waitForStarted"), {}, m_process.waitForStarted()).toBool();
}

bool StandInProcess::waitForStarted(int msecs)
{
    return call(QStringLiteral("waitForStarted"), {msecs}, m_process.waitForStarted(msecs)).toBool();
}

} // namespace tessaro::standin
