#pragma once

// The members of an Xray client configuration that the client keeps from an
// import, level by level, and the checks of the values that name something
// on this computer. Used by the config filter (xrayconfigfilter.h); a member
// that is not listed at its level goes, and the warning names it.
//
// Member names are matched as the core matches them, regardless of letter
// case. A domain or IP list is read as the core reads it: a plain string is
// split at commas and each part is one condition; an array entry is one
// condition, whatever it holds.
//
// Free functions and constant tables; safe on any thread.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ShareLinks::XrayAllowList {

struct Level;

// The core reads its configuration with Go's JSON decoder, which takes a
// member for a field when the two names are equal regardless of letter case,
// "ſ" (long s) and "K" (Kelvin sign) counting as "s" and "k". Qt's
// case-insensitive comparison folds the same way.
bool sameName(const QString &member, QLatin1String name);
// A value as the warning quotes it: a string in quotes, anything else as
// compact JSON.
QString jsonText(const QJsonValue &value);

// The levels the filter starts from.
const Level &routingLevel();
const Level &dnsLevel();
const Level &policyLevel();
const Level &outboundLevel();
// The level of an outbound's "settings" for its protocol (letter case
// ignored): VMess, VLESS, Trojan, Shadowsocks, freedom, blackhole and dns;
// null for any other protocol.
const Level *protocolLevel(const QString &protocol);

// Restricts object to level in place: a member not listed goes and is
// described in dropped ("<level> member "<name>" in <where>"); a listed one
// is restricted in turn. Returns why the entry the object belongs to (a
// routing rule, a balancer, a name server, an outbound) goes whole, or empty:
// an unknown member of a level that keeps its conditions together, or a
// value that names a file, a local socket or service, or is of a kind the
// client does not know. where names the entry for the warning ("vless
// outbound "proxy"").
QString restrict(QJsonObject &object, const Level &level, const QString &where, QStringList &dropped);

// Checks of single values, as the filter also applies them elsewhere. Each
// returns why the value is refused ("naming a file: "ext:x"", "of an unknown
// kind: ..."), or empty.
QString refusedDomain(const QString &entry);
QString refusedIp(const QString &entry);
// A domain or IP list value as the core reads it: a plain string split at
// commas, an array entry whole.
QString refusedDomainList(const QJsonValue &value);
QString refusedIpList(const QJsonValue &value);
// A host name or an IP address, nothing that names a local socket or file.
bool isHostOrAddress(const QString &text);

} // namespace ShareLinks::XrayAllowList
