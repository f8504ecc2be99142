// The parsers of native configs and the post-processing of imported servers.

#include "transfer/import/nativeconfigparsers.h"
#include "core/catalogue/containerprops.h"
#include "core/configs/apiutils.h"
#include "core/configs/openvpndirectives.h"
#include "core/logging/logger.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

using tessaro::ConfigType;

namespace {

// Turns native OpenVPN, WireGuard, TessaroWG and Xray configs into server objects, and checks or
// adjusts servers that already have that form. A parser builds one protocol section, stores the
// client settings in it as JSON text under "last_config", and wraps it in a single container. The
// post-processing functions go the other way: they walk the containers, parse that text, change it
// and write it back level by level. No import state is kept between calls, so results travel
// through return values and the server, type, text and filter arguments. The warning texts are
// rich text, so whatever they quote from a config is escaped first.
Logger logger(QStringLiteral("ImportController"));

const QString kContainers = QStringLiteral("containers");
const QString kContainer = QStringLiteral("container");
const QString kLastConfig = QStringLiteral("last_config");
const QString kThirdParty = QStringLiteral("isThirdPartyConfig");
// Kept as a string because the client part holds "mtu" as text, just as it is read from a
// WireGuard file.
const QString kFixedMtu = QStringLiteral("1376");
const QString kDefaultWireGuardPort = QStringLiteral("51820");

// Gives the text form in which client settings are stored: "last_config" is a string containing
// JSON, not a nested object. Whoever changes a client setting therefore has to parse the string
// with objectOfText, edit the object and serialize it again with this function.
QString indentedText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// The counterpart of indentedText. A missing "last_config" reads as an empty string, which does
// not parse, so it gives nullopt just like broken JSON or a top-level array. Callers can thus tell
// an unreadable client part from a valid but empty object, and leave the former untouched.
std::optional<QJsonObject> objectOfText(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// {"containers": [{"container": key, protocolKey: section}], "defaultContainer": key}
QJsonObject singleContainerServer(const QString &containerKey, const QString &protocolKey, const QJsonObject &section)
{
    // The key is written twice: inside the container, where the post-processing functions read it
    // to choose the section, and as "defaultContainer". Both have to carry the same string, or the
    // default would name a container the server does not have.
    QJsonObject container;
    container.insert(kContainer, containerKey);
    container.insert(protocolKey, section);
    QJsonObject server;
    server.insert(kContainers, QJsonArray{container});
    server.insert(QStringLiteral("defaultContainer"), containerKey);
    return server;
}

// The plain WireGuard message types: handshake initiation, handshake
// response, cookie reply, transport data.
const QStringList kWireGuardMessageTypes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("4")};

// A special junk packet that looks like a DNS answer: two random bytes (the
// message id), then the flags of a recursive answer without error, one
// question and one answer: github.com, type A, class IN, answered by a name
// pointer to the question, TTL 300 and the address 140.82.121.4.
const QString kDnsAnswerTemplate = QStringLiteral("<r 2><b 0x"
                                                  "818000010001000000000667697468756203636f6d0000010001c00c00010001"
                                                  "0000012c00048c527904>");

} // namespace

