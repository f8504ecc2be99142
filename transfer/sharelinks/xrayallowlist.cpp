#include "transfer/sharelinks/xrayallowlist.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <map>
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
    ObjectOrList, // an object of the member's level, or an array of them
    KeyLog,       // the TLS key log file: always goes
    Certificates, // TLS certificates: one read from a file goes whole, inline ones stay
    SocketPath,   // the settings of a local (unix domain) socket: always go
};

// What a value must be.
enum class Check {
    None,
    Host,           // a host name or an IP address (a server the core connects to)
    RemoteHost,     // as Host, and none that stands for this computer
    RemoteEndpoint, // "host:port" of a host that is not this computer
    RemoteUrl,      // an http(s) URL to a host that is not this computer, or "" (the core's default)
    Redirect,       // as RemoteEndpoint, or "" (no redirect: the core sends to the destination)
    SourceAddress,  // a local address the core binds: an address, an IPv6 network, "origin" or "srcip"
    DomainList,     // domain conditions
    IpList,         // IP conditions
    NameServer,     // a name server address
    EchConfig,      // an ECH configuration, or the name server its DNS record is asked of
    Network,        // a transport the client knows
    Security,       // a transport security the client knows
};

struct Member
{
    const char *name;
    Shape shape = Shape::Value;
    const Level *level = nullptr;
    Check check = Check::None;
    Reason reason = Reason::Kept;
};

// A member that goes whatever its value, for the reason given.
constexpr Member gone(const char *name, Reason reason)
{
    return Member{name, Shape::Value, nullptr, Check::None, reason};
}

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

// Members read only where the core accepts connections (an inbound, a
// server): the client's core accepts none but its own SOCKS inbound.
constexpr Reason kServingSide = Reason::Listener;

// The local (unix domain) socket settings and the key log go whatever their
// value.
const Member kHappyEyeballsMembers[] = {{"tryDelayMs"}, {"prioritizeIPv6"}, {"interleave"}, {"maxConcurrentTry"}};
const Level kHappyEyeballs{"happy eyeballs", kHappyEyeballsMembers};
const Member kSockoptMembers[] = {{"tcpMaxSeg"},
                                  {"tcpFastOpen"},
                                  {"domainStrategy"},
                                  {"happyEyeballs", Shape::Object, &kHappyEyeballs},
                                  {"dialerProxy"},
                                  {"tcpKeepAliveIdle"},
                                  {"tcpKeepAliveInterval"},
                                  {"tcpUserTimeout"},
                                  {"tcpcongestion"},
                                  {"tcpWindowClamp"},
                                  {"tcpMptcp"},
                                  {"tcpNoDelay"},
                                  gone("mark", Reason::SystemNetwork),
                                  gone("tproxy", Reason::SystemNetwork),
                                  gone("interface", Reason::SystemNetwork),
                                  gone("customSockopt", Reason::SystemNetwork),
                                  gone("acceptProxyProtocol", kServingSide),
                                  gone("trustedXForwardedFor", kServingSide),
                                  gone("V6Only", kServingSide),
                                  // SRV or TXT records may turn the address into one of this computer.
                                  gone("addressPortStrategy", Reason::LocalService)};
const Level kSockopt{"socket options", kSockoptMembers};

// Transport security.
const Member kCertificateMembers[] = {{"usage"},
                                      {"certificate"},
                                      {"key"},
                                      {"oneTimeLoading"},
                                      {"buildChain"},
                                      gone("certificateFile", Reason::LocalFile),
                                      gone("keyFile", Reason::LocalFile),
                                      gone("ocspStapling", kServingSide)};
const Level kCertificate{"certificate", kCertificateMembers};
const Member kTlsMembers[] = {{"serverName"},
                              {"verifyPeerCertByName"},
                              {"verifyPeerCertInNames"},
                              {"allowInsecure"},
                              {"alpn"},
                              {"minVersion"},
                              {"maxVersion"},
                              {"cipherSuites"},
                              {"certificates", Shape::Certificates, &kCertificate},
                              {"disableSystemRoot"},
                              {"enableSessionResumption"},
                              {"fingerprint"},
                              {"pinnedPeerCertSha256"},
                              {"pinnedPeerCertificateChainSha256"},
                              {"pinnedPeerCertificatePublicKeySha256"},
                              {"curvePreferences"},
                              {"echConfigList", Shape::Value, nullptr, Check::EchConfig},
                              {"echForceQuery"},
                              {"echSockopt", Shape::Object, &kSockopt},
                              {"masterKeyLog", Shape::KeyLog, nullptr, Check::None, Reason::LocalFile},
                              gone("rejectUnknownSni", kServingSide),
                              gone("echServerKeys", kServingSide)};
const Level kTls{"TLS settings", kTlsMembers};
const Member kRealityMembers[] = {{"serverName"},
                                  {"fingerprint"},
                                  {"shortId"},
                                  {"password"},
                                  {"publicKey"},
                                  {"mldsa65Verify"},
                                  {"spiderX"},
                                  {"show"},
                                  {"masterKeyLog", Shape::KeyLog, nullptr, Check::None, Reason::LocalFile},
                                  gone("target", kServingSide),
                                  gone("dest", kServingSide),
                                  gone("xver", kServingSide),
                                  gone("serverNames", kServingSide),
                                  gone("privateKey", kServingSide),
                                  gone("minClientVer", kServingSide),
                                  gone("maxClientVer", kServingSide),
                                  gone("maxTimeDiff", kServingSide),
                                  gone("shortIds", kServingSide),
                                  gone("mldsa65Seed", kServingSide),
                                  gone("limitFallbackUpload", kServingSide),
                                  gone("limitFallbackDownload", kServingSide)};
const Level kReality{"REALITY settings", kRealityMembers};

// Transports.
const Member kHttpRequestMembers[] = {{"version"}, {"method"}, {"path"}, {"headers"}};
const Level kHttpRequest{"HTTP header request", kHttpRequestMembers};
const Member kHttpResponseMembers[] = {{"version"}, {"status"}, {"reason"}, {"headers"}};
const Level kHttpResponse{"HTTP header response", kHttpResponseMembers};
const Member kTcpHeaderMembers[] = {
    {"type"}, {"request", Shape::Object, &kHttpRequest}, {"response", Shape::Object, &kHttpResponse}};
