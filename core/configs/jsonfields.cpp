/*
 * Small helpers with which the configuration records read and write JSON: a value of the wrong
 * type reads as empty, zero or false, and empty or false values are mostly not written.
 */
#include "core/configs/jsonfields.h"

#include "core/utils/utils.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessaro::json {

QString lastConfigKey()
{
    return QStringLiteral("last_config");
}

QString readText(const QJsonObject &json, const QString &key)
{
    return json.value(key).toString();
}

void writeText(QJsonObject &json, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        json.insert(key, value);
}

// Elements that are no strings read as empty texts: ["a", 5, "b"] gives "a", "", "b", or just "a",
// "b" with skipEmpty.
QStringList readTextList(const QJsonObject &json, const QString &key, bool skipEmpty)
{
    QStringList result;
    const QJsonArray array = json.value(key).toArray();
    for (const QJsonValue &value : array) {
        const QString text = value.toString();
        if (skipEmpty && text.isEmpty())
            continue;
        result.append(text);
    }
    return result;
}

void writeTextList(QJsonObject &json, const QString &key, const QStringList &values)
{
    if (!values.isEmpty())
        json.insert(key, QJsonArray::fromStringList(values));
}

std::optional<QJsonObject> parseObject(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON whose top level is an array is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonObject> readLastConfig(const QJsonObject &section)
{
    return parseObject(readText(section, lastConfigKey()));
}

// The client part is stored as JSON text inside a string, not as a nested object, which is why
// readLastConfig has to parse it.
void writeLastConfig(QJsonObject &section, const QJsonObject &clientPart)
{
    section.insert(lastConfigKey(), Utils::jsonObjectToString(clientPart, QJsonDocument::Compact));
}

int readPortNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range is tested first, so the cast to int cannot overflow. 443.5 fails the last test, as
    // its whole part is 443.
    if (number < 1 || number > 65535 || number != double(int(number)))
        return 0;
    return int(number);
}

// Gives back a number that readPortNumber rejects, such as 70000, and Undefined for 443, for 0 and
// for the text "443".
QJsonValue unreadablePortNumber(const QJsonValue &value)
{
    if (!value.isDouble() || value.toDouble() == 0 || readPortNumber(value) != 0)
        return QJsonValue(QJsonValue::Undefined);
    return value;
}

bool readThirdPartyFlag(const QJsonObject &section)
{
    return section.value(QLatin1String("isThirdPartyConfig")).toBool(false);
}

// False writes nothing and does not remove a flag already in the section.
void writeThirdPartyFlag(QJsonObject &section, bool isThirdPartyConfig)
{
    if (isThirdPartyConfig)
        section.insert(QLatin1String("isThirdPartyConfig"), true);
}

} // namespace tessaro::json
