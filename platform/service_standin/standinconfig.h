#pragma once

// Configuration of the service stand-in, read from a JSON file:
//
// {
//   "programs": { "1": "/path/to/program", "3": "...", "4": "..." },
//   "xrayCore": "/usr/bin/v2ray",                 // run the core on xrayStart
//   "firstProcessNumber": 1,
//   "replies": {
//     "flushDns": false,                          // the reply itself
//     "getTapList": { "value": [], "delayMs": 200 },
//     "clearSavedRoutes": { "noReply": true }     // held until "release"
//   }
// }
//
// Every key is optional. Slots without a scripted reply answer true, the
// number of entries given (routeAddList), a non-empty adapter list
// (getTapList), or what the privileged process really did.

#include <QHash>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

namespace tessaro::standin {

struct ReplyRule
{
    QJsonValue value = QJsonValue(QJsonValue::Undefined); // undefined: the default reply
    int delayMs = 0;
    bool noReply = false;
};

class StandInConfig
{
public:
    // Reads the file; an empty path gives the defaults. On failure the
    // current configuration is kept and error describes the problem.
    bool load(const QString &path, QString *error);

    ReplyRule rule(const QString &slot) const { return m_rules.value(slot); }
    // Path of the program with this number, or empty when it is not allowed.
    QString program(int programId) const { return m_programs.value(programId); }
    int firstProcessNumber() const { return m_firstProcessNumber; }
    // The Xray-compatible core that xrayStart runs with the client's
    // configuration (started as "<core> -config <file>"); empty: none runs.
    QString xrayCore() const { return m_xrayCore; }

private:
    QHash<QString, ReplyRule> m_rules;
    QHash<int, QString> m_programs;
    int m_firstProcessNumber = 1;
    QString m_xrayCore;
};

} // namespace tessaro::standin