const Level kTcpHeader{"TCP header", kTcpHeaderMembers};
const Member kTcpMembers[] = {{"header", Shape::Object, &kTcpHeader}, gone("acceptProxyProtocol", kServingSide)};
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
const Member kWsMembers[] = {{"path"},
                             {"host"},
                             {"headers"},
                             {"maxEarlyData"},
                             {"earlyDataHeaderName"},
                             {"heartbeatPeriod"},
                             gone("acceptProxyProtocol", kServingSide)};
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
const Member kHttpUpgradeMembers[] = {{"path"}, {"host"}, {"headers"}, gone("acceptProxyProtocol", kServingSide)};
const Level kHttpUpgrade{"HTTPUpgrade settings", kHttpUpgradeMembers};
// Hysteria's decoy page is served by the server; a directory it serves is a
// file of the side that has it.
const Member kHysteriaMembers[] = {{"version"}, {"auth"}, {"udpIdleTimeout"}, gone("masquerade", kServingSide)};
const Level kHysteria{"Hysteria settings", kHysteriaMembers};
const Member kXmuxMembers[] = {{"maxConcurrency"},   {"maxConnections"},   {"cMaxReuseTimes"}, {"hMaxRequestTimes"},
                               {"hMaxReusableSecs"}, {"hKeepAlivePeriod"}, {"cMaxLifetimeMs"}};
const Level kXmux{"XMUX settings", kXmuxMembers};
extern const Level kDownload;
const Member kXhttpMembers[] = {{"host"},
                                {"path"},
                                {"mode"},
                                {"headers"},
                                {"xPaddingBytes"},
                                {"xPaddingObfsMode"},
                                {"xPaddingKey"},
                                {"xPaddingHeader"},
                                {"xPaddingPlacement"},
                                {"xPaddingMethod"},
                                {"uplinkHTTPMethod"},
                                {"sessionPlacement"},
                                {"sessionKey"},
                                {"sessionIDPlacement"},
                                {"sessionIDKey"},
                                {"sessionIDTable"},
                                {"sessionIDLength"},
                                {"seqPlacement"},
                                {"seqKey"},
                                {"uplinkDataPlacement"},
                                {"uplinkDataKey"},
                                {"uplinkChunkSize"},
                                {"noGRPCHeader"},
                                {"noSSEHeader"},
                                {"scMaxEachPostBytes"},
                                {"scMinPostsIntervalMs"},
                                {"scMaxBufferedPosts"},
                                {"scMaxConcurrentPosts"},
                                {"scStreamUpServerSecs"},
                                {"xmux", Shape::Object, &kXmux},
                                {"extra", Shape::Object, nullptr}, // this level again, see restrictAt
                                {"downloadSettings", Shape::Object, &kDownload},
                                gone("serverMaxHeaderBytes", kServingSide)};
const Level kXhttp{"XHTTP settings", kXhttpMembers};

// The last disguise layers: each layer's settings hold the members of its
// type. The servers some types talk to (DNS resolvers that carry data, a
// rendezvous server, STUN servers) may be this computer's own.
const Member kQuicHopMembers[] = {{"ports"}, {"interval"}};
const Level kQuicHop{"QUIC port hopping", kQuicHopMembers};
const Member kQuicParamsMembers[] = {{"congestion"},
                                     {"bbrProfile"},
                                     {"debug"},
                                     {"brutalUp"},
                                     {"brutalDown"},
                                     {"udpHop", Shape::Object, &kQuicHop},
                                     {"initStreamReceiveWindow"},
                                     {"maxStreamReceiveWindow"},
                                     {"initConnectionReceiveWindow"},
                                     {"maxConnectionReceiveWindow"},
                                     {"maxIdleTimeout"},
                                     {"keepAlivePeriod"},
                                     {"disablePathMTUDiscovery"},
                                     gone("maxIncomingStreams", kServingSide)};
const Level kQuicParams{"QUIC parameters", kQuicParamsMembers};
const Member kMaskSettingsMembers[] = {{"clients"},
                                       {"servers"},
                                       {"errors"},
                                       {"client"},
                                       {"server"},
                                       {"packets"},
                                       {"lengths"},
                                       {"delays"},
                                       {"maxSplit"},
                                       {"password"},
                                       {"ascii"},
                                       {"customTable"},
                                       {"customTables"},
                                       {"paddingMin"},
                                       {"paddingMax"},
                                       {"header"},
                                       {"value"},
                                       {"reset"},
                                       {"noise"},
                                       {"packetSize"},
                                       {"dgram"},
                                       {"tlsConfig", Shape::Object, &kTls},
                                       gone("domains", kServingSide),
                                       gone("resolvers", Reason::LocalService),
                                       gone("ips", Reason::LocalService),
                                       gone("url", Reason::LocalService),
                                       gone("stunServers", Reason::LocalService)};
const Level kMaskSettings{"mask settings", kMaskSettingsMembers};
const Member kMaskMembers[] = {{"type"}, {"settings", Shape::Object, &kMaskSettings}};
const Level kMask{"mask", kMaskMembers};
const Member kFinalMaskMembers[] = {{"tcp", Shape::ObjectList, &kMask},
                                    {"udp", Shape::ObjectList, &kMask},
                                    {"quicParams", Shape::Object, &kQuicParams}};
const Level kFinalMask{"final mask", kFinalMaskMembers};

const Member kStreamMembers[] = {{"network", Shape::Value, nullptr, Check::Network},
                                 {"method", Shape::Value, nullptr, Check::Network},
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
                                 {"hysteriaSettings", Shape::Object, &kHysteria},
                                 {"xhttpSettings", Shape::Object, &kXhttp},
                                 {"splithttpSettings", Shape::Object, &kXhttp},
                                 {"finalmask", Shape::Object, &kFinalMask},
                                 {"sockopt", Shape::Object, &kSockopt},
                                 {"dsSettings", Shape::SocketPath, nullptr, Check::None, Reason::LocalSocket}};
const Level kStream{"stream settings", kStreamMembers};
// A download stream of XHTTP: stream settings of their own, to a server of
// their own.
const Member kDownloadMembers[] = {{"address", Shape::Value, nullptr, Check::Host}, {"port"}};
const Level kDownload{"download settings", kDownloadMembers, false, &kStream};