namespace NativeConfigParsers {

// Does not check the text: the whole of it is kept verbatim under "config" in the client part, and
// only the host and DNS servers are picked out by pattern. A config whose patterns do not match
// still gives a server, with an empty "hostName" and without the DNS keys.
QJsonObject extractOpenVpnConfig(const QString &text, const QString &description)
{
    QJsonObject section;
    section.insert(kLastConfig, indentedText(QJsonObject{{QStringLiteral("config"), text}}));
    section.insert(kThirdParty, true);
    QJsonObject server = singleContainerServer(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"), section);

    // The whitespace after the word is required, so "remote-cert-tls server" is not taken for a
    // host. Of "remote vpn.example 1194" only "vpn.example" is captured, and with several remotes
    // the first one in the text names the server.
    static const QRegularExpression remote(QStringLiteral("remote\\s+([^\\s]+)"));
    const QRegularExpressionMatch remoteMatch = remote.match(text);
    server.insert(QStringLiteral("hostName"), remoteMatch.hasMatch() ? remoteMatch.captured(1) : QString());

    static const QRegularExpression dns(
        QStringLiteral("dhcp-option DNS (\\b\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\b)"));
    // The iterator hands out matches in text order, and each next() uses one up. One DNS option
    // therefore sets only "dns1", two set both keys, and a third is not looked at.
    QRegularExpressionMatchIterator dnsMatches = dns.globalMatch(text);
    if (dnsMatches.hasNext())
        server.insert(QStringLiteral("dns1"), dnsMatches.next().captured(1));
    if (dnsMatches.hasNext())
        server.insert(QStringLiteral("dns2"), dnsMatches.next().captured(1));

    server.insert(QStringLiteral("description"), description);
    return server;
}

// Collects the "key = value" lines into one flat map, then copies the known ones under the
// client's own names. Endpoint, PrivateKey, Address and PublicKey are mandatory; without one of
// them the result is an empty object and type keeps the value the caller gave it, since it is
// assigned only at the very end.
QJsonObject extractWireGuardConfig(const QString &text, ConfigType &type, const QString &description)
{
    QMap<QString, QString> values;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        // Trimming also takes off the carriage return that files with Windows line ends leave
        // after the split, which would otherwise become part of the line's value.
        const QString line = rawLine.trimmed();
        // Section headers are dropped, so keys of [Interface] and [Peer] share one map. A key that
        // occurs twice keeps its last value, because insert replaces the earlier one.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            continue;
        // The separator includes its spaces, so the "=" that pads a base64 key stays in the value:
        // "PublicKey = abc=" splits into "PublicKey" and "abc=". Lines that do not give exactly
        // two parts, such as blank lines, are passed over.
        const QStringList parts = line.split(QStringLiteral(" = "));
        if (parts.size() != 2)
            continue;
        values.insert(parts.at(0).trimmed(), parts.at(1).trimmed());
    }

    QJsonObject client;
    client.insert(QStringLiteral("config"), text);

    // fromUserInput accepts a host without a scheme, which is how an Endpoint is written.
    // "vpn.example:443" gives the host "vpn.example" and port 443; a missing Endpoint gives an
    // invalid URL with an empty host, which ends the parse below.
    const QUrl endpoint = QUrl::fromUserInput(values.value(QStringLiteral("Endpoint")));
    const QString host = endpoint.host();
    if (host.isEmpty()) {
        logger.debug() << "Key parameter"
                       << "Endpoint"
                       << "is missing or has an invalid format";
        return QJsonObject();
    }
    // QUrl reports -1 when the text names no port, and then the default 51820 applies. The port
    // stays a string here because the section stores it as text, while the client part gets it as
    // a number.
    const QString port = endpoint.port() >= 0 ? QString::number(endpoint.port()) : kDefaultWireGuardPort;
    client.insert(QStringLiteral("hostName"), host);
    client.insert(QStringLiteral("port"), port.toInt());

    const QString privateKey = values.value(QStringLiteral("PrivateKey"));
    const QString address = values.value(QStringLiteral("Address"));
    const QString publicKey = values.value(QStringLiteral("PublicKey"));
    if (privateKey.isEmpty() || address.isEmpty() || publicKey.isEmpty()) {
        logger.debug() << "One of the key parameters is missing (PrivateKey, Address, PublicKey)";
        return QJsonObject();
    }

    client.insert(QStringLiteral("client_priv_key"), privateKey);
    client.insert(QStringLiteral("client_ip"), address);
    // Two spellings of the key are read, since the map compares names case-sensitively.
    // "PresharedKey" wins when both are there, and with neither the client part gets no "psk_key"
    // at all.
    if (const QString psk = values.value(QStringLiteral("PresharedKey")); !psk.isEmpty())
        client.insert(QStringLiteral("psk_key"), psk);
    else if (const QString legacyPsk = values.value(QStringLiteral("PreSharedKey")); !legacyPsk.isEmpty())
        client.insert(QStringLiteral("psk_key"), legacyPsk);
    client.insert(QStringLiteral("server_pub_key"), publicKey);
    const QString mtu = values.value(QStringLiteral("MTU"));
    if (!mtu.isEmpty())
        client.insert(QStringLiteral("mtu"), mtu);
    if (const QString keepAlive = values.value(QStringLiteral("PersistentKeepalive")); !keepAlive.isEmpty())
        client.insert(QStringLiteral("persistent_keep_alive"), keepAlive);
    client.insert(QStringLiteral("allowed_ips"),
                  QJsonArray::fromStringList(values.value(QStringLiteral("AllowedIPs")).split(QStringLiteral(", "))));

    // TessaroWG: the nine values without which no obfuscation works.
    static const char *const required[] = {"Jc", "Jmin", "Jmax", "S1", "S2", "H1", "H2", "H3", "H4"};
    // Further values the config may carry; those present are kept.
    static const char *const optional[] = {"S3",
                                           "S4",
                                           "I1",
                                           "I2",
                                           "I3",
                                           "I4",
                                           "I5",
                                           "HeaderProtectionKey",
                                           "ContentPaddingAddition",
                                           "RekeyAfterTime",
                                           "RekeyTimeout",
                                           "RejectAfterTime",
                                           "KeepaliveTimeout",
                                           "MaxHandshakeAttempts"};
    // One missing or empty value among the nine is enough to make this a plain WireGuard config.
    // None of the TessaroWG values is then copied to the client part as a key of its own, though
    // they remain in the full text under "config".
    bool isTwg = true;
    for (const char *key : required)
        isTwg = isTwg && !values.value(QLatin1String(key)).isEmpty();
    QString protocolVersion;
    if (isTwg) {
        for (const char *key : required)
            client.insert(QLatin1String(key), values.value(QLatin1String(key)));
        for (const char *key : optional) {
            if (const QString value = values.value(QLatin1String(key)); !value.isEmpty())
                client.insert(QLatin1String(key), value);
        }
        const bool hasS3 = client.contains(QLatin1String("S3"));
        const bool hasS4 = client.contains(QLatin1String("S4"));
        bool hasTemplate = false;
        for (const char *key : {"I1", "I2", "I3", "I4", "I5"})
            hasTemplate = hasTemplate || client.contains(QLatin1String(key));
        // The version follows from which optional values are present. S3 and S4 together give "2",
        // whatever templates there are; neither of them but at least one of I1 to I5 gives "1.5".
        // In other cases, such as S3 without S4, the string stays empty and no "protocol_version"
        // is written.
        if (hasS3 && hasS4)
            protocolVersion = QStringLiteral("2");
        else if (!hasS3 && !hasS4 && hasTemplate)
            protocolVersion = QStringLiteral("1.5");
    }

    // An MTU given by the file is kept and only a missing one is filled in, unlike in
    // applyConfigDefaults, which replaces the value either way. It has to happen before the client
    // part is serialized below, as later changes to the object would not reach "last_config".
    if (mtu.isEmpty())
        client.insert(QStringLiteral("mtu"), kFixedMtu);

    QJsonObject section;
    section.insert(kLastConfig, indentedText(client));
    section.insert(kThirdParty, true);
    section.insert(QStringLiteral("port"), port);
    section.insert(QStringLiteral("transport_proto"), QStringLiteral("udp"));
    if (isTwg && !protocolVersion.isEmpty())
        section.insert(QStringLiteral("protocol_version"), protocolVersion);

    // The container key and the protocol key have to match in kind, because later steps choose the
    // section by the container's name. processNativeWireGuardConfig looks under "wireguard" only,
    // so a server built here as "twg" passes through it unchanged.
    QJsonObject server =
        isTwg ? singleContainerServer(QStringLiteral("tessaro-twg"), QStringLiteral("twg"), section)
              : singleContainerServer(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"), section);

    static const QRegularExpression dns(QStringLiteral(
        "DNS = (\\b\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\b).*(\\b\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\b)"));
    // The pattern needs two addresses on the same line, so "dns1" and "dns2" are set together or
    // not at all. The middle part is greedy: with three addresses on the line, "dns2" becomes the
    // third and not the second.
    if (const QRegularExpressionMatch match = dns.match(text); match.hasMatch()) {
        server.insert(QStringLiteral("dns1"), match.captured(1));
        server.insert(QStringLiteral("dns2"), match.captured(2));
    }
    server.insert(QStringLiteral("hostName"), host);
    server.insert(QStringLiteral("description"), description);

    type = isTwg ? ConfigType::Twg : ConfigType::WireGuard;
    return server;
}

namespace {

// The first non-empty string value of a key "address", in the order in which
// the value's JSON text lists them (keys sorted, depth first): the address
// the text search of a file finds first.
QString firstAddress(const QJsonValue &value)
{
    // Walks objects and arrays recursively and stops at the first hit. An empty "address" does not
    // end the search, and a value that is neither object nor array yields an empty string, which
    // the caller's loop takes as "go on with the next one".
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (it.key() == QLatin1String("address") && it.value().isString() && !it.value().toString().isEmpty())
                return it.value().toString();
            if (QString found = firstAddress(it.value()); !found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            if (QString found = firstAddress(element); !found.isEmpty())
                return found;
        }
    }
    return QString();
}

// The common end of both extractXrayConfig overloads. The config is taken by value because
// restrictXrayConfig edits it in place, and the caller's object must stay as it was. The host is
// passed in, as the two overloads find it differently.
QJsonObject xrayServer(QJsonObject config, ConfigType type, const QString &description, const QString &hostName,
                       ShareLinks::XrayFilterResult *filtered)
{
    // What would open ports, files or local sockets with the core's rights goes now,
    // so that the stored config shows what will run.
    const ShareLinks::XrayFilterResult result = ShareLinks::restrictXrayConfig(config);
    // Handed out before the conflict check, so that a caller who gets an empty server back can
    // still read the conflicts and show them with xrayConflictText.
    if (filtered)
        *filtered = result;
    if (!result.conflicts.isEmpty()) {
        logger.warning() << "The Xray config would route elsewhere than written:"
                         << result.conflicts.join(QStringLiteral("; "));
        return QJsonObject();
    }

    QJsonObject section;
    section.insert(kLastConfig, indentedText(config));
    section.insert(kThirdParty, true);
    QJsonObject server =
        type == ConfigType::ShadowSocks
            ? singleContainerServer(QStringLiteral("tessaro-ssxray"), QStringLiteral("ssxray"), section)
            : singleContainerServer(QStringLiteral("tessaro-xray"), QStringLiteral("xray"), section);
    server.insert(QStringLiteral("hostName"), hostName);
    server.insert(QStringLiteral("description"), description);
    return server;
}

// The heading over the removed parts of one kind of reason.
QString removalHeading(ShareLinks::XrayAllowList::Reason reason)
{
    using Reason = ShareLinks::XrayAllowList::Reason;
    // Several reasons share one heading, which is why xrayWarningText groups by the heading's text
    // and not by the reason. There is no default label, so a compiler that warns about unhandled
    // enumerators can point to a newly added reason; until it gets a case, it would fall to the
    // last heading.
    switch (reason) {
    case Reason::LocalFile:
    case Reason::LocalSocket:
    case Reason::Listener:
        return QCoreApplication::translate("ImportController",
                                           "Removed from the imported configuration, because it would open "
                                           "ports, files or local sockets on this computer:");
    case Reason::LocalService:
        return QCoreApplication::translate("ImportController",
                                           "Removed from the imported configuration, because it would reach "
                                           "services on this computer:");
    case Reason::ProgramEnv:
        return QCoreApplication::translate("ImportController",
                                           "Removed from the imported configuration, because it would run programs "
                                           "or set the environment of the core:");
    case Reason::Download:
        return QCoreApplication::translate("ImportController",
                                           "Removed from the imported configuration, because it would download "
                                           "files to this computer:");
    case Reason::SystemNetwork:
        return QCoreApplication::translate("ImportController",
                                           "Removed from the imported configuration, because it would change the "
                                           "network settings of this computer:");
    case Reason::Kept:
    case Reason::Unknown:
        break;
    }
    return QCoreApplication::translate("ImportController",
                                       "Removed from the imported configuration, because this client does not know "
                                       "it or it repeats another member:");
}

} // namespace

QJsonObject extractXrayConfig(const QString &text, ConfigType type, const QString &description,
                              ShareLinks::XrayFilterResult *filtered)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        logger.warning() << "The Xray config is no JSON object:" << error.errorString();
        return QJsonObject();
    }
    // The server's address as the file writes it first.
    static const QRegularExpression address(QStringLiteral("\"address\":\\s*\"([^\"]+)"));
    // The raw text is searched because QJsonObject sorts its keys, so the order in the file is
    // lost once it is parsed. The pattern wants at least one character between the quotes, so an
    // empty address is skipped. Without a match the server is still built, with an empty
    // "hostName".
    const QRegularExpressionMatch match = address.match(text);
    return xrayServer(document.object(), type, description, match.hasMatch() ? match.captured(1) : QString(),
                      filtered);
}

