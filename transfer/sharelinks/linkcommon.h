#pragma once

// Helpers shared by the share-link readers (not part of the public group).

#include <QJsonObject>
#include <QString>
#include <QUrlQuery>

namespace ShareLinks::detail {

// The translated form of a reader's message.
QString tr(const char *text);

// {"outbounds": [outbound], "inbounds": [makeInbound()]}
QJsonObject clientConfig(const QJsonObject &outbound);

// The stream settings a vless:// or trojan:// query describes: transport
// ("type" and its rows), security and its object, sni, alpn and the reality
// parameters. The user's "encryption" and "flow" are the vless reader's own.
QJsonObject streamSettingsFromQuery(const QUrlQuery &query);

// A query value read once more as percent-encoded UTF-8.
QString percentDecoded(const QString &value);

// Checks the server address and port a reader found. Empty when both are
// usable, else the (translated) reason: "empty host", "missing port" (-1)
// or "invalid port" (outside 1 to 65535).
QString addressError(const QString &host, int port);

} // namespace ShareLinks::detail