// Sniffing, of the client's own inbound and of traffic a loopback outbound
// sends round again.
const Member kSniffingMembers[] = {{"enabled"},
                                   {"destOverride"},
                                   {"metadataOnly"},
                                   {"routeOnly"},
                                   {"domainsExcluded", Shape::Value, nullptr, Check::DomainList},
                                   {"ipsExcluded", Shape::Value, nullptr, Check::IpList}};
const Level kSniffing{"sniffing", kSniffingMembers};

// Outbounds: the protocols' servers and users. A server of VMess, VLESS,
// Trojan, Shadowsocks or Hysteria may be on this computer (a local test
// server, a tunnel's end); a plain proxy there (SOCKS, HTTP, WireGuard) is
// a service of this computer, which the client does not reach for a config
// from outside.
const Member kVmessUserMembers[] = {{"id"}, {"alterId"}, {"security"}, {"level"}, {"email"}, {"experiments"}};
const Level kVmessUser{"VMess user", kVmessUserMembers};
const Member kVmessServerMembers[] = {
    {"address", Shape::Value, nullptr, Check::Host}, {"port"}, {"users", Shape::ObjectList, &kVmessUser}};
const Level kVmessServer{"VMess server", kVmessServerMembers};
const Member kVmessMembers[] = {
    {"vnext", Shape::ObjectList, &kVmessServer}, {"address", Shape::Value, nullptr, Check::Host}, {"port"}};
const Level kVmess{"VMess settings", kVmessMembers, false, &kVmessUser};
// A VLESS reverse tunnel lets the server side send connections into this
// computer's routing, its loopback services included.
const Member kVlessUserMembers[] = {{"id"},    {"encryption"}, {"flow"},
                                    {"level"}, {"email"},      gone("reverse", Reason::LocalService)};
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
const Member kProxyUserMembers[] = {{"user"}, {"pass"}, {"level"}, {"email"}};
const Level kProxyUser{"proxy user", kProxyUserMembers};
// A server entry, or the settings themselves in the flat form.
const Member kSocksServerMembers[] = {{"address", Shape::Value, nullptr, Check::RemoteHost},
                                      {"port"},
                                      {"users", Shape::ObjectList, &kProxyUser},
                                      {"user"},
                                      {"pass"},
                                      {"level"},
                                      {"email"}};
const Level kSocksServer{"SOCKS server", kSocksServerMembers};
const Member kSocksMembers[] = {{"servers", Shape::ObjectList, &kSocksServer}};
const Level kSocks{"socks settings", kSocksMembers, false, &kSocksServer};
const Member kHttpProxyExtraMembers[] = {{"headers"}};
const Level kHttpProxyExtra{"HTTP proxy", kHttpProxyExtraMembers, false, &kSocksServer};
const Member kHttpProxyMembers[] = {{"servers", Shape::ObjectList, &kHttpProxyExtra}};
const Level kHttpProxy{"http settings", kHttpProxyMembers, false, &kHttpProxyExtra};
const Member kWireGuardPeerMembers[] = {{"endpoint", Shape::Value, nullptr, Check::RemoteEndpoint},
                                        {"publicKey"},
                                        {"preSharedKey"},
                                        {"keepAlive"},
                                        {"allowedIPs"}};
const Level kWireGuardPeer{"WireGuard peer", kWireGuardPeerMembers};
// "noKernelTun" is kept, and the filter sets it: the tunnel runs on the
// core's own network stack, never as an interface of this computer.
const Member kWireGuardMembers[] = {{"secretKey"},     {"address"}, {"peers", Shape::ObjectList, &kWireGuardPeer},
                                    {"noKernelTun"},   {"mtu"},     {"reserved"},
                                    {"domainStrategy"}};
const Level kWireGuard{"wireguard settings", kWireGuardMembers};
// Traffic sent round the core's routing again, under an inbound tag.
const Member kLoopbackMembers[] = {{"inboundTag"}, {"sniffing", Shape::Object, &kSniffing}};
const Level kLoopback{"loopback settings", kLoopbackMembers};
const Member kHysteriaOutboundMembers[] = {{"version"}, {"address", Shape::Value, nullptr, Check::Host}, {"port"}};
const Level kHysteriaOutbound{"hysteria settings", kHysteriaOutboundMembers};
// Direct connections, with the core's own resolving; one redirected to a
// fixed place goes only to a host that is not this computer.
const Member kFragmentMembers[] = {{"packets"}, {"length"}, {"interval"}, {"maxSplit"}};
const Level kFragment{"fragment", kFragmentMembers};
const Member kNoiseMembers[] = {{"type"}, {"packet"}, {"delay"}, {"applyTo"}};
const Level kNoise{"noise", kNoiseMembers};
const Member kFinalRuleMembers[] = {
    {"action"}, {"network"}, {"port"}, {"ip", Shape::Value, nullptr, Check::IpList}, {"blockDelay"}};
const Level kFinalRule{"final rule", kFinalRuleMembers, true};
const Member kFreedomMembers[] = {{"domainStrategy"},
                                  {"redirect", Shape::Value, nullptr, Check::Redirect},
                                  {"userLevel"},
                                  {"fragment", Shape::Object, &kFragment},
                                  {"noises", Shape::ObjectList, &kNoise},
                                  {"proxyProtocol"},
                                  {"finalRules", Shape::Entries, &kFinalRule}};
const Level kFreedom{"freedom settings", kFreedomMembers};
const Member kBlackholeResponseMembers[] = {{"type"}};
const Level kBlackholeResponse{"blackhole response", kBlackholeResponseMembers};
const Member kBlackholeMembers[] = {{"response", Shape::Object, &kBlackholeResponse}};
const Level kBlackhole{"blackhole settings", kBlackholeMembers};
// The DNS outbound answers the queries routed to it with the config's DNS,
// or sends them on to a server that is not this computer.
const Member kDnsRuleMembers[] = {
    {"action"}, {"qType"}, {"rCode"}, {"domain", Shape::Value, nullptr, Check::DomainList}};
