#pragma once

// What of an Xray client configuration may reach the privileged Xray core.
// The core runs with the service's rights: every inbound is a port (or a
// socket file) it opens, the log paths are files it writes, and "api",
// "stats" and "metrics" are control and metrics ports; "reverse" lets the
// remote side open connections to the client's machine, its loopback
// services included. Every file and local socket a configuration names is
// one the core opens, creates, deletes, binds or connects to: certificates
// and keys read from files, a TLS key log, rules and name servers read from
// "ext:" files (also spelled "ext-domain:" and "ext-ip:", and as one part of
// a plain comma-joined string), connections over a local (unix domain)
// socket, requests to services on this computer. Newer cores add members
// that do more of it, so a configuration from outside keeps only what the
// client knows to be safe, member by member: its outbounds, routing and DNS
// without anything that names a file, a local socket or service, and of
// its inbounds only the local SOCKS inbound that the traffic bridge uses,
// built from what the client needs of it: on the loopback address, with
// password authentication.
//
// Free functions without state; safe on any thread.

#include "transfer/sharelinks/xrayallowlist.h"

#include <QJsonObject>
#include <QStringList>

namespace ShareLinks {

// Restricts config in place to what the client knows, level by level (see
// xrayallowlist.h for the members kept at each level and why the others
// go). Member names are matched as the core matches them, regardless of
// letter case ("Inbound", "LOG" and "Reverse" are "inbound", "log" and
// "reverse" to the core):
// - at the top level "log", "routing", "dns", "inbounds", "outbounds",
//   "policy", "fakedns", "observatory", "burstObservatory", "version" and
//   the v2ray-era "outbound" and "outboundDetour" stay; the v2ray-era
//   "inbound" and "inboundDetour", "api", "stats", "metrics", "reverse",
//   "transport", "env", "geodata" and every member the client does not know
//   go;
// - of "inbounds", only the first SOCKS inbound stays (see findSocksInbound),
//   with only its "protocol", "tag", "listen", "port", "settings" and
//   "sniffing" (its stream settings, for one, go); its "listen" becomes
//   127.0.0.1 unless it is a loopback address, its "settings"."auth"
//   "password", and it gets fresh random credentials unless its first
//   account has a user and a password. Its settings keep "auth",
//   "accounts", "udp", "ip" (an address) and "userLevel", each account its
//   "user" and "pass"; its sniffing keeps "enabled", "destOverride",
//   "metadataOnly", "routeOnly" and the lists "domainsExcluded" and
//   "ipsExcluded" without the entries that name a file or are of a kind the
//   client does not know;
// - an outbound (in "outbounds", "outbound" or "outboundDetour") goes whole
//   when its protocol is one the client does not take, when its stream
//   settings ask for a local socket ("domainsocket", "ds") or another
//   network or security the client does not know, when a server address is
//   no host name or IP address (a local socket path, for one), or when a
//   plain proxy (SOCKS, HTTP, WireGuard), a redirect or a DNS server it
//   names is this computer (see xraylocalhosts.h for what leads here). Of
//   the others, every member the allow-list does not keep goes;
//   "masterKeyLog" and every certificate with a "certificateFile" or
//   "keyFile" go (inline certificates stay), and so do the local socket
//   settings "dsSettings". A WireGuard outbound runs on the core's own
//   network stack: its "noKernelTun" is set to true;
// - of "routing" (and its v2ray-era "settings"), a rule or balancer goes
//   whole when it holds a member the client does not know (without it a
//   rule would match more than it did, or do what the client cannot see) or
//   a domain or IP condition that names a file list ("ext:", "ext-domain:",
//   "ext-ip:", in any letter case) or is of another kind than a plain domain,
//   "geosite:", "domain:", "full:", "regexp:", "keyword:", "dotless:", an
//   address, a network or a "geoip:" list (negated or not). A list is read
//   as the core reads it: a plain string splits at commas, an array entry
//   is one condition whatever it holds;
// - of "dns", a name server goes whole alike, and also when its address is
//   no address, name or URL the client knows, or a URL that speaks TCP,
//   HTTPS or QUIC to this computer; a host goes when its name holds such a
//   condition or its value is no address or name;
// - "observatory" and "burstObservatory" go whole when they would probe
//   this computer (an empty probe URL is unset: the core's default);
// - "log"."access" and "log"."error" go unless they are "" or "none" (no
//   file), and every member of "log" the client does not know goes;
// - at the top level, in the kept inbound, its settings and first account,
//   and in "log", one member per name stays (the one spelled as the client
//   spells it, else the first), under the client's spelling.
// A listen address, credentials or a spelling put right are not listed.
//
// A part that goes while others refer to it (an outbound named by a rule, a
// balancer's selector or fallback, another outbound's "proxySettings"."tag"
// or "sockopt"."dialerProxy", or an observatory's subjects; a balancer
// named by a rule; an observatory a leastPing or leastLoad balancer needs)
// would make the core route elsewhere than the config says, or refuse it:
// such a config is not to be run, and conflicts names each pair. So does a
// rule that goes whole: what it matched falls to the first outbound, and
// unless that is the outbound the rule named, the rule is named in
// conflicts with where its traffic would go (a rule toward a balancer
// always is).
struct XrayFilterResult
{
    QList<XrayAllowList::Removal> removed;
    QStringList conflicts;

    bool isEmpty() const { return removed.isEmpty() && conflicts.isEmpty(); }
    // The removed parts' texts, in order.
    QStringList texts() const;
};
// This computer (xraylocalhosts.h) is judged by its addresses, the hosts
// file, the config's own "dns"."hosts" and, when given, the answers of name
// lookups (lookups, keyed as xrayNamesToLookUp gives the names). An import
// looks no name up (it runs on the window's thread, and an answer then says
// nothing of the answer at connect): a name that only a lookup places here
// is refused when the driver starts the core (XrayProtocol).
XrayFilterResult restrictXrayConfig(QJsonObject &config,
                                    const XrayAllowList::NameLookups &lookups = XrayAllowList::NameLookups());

// The names (XrayAllowList::lookupName) of the hosts that what the filter
// keeps of config would have the core connect to (servers of plain proxies,
// redirects, name servers, probes, ECH lookups, in proxy chains too), that
// only a name lookup can place here or elsewhere. Looked up before the core
// starts, their answers go to restrictXrayConfig.
QStringList xrayNamesToLookUp(const QJsonObject &config);

} // namespace ShareLinks
