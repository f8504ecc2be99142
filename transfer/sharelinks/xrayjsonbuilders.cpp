/*
 * Builds pieces of an Xray configuration as JSON: outbound, server list and inbound objects, and
 * single values set deep inside an existing object. A path is a list of steps, each an object key
 * or an array index kept as text. The typed setters all pass through one routine, which walks down
 * the path and rebuilds the containers on the way back up. Nothing is kept between calls.
 */
#include "transfer/sharelinks/sharelinks.h"

#include <QJsonValue>

namespace ShareLinks {

JsonPath makeJsonPath(std::initializer_list<std::variant<const char *, int>> steps)
{
    JsonPath path;
    for (const auto &step : steps) {
        // get_if gives null for an index step, so the get<int> below meets the other alternative
        // and does not throw.
        if (const auto *key = std::get_if<const char *>(&step))
            path.append({QString::fromUtf8(*key), true});
        else
            path.append({QString::number(std::get<int>(step)), false});
    }
    return path;
}

namespace {

// Qt's JSON values are copies, so changing a nested one would leave root as it was; each container
// on the path is therefore rebuilt and put into its parent. Setting 5 at "a", 1 in an empty root
// first makes [null, 5], then {"a": [null, 5]}.
void setValueAt(QJsonObject &root, const QJsonValue &value, const JsonPath &path)
{
    // Walk down, remembering each container on the way.
    QList<QPair<QJsonValue, JsonPathStep>> stack;
    QJsonValue current = root;
    for (const JsonPathStep &step : path) {
        stack.prepend({current, step});
        if (step.isKey)
            current = current.toObject().value(step.text);
        else
            current = current.toArray().at(step.text.toInt());
    }

    current = value;

    // Rebuild from the deepest step back up to the root.
    for (const auto &[container, step] : stack) {
        // A container that is missing or of another type converts to an empty one here, so the
        // path is created and the old value replaced.
        if (step.isKey) {
            QJsonObject object = container.toObject();
            object.insert(step.text, current);
            current = object;
        } else {
            QJsonArray array = container.toArray();
            const int index = qMax(0, step.text.toInt());
            while (array.size() <= index)
                array.append(QJsonValue::Null);
            array[index] = current;
            current = array;
        }
    }
    // With an empty path the value itself arrives here, and one that is no object leaves root
    // empty.
    root = current.toObject();
}

} // namespace

void setJsonPathValue(QJsonObject &root, int value, const JsonPath &path)
{
    setValueAt(root, value, path);
}

void setJsonPathValue(QJsonObject &root, const QString &value, const JsonPath &path)
{
    setValueAt(root, value, path);
}

// Among these overloads a bare string literal converts to bool before QString, so text has to
// arrive as a QString.
void setJsonPathValue(QJsonObject &root, bool value, const JsonPath &path)
{
    setValueAt(root, value, path);
}

void setJsonPathValue(QJsonObject &root, const QJsonArray &value, const JsonPath &path)
{
    setValueAt(root, value, path);
}

QJsonObject makeOutbound(const QString &tag, const QString &protocol, const QJsonObject &settings,
                         const QJsonObject &streamSettings, const QJsonObject &mux,
                         const QString &sendThrough)
{
    return QJsonObject{
        {QStringLiteral("tag"), tag},
        {QStringLiteral("protocol"), protocol},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("streamSettings"), streamSettings},
        {QStringLiteral("mux"), mux},
        {QStringLiteral("sendThrough"), sendThrough},
    };
}

QJsonObject makeShadowsocksServer(const QList<ShadowsocksServerEntry> &entries)
{
    QJsonArray servers;
    for (const ShadowsocksServerEntry &entry : entries) {
        servers.append(QJsonObject{
            {QStringLiteral("address"), entry.address},
            {QStringLiteral("port"), entry.port},
            {QStringLiteral("method"), entry.method},
            {QStringLiteral("password"), entry.password},
        });
    }
    return QJsonObject{{QStringLiteral("servers"), servers}};
}

QJsonObject makeTrojanServer(const QList<TrojanServerEntry> &entries)
{
    QJsonArray servers;
    for (const TrojanServerEntry &entry : entries) {
        servers.append(QJsonObject{
            {QStringLiteral("address"), entry.address},
            {QStringLiteral("port"), int(entry.port)},
            {QStringLiteral("password"), entry.password},
        });
    }
    return QJsonObject{{QStringLiteral("servers"), servers}};
}

QJsonObject makeInbound()
{
    return QJsonObject{
        {QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("port"), 10808},
        {QStringLiteral("protocol"), QStringLiteral("socks")},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("udp"), true}}},
    };
}

} // namespace ShareLinks