const Level kDnsRule{"dns rule", kDnsRuleMembers, true};
const Member kDnsOutboundMembers[] = {{"rewriteNetwork"},
                                      {"rewriteAddress", Shape::Value, nullptr, Check::RemoteHost},
                                      {"rewritePort"},
                                      {"network"},
                                      {"address", Shape::Value, nullptr, Check::RemoteHost},
                                      {"port"},
                                      {"nonIPQuery"},
                                      {"blockTypes"},
                                      {"userLevel"},
                                      {"rules", Shape::Entries, &kDnsRule}};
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
                                   {"sendThrough", Shape::Value, nullptr, Check::SourceAddress},
                                   {"proxySettings", Shape::Object, &kProxySettings},
                                   {"targetStrategy"}};
const Level kOutbound{"outbound", kOutboundMembers};

// Routing. A rule's webhook posts each match to a URL or a local socket.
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
                               {"vlessRoute"},
                               {"inboundTag"},
                               {"protocol"},
                               {"attrs"},
                               {"process"},
                               {"outboundTag"},
                               {"balancerTag"},
                               {"ruleTag"},
                               {"domainMatcher"},
                               gone("webhook", Reason::LocalSocket)};
const Level kRule{"routing rule", kRuleMembers, true};
const Member kCostMembers[] = {{"regexp"}, {"match"}, {"value"}};
const Level kCost{"balancer cost", kCostMembers, true};
const Member kStrategySettingsMembers[] = {
    {"expected"}, {"maxRTT"}, {"tolerance"}, {"baselines"}, {"costs", Shape::ObjectList, &kCost}};
const Level kStrategySettings{"balancer strategy settings", kStrategySettingsMembers, true};
const Member kStrategyMembers[] = {{"type"}, {"settings", Shape::Object, &kStrategySettings}};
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

// Probes of the outbounds, sent through them to a place that is not this
// computer.
const Member kObservatoryMembers[] = {{"subjectSelector"},
                                      {"probeUrl", Shape::Value, nullptr, Check::RemoteUrl},
                                      {"probeInterval"},
                                      {"enableConcurrency"}};
const Level kObservatory{"observatory", kObservatoryMembers};
const Member kPingConfigMembers[] = {{"destination", Shape::Value, nullptr, Check::RemoteUrl},
                                     {"connectivity", Shape::Value, nullptr, Check::RemoteUrl},
                                     {"interval"},
                                     {"sampling"},
                                     {"timeout"},
                                     {"httpMethod"}};
const Level kPingConfig{"ping settings", kPingConfigMembers};
const Member kBurstObservatoryMembers[] = {{"subjectSelector"}, {"pingConfig", Shape::Object, &kPingConfig}};
const Level kBurstObservatory{"burst observatory", kBurstObservatoryMembers};

// DNS ("hosts" is looked through by the filter itself). "useSystemHosts"
// reads this computer's own hosts file, no file the config names.
const Member kNameServerMembers[] = {{"address", Shape::Value, nullptr, Check::NameServer},
                                     {"port"},
                                     {"domains", Shape::Value, nullptr, Check::DomainList},
                                     {"expectIPs", Shape::Value, nullptr, Check::IpList},
                                     {"expectedIPs", Shape::Value, nullptr, Check::IpList},
                                     {"unexpectedIPs", Shape::Value, nullptr, Check::IpList},
                                     {"skipFallback"},
                                     {"finalQuery"},
                                     {"clientIP"},
                                     {"queryStrategy"},
                                     {"tag"},
                                     {"timeoutMs"},
                                     {"disableCache"},
                                     {"serveStale"},
                                     {"serveExpiredTTL"}};
const Level kNameServer{"name server", kNameServerMembers, true};
const Member kDnsMembers[] = {{"servers", Shape::Entries, &kNameServer, Check::NameServer},
                              {"hosts"},
                              {"clientIp"},
                              {"queryStrategy"},
                              {"disableCache"},
                              {"serveStale"},
                              {"serveExpiredTTL"},
                              {"disableFallback"},
                              {"disableFallbackIfMatch"},
                              {"enableParallelQuery"},
                              {"useSystemHosts"},
                              {"tag"}};
const Level kDns{"DNS", kDnsMembers};
const Member kFakeDnsMembers[] = {{"ipPool"}, {"poolSize"}};
const Level kFakeDns{"fakedns", kFakeDnsMembers};

// Policy: timeouts and buffers per user level.
const Member kPolicyUserMembers[] = {{"handshake"},       {"connIdle"},          {"uplinkOnly"},      {"downlinkOnly"},
                                     {"statsUserUplink"}, {"statsUserDownlink"}, {"statsUserOnline"}, {"bufferSize"}};
const Level kPolicyUser{"policy level", kPolicyUserMembers};
const Member kPolicySystemMembers[] = {
    {"statsInboundUplink"}, {"statsInboundDownlink"}, {"statsOutboundUplink"}, {"statsOutboundDownlink"}};
const Level kPolicySystem{"policy system", kPolicySystemMembers};
const Member kPolicyMembers[] = {{"levels", Shape::ObjectMap, &kPolicyUser}, {"system", Shape::Object, &kPolicySystem}};
const Level kPolicy{"policy", kPolicyMembers};

const Member kLogMembers[] = {
    {"loglevel"}, {"dnsLog"}, {"maskAddress"}, gone("access", Reason::LocalFile), gone("error", Reason::LocalFile)};
const Level kLog{"log", kLogMembers};
const Member kVersionMembers[] = {{"min"}, {"max"}};
const Level kVersion{"version", kVersionMembers};

// The inbounds: only the client's own SOCKS inbound on the loopback address
// stays, built from what the client needs of it (xrayconfigfilter.h); every
// other inbound is a listener, a TUN interface among them.
const Member kSocksInboundMembers[] = {{"auth"}, {"accounts"},  {"udp"},
                                       {"ip"},   {"userLevel"}, gone("users", Reason::Listener)};
const Level kSocksInbound{"socks inbound settings", kSocksInboundMembers};
const Member kHttpInboundMembers[] = {gone("users", Reason::Listener), gone("allowTransparent", Reason::Listener),
                                      gone("userLevel", Reason::Listener)};
