#pragma once

// The members of an Xray client configuration that the client keeps from an
// import, level by level, and the checks of the values that name something
// on this computer. Used by the config filter (xrayconfigfilter.h).
//
// Every member the core documents is listed at its level: kept, or removed
// for a reason (it names a local file or socket, opens a listener, runs a
// program or sets the environment, downloads, reaches a service on this
// computer, or changes this computer's network settings). A member that is
// not listed at its level (newer, misspelt) goes as unknown, and the warning
// names it.
//
// Member names are matched as the core matches them, regardless of letter
// case. A domain or IP list is read as the core reads it: a plain string is
// split at commas and each part is one condition; an array entry is one
// condition, whatever it holds.
//
// Free functions and constant tables; safe on any thread. What stands for
// this computer is xraylocalhosts.h.

#include "transfer/sharelinks/xraylocalhosts.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ShareLinks::XrayAllowList {

struct Level;

// Why a member or an entry goes. Kept: it stays.
enum class Reason {
    Kept,
    LocalFile,     // reads or writes a file on this computer
    LocalSocket,   // binds or connects to a local (unix domain) socket
    Listener,      // opens a port, or belongs only to a side that accepts connections
    ProgramEnv,    // runs a program or sets the core's environment
    Download,      // fetches files to keep on this computer
    LocalService,  // sends to a service on this computer
    SystemNetwork, // changes this computer's interfaces, routes or socket marks
    Unknown,       // a member or value of a kind the client does not know
};
// "local file", "local socket", "listener", ... for logs and tests.
QString reasonName(Reason reason);

// One part the filter removed: why, and which ("<level> member "x" in
// vless outbound "proxy"").
struct Removal
{
    Reason reason = Reason::Unknown;
    QString text;
};

// The core reads its configuration with Go's JSON decoder, which takes a
// member for a field when the two names are equal regardless of letter case,
// "ſ" (long s) and "K" (Kelvin sign) counting as "s" and "k". Qt's
// case-insensitive comparison folds the same way.
bool sameName(const QString &member, QLatin1String name);
// A value as the warning quotes it: a string in quotes, anything else as
// compact JSON.
QString jsonText(const QJsonValue &value);

// The levels the filter starts from.
const Level &topLevel();
const Level &routingLevel();
const Level &dnsLevel();
const Level &policyLevel();
const Level &outboundLevel();
const Level &logLevel();
const Level &fakeDnsLevel();
const Level &observatoryLevel();
const Level &burstObservatoryLevel();
const Level &versionLevel();
const Level &inboundLevel();
// The names of the members a level keeps, as the client spells them.
QStringList keptMembers(const Level &level);
// The level of an outbound's "settings" for its protocol (letter case
// ignored); null for a protocol the client does not take.
const Level *protocolLevel(const QString &protocol);
// A level by its name ("routing rule", "freedom settings"), for the
// classification below; null when there is none.
const Level *levelNamed(const QString &name);

// What the allow-list says of a member given by its path below a level
// ("fragment.packets", "peers.endpoint"): kept, removed for a reason, or
// unknown when a step of the path is not listed. A member kept whole (a
// value) keeps everything below it.
Reason classify(const Level &level, const QStringList &path);
// Per level: its name, then "kept: a, b" and one line per reason
// "removed (<reason>): c, d" — the allow-list as a text for people.
QStringList describeAllowList();

// Restricts object to level in place: a member not listed, or listed with a
// reason, goes and is described in removed; a listed one is restricted in
// turn. Returns why the entry the object belongs to (a routing rule, a
// balancer, a name server, an outbound) goes whole, or an empty text: an
// unknown member of a level that keeps its conditions together, or a value
// that names a file, a local socket or service, or is of a kind the client
// does not know. where names the entry for the warning ("vless outbound
// "proxy"").
Removal restrict(QJsonObject &object, const Level &level, const QString &where, const LocalHosts &hosts,
                 QList<Removal> &removed);

// Checks of single values, as the filter also applies them elsewhere. Each
// returns why the value is refused ("naming a file: "ext:x"", "of an unknown
// kind: ..."), or an empty text.
Removal refusedDomain(const QString &entry);
Removal refusedIp(const QString &entry);
// A domain or IP list value as the core reads it: a plain string split at
// commas, an array entry whole.
Removal refusedDomainList(const QJsonValue &value);
Removal refusedIpList(const QJsonValue &value);
// A host name or an IP address, nothing that names a local socket or file.
bool isHostOrAddress(const QString &text);

} // namespace ShareLinks::XrayAllowList
