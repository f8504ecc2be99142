#pragma once

// Readers and writers for the JSON forms of the config records. The records
// are stored formats (settings store, vpn:// keys, backups, server files),
// so they all follow the same rules, kept here once:
// - a text key holds a JSON string; a value of any other type (a number, for
//   instance) does not overwrite the field, which keeps its default (empty);
// - texts are written only when they are not empty;
// - a flag reads its default when the key is missing or not a bool;
// - a client part issued to this device is stored under "last_config" as the
//   compact JSON text of its object;
// - a VPN protocol section imported from elsewhere carries
//   "isThirdPartyConfig": true, written only when set.
// A table of (key, member) pairs describes the plain fields of a record, so
// that readers, writers and comparisons walk one list.

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace tessaro::json {

template <typename Record>
struct TextKey
{
    const char *key;
    QString Record::*member;
};

template <typename Record>
struct BoolKey
{
    const char *key;
    bool Record::*member;
};

// The key of the issued client part inside a protocol section.
QString lastConfigKey();

// The text under key; the empty text when it is missing or no string.
QString readText(const QJsonObject &json, const QString &key);
// Writes the text only when it is not empty.
void writeText(QJsonObject &json, const QString &key, const QString &value);

// The array under key with each element converted to text (non-strings give
// the empty text); with skipEmpty the empty texts are left out.
QStringList readTextList(const QJsonObject &json, const QString &key, bool skipEmpty = false);
// Writes the list as an array of strings, only when it is not empty.
void writeTextList(QJsonObject &json, const QString &key, const QStringList &values);

// The object held by a JSON text; nothing for an empty text, text that is
// not JSON, or JSON that is not an object.
std::optional<QJsonObject> parseObject(const QString &text);

// The client part stored under "last_config" of a section, when that value
// is a string holding a JSON object.
std::optional<QJsonObject> readLastConfig(const QJsonObject &section);
// Stores the client part under "last_config" as compact JSON text.
void writeLastConfig(QJsonObject &section, const QJsonObject &clientPart);

// A port given as a JSON number: a whole number from 1 to 65535; 0 for
// anything else (a fraction, a number out of range, a text, none).
int readPortNumber(const QJsonValue &value);
// A stored port number that readPortNumber refuses, other than 0, is kept to
// be written back as it is; anything else gives Undefined.
QJsonValue unreadablePortNumber(const QJsonValue &value);

// The "isThirdPartyConfig" flag of a protocol section; false when it is
// missing or not a bool.
bool readThirdPartyFlag(const QJsonObject &section);
// Writes the flag only when it is set.
void writeThirdPartyFlag(QJsonObject &section, bool isThirdPartyConfig);

// Overwrites the fields whose keys (prefix + key) hold a value of the right
// type; every other field keeps what the record started with.
template <typename Record>
void readFields(const QJsonObject &json, Record &record, std::span<const TextKey<Record>> texts,
                std::span<const BoolKey<Record>> bools = {}, QLatin1String prefix = {})
{
    for (const auto &field : texts) {
        const QJsonValue value = json.value(QString(prefix) + QLatin1String(field.key));
        if (value.isString())
            record.*field.member = value.toString();
    }
    for (const auto &field : bools) {
        const QJsonValue value = json.value(QString(prefix) + QLatin1String(field.key));
        if (value.isBool())
            record.*field.member = value.toBool();
    }
}

// Texts are written only when not empty, flags always.
template <typename Record>
void writeFields(QJsonObject &json, const Record &record, std::span<const TextKey<Record>> texts,
                 std::span<const BoolKey<Record>> bools = {}, QLatin1String prefix = {})
{
    for (const auto &field : texts)
        writeText(json, QString(prefix) + QLatin1String(field.key), record.*field.member);
    for (const auto &field : bools)
        json.insert(QString(prefix) + QLatin1String(field.key), record.*field.member);
}

// Whether the listed texts of two records are equal, compared exactly.
template <typename Record>
bool textsEqual(const Record &a, const Record &b, std::span<const TextKey<Record>> texts)
{
    for (const auto &field : texts) {
        if (a.*field.member != b.*field.member)
            return false;
    }
    return true;
}

} // namespace tessaro::json