const Level kHttpInbound{"http inbound settings", kHttpInboundMembers};
const Member kTunInboundMembers[] = {gone("name", Reason::SystemNetwork),
                                     gone("desc", Reason::SystemNetwork),
                                     gone("mtu", Reason::SystemNetwork),
                                     gone("gateway", Reason::SystemNetwork),
                                     gone("dns", Reason::SystemNetwork),
                                     gone("userLevel", Reason::SystemNetwork),
                                     gone("autoSystemRoutingTable", Reason::SystemNetwork),
                                     gone("autoOutboundsInterface", Reason::SystemNetwork)};
const Level kTunInbound{"tun inbound settings", kTunInboundMembers};
const Member kTunnelInboundMembers[] = {
    gone("allowedNetwork", Reason::Listener), gone("rewriteAddress", Reason::Listener),
    gone("rewritePort", Reason::Listener),    gone("portMap", Reason::Listener),
    gone("followRedirect", Reason::Listener), gone("userLevel", Reason::Listener)};
const Level kTunnelInbound{"tunnel inbound settings", kTunnelInboundMembers};
// Of the kept inbound, the stream settings could put it on a local socket of
// any path or read its certificates from files.
const Member kInboundMembers[] = {{"protocol"},
                                  {"tag"},
                                  {"listen"},
                                  {"port"},
                                  {"settings", Shape::Object, &kSocksInbound},
                                  {"sniffing", Shape::Object, &kSniffing},
                                  gone("streamSettings", Reason::LocalSocket),
                                  gone("allocate", Reason::Listener)};
const Level kInbound{"inbound", kInboundMembers};

// The top level. "api" and "metrics" are ports; "stats" counts only for the
// api; "reverse" makes the client a bridge, through which the remote side's
// portal reaches whatever this computer serves, loopback included;
// "remarks" names the config; "transport" sets the transport of every connection that sets none, local
// socket paths among them; "geodata" downloads files into the assets folder.
const Member kTopMembers[] = {{"log", Shape::Object, &kLog},
                              {"dns", Shape::Object, &kDns},
                              {"routing", Shape::Object, &kRouting},
                              {"policy", Shape::Object, &kPolicy},
                              {"inbounds", Shape::ObjectList, &kInbound},
                              {"outbounds", Shape::ObjectList, &kOutbound},
                              {"outbound", Shape::Object, &kOutbound},
                              {"outboundDetour", Shape::ObjectList, &kOutbound},
                              {"fakedns", Shape::ObjectOrList, &kFakeDns},
                              {"observatory", Shape::Object, &kObservatory},
                              {"burstObservatory", Shape::Object, &kBurstObservatory},
                              {"version", Shape::Object, &kVersion},
                              {"remarks"},
                              gone("inbound", Reason::Listener),
                              gone("inboundDetour", Reason::Listener),
                              gone("api", Reason::Listener),
                              gone("metrics", Reason::Listener),
                              gone("stats", Reason::Listener),
                              gone("reverse", Reason::LocalService),
                              gone("transport", Reason::LocalSocket),
                              gone("env", Reason::ProgramEnv),
                              gone("geodata", Reason::Download)};
const Level kTop{"top level", kTopMembers};

// Every level, for the classification and its description.
const Level *const kLevels[] = {&kTop,
                                &kLog,
                                &kVersion,
                                &kDns,
                                &kNameServer,
                                &kFakeDns,
                                &kRouting,
                                &kRoutingSettings,
                                &kRule,
                                &kBalancer,
                                &kStrategy,
                                &kStrategySettings,
                                &kCost,
                                &kObservatory,
                                &kBurstObservatory,
                                &kPingConfig,
                                &kPolicy,
                                &kPolicyUser,
                                &kPolicySystem,
                                &kInbound,
                                &kSniffing,
                                &kSocksInbound,
                                &kHttpInbound,
                                &kTunInbound,
                                &kTunnelInbound,
                                &kOutbound,
                                &kProxySettings,
                                &kMux,
                                &kFreedom,
                                &kFragment,
                                &kNoise,
                                &kFinalRule,
                                &kBlackhole,
                                &kBlackholeResponse,
                                &kDnsOutbound,
                                &kDnsRule,
                                &kHttpProxy,
                                &kHttpProxyExtra,
                                &kSocks,
                                &kSocksServer,
                                &kProxyUser,
                                &kVless,
                                &kVlessServer,
                                &kVlessUser,
                                &kVmess,
                                &kVmessServer,
                                &kVmessUser,
                                &kTrojan,
                                &kTrojanServer,
                                &kShadowsocks,
                                &kShadowsocksServer,
                                &kWireGuard,
                                &kWireGuardPeer,
                                &kLoopback,
                                &kHysteriaOutbound,
                                &kStream,
                                &kDownload,
                                &kTcp,
                                &kTcpHeader,
                                &kHttpRequest,
                                &kHttpResponse,
                                &kKcp,
                                &kPacketHeader,
                                &kGrpc,
                                &kWs,
                                &kHttp,
                                &kQuic,
                                &kHttpUpgrade,
                                &kHysteria,
                                &kXhttp,
                                &kXmux,
                                &kFinalMask,
                                &kMask,
                                &kMaskSettings,
                                &kQuicParams,
                                &kQuicHop,
                                &kTls,
                                &kCertificate,
                                &kReality,
                                &kSockopt,
                                &kHappyEyeballs};

// The transports and securities the client knows (names as the core takes
// them, in any letter case); a local (unix domain) socket is none of them.
const char *const kNetworks[] = {"tcp",   "raw",       "ws",  "websocket", "grpc", "gun",         "http",    "h2",
                                 "xhttp", "splithttp", "kcp", "mkcp",      "quic", "httpupgrade", "hysteria"};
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
// Where a member binds: a local address, or the core's own choices.
const char *const kSourceWords[] = {"origin", "srcip"};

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

Removal refusal(Reason reason, const QString &text)
{
    return Removal{reason, text};
}

