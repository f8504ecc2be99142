/*
 * Decides what each incoming call gets back and when. answer looks up the rule for the slot,
 * writes the journal line, then waits in hold before it returns the reply. The wait runs a nested
 * event loop, so further calls, a reload or a release can arrive while an earlier answer is still
 * on the stack.
 */
#include "platform/service_standin/responder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace tessaro::standin {

Responder::Responder(QObject *parent) : QObject(parent) {}

bool Responder::openJournal(const QString &path, QString *error)
{
    if (path.isEmpty())
        return true;
    m_journal.setFileName(path);
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("cannot open the journal %1: %2").arg(path, m_journal.errorString());
        return false;
    }
    return true;
}

bool Responder::loadConfig(const QString &path, QString *error)
{
    return m_config.load(path, error);
}

QJsonValue Responder::answer(const QString &object, const QString &slot, const QJsonArray &args,
                             const QJsonValue &defaultReply)
{
    // The rule is a copy, so a reload during the wait changes neither this reply nor its delay.
    const ReplyRule rule = m_config.rule(slot);
    const QJsonValue reply = rule.value.isUndefined() ? defaultReply : rule.value;

    QJsonObject line{
        {QStringLiteral("object"), object}, {QStringLiteral("call"), slot}, {QStringLiteral("args"), args}};
    if (!reply.isUndefined())
        line.insert(QStringLiteral("reply"), reply);
    if (rule.noReply)
        line.insert(QStringLiteral("held"), true);
    // Written before the wait, so that a held call shows in the journal while its caller is still
    // waiting.
    note(line);

    hold(rule);
    return reply;
}

void Responder::note(const QJsonObject &line)
{
    if (!m_journal.isOpen())
        return;
    m_journal.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    m_journal.flush();
}

void Responder::releaseHeldReplies()
{
    emit heldRepliesReleased();
}

void Responder::hold(const ReplyRule &rule)
{
    if (!rule.noReply && rule.delayMs <= 0)
        return;
    // A nested event loop keeps the other connections served while this
    // reply waits. Quitting the program ends every nested loop as well.
    QEventLoop loop;
    // noReply wins over delayMs: with both set, no timer is started and the release ends the wait.
    if (rule.noReply)
        connect(this, &Responder::heldRepliesReleased, &loop, &QEventLoop::quit);
    else
        QTimer::singleShot(rule.delayMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tessaro::standin

namespace tessaro::standin {

void Responder::noteRefusedCaller(unsigned int uid, qint64 pid)
{
    note({{QStringLiteral("refusedCaller"), static_cast<qint64>(uid)}, {QStringLiteral("pid"), pid}});
}

} // namespace tessaro::standin