QJsonObject extractXrayConfig(const QJsonObject &config, ConfigType type, const QString &description,
                              ShareLinks::XrayFilterResult *filtered)
{
    // There is no file text to search here, so the host comes from walking the object. The walk
    // sees the config as given, since xrayServer removes parts only from its own copy.
    return xrayServer(config, type, description, firstAddress(config), filtered);
}

QString xrayWarningText(const QList<ShareLinks::XrayAllowList::Removal> &removed)
{
    // One heading per kind of reason, in the order in which the kinds first
    // come; the parts of a kind under it, in their order.
    QStringList headings;
    QMap<QString, QStringList> parts;
    // The list keeps the order of the headings, which the map alone would sort alphabetically. For
    // example, a listener, a download and a log file, in that order, give two blocks: the listener
    // and the file under the first heading, then the download under the second.
    for (const ShareLinks::XrayAllowList::Removal &removal : removed) {
        const QString heading = removalHeading(removal.reason);
        if (!headings.contains(heading))
            headings.append(heading);
        parts[heading].append(removal.text);
    }
    QStringList blocks;
    for (const QString &heading : std::as_const(headings)) {
        QString block = heading;
        // The part comes from the imported config and is shown as rich text, so it is escaped to
        // appear as written instead of acting as markup. A "%1" inside it does no harm, as arg is
        // called once per template and does not look at inserted text again.
        for (const QString &part : parts.value(heading))
            block += QStringLiteral("<br><i>%1</i>").arg(part.toHtmlEscaped());
        blocks.append(block);
    }
    return blocks.join(QLatin1String("<br>"));
}

