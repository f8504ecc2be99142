#pragma once

// The parsers that turn a native OpenVPN config, a WireGuard or TessaroWG
// config and an Xray client JSON into the client's server object, and the
// post-processing of imported servers. An imported native config becomes one
// container whose protocol section holds the parsed client settings under
// "last_config" and carries "isThirdPartyConfig": true.
//
// Free functions without state: the importer passes in what they need (the
// server's description), and nothing here reads a repository.

#include "transfer/import/importtypes.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace NativeConfigParsers {

// Never empty: text that is no OpenVPN config gives a server without host.
QJsonObject extractOpenVpnConfig(const QString &text, const QString &description);
// Empty on a missing or host-less Endpoint, or a missing PrivateKey, Address
// or PublicKey; type becomes WireGuard or Twg.
QJsonObject extractWireGuardConfig(const QString &text, tessaro::ConfigType &type, const QString &description);
// type Xray or ShadowSocks. Empty when the text is no JSON object (too deep,
// cut short, not JSON). What the privileged core must not run (inbounds other
// than the loopback SOCKS inbound, log files, api, stats) is removed;
// filtered, when given, receives what was removed and why. Empty too when a
// removed part is one that other parts refer to (filtered->conflicts names
// them): the config would route elsewhere than written.
QJsonObject extractXrayConfig(const QString &text, tessaro::ConfigType type, const QString &description,
                              ShareLinks::XrayFilterResult *filtered = nullptr);
// The same for a config already parsed (a share link's): the server's
// address is the first "address" its JSON text would list.
QJsonObject extractXrayConfig(const QJsonObject &config, tessaro::ConfigType type, const QString &description,
                              ShareLinks::XrayFilterResult *filtered = nullptr);
// The warning shown before adding an Xray config from which parts were
// removed (rich text, the parts quoted, under a heading per kind of
// reason); empty when nothing was.
QString xrayWarningText(const QList<ShareLinks::XrayAllowList::Removal> &removed);
// The message of an Xray config that cannot be added as written (rich text,
// each conflict quoted).
QString xrayConflictText(const QStringList &conflicts);
// Sets text to the warning about OpenVPN directives when the server carries
// an OpenVPN container: the fixed sentence, then the lines that run
// programs, load code, or write, send or open files, and apart from them the
// other lines that are left out when connecting; leaves it alone otherwise.
void buildMaliciousWarningText(const QJsonObject &server, QString &text);
// Removes, from the client config text of every OpenVPN container, the
// directives that run a program, load code or write a file
// (OpenVpnDirectives::restrictUntrusted).
void restrictOpenVpnContainers(QJsonObject &server);
// Restricts the client config of every Xray and Shadowsocks-over-Xray
// container as an imported Xray config is (ShareLinks::restrictXrayConfig);
// what was removed and why, empty when nothing was removed (the server is
// then left as it was). With conflicts the server is left as it was too,
// and is not to be added.
ShareLinks::XrayFilterResult restrictXrayContainers(QJsonObject &server);
// The client MTU of WireGuard and TessaroWG containers fixed to "1376".
void applyConfigDefaults(QJsonObject &server);
// A plain WireGuard server switched to obfuscated traffic that a plain
// WireGuard server still reads.
QJsonObject processNativeWireGuardConfig(const QJsonObject &server);

} // namespace NativeConfigParsers
