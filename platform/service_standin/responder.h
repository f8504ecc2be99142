#pragma once

// Answers the calls that reach the stand-in: writes each call with its
// arguments as one JSON line to the journal, picks the scripted or default
// reply, and holds the reply back when the configuration asks for a delay or
// for no reply at all.

#include "platform/service_standin/standinconfig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

namespace tessaro::standin {

class Responder : public QObject
{
    Q_OBJECT

public:
    explicit Responder(QObject *parent = nullptr);

    // An empty path keeps no journal.
    bool openJournal(const QString &path, QString *error);
    bool loadConfig(const QString &path, QString *error);
    const StandInConfig &config() const { return m_config; }

    // Records the call and returns its reply (defaultReply unless scripted).
    // Returns only once the scripted delay has passed, or, for "noReply",
    // once the held replies are released or the program quits; other calls
    // are still served meanwhile.
    QJsonValue answer(const QString &object, const QString &slot, const QJsonArray &args,
                      const QJsonValue &defaultReply = QJsonValue(QJsonValue::Undefined));

    // Writes a journal line about something other than a call.
    void note(const QJsonObject &line);
    // Notes a caller that was cut off because it runs as another user.
    void noteRefusedCaller(unsigned int uid, qint64 pid);

    // Lets every reply that is held for "noReply" go.
    void releaseHeldReplies();

signals:
    void heldRepliesReleased();

private:
    void hold(const ReplyRule &rule);

    StandInConfig m_config;
    QFile m_journal;
};

} // namespace tessaro::standin