// The heading is written even for an empty list, so the caller has to check that there are
// conflicts before showing this text.
QString xrayConflictText(const QStringList &conflicts)
{
    QString text = QCoreApplication::translate("ImportController",
                                               "This configuration cannot be added: this client removes parts of it "
                                               "that other parts send traffic through, so traffic would go elsewhere "
                                               "than the configuration says:");
    for (const QString &conflict : conflicts)
        text += QStringLiteral("<br><i>%1</i>").arg(conflict.toHtmlEscaped());
    return text;
}

// Reads the config as it stands at the time of the call. Directives that restrictOpenVpnContainers
// has already taken out can no longer be listed, so a caller that wants them named has to build
// the warning first.
void buildMaliciousWarningText(const QJsonObject &server, QString &text)
{
    const QJsonArray containers = server.value(kContainers).toArray();
    for (const QJsonValue &element : containers) {
        const QJsonObject container = element.toObject();
        if (container.value(kContainer).toString() != QLatin1String("tessaro-openvpn"))
            continue;
        // The OpenVPN text lies two levels deep: "last_config" is JSON text, and its "config"
        // member holds the directives. When that JSON cannot be read the config counts as empty,
        // so the fixed sentence is still shown but no lines are listed.
        const QString lastConfig = container.value(QLatin1String("openvpn")).toObject().value(kLastConfig).toString();
        const QString config =
            objectOfText(lastConfig).value_or(QJsonObject()).value(QLatin1String("config")).toString();

        // Read the way openvpn reads it: "--up", quoted words and inline
        // blocks count as much as a plain "up".
        QStringList dangerous;
        QStringList other;
        // Each finding goes into exactly one of the two lists, chosen by its reach, so no line is
        // shown under both headings.
        for (const OpenVpnDirectives::Finding &finding : OpenVpnDirectives::findings(config))
            (OpenVpnDirectives::isDangerous(finding.reach) ? dangerous : other).append(finding.line);

        text = QCoreApplication::translate("ImportController",
                                           "This configuration contains OpenVPN settings. Such configurations can "
                                           "contain malicious scripts, so add it only if you fully trust its "
                                           "provider. ");
        // The text is shown as rich text: the lines are quoted, never markup.
        const auto listed = [&text](const QString &heading, const QStringList &lines) {
            // Without this check a heading would stand over nothing when a config has no lines of
            // that kind.
            if (lines.isEmpty())
                return;
            text += QLatin1String("<br>") + heading;
            for (const QString &line : lines)
                text += QStringLiteral("<br><i>%1</i>").arg(line.toHtmlEscaped());
        };
        listed(QCoreApplication::translate("ImportController",
                                           "In the imported configuration, potentially dangerous lines were found:"),
               dangerous);
        // Lines that run, open or load nothing but are still left out:
        // unknown ones, and those that would take openvpn out of the
        // client's hands.
        listed(QCoreApplication::translate("ImportController",
                                           "Lines not known to be harmless in a client configuration are left out "
                                           "when connecting:"),
               other);
    }
}