Removal unknownKind(const QJsonValue &value)
{
    return refusal(Reason::Unknown, QStringLiteral("of an unknown kind: %1").arg(jsonText(value)));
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

Removal refusedList(const QJsonValue &value, Removal (*refused)(const QString &))
{
    if (value.isString()) {
        // The warning quotes the whole string, with the kind of its first
        // refused part.
        for (const QString &part : partsOf(value.toString())) {
            if (const Removal reason = refused(part); !reason.text.isEmpty())
                return refusal(reason.reason,
                               reason.text.section(QLatin1String(": "), 0, 0) + QStringLiteral(": ") + jsonText(value));
        }
        return Removal{};
    }
    if (value.isArray()) {
        const QJsonArray entries = value.toArray();
        for (const QJsonValue &entry : entries) {
            if (entry.isString()) {
                if (Removal reason = refused(entry.toString()); !reason.text.isEmpty())
                    return reason;
            } else if (!entry.isNull() && !entry.isDouble() && !entry.isBool()) {
                return unknownKind(entry);
            }
        }
        return Removal{};
    }
    if (value.isObject())
        return unknownKind(value);
    return Removal{};
}

Removal localService(const QJsonValue &value)
{
    return refusal(Reason::LocalService, QStringLiteral("naming a local service: %1").arg(jsonText(value)));
}

// A host as written in a URL or an endpoint, without the brackets of an
// IPv6 address.
QString bareHost(QString host)
{
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1).chopped(1);
    return host;
}

// Why a name server address is refused: one that is no address, name or URL
// of a kind the client knows, and a URL that speaks to a service on this
// computer (plain queries over UDP to the loopback address stay: a local
// resolver answers them).
Removal refusedNameServer(const QString &text, const LocalHosts &hosts)
{
    if (oneOf(text, kNameServerWords) || isHostOrAddress(text))
        return Removal{};
    if (!text.contains(QLatin1String("://")))
        return unknownKind(text);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !oneOf(url.scheme(), kNameServerSchemes) || !isHostOrAddress(url.host()) ||
        !url.userInfo().isEmpty())
        return unknownKind(text);
    if (url.scheme().compare(QLatin1String("udp"), Qt::CaseInsensitive) == 0)
        return Removal{};
    if (hosts.isLocal(url.host()))
        return localService(text);
    return Removal{};
}

// An ECH configuration is kept as it is; a name server it is looked up
// from ("udp://...", "https://...", "example.com+https://...") is judged as
// a name server.
Removal refusedEchConfig(const QJsonValue &value, const LocalHosts &hosts)
{
    if (!value.isString())
        return unknownKind(value);
    const QString text = value.toString();
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return Removal{};
    const qsizetype plus = text.lastIndexOf(QLatin1Char('+'), scheme);
    QString server = text;
    if (plus >= 0 && !oneOf(QStringView(text).mid(0, scheme), kNameServerSchemes))
        server = text.mid(plus + 1);
    const Removal reason = refusedNameServer(server, hosts);
    return reason.text.isEmpty() ? reason
                                 : refusal(reason.reason, reason.text.section(QLatin1String(": "), 0, 0) +
                                                              QStringLiteral(": ") + jsonText(value));
}

Removal refusedRemoteHost(const QJsonValue &value, const LocalHosts &hosts)
{
    if (!value.isString() || !isHostOrAddress(bareHost(value.toString())))
        return refusal(Reason::Unknown, QStringLiteral("with an address of an unknown kind: %1").arg(jsonText(value)));
    if (hosts.isLocal(value.toString()))
        return refusal(Reason::LocalService,
                       QStringLiteral("toward a service on this computer: %1").arg(jsonText(value)));
    return Removal{};
}

// "host:port", "[v6]:port" or ":port". A redirect without a host keeps the
// destination's own host; any other endpoint without a host is dialed on this
// computer.
Removal refusedEndpoint(const QJsonValue &value, const LocalHosts &hosts, bool noHostIsDestination)
{
    const QString text = value.toString();
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (!value.isString() || colon < 0)
        return refusal(Reason::Unknown, QStringLiteral("with an address of an unknown kind: %1").arg(jsonText(value)));
    const QString host = text.left(colon);
    if (host.isEmpty() && noHostIsDestination)
        return Removal{};
    if (host.isEmpty())
        return refusal(Reason::LocalService,
                       QStringLiteral("toward a service on this computer: %1").arg(jsonText(value)));
    if (!host.startsWith(QLatin1Char('[')) && host.contains(QLatin1Char(':')))
        return refusal(Reason::Unknown, QStringLiteral("with an address of an unknown kind: %1").arg(jsonText(value)));
    const Removal reason = refusedRemoteHost(bareHost(host), hosts);
    return reason.text.isEmpty() ? reason
                                 : refusal(reason.reason, reason.text.section(QLatin1String(": "), 0, 0) +
                                                              QStringLiteral(": ") + jsonText(value));
}

Removal refusedUrl(const QJsonValue &value, const LocalHosts &hosts)
{
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!value.isString() || !url.isValid() ||
        (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 &&
         url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) ||
        !isHostOrAddress(url.host()))
        return unknownKind(value);
    if (hosts.isLocal(url.host()))
        return localService(value);
    return Removal{};
}

Removal refusedSource(const QJsonValue &value)
{
    const QString text = value.toString();
    if (value.isString() && (!QHostAddress(text).isNull() || oneOf(text, kSourceWords) ||
                             QHostAddress::parseSubnet(text).first.protocol() == QAbstractSocket::IPv6Protocol))
        return Removal{};
    return refusal(Reason::Unknown, QStringLiteral("with an address of an unknown kind: %1").arg(jsonText(value)));
}

