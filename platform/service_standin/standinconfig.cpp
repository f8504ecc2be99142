/*
 * Reads the JSON configuration and checks it before any of it takes effect. load fills a fresh
 * object section by section and replaces the current one at the end, so a failed reload leaves the
 * running configuration as it was. Scripted replies go through readRule, which finds the slot in
 * the generated interface classes and compares the JSON value with the slot's return type.
 */
#include "platform/service_standin/standinconfig.h"

#include "rep_ipcinterface_source.h"
#include "rep_ipcprocessinterface_source.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>

#include <algorithm>

namespace tessaro::standin {

namespace {

// Reply type of a slot of either remote interface, taken from the generated
// sources so that the check follows the interface definitions.
bool slotReplyType(const QString &slot, QMetaType *type)
{
    // The match is by name alone, so of overloads such as the two waitForFinished slots the first
    // one found supplies the type.
    const QByteArray name = slot.toLatin1();
    for (const QMetaObject *mo :
         {&IpcInterfaceSource::staticMetaObject, &IpcProcessInterfaceSource::staticMetaObject}) {
        // Starting at methodOffset leaves out what QObject brings along, so deleteLater, for
        // example, counts as an unknown slot.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod method = mo->method(i);
            if (method.methodType() == QMetaMethod::Slot && method.name() == name) {
                *type = method.returnMetaType();
                return true;
            }
        }
    }
    return false;
}

bool fitsReplyType(const QJsonValue &value, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool:
        return value.isBool();
    case QMetaType::Int:
        // toInt gives 0 for a number that is not a whole int, so 3 passes, while 3.5 is compared
        // with 0 and fails.
        return value.isDouble() && value.toDouble() == value.toInt();
    case QMetaType::QByteArray:
        return value.isString();
    case QMetaType::QStringList: {
        if (!value.isArray())
            return false;
        const QJsonArray items = value.toArray();
        return std::all_of(items.begin(), items.end(), [](const QJsonValue &v) { return v.isString(); });
    }
    default:
        return false; // one-way slots have no reply to script
    }
}

bool readRule(const QString &slot, const QJsonValue &entry, ReplyRule *rule, QString *error)
{
    QMetaType type;
    if (!slotReplyType(slot, &type)) {
        *error = QStringLiteral("unknown slot \"%1\" in \"replies\"").arg(slot);
        return false;
    }
    // An object is read as a rule with options, anything else as the reply itself: false and
    // {"value": false} give the same rule.
    if (entry.isObject()) {
        const QJsonObject obj = entry.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (it.key() != QLatin1String("value") && it.key() != QLatin1String("delayMs") &&
                it.key() != QLatin1String("noReply")) {
                *error = QStringLiteral("unknown key \"%1\" in the reply of \"%2\"").arg(it.key(), slot);
                return false;
            }
        }
        rule->value = obj.value(QLatin1String("value"));
        const QJsonValue delay = obj.value(QLatin1String("delayMs"));
        // The fallback of -1 also catches numbers that do not fit an int: 200 passes, while -5 and
        // 1.5 both end below zero and are rejected.
        if (!delay.isUndefined() && (!delay.isDouble() || delay.toInt(-1) < 0)) {
            *error = QStringLiteral("\"delayMs\" of \"%1\" must be a number of milliseconds").arg(slot);
            return false;
        }
        rule->delayMs = delay.toInt();
        // Anything but a JSON true reads as false here, without an error.
        rule->noReply = obj.value(QLatin1String("noReply")).toBool();
    } else {
        rule->value = entry;
    }
    // A rule without a value keeps the default reply and skips the type check, so a one-way slot
    // can still be given a delay or noReply.
    if (!rule->value.isUndefined() && !fitsReplyType(rule->value, type)) {
        *error = QStringLiteral("the reply of \"%1\" must be of type %2").arg(slot, QString::fromLatin1(type.name()));
        return false;
    }
    return true;
}

} // namespace

bool StandInConfig::load(const QString &path, QString *error)
{
    StandInConfig next;
    // Loading with no path also drops whatever was loaded before.
    if (path.isEmpty()) {
        *this = next;
        return true;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();

    // A missing "programs", or one that is not an object, gives an empty object and thus no
    // permitted programs.
    const QJsonObject programs = root.value(QLatin1String("programs")).toObject();
    for (auto it = programs.begin(); it != programs.end(); ++it) {
        bool ok = false;
        // JSON keys are text: "3" becomes program number 3, while "three" fails the conversion and
        // rejects the whole file.
        const int id = it.key().toInt(&ok);
        if (!ok || !it.value().isString() || it.value().toString().isEmpty()) {
            *error =
                QStringLiteral("\"programs\" maps program numbers to program paths (bad entry \"%1\")").arg(it.key());
            return false;
        }
        next.m_programs.insert(id, it.value().toString());
    }

    const QJsonValue first = root.value(QLatin1String("firstProcessNumber"));
    if (!first.isUndefined()) {
        if (!first.isDouble() || first.toInt(-1) < 0) {
            *error = QStringLiteral("\"firstProcessNumber\" must be a non-negative number");
            return false;
        }
        next.m_firstProcessNumber = first.toInt();
    }

    const QJsonValue core = root.value(QLatin1String("xrayCore"));
    if (!core.isUndefined()) {
        if (!core.isString()) {
            *error = QStringLiteral("\"xrayCore\" must be the path of a program");
            return false;
        }
        // An empty string is accepted and means the same as leaving the key out: no core is run.
        next.m_xrayCore = core.toString();
    }

    const QJsonObject replies = root.value(QLatin1String("replies")).toObject();
    for (auto it = replies.begin(); it != replies.end(); ++it) {
        ReplyRule rule;
        if (!readRule(it.key(), it.value(), &rule, error))
            return false;
        next.m_rules.insert(it.key(), rule);
    }

    *this = next;
    return true;
}

} // namespace tessaro::standin