// Qt's JSON classes hand out copies, so a change to the client part reaches the server only when
// each level is put back in turn: client into section, section into container, container into the
// array, array into the server. Leaving out one step would silently keep the unrestricted config.
void restrictOpenVpnContainers(QJsonObject &server)
{
    QJsonArray containers = server.value(kContainers).toArray();
    bool changed = false;
    for (qsizetype i = 0; i < containers.size(); ++i) {
        QJsonObject container = containers.at(i).toObject();
        if (container.value(kContainer).toString() != QLatin1String("tessaro-openvpn"))
            continue;
        QJsonObject section = container.value(QLatin1String("openvpn")).toObject();
        std::optional<QJsonObject> client = objectOfText(section.value(kLastConfig).toString());
        if (!client)
            continue;
        const OpenVpnDirectives::Restricted restricted =
            OpenVpnDirectives::restrictUntrusted(client->value(QLatin1String("config")).toString());
        // When nothing was removed the container is not rewritten, so its stored text keeps its
        // exact formatting.
        if (restricted.removed.isEmpty())
            continue;
        logger.warning() << "Removed from an imported OpenVPN config:" << restricted.removed.join(QLatin1Char(' '));
        client->insert(QLatin1String("config"), restricted.config);
        section.insert(kLastConfig, indentedText(*client));
        container.insert(QLatin1String("openvpn"), section);
        containers.replace(i, container);
        changed = true;
    }
    if (changed)
        server.insert(kContainers, containers);
}

