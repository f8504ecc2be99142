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
// a comma-joined string), connections over a local (unix domain) socket. A
// configuration from outside names no file and no local socket for the
// core: it keeps its outbounds, routing and DNS without those, and of its
// inbounds only the local SOCKS inbound that the traffic bridge uses, built
// from what the client needs of it: on the loopback address, with password
// authentication.
//
// Free functions without state; safe on any thread.

#include <QJsonObject>
#include <QStringList>

namespace ShareLinks {

// Restricts config in place. Member names are matched as the core matches
// them, regardless of letter case ("Inbound", "LOG" and "Reverse" are
// "inbound", "log" and "reverse" to the core), at every level below:
// - of "inbounds", only the first SOCKS inbound stays (see findSocksInbound),
//   with only its "protocol", "tag", "listen", "port", "settings" and
//   "sniffing" (its stream settings, for one, go); its "listen" becomes
//   127.0.0.1 unless it is a loopback address, its "settings"."auth"
//   "password", and it gets fresh random credentials unless its first
//   account has a user and a password;
// - an outbound (in "outbounds", "outbound" or "outboundDetour") whose stream
//   settings ask for the network "domainsocket" or "ds" goes; of the others'
//   stream settings, "dsSettings" goes, and of their "tlsSettings",
//   "xtlsSettings" and "realitySettings", "masterKeyLog" and every
//   certificate with a "certificateFile" or "keyFile" (inline certificates
//   stay). Stream settings nested in stream settings (a "downloadSettings"
//   block, wherever it stands) are restricted alike, and an outbound one of
//   whose blocks asks for a local socket goes whole;
// - of "routing" (and its v2ray-era "settings") and "dns", every entry (a
//   rule, a name server, a host) goes that holds a string with a part (parts
//   are split at commas, as the core splits them) naming a file list in any
//   letter case, "ext:", "ext-domain:" or "ext-ip:"; so does every entry
//   whose domain lists (a rule's "domain" and "domains", a name server's
//   "domains", the names of "hosts") hold a part other than a plain domain or
//   one with the prefix "geosite:", "domain:", "full:", "regexp:",
//   "keyword:" or "dotless:", or whose IP lists (a rule's "ip" and "source",
//   a name server's "expectIPs") hold a part other than an address, a
//   network or a "geoip:" list. A rule goes whole: without some of its
//   conditions it would match more;
// - "log"."access" and "log"."error" go (the level stays);
// - the v2ray-era "inbound" and "inboundDetour" members go, and so do "api",
//   "stats", "metrics", "reverse" and "transport";
// - at the top level, in the kept inbound, its settings and first account,
//   and in "log", one member per name stays (the one spelled as the client
//   spells it, else the first), under the client's spelling.
// Returns one short description per removed part, in that order, the
// duplicate names of the top level last (empty when nothing was removed). A
// listen address, credentials or a spelling put right are not listed.
QStringList restrictXrayConfig(QJsonObject &config);

} // namespace ShareLinks