// Why a value fails its check, or empty. A reason of a network or security
// is said of the whole entry ("over a local socket").
Removal refusedValue(const QJsonValue &value, Check check, const LocalHosts &hosts)
{
    switch (check) {
    case Check::None:
        return Removal{};
    case Check::Host:
        if (value.isString() && isHostOrAddress(value.toString()))
            return Removal{};
        return refusal(Reason::Unknown, QStringLiteral("with an address of an unknown kind: %1").arg(jsonText(value)));
    case Check::RemoteHost:
        return refusedRemoteHost(value, hosts);
    case Check::RemoteEndpoint:
        return refusedEndpoint(value, hosts, false);
    case Check::RemoteUrl:
        // The core reads an empty URL as unset: its default probe, or none.
        if (value.isString() && value.toString().isEmpty())
            return Removal{};
        return refusedUrl(value, hosts);
    case Check::Redirect:
        if (value.isString() && value.toString().isEmpty())
            return Removal{};
        return refusedEndpoint(value, hosts, true);
    case Check::SourceAddress:
        return refusedSource(value);
    case Check::DomainList:
        return refusedDomainList(value);
    case Check::IpList:
        return refusedIpList(value);
    case Check::NameServer:
        return value.isString() ? refusedNameServer(value.toString(), hosts) : unknownKind(value);
    case Check::EchConfig:
        return refusedEchConfig(value, hosts);
    case Check::Network:
        if (value.isString() && oneOf(value.toString(), kLocalSocketNetworks))
            return refusal(Reason::LocalSocket, QStringLiteral("over a local socket"));
        if (value.isString() && (value.toString().isEmpty() || oneOf(value.toString(), kNetworks)))
            return Removal{};
        return refusal(Reason::Unknown, QStringLiteral("over an unknown network: %1").arg(jsonText(value)));
    case Check::Security:
        if (value.isString() && (value.toString().isEmpty() || oneOf(value.toString(), kSecurities)))
            return Removal{};
        return refusal(Reason::Unknown, QStringLiteral("with an unknown security: %1").arg(jsonText(value)));
    }
    return Removal{};
}

struct Walk
{
    const LocalHosts &hosts;
    QList<Removal> &removed;
};

Removal restrictAt(QJsonObject &object, const Level &level, const QString &where, const Walk &walk, int depth);

QString inWhere(const QString &where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" in %1").arg(where);
}

// An entry of a list as the warning names it: "routing rule 2 "ads"",
// "name server 1 "1.1.1.1"".
QString describeEntry(const Level &level, const QJsonObject &entry, qsizetype index)
{
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(level.name)).arg(index + 1);
    for (const char *name : {"ruleTag", "tag", "address"}) {
        for (auto it = entry.constBegin(); it != entry.constEnd(); ++it) {
            if (sameName(it.key(), QLatin1String(name)) && it.value().isString() && !it.value().toString().isEmpty())
                return text + QStringLiteral(" %1").arg(jsonText(it.value()));
        }
    }
    return text;
}

// Certificates: one read from a file goes whole (with a text per file
// member); the others are restricted to the certificate level.
Removal restrictCertificates(QJsonValue &value, const Level &level, const QString &where, const Walk &walk, int depth)
{
    if (!value.isArray())
        return Removal{};
    const QJsonArray certificates = value.toArray();
    QJsonArray kept;
    for (const QJsonValue &element : certificates) {
        QJsonObject certificate = element.toObject();
        bool fromFile = false;
        for (auto member = certificate.constBegin(); member != certificate.constEnd(); ++member) {
            if (sameName(member.key(), QLatin1String("certificateFile")) ||
                sameName(member.key(), QLatin1String("keyFile"))) {
                walk.removed.append(
                    {Reason::LocalFile, QStringLiteral("certificate file \"%1\": %2%3")
                                            .arg(member.key(), jsonText(member.value()), inWhere(where))});
                fromFile = true;
            }
        }
        if (fromFile)
            continue;
        if (Removal reason = restrictAt(certificate, level, where, walk, depth + 1); !reason.text.isEmpty())
            return reason;
        kept.append(certificate);
    }
    value = kept;
    return Removal{};
}

// An array of objects of level; entries stand alone when standAlone (a
// refused one goes, named as "<owner> "<member>" entry <reason>"), else a
// refused one takes the whole object the array belongs to.
Removal restrictList(QJsonValue &value, const Member &member, const QString &key, const QString &owner,
                     const QString &where, const Walk &walk, int depth, bool standAlone)
{
    if (!value.isArray())
        return value.isObject() || value.isString() ? unknownKind(value) : Removal{};
    const QJsonArray entries = value.toArray();
    QJsonArray kept;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QJsonValue &entry = entries.at(index);
        Removal reason;
        QJsonValue restricted = entry;
        QString entryWhere = where;
        if (entry.isObject()) {
            QJsonObject object = entry.toObject();
            if (where.isEmpty())
                entryWhere = describeEntry(*member.level, object, index);
            reason = restrictAt(object, *member.level, entryWhere, walk, depth + 1);
            restricted = object;
        } else if (entry.isString()) {
            reason = member.check == Check::None ? unknownKind(entry) : refusedValue(entry, member.check, walk.hosts);
        } else if (!entry.isNull()) {
            reason = unknownKind(entry);
        }
        if (reason.text.isEmpty()) {
            kept.append(restricted);
        } else if (standAlone) {
            walk.removed.append(
                {reason.reason,
                 QStringLiteral("%1 \"%2\" entry %3%4").arg(owner, key, reason.text, inWhere(entryWhere))});
        } else {
            return reason;
        }
    }
    value = kept;
    return Removal{};
}

Removal restrictAt(QJsonObject &object, const Level &level, const QString &where, const Walk &walk, int depth)
{
    if (depth > kMaxNesting)
        return refusal(Reason::Unknown, QStringLiteral("with settings nested too deeply"));
    for (auto it = object.begin(); it != object.end();) {
        const QString key = it.key();
        const Member *member = memberOf(level, key);
        if (!member || (member->reason != Reason::Kept && member->shape == Shape::Value)) {
            if (!member && level.whole)
                return refusal(Reason::Unknown, QStringLiteral("with the unknown member \"%1\"").arg(key));
            walk.removed.append(
                {member ? member->reason : Reason::Unknown,
                 QStringLiteral("%1 member \"%2\"%3").arg(QLatin1String(level.name), key, inWhere(where))});
            it = object.erase(it);
            continue;
        }
        QJsonValue value = it.value();
        Removal reason;
        switch (member->shape) {
        case Shape::Value:
            reason = refusedValue(value, member->check, walk.hosts);
            break;
        case Shape::Object: {
            // XHTTP's "extra" holds XHTTP settings again.
            const Level *inner = member->level ? member->level : &level;
            if (value.isObject()) {
                QJsonObject nested = value.toObject();
                reason = restrictAt(nested, *inner, where, walk, depth + 1);
                value = nested;
            } else if (value.isArray() || value.isString()) {
                reason = unknownKind(value);
            }
            break;
        }
        case Shape::ObjectOrList:
            if (value.isObject()) {
                QJsonObject nested = value.toObject();
                reason = restrictAt(nested, *member->level, where, walk, depth + 1);
                value = nested;
                break;
            }
            [[fallthrough]];
        case Shape::ObjectList:
        case Shape::Entries:
            reason = restrictList(value, *member, key, QLatin1String(level.name), where, walk, depth,
                                  member->shape == Shape::Entries);
            break;
        case Shape::ObjectMap:
            if (value.isObject()) {
                QJsonObject map = value.toObject();
                for (auto entry = map.begin(); entry != map.end() && reason.text.isEmpty(); ++entry) {
                    QJsonObject nested = entry.value().toObject();
                    reason = restrictAt(nested, *member->level, where, walk, depth + 1);
                    entry.value() = nested;
                }
                value = map;
            }
            break;
        case Shape::KeyLog:
            walk.removed.append({Reason::LocalFile,
                                 QStringLiteral("TLS key log \"%1\": %2%3").arg(key, jsonText(value), inWhere(where))});
            it = object.erase(it);
            continue;
        case Shape::SocketPath:
            walk.removed.append(
                {Reason::LocalSocket, QStringLiteral("local socket settings \"%1\"%2").arg(key, inWhere(where))});
            it = object.erase(it);
            continue;
        case Shape::Certificates:
            reason = restrictCertificates(value, *member->level, where, walk, depth);
            break;
        }
        if (!reason.text.isEmpty())
            return reason;
        it.value() = value;
        ++it;
    }
    return Removal{};
}

} // namespace