// Works on a copy of the container array and collects the findings of all Xray containers before
// it decides whether the server changes. Containers of other kinds, and those whose client part is
// not a JSON object, are passed over.
ShareLinks::XrayFilterResult restrictXrayContainers(QJsonObject &server)
{
    QJsonArray containers = server.value(kContainers).toArray();
    ShareLinks::XrayFilterResult dropped;
    for (qsizetype i = 0; i < containers.size(); ++i) {
        QJsonObject container = containers.at(i).toObject();
        const QString kind = container.value(kContainer).toString();
        const QString protocolKey = kind == QLatin1String("tessaro-xray")     ? QStringLiteral("xray")
                                    : kind == QLatin1String("tessaro-ssxray") ? QStringLiteral("ssxray")
                                                                              : QString();
        if (protocolKey.isEmpty())
            continue;
        QJsonObject section = container.value(protocolKey).toObject();
        std::optional<QJsonObject> client = objectOfText(section.value(kLastConfig).toString());
        if (!client)
            continue;
        // Edits the parsed client in place and returns what it took out. The edited object is
        // serialized back below, into the copied array only.
        const ShareLinks::XrayFilterResult removed = ShareLinks::restrictXrayConfig(*client);
        if (removed.isEmpty())
            continue;
        dropped.removed += removed.removed;
        dropped.conflicts += removed.conflicts;
        section.insert(kLastConfig, indentedText(*client));
        container.insert(protocolKey, section);
        containers.replace(i, container);
    }
    // The copy is stored only when no container had a conflict. One conflict holds back the
    // changes to all containers, so the server is never left half restricted; the caller has to
    // look at the returned conflicts before adding it.
    if (!dropped.isEmpty() && dropped.conflicts.isEmpty())
        server.insert(kContainers, containers);
    return dropped;
}

