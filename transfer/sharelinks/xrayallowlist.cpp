#include "transfer/sharelinks/xrayallowlist.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <span>
#include <utility>

namespace ShareLinks::XrayAllowList {

namespace {

// What a member holds, and how it is looked through.
enum class Shape {
    Value,        // a string, number, boolean, or a list or map of them: kept as it is
    Object,       // an object of the member's level
    ObjectList,   // an array of objects of the member's level (a string entry is checked)
    Entries,      // as ObjectList, but each entry stands alone: a refused one goes, the rest stay
    ObjectMap,    // an object whose members (of any name) are objects of the member's level
    KeyLog,       // the TLS key log file: always goes
    Certificates, // TLS certificates: one read from a file goes whole, inline ones stay
    SocketPath,   // the settings of a local (unix domain) socket: always go
};

// What a value must be.
enum class Check {
    None,
    Host,       // a host name or an IP address (a server the core connects to)
    Address,    // an IP address (a local address the core binds)
    DomainList, // domain conditions
    IpList,     // IP conditions
    NameServer, // a name server address
    Network,    // a transport the client knows
    Security,   // a transport security the client knows
};

struct Member
{
    const char *name;
    Shape shape = Shape::Value;
    const Level *level = nullptr;
    Check check = Check::None;
};

} // namespace

struct Level
{
    const char *name; // for the warning: "<name> member "<member>""
    std::span<const Member> members;
    // An unknown member takes the whole entry: a routing rule or a name
    // server without one of its conditions would match more than it did.
    bool whole = false;
    const Level *also = nullptr; // members of another level that are known here too
};

namespace {

// Settings nest no deeper than this in any configuration the core reads.
constexpr int kMaxNesting = 32;

// Transport security.
const Member kCertificateMembers[] = {{"usage"}, {"certificate"}, {"key"}};
const Level kCertificate{"certificate", kCertificateMembers};
const Member kTlsMembers[] = {{"serverName"},
                              {"allowInsecure"},
                              {"alpn"},
                              {"fingerprint"},
                              {"disableSystemRoot"},
                              {"enableSessionResumption"},
                              {"pinnedPeerCertificateChainSha256"},
                              {"pinnedPeerCertificatePublicKeySha256"},
                              {"verifyPeerCertInNames"},
                              {"minVersion"},
                              {"maxVersion"},
                              {"cipherSuites"},
                              {"curvePreferences"},
                              {"certificates", Shape::Certificates, &kCertificate},
                              {"masterKeyLog", Shape::KeyLog}};
const Level kTls{"TLS settings", kTlsMembers};
const Member kRealityMembers[] = {{"serverName"},    {"fingerprint"}, {"publicKey"},
                                  {"password"},      {"shortId"},     {"spiderX"},
                                  {"mldsa65Verify"}, {"show"},        {"masterKeyLog", Shape::KeyLog}};
const Level kReality{"REALITY settings", kRealityMembers};

// Transports.
const Member kHttpRequestMembers[] = {{"version"}, {"method"}, {"path"}, {"headers"}};
const Level kHttpRequest{"HTTP header request", kHttpRequestMembers};
const Member kHttpResponseMembers[] = {{"version"}, {"status"}, {"reason"}, {"headers"}};
const Level kHttpResponse{"HTTP header response", kHttpResponseMembers};
const Member kTcpHeaderMembers[] = {
    {"type"}, {"request", Shape::Object, &kHttpRequest}, {"response", Shape::Object, &kHttpResponse}};
const Level kTcpHeader{"TCP header", kTcpHeaderMembers};
const Member kTcpMembers[] = {{"header", Shape::Object, &kTcpHeader}};
const Level kTcp{"TCP settings", kTcpMembers};
const Member kPacketHeaderMembers[] = {{"type"}, {"domain"}};
const Level kPacketHeader{"packet header", kPacketHeaderMembers};
const Member kKcpMembers[] = {{"mtu"},
                              {"tti"},
                              {"uplinkCapacity"},
                              {"downlinkCapacity"},
                              {"congestion"},
                              {"readBufferSize"},
                              {"writeBufferSize"},
                              {"seed"},
                              {"header", Shape::Object, &kPacketHeader}};
const Level kKcp{"mKCP settings", kKcpMembers};
const Member kWsMembers[] = {{"path"},           {"host"}, {"headers"}, {"maxEarlyData"}, {"earlyDataHeaderName"},
                             {"heartbeatPeriod"}};
const Level kWs{"WebSocket settings", kWsMembers};
const Member kHttpMembers[] = {
    {"host"}, {"path"}, {"method"}, {"headers"}, {"read_idle_timeout"}, {"health_check_timeout"}};
const Level kHttp{"HTTP/2 settings", kHttpMembers};
const Member kGrpcMembers[] = {
    {"serviceName"},          {"multiMode"},  {"idle_timeout"}, {"health_check_timeout"}, {"permit_without_stream"},
    {"initial_windows_size"}, {"user_agent"}, {"authority"}};
const Level kGrpc{"gRPC settings", kGrpcMembers};
const Member kQuicMembers[] = {{"security"}, {"key"}, {"header", Shape::Object, &kPacketHeader}};
const Level kQuic{"QUIC settings", kQuicMembers};
const Member kHttpUpgradeMembers[] = {{"path"}, {"host"}, {"headers"}};
const Level kHttpUpgrade{"HTTPUpgrade settings", kHttpUpgradeMembers};
const Member kXmuxMembers[] = {{"maxConcurrency"},   {"maxConnections"},   {"cMaxReuseTimes"}, {"hMaxRequestTimes"},
                               {"hMaxReusableSecs"}, {"hKeepAlivePeriod"}, {"cMaxLifetimeMs"}};
const Level kXmux{"XMUX settings", kXmuxMembers};
extern const Level kDownload;
const Member kXhttpMembers[] = {{"host"},
                                {"path"},
                                {"mode"},
                                {"headers"},
                                {"xPaddingBytes"},
                                {"noGRPCHeader"},
                                {"noSSEHeader"},
                                {"scMaxEachPostBytes"},
                                {"scMinPostsIntervalMs"},
                                {"scMaxBufferedPosts"},
                                {"scStreamUpServerSecs"},
                                {"uplinkHTTPMethod"},
                                {"uplinkDataPlacement"},
                                {"uplinkDataKey"},
                                {"uplinkChunkSize"},
                                {"sessionPlacement"},
                                {"sessionKey"},
                                {"seqPlacement"},
                                {"seqKey"},
                                {"xPaddingObfsMode"},
                                {"xPaddingKey"},
                                {"xPaddingHeader"},
                                {"xPaddingPlacement"},
                                {"xPaddingMethod"},
                                {"xmux", Shape::Object, &kXmux},
                                {"extra", Shape::Object, nullptr}, // this level again, see below
                                {"downloadSettings", Shape::Object, &kDownload}};
const Level kXhttp{"XHTTP settings", kXhttpMembers};
const Member kSockoptMembers[] = {{"tcpFastOpen"}, {"tcpKeepAliveInterval"}, {"tcpKeepAliveIdle"}, {"tcpNoDelay"},
                                  {"tcpMptcp"},    {"domainStrategy"},       {"dialerProxy"}};
const Level kSockopt{"socket options", kSockoptMembers};

const Member kStreamMembers[] = {{"network", Shape::Value, nullptr, Check::Network},
                                 {"security", Shape::Value, nullptr, Check::Security},
                                 {"tlsSettings", Shape::Object, &kTls},
                                 {"xtlsSettings", Shape::Object, &kTls},
                                 {"realitySettings", Shape::Object, &kReality},
                                 {"tcpSettings", Shape::Object, &kTcp},
                                 {"rawSettings", Shape::Object, &kTcp},
                                 {"kcpSettings", Shape::Object, &kKcp},
                                 {"wsSettings", Shape::Object, &kWs},
                                 {"httpSettings", Shape::Object, &kHttp},
                                 {"grpcSettings", Shape::Object, &kGrpc},
                                 {"gunSettings", Shape::Object, &kGrpc},
                                 {"quicSettings", Shape::Object, &kQuic},
                                 {"httpupgradeSettings", Shape::Object, &kHttpUpgrade},
                                 {"xhttpSettings", Shape::Object, &kXhttp},
                                 {"splithttpSettings", Shape::Object, &kXhttp},
                                 {"sockopt", Shape::Object, &kSockopt},
                                 {"dsSettings", Shape::SocketPath}};
const Level kStream{"stream settings", kStreamMembers};
// A download stream of XHTTP: stream settings of their own, to a server of
// their own.
const Member kDownloadMembers[] = {{"address", Shape::Value, nullptr, Check::Host}, {"port"}};
const Level kDownload{"download settings", kDownloadMembers, false, &kStream};

// Outbounds: the protocols' servers and users.
const Member kVmessUserMembers[] = {{"id"}, {"alterId"}, {"security"}, {"level"}, {"email"}};
const Level kVmessUser{"VMess user", kVmessUserMembers};
const Member kVmessServerMembers[] = {
    {"address", Shape::Value, nullptr, Check::Host}, {"port"}, {"users", Shape::ObjectList, &kVmessUser}};
const Level kVmessServer{"VMess server", kVmessServerMembers};
const Member kVmessMembers[] = {{"vnext", Shape::ObjectList, &kVmessServer}};
const Level kVmess{"VMess settings", kVmessMembers, false, &kVmessUser};
const Member kVlessUserMembers[] = {{"id"}, {"encryption"}, {"flow"}, {"level"}, {"email"}};
const Level kVlessUser{"VLESS user", kVlessUserMembers};
const Member kVlessServerMembers[] = {
    {"address", Shape::Value, nullptr, Check::Host}, {"port"}, {"users", Shape::ObjectList, &kVlessUser}};
const Level kVlessServer{"VLESS server", kVlessServerMembers};
const Member kVlessMembers[] = {
    {"vnext", Shape::ObjectList, &kVlessServer}, {"address", Shape::Value, nullptr, Check::Host}, {"port"}};
const Level kVless{"VLESS settings", kVlessMembers, false, &kVlessUser};
const Member kTrojanServerMembers[] = {
    {"address", Shape::Value, nullptr, Check::Host}, {"port"}, {"password"}, {"email"}, {"level"}, {"flow"}};
const Level kTrojanServer{"Trojan server", kTrojanServerMembers};
const Member kTrojanMembers[] = {{"servers", Shape::ObjectList, &kTrojanServer}};
const Level kTrojan{"Trojan settings", kTrojanMembers, false, &kTrojanServer};
const Member kShadowsocksServerMembers[] = {{"address", Shape::Value, nullptr, Check::Host},
                                            {"port"},
                                            {"method"},
                                            {"password"},
                                            {"email"},
                                            {"level"},
                                            {"uot"},
                                            {"UoTVersion"},
                                            {"ivCheck"}};
const Level kShadowsocksServer{"Shadowsocks server", kShadowsocksServerMembers};
const Member kShadowsocksMembers[] = {{"servers", Shape::ObjectList, &kShadowsocksServer}};
const Level kShadowsocks{"Shadowsocks settings", kShadowsocksMembers, false, &kShadowsocksServer};
// Direct connections, with the core's own resolving; none to a fixed place.
const Member kFreedomMembers[] = {{"domainStrategy"}, {"userLevel"}};
const Level kFreedom{"freedom settings", kFreedomMembers};
const Member kBlackholeResponseMembers[] = {{"type"}};
const Level kBlackholeResponse{"blackhole response", kBlackholeResponseMembers};
const Member kBlackholeMembers[] = {{"response", Shape::Object, &kBlackholeResponse}};
const Level kBlackhole{"blackhole settings", kBlackholeMembers};
// The DNS outbound answers the queries routed to it with the config's DNS;
// where it sends them and which it refuses by rules stay the core's own.
const Member kDnsOutboundMembers[] = {{"nonIPQuery"}, {"userLevel"}};
const Level kDnsOutbound{"dns settings", kDnsOutboundMembers};

const Member kMuxMembers[] = {
    {"enabled"}, {"concurrency"}, {"xudpConcurrency"}, {"xudpProxyUDP443"}, {"packetEncoding"}};
const Level kMux{"mux", kMuxMembers};
const Member kProxySettingsMembers[] = {{"tag"}, {"transportLayer"}};
const Level kProxySettings{"proxy settings", kProxySettingsMembers};
// "settings" is looked through by the outbound's protocol (protocolLevel).
const Member kOutboundMembers[] = {{"protocol"},
                                   {"tag"},
                                   {"settings"},
                                   {"streamSettings", Shape::Object, &kStream},
                                   {"mux", Shape::Object, &kMux},
                                   {"sendThrough", Shape::Value, nullptr, Check::Address},
                                   {"proxySettings", Shape::Object, &kProxySettings}};
const Level kOutbound{"outbound", kOutboundMembers};

// Routing.
const Member kRuleMembers[] = {{"type"},
                               {"domain", Shape::Value, nullptr, Check::DomainList},
                               {"domains", Shape::Value, nullptr, Check::DomainList},
                               {"ip", Shape::Value, nullptr, Check::IpList},
                               {"source", Shape::Value, nullptr, Check::IpList},
                               {"sourceIP", Shape::Value, nullptr, Check::IpList},
                               {"localIP", Shape::Value, nullptr, Check::IpList},
                               {"port"},
                               {"sourcePort"},
                               {"localPort"},
                               {"network"},
                               {"user"},
                               {"inboundTag"},
                               {"protocol"},
                               {"outboundTag"},
                               {"balancerTag"},
                               {"ruleTag"},
                               {"domainMatcher"}};
const Level kRule{"routing rule", kRuleMembers, true};
const Member kStrategyMembers[] = {{"type"}};
const Level kStrategy{"balancer strategy", kStrategyMembers, true};
const Member kBalancerMembers[] = {{"tag"}, {"selector"}, {"fallbackTag"}, {"strategy", Shape::Object, &kStrategy}};
const Level kBalancer{"balancer", kBalancerMembers, true};
const Member kRoutingSettingsMembers[] = {{"domainStrategy"}, {"rules", Shape::Entries, &kRule}};
const Level kRoutingSettings{"routing settings", kRoutingSettingsMembers};
const Member kRoutingMembers[] = {{"domainStrategy"},
                                  {"domainMatcher"},
                                  {"rules", Shape::Entries, &kRule},
                                  {"balancers", Shape::Entries, &kBalancer},
                                  {"settings", Shape::Object, &kRoutingSettings}};
const Level kRouting{"routing", kRoutingMembers};

// DNS ("hosts" is looked through by the filter itself).
const Member kNameServerMembers[] = {{"address", Shape::Value, nullptr, Check::NameServer},
                                     {"port"},
                                     {"domains", Shape::Value, nullptr, Check::DomainList},
                                     {"expectIPs", Shape::Value, nullptr, Check::IpList},
                                     {"expectedIPs", Shape::Value, nullptr, Check::IpList},
                                     {"unexpectedIPs", Shape::Value, nullptr, Check::IpList},
                                     {"skipFallback"},
                                     {"clientIP"},
                                     {"queryStrategy"},
                                     {"tag"},
                                     {"timeoutMs"}};
const Level kNameServer{"name server", kNameServerMembers, true};
const Member kDnsMembers[] = {{"servers", Shape::Entries, &kNameServer, Check::NameServer},
                              {"hosts"},
                              {"clientIp"},
                              {"queryStrategy"},
                              {"disableCache"},
                              {"disableFallback"},
                              {"disableFallbackIfMatch"},
                              {"tag"}};
const Level kDns{"DNS", kDnsMembers};

// Policy: timeouts and buffers per user level.
const Member kPolicyUserMembers[] = {{"handshake"},       {"connIdle"},          {"uplinkOnly"}, {"downlinkOnly"},
                                     {"statsUserUplink"}, {"statsUserDownlink"}, {"bufferSize"}};
const Level kPolicyUser{"policy level", kPolicyUserMembers};
const Member kPolicySystemMembers[] = {
    {"statsInboundUplink"}, {"statsInboundDownlink"}, {"statsOutboundUplink"}, {"statsOutboundDownlink"}};
const Level kPolicySystem{"policy system", kPolicySystemMembers};
const Member kPolicyMembers[] = {{"levels", Shape::ObjectMap, &kPolicyUser}, {"system", Shape::Object, &kPolicySystem}};
const Level kPolicy{"policy", kPolicyMembers};

// The transports and securities the client knows (names as the core takes
// them, in any letter case); a local (unix domain) socket is none of them.
const char *const kNetworks[] = {"tcp", "raw",   "ws",        "websocket", "grpc", "gun",  "http",
                                 "h2",  "xhttp", "splithttp", "kcp",       "mkcp", "quic", "httpupgrade"};
const char *const kLocalSocketNetworks[] = {"domainsocket", "ds"};
const char *const kSecurities[] = {"none", "tls", "reality", "xtls"};

const char *const kFileListPrefixes[] = {"ext:", "ext-domain:", "ext-ip:"};
const char *const kDomainPrefixes[] = {"geosite:", "domain:", "full:", "regexp:", "keyword:", "dotless:"};
const char *const kGeoIpPrefix = "geoip:";
// Name server addresses the core reads as the system's resolver or its own
// fake answers.
const char *const kNameServerWords[] = {"localhost", "fakedns"};
// Name server URLs: plain queries over UDP, and those over TCP, HTTPS and
// QUIC, which speak to a service at the address.
const char *const kNameServerSchemes[] = {"udp",         "tcp",  "tcp+local",  "https",
                                          "https+local", "quic", "quic+local", "h2c"};

template <typename List>
bool oneOf(QStringView text, const List &list)
{
    return std::any_of(std::begin(list), std::end(list), [text](const char *name) {
        return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

template <typename List>
bool startsWithOneOf(QStringView text, const List &list)
{
    return std::any_of(std::begin(list), std::end(list), [text](const char *prefix) {
        return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    });
}

const Member *memberOf(const Level &level, const QString &name)
{
    for (const Level *at = &level; at; at = at->also) {
        for (const Member &member : at->members) {
            if (sameName(name, QLatin1String(member.name)))
                return &member;
        }
    }
    return nullptr;
}

// The parts of a plain string the core reads as a list: split at every comma.
// Parts are judged with the white space around them taken off, so that
// " ext:x" counts as "ext:x".
QStringList partsOf(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(','));
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

QString refusedList(const QJsonValue &value, QString (*refused)(const QString &))
{
    if (value.isString()) {
        // The warning quotes the whole string, with the kind of its first
        // refused part.
        for (const QString &part : partsOf(value.toString())) {
            if (const QString reason = refused(part); !reason.isEmpty())
                return reason.section(QLatin1String(": "), 0, 0) + QStringLiteral(": ") + jsonText(value);
        }
        return QString();
    }
    if (value.isArray()) {
        const QJsonArray entries = value.toArray();
        for (const QJsonValue &entry : entries) {
            if (entry.isString()) {
                if (QString reason = refused(entry.toString()); !reason.isEmpty())
                    return reason;
            } else if (!entry.isNull() && !entry.isDouble() && !entry.isBool()) {
                return QStringLiteral("of an unknown kind: %1").arg(jsonText(entry));
            }
        }
        return QString();
    }
    if (value.isObject())
        return QStringLiteral("of an unknown kind: %1").arg(jsonText(value));
    return QString();
}

// Why a name server address is refused: one that is no address, name or URL
// of a kind the client knows, and a URL that speaks to a service on this
// computer (plain queries over UDP to the loopback address stay: a local
// resolver answers them).
QString refusedNameServer(const QString &text)
{
    const auto unknown = [&text] { return QStringLiteral("of an unknown kind: %1").arg(jsonText(text)); };
    if (oneOf(text, kNameServerWords) || isHostOrAddress(text))
        return QString();
    if (!text.contains(QLatin1String("://")))
        return unknown();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !oneOf(url.scheme(), kNameServerSchemes) || !isHostOrAddress(url.host()) ||
        !url.userInfo().isEmpty())
        return unknown();
    if (url.scheme().compare(QLatin1String("udp"), Qt::CaseInsensitive) == 0)
        return QString();
    const QHostAddress address(url.host());
    const bool local = url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                       url.host().endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive) ||
                       (!address.isNull() &&
                        (address.isLoopback() || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6));
    if (local)
        return QStringLiteral("naming a local service: %1").arg(jsonText(text));
    return QString();
}

// Why a value fails its check, or empty. A reason of a network or security
// is said of the whole entry ("over a local socket").
QString refusedValue(const QJsonValue &value, Check check)
{
    switch (check) {
    case Check::None:
        return QString();
    case Check::Host:
    case Check::Address: {
        const bool ok = value.isString() && (check == Check::Host ? isHostOrAddress(value.toString())
                                                                  : !QHostAddress(value.toString()).isNull());
        return ok ? QString() : QStringLiteral("with an address of an unknown kind: %1").arg(jsonText(value));
    }
    case Check::DomainList:
        return refusedDomainList(value);
    case Check::IpList:
        return refusedIpList(value);
    case Check::NameServer:
        return value.isString() ? refusedNameServer(value.toString())
                                : QStringLiteral("of an unknown kind: %1").arg(jsonText(value));
    case Check::Network:
        if (value.isString() && oneOf(value.toString(), kLocalSocketNetworks))
            return QStringLiteral("over a local socket");
        if (value.isString() && (value.toString().isEmpty() || oneOf(value.toString(), kNetworks)))
            return QString();
        return QStringLiteral("over an unknown network: %1").arg(jsonText(value));
    case Check::Security:
        if (value.isString() && (value.toString().isEmpty() || oneOf(value.toString(), kSecurities)))
            return QString();
        return QStringLiteral("with an unknown security: %1").arg(jsonText(value));
    }
    return QString();
}

QString restrictAt(QJsonObject &object, const Level &level, const QString &where, QStringList &dropped, int depth);

QString inWhere(const QString &where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" in %1").arg(where);
}

// Certificates: one read from a file goes whole (with a text per file
// member); the others are restricted to the certificate level.
QString restrictCertificates(QJsonValue &value, const Level &level, const QString &where, QStringList &dropped,
                             int depth)
{
    if (!value.isArray())
        return QString();
    const QJsonArray certificates = value.toArray();
    QJsonArray kept;
    for (const QJsonValue &element : certificates) {
        QJsonObject certificate = element.toObject();
        QStringList files;
        for (auto member = certificate.constBegin(); member != certificate.constEnd(); ++member) {
            if (sameName(member.key(), QLatin1String("certificateFile")) ||
                sameName(member.key(), QLatin1String("keyFile")))
                files.append(QStringLiteral("certificate file \"%1\": %2%3")
                                 .arg(member.key(), jsonText(member.value()), inWhere(where)));
        }
        dropped += files;
        if (!files.isEmpty())
            continue;
        if (QString reason = restrictAt(certificate, level, where, dropped, depth + 1); !reason.isEmpty())
            return reason;
        kept.append(certificate);
    }
    value = kept;
    return QString();
}

// An array of objects of level; entries stand alone when standAlone (a
// refused one goes, named as "<owner> "<member>" entry <reason>"), else a
// refused one takes the whole object the array belongs to.
QString restrictList(QJsonValue &value, const Member &member, const QString &key, const QString &owner,
                     const QString &where, QStringList &dropped, int depth, bool standAlone)
{
    if (!value.isArray())
        return value.isObject() || value.isString() ? QStringLiteral("of an unknown kind: %1").arg(jsonText(value))
                                                    : QString();
    const QJsonArray entries = value.toArray();
    QJsonArray kept;
    for (const QJsonValue &entry : entries) {
        QString reason;
        QJsonValue restricted = entry;
        if (entry.isObject()) {
            QJsonObject object = entry.toObject();
            reason = restrictAt(object, *member.level, where, dropped, depth + 1);
            restricted = object;
        } else if (entry.isString()) {
            reason = member.check == Check::None ? QStringLiteral("of an unknown kind: %1").arg(jsonText(entry))
                                                 : refusedValue(entry, member.check);
        } else if (!entry.isNull()) {
            reason = QStringLiteral("of an unknown kind: %1").arg(jsonText(entry));
        }
        if (reason.isEmpty()) {
            kept.append(restricted);
        } else if (standAlone) {
            dropped.append(QStringLiteral("%1 \"%2\" entry %3%4").arg(owner, key, reason, inWhere(where)));
        } else {
            return reason;
        }
    }
    value = kept;
    return QString();
}

QString restrictAt(QJsonObject &object, const Level &level, const QString &where, QStringList &dropped, int depth)
{
    if (depth > kMaxNesting)
        return QStringLiteral("with settings nested too deeply");
    for (auto it = object.begin(); it != object.end();) {
        const QString key = it.key();
        const Member *member = memberOf(level, key);
        if (!member) {
            if (level.whole)
                return QStringLiteral("with the unknown member \"%1\"").arg(key);
            dropped.append(QStringLiteral("%1 member \"%2\"%3").arg(QLatin1String(level.name), key, inWhere(where)));
            it = object.erase(it);
            continue;
        }
        QJsonValue value = it.value();
        QString reason;
        switch (member->shape) {
        case Shape::Value:
            reason = refusedValue(value, member->check);
            break;
        case Shape::Object: {
            // XHTTP's "extra" holds XHTTP settings again.
            const Level *inner = member->level ? member->level : &level;
            if (value.isObject()) {
                QJsonObject nested = value.toObject();
                reason = restrictAt(nested, *inner, where, dropped, depth + 1);
                value = nested;
            } else if (value.isArray() || value.isString()) {
                reason = QStringLiteral("of an unknown kind: %1").arg(jsonText(value));
            }
            break;
        }
        case Shape::ObjectList:
        case Shape::Entries:
            reason = restrictList(value, *member, key, QLatin1String(level.name), where, dropped, depth,
                                  member->shape == Shape::Entries);
            break;
        case Shape::ObjectMap:
            if (value.isObject()) {
                QJsonObject map = value.toObject();
                for (auto entry = map.begin(); entry != map.end() && reason.isEmpty(); ++entry) {
                    QJsonObject nested = entry.value().toObject();
                    reason = restrictAt(nested, *member->level, where, dropped, depth + 1);
                    entry.value() = nested;
                }
                value = map;
            }
            break;
        case Shape::KeyLog:
            dropped.append(QStringLiteral("TLS key log \"%1\": %2%3").arg(key, jsonText(value), inWhere(where)));
            it = object.erase(it);
            continue;
        case Shape::SocketPath:
            dropped.append(QStringLiteral("local socket settings \"%1\"%2").arg(key, inWhere(where)));
            it = object.erase(it);
            continue;
        case Shape::Certificates:
            reason = restrictCertificates(value, *member->level, where, dropped, depth);
            break;
        }
        if (!reason.isEmpty()) {
            // A routing rule keeps its reason as it is; an outbound's names
            // the member.
            return reason;
        }
        it.value() = value;
        ++it;
    }
    return QString();
}

} // namespace

bool sameName(const QString &member, QLatin1String name)
{
    return member.compare(name, Qt::CaseInsensitive) == 0;
}

QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return QStringLiteral("\"%1\"").arg(value.toString());
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

const Level &routingLevel()
{
    return kRouting;
}

const Level &dnsLevel()
{
    return kDns;
}

const Level &policyLevel()
{
    return kPolicy;
}

const Level &outboundLevel()
{
    return kOutbound;
}

const Level *protocolLevel(const QString &protocol)
{
    static const std::pair<const char *, const Level *> levels[] = {
        {"vmess", &kVmess},     {"vless", &kVless},         {"trojan", &kTrojan},  {"shadowsocks", &kShadowsocks},
        {"freedom", &kFreedom}, {"blackhole", &kBlackhole}, {"dns", &kDnsOutbound}};
    for (const auto &[name, level] : levels) {
        if (protocol.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return level;
    }
    return nullptr;
}

QString restrict(QJsonObject &object, const Level &level, const QString &where, QStringList &dropped)
{
    return restrictAt(object, level, where, dropped, 0);
}

QString refusedDomain(const QString &entry)
{
    if (startsWithOneOf(entry, kFileListPrefixes))
        return QStringLiteral("naming a file: %1").arg(jsonText(entry));
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    if (startsWithOneOf(entry, kDomainPrefixes))
        return QString();
    return QStringLiteral("of an unknown kind: %1").arg(jsonText(entry));
}

QString refusedIp(const QString &entry)
{
    // A negation ("!geoip:cn", "geoip:!cn") is judged by what it negates.
    const QString condition = entry.startsWith(QLatin1Char('!')) ? entry.mid(1) : entry;
    if (startsWithOneOf(condition, kFileListPrefixes))
        return QStringLiteral("naming a file: %1").arg(jsonText(entry));
    if (condition.startsWith(QLatin1String(kGeoIpPrefix), Qt::CaseInsensitive))
        return QString();
    if (!QHostAddress(condition).isNull())
        return QString();
    const std::pair<QHostAddress, int> subnet = QHostAddress::parseSubnet(condition);
    if (!subnet.first.isNull() && subnet.second >= 0)
        return QString();
    return QStringLiteral("of an unknown kind: %1").arg(jsonText(entry));
}

QString refusedDomainList(const QJsonValue &value)
{
    return refusedList(value, refusedDomain);
}

QString refusedIpList(const QJsonValue &value)
{
    return refusedList(value, refusedIp);
}

bool isHostOrAddress(const QString &text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    if (!QHostAddress(text).isNull())
        return true;
    // Labels of letters (in any script), digits, "-" and "_", joined by dots.
    static const QRegularExpression name(QStringLiteral("^[\\p{L}\\p{N}_-]+(\\.[\\p{L}\\p{N}_-]+)*\\.?$"));
    return name.match(text).hasMatch();
}

} // namespace ShareLinks::XrayAllowList