QString reasonName(Reason reason)
{
    switch (reason) {
    case Reason::Kept:
        return QStringLiteral("kept");
    case Reason::LocalFile:
        return QStringLiteral("local file");
    case Reason::LocalSocket:
        return QStringLiteral("local socket");
    case Reason::Listener:
        return QStringLiteral("listener");
    case Reason::ProgramEnv:
        return QStringLiteral("program or environment");
    case Reason::Download:
        return QStringLiteral("download");
    case Reason::LocalService:
        return QStringLiteral("local service");
    case Reason::SystemNetwork:
        return QStringLiteral("network settings of this computer");
    case Reason::Unknown:
        return QStringLiteral("unknown");
    }
    return QString();
}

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

const Level &topLevel()
{
    return kTop;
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

const Level &logLevel()
{
    return kLog;
}

const Level &fakeDnsLevel()
{
    return kFakeDns;
}

const Level &observatoryLevel()
{
    return kObservatory;
}

const Level &burstObservatoryLevel()
{
    return kBurstObservatory;
}

const Level &versionLevel()
{
    return kVersion;
}

const Level &inboundLevel()
{
    return kInbound;
}

QStringList keptMembers(const Level &level)
{
    QStringList names;
    for (const Member &member : level.members) {
        if (member.reason == Reason::Kept)
            names.append(QLatin1String(member.name));
    }
    return names;
}

const Level *protocolLevel(const QString &protocol)
{
    static const std::pair<const char *, const Level *> levels[] = {
        {"vmess", &kVmess},     {"vless", &kVless},         {"trojan", &kTrojan},     {"shadowsocks", &kShadowsocks},
        {"freedom", &kFreedom}, {"blackhole", &kBlackhole}, {"dns", &kDnsOutbound},   {"http", &kHttpProxy},
        {"socks", &kSocks},     {"wireguard", &kWireGuard}, {"loopback", &kLoopback}, {"hysteria", &kHysteriaOutbound}};
    for (const auto &[name, level] : levels) {
        if (protocol.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return level;
    }
    return nullptr;
}

const Level *levelNamed(const QString &name)
{
    for (const Level *level : kLevels) {
        if (name == QLatin1String(level->name))
            return level;
    }
    return nullptr;
}

Reason classify(const Level &start, const QStringList &path)
{
    const Level *level = &start;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const Member *member = memberOf(*level, path.at(i));
        if (!member)
            return Reason::Unknown;
        if (member->reason != Reason::Kept)
            return member->reason;
        if (member->level)
            level = member->level;
        else if (member->shape != Shape::Object)
            return Reason::Kept; // a value, kept whole
    }
    return Reason::Kept;
}

QStringList describeAllowList()
{
    QStringList lines;
    for (const Level *level : kLevels) {
        std::map<Reason, QStringList> byReason;
        for (const Member &member : level->members)
            byReason[member.reason].append(QLatin1String(member.name));
        for (const auto &[reason, names] : byReason) {
            lines.append(QStringLiteral("%1: %2: %3")
                             .arg(QLatin1String(level->name),
                                  reason == Reason::Kept ? QStringLiteral("kept")
                                                         : QStringLiteral("removed (%1)").arg(reasonName(reason)),
                                  names.join(QStringLiteral(", "))));
        }
    }
    return lines;
}

Removal restrict(QJsonObject &object, const Level &level, const QString &where, const LocalHosts &hosts,
                 QList<Removal> &removed)
{
    return restrictAt(object, level, where, Walk{hosts, removed}, 0);
}

Removal refusedDomain(const QString &entry)
{
    if (startsWithOneOf(entry, kFileListPrefixes))
        return refusal(Reason::LocalFile, QStringLiteral("naming a file: %1").arg(jsonText(entry)));
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return Removal{};
    if (startsWithOneOf(entry, kDomainPrefixes))
        return Removal{};
    return unknownKind(entry);
}

Removal refusedIp(const QString &entry)
{
    // A negation ("!geoip:cn", "geoip:!cn") is judged by what it negates.
    const QString condition = entry.startsWith(QLatin1Char('!')) ? entry.mid(1) : entry;
    if (startsWithOneOf(condition, kFileListPrefixes))
        return refusal(Reason::LocalFile, QStringLiteral("naming a file: %1").arg(jsonText(entry)));
    if (condition.startsWith(QLatin1String(kGeoIpPrefix), Qt::CaseInsensitive))
        return Removal{};
    if (!QHostAddress(condition).isNull())
        return Removal{};
    const std::pair<QHostAddress, int> subnet = QHostAddress::parseSubnet(condition);
    if (!subnet.first.isNull() && subnet.second >= 0)
        return Removal{};
    return unknownKind(entry);
}

Removal refusedDomainList(const QJsonValue &value)
{
    return refusedList(value, refusedDomain);
}

Removal refusedIpList(const QJsonValue &value)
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