void applyConfigDefaults(QJsonObject &server)
{
    QJsonArray containers = server.value(kContainers).toArray();
    if (containers.isEmpty())
        return;
    bool changed = false;
    for (qsizetype i = 0; i < containers.size(); ++i) {
        QJsonObject container = containers.at(i).toObject();
        const tessaro::DockerContainer kind =
            tessaro::ContainerProps::containerFromString(container.value(kContainer).toString());
        // Only the two WireGuard kinds are given the MTU; containers of other kinds keep their
        // client part as it is.
        if (!tessaro::ContainerProps::isTwgContainer(kind) && kind != tessaro::ContainerEnumNS::WireGuard)
            continue;
        const QString protocolKey = tessaro::ContainerProps::containerToProtocolString(kind);
        QJsonObject section = container.value(protocolKey).toObject();
        const QString lastConfig = section.value(kLastConfig).toString();
        if (lastConfig.isEmpty())
            break;
        // A client part that is no JSON object is left as it is: it is no
        // client config, and an MTU alone would not make it one.
        std::optional<QJsonObject> client = objectOfText(lastConfig);
        if (!client)
            continue;
        // Replaces a value that is already there: a client part with "1420" leaves with "1376".
        client->insert(QStringLiteral("mtu"), kFixedMtu);
        section.insert(kLastConfig, indentedText(*client));
        container.insert(protocolKey, section);
        containers.replace(i, container);
        changed = true;
    }
    if (changed)
        server.insert(kContainers, containers);
}

// Changes a copy and returns it, so the caller's server stays as it was and can still be added
// without the switch. Only the first container is looked at, and only its "wireguard" section.
// Without containers, or without a readable client part there, the copy comes back unchanged.
QJsonObject processNativeWireGuardConfig(const QJsonObject &server)
{
    QJsonObject result = server;
    QJsonArray containers = result.value(kContainers).toArray();
    if (containers.isEmpty())
        return result;
    QJsonObject container = containers.at(0).toObject();
    QJsonObject section = container.value(QLatin1String("wireguard")).toObject();
    std::optional<QJsonObject> client = objectOfText(section.value(kLastConfig).toString());
    if (!client)
        return result;

    // The upper bound of bounded is exclusive, so the value is 4, 5 or 6, drawn anew on each call.
    // It is stored as a string, like the values that extractWireGuardConfig copies from a
    // TessaroWG file.
    client->insert(QStringLiteral("Jc"), QString::number(QRandomGenerator::global()->bounded(4, 7)));
    client->insert(QStringLiteral("Jmin"), QStringLiteral("10"));
    client->insert(QStringLiteral("Jmax"), QStringLiteral("50"));
    for (const char *key : {"S1", "S2", "S3", "S4"})
        client->insert(QLatin1String(key), QStringLiteral("0"));
    // Writes H1 to H4 as "1" to "4", the message type numbers of plain WireGuard, so that a server
    // without TessaroWG still recognizes the messages. Other numbers here would break that.
    for (int i = 0; i < 4; ++i)
        client->insert(QStringLiteral("H%1").arg(i + 1), kWireGuardMessageTypes.at(i));
    client->insert(QStringLiteral("I1"), kDnsAnswerTemplate);
    client->insert(QStringLiteral("isObfuscationEnabled"), true);

    section.insert(kLastConfig, indentedText(*client));
    container.insert(QStringLiteral("wireguard"), section);
    containers.replace(0, container);
    result.insert(kContainers, containers);
    return result;
}

} // namespace NativeConfigParsers
