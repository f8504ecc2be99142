/*
 * Loads the text of host scripts, container scripts and client templates from the resources built
 * into the program, and builds the lists of variables that go into those texts. A text is found by
 * path, made of a file name and, for container scripts, a folder. Its variables come from
 * genBaseVars, which covers the host and the container, and from genContainerVars, which picks the
 * list of the container's default protocol; the two are joined by appending. Nothing is checked or
 * escaped here: each entry carries a kind and a secret flag, and substituteScriptVars acts on
 * them. The only shared state is the flag that resources are registered, guarded by a mutex.
 */
#include "server/scripts/serverscripts.h"

#include "core/catalogue/protocolprops.h"
#include "core/configs/xraydefaults.h"
#include "core/logging/logger.h"
#include "core/utils/networkutilities.h"

#include <QFile>
#include <QMutex>

// The resources of a static library are registered by hand.
static void registerServerScriptResources()
{
    // Q_INIT_RESOURCE declares a function of the global namespace, so it must not be used inside a
    // namespace; that is why this function stands outside tessaro. The lock is held during the
    // registration, so a second thread waits until the resources are there before it opens one.
    static QMutex mutex;
    static bool done = false;
    const QMutexLocker locker(&mutex);
    if (!done) {
        Q_INIT_RESOURCE(server_scripts);
        done = true;
    }
}

namespace tessaro {

namespace {

const Logger logger(QStringLiteral("ServerScripts"));

using K = ScriptValueKind;

// Only a truly empty value gets the fallback. Anything else, even a single space, is kept and left
// to the check of its kind, so a mistyped port is refused rather than silently replaced by the
// default.
QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// Makes the kind a required argument, where ScriptVar alone would fall back to Text, so each entry
// below states its choice. The secret flag stays optional and must be passed for anything holding
// a password or proxy secret, or maskSecrets will not know of it.
ScriptVar var(const QString &name, const QString &value, ScriptValueKind kind, bool secret = false)
{
    return ScriptVar{name, value, kind, secret};
}

// Empty items are dropped first so that no stray comma appears: "a", "", "b" gives "a,b", and a
// list of empty items gives an empty string.
QString joinNonEmpty(const QStringList &items)
{
    QStringList kept;
    for (const QString &item : items) {
        if (!item.isEmpty())
            kept.append(item);
    }
    return kept.join(u',');
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The names must match the files in the resources exactly, since hostScript builds its path from
// them. The switch has no default, so a compiler can warn when a new type is not handled; the
// empty return is for a value outside the enum.
QString hostScriptName(HostScriptType type)
{
    switch (type) {
    case HostScriptType::PrepareHost:
        return QStringLiteral("prepare_host.sh");
    case HostScriptType::InstallDocker:
        return QStringLiteral("install_docker.sh");
    case HostScriptType::InstallConntrack:
        return QStringLiteral("install_conntrack.sh");
    case HostScriptType::BuildContainer:
        return QStringLiteral("build_container.sh");
    case HostScriptType::RemoveContainer:
        return QStringLiteral("remove_container.sh");
    case HostScriptType::RemoveAllContainers:
        return QStringLiteral("remove_all_containers.sh");
    case HostScriptType::SetupHostFirewall:
        return QStringLiteral("setup_host_firewall.sh");
    case HostScriptType::CheckConnection:
        return QStringLiteral("check_connection.sh");
    case HostScriptType::CheckServerIsBusy:
        return QStringLiteral("check_server_is_busy.sh");
    case HostScriptType::CheckUserInSudo:
        return QStringLiteral("check_user_in_sudo.sh");
    }
    return {};
}

// Gives the bare file name; the folder comes from scriptFolder. WireGuardTemplate and TwgTemplate
// therefore share one name, and the container decides which file is read: TwgTemplate with Twg2
// leads to ":/server_scripts/twg/template.conf", with Twg to
// ":/server_scripts/twg_legacy/template.conf".
QString containerScriptName(ContainerScriptType type)
{
    switch (type) {
    case ContainerScriptType::Dockerfile:
        return QStringLiteral("Dockerfile");
    case ContainerScriptType::RunContainer:
        return QStringLiteral("run_container.sh");
    case ContainerScriptType::ConfigureContainer:
        return QStringLiteral("configure_container.sh");
    case ContainerScriptType::ContainerStartup:
        return QStringLiteral("start.sh");
    case ContainerScriptType::OpenVpnTemplate:
        return QStringLiteral("template.ovpn");
    case ContainerScriptType::WireGuardTemplate:
    case ContainerScriptType::TwgTemplate:
        return QStringLiteral("template.conf");
    case ContainerScriptType::XrayTemplate:
        return QStringLiteral("template.json");
    }
    return {};
}

// Beware of the first two folders: Twg uses "twg_legacy", while plain "twg" belongs to Twg2. A
// container without scripts of its own gets an empty name, which containerScript puts into the
// path as it is.
QString scriptFolder(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg:
        return QStringLiteral("twg_legacy");
    case DockerContainer::Twg2:
        return QStringLiteral("twg");
    case DockerContainer::WireGuard:
        return QStringLiteral("wireguard");
    case DockerContainer::OpenVpn:
        return QStringLiteral("openvpn");
    case DockerContainer::Ipsec:
        return QStringLiteral("ipsec");
    case DockerContainer::Xray:
        return QStringLiteral("xray");
    case DockerContainer::TorWebSite:
        return QStringLiteral("website_tor");
    case DockerContainer::Dns:
        return QStringLiteral("dns");
    case DockerContainer::Sftp:
        return QStringLiteral("sftp");
    case DockerContainer::Socks5Proxy:
        return QStringLiteral("socks5_proxy");
    case DockerContainer::MtProxy:
        return QStringLiteral("mtproxy");
    case DockerContainer::Telemt:
        return QStringLiteral("telemt");
    default:
        return {};
    }
}

// Returns an empty string both for a missing file and for an empty one; only the log tells them
// apart. Callers must treat an empty result as no script.
QString hostScript(HostScriptType type)
{
    registerServerScriptResources();
    const QString path = QStringLiteral(":/server_scripts/%1").arg(hostScriptName(type));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logger.debug() << "Warning: script missing" << path;
        return {};
    }
    const QByteArray data = file.readAll();
    // Reached only when the file exists and could be opened, so this is a packaging problem rather
    // than a wrong name, and it is logged at a higher level than a missing file.
    if (data.isEmpty())
        logger.warning() << "Warning: script is empty" << path;
    return QString::fromUtf8(data);
}

QString containerScript(ContainerScriptType type, DockerContainer container)
{
    registerServerScriptResources();
    // The form of arg with two arguments fills both places in one pass, so the text put in for the
    // folder is not searched for further place markers.
    const QString path = QStringLiteral(":/server_scripts/%1/%2").arg(scriptFolder(container), containerScriptName(type));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logger.debug() << "Warning: script missing" << path;
        return {};
    }
    QByteArray data = file.readAll();
    // Files saved with Windows line endings would break in a Linux container: the shell takes a
    // carriage return as part of the last word of a line, and a "#!" line would name an
    // interpreter that does not exist.
    data.replace('\r', QByteArray());
    return QString::fromUtf8(data);
}

// Variables that do not depend on the protocol. The IPsec ones are added for every container; a
// name that does not occur in a text has no effect there.
ScriptVars genBaseVars(const ServerCredentials &credentials, DockerContainer container, const QString &primaryDns,
                       const QString &secondaryDns)
{
    const QString containerName = ContainerProps::containerToString(container);
    ScriptVars vars;
    vars.append(var(QStringLiteral("$REMOTE_HOST"), credentials.hostName, K::Text));
    vars.append(var(QStringLiteral("$CONTAINER_NAME"), containerName, K::Fixed));
    vars.append(var(QStringLiteral("$DOCKERFILE_FOLDER"), QStringLiteral("/opt/tessaro/") + containerName, K::Fixed));

    // These four containers take the host as the user entered it, which may be a domain name; the
    // others need it resolved to an address. Since both forms are possible, the entry is of kind
    // Text and not Ipv4Address.
    QString serverAddress;
    switch (container) {
    case DockerContainer::Twg:
    case DockerContainer::Twg2:
    case DockerContainer::WireGuard:
    case DockerContainer::Xray:
        serverAddress = credentials.hostName;
        break;
    default:
        serverAddress = NetworkUtilities::resolveHostAddress(credentials.hostName);
        break;
    }
    // On a failed lookup the entry is left out, not added empty, and the list is still returned
    // without an error. The name "$SERVER_IP_ADDRESS" then stays unchanged in the filled text.
    if (serverAddress.isEmpty())
        logger.warning() << "tessaro::genBaseVars unable to resolve address for credentials.hostName";
    else
        vars.append(var(QStringLiteral("$SERVER_IP_ADDRESS"), serverAddress, K::Text));

    vars.append(var(QStringLiteral("$PRIMARY_SERVER_DNS"), orDefault(primaryDns, QStringLiteral("8.8.8.8")), K::Text));
    vars.append(
        var(QStringLiteral("$SECONDARY_SERVER_DNS"), orDefault(secondaryDns, QStringLiteral("8.8.4.4")), K::Text));

    // The values depend on each other. Each pool lies inside its own /24 network, and the L2TP
    // pool starts at .10 so that it leaves out the local address .1. The L2TP and XAUTH networks
    // (42 and 43) must not overlap; change a network together with its pool and local address.
    static const QList<QPair<QString, QString>> ipsecDefaults = {
        {QStringLiteral("$IPSEC_VPN_L2TP_NET"), QStringLiteral("192.168.42.0/24")},
        {QStringLiteral("$IPSEC_VPN_L2TP_POOL"), QStringLiteral("192.168.42.10-192.168.42.250")},
        {QStringLiteral("$IPSEC_VPN_L2TP_LOCAL"), QStringLiteral("192.168.42.1")},
        {QStringLiteral("$IPSEC_VPN_XAUTH_NET"), QStringLiteral("192.168.43.0/24")},
        {QStringLiteral("$IPSEC_VPN_XAUTH_POOL"), QStringLiteral("192.168.43.10-192.168.43.250")},
        {QStringLiteral("$IPSEC_VPN_SHA2_TRUNCBUG"), QStringLiteral("yes")},
        {QStringLiteral("$IPSEC_VPN_VPN_ANDROID_MTU_FIX"), QStringLiteral("yes")},
        {QStringLiteral("$IPSEC_VPN_DISABLE_IKEV2"), QStringLiteral("no")},
        {QStringLiteral("$IPSEC_VPN_DISABLE_L2TP"), QStringLiteral("no")},
        {QStringLiteral("$IPSEC_VPN_DISABLE_XAUTH"), QStringLiteral("no")},
        {QStringLiteral("$IPSEC_VPN_C2C_TRAFFIC"), QStringLiteral("no")},
    };
    for (const auto &[name, value] : ipsecDefaults)
        vars.append(var(name, value, K::Fixed));
    return vars;
}

// Dispatches on the default protocol, so containers with the same one share a list. A protocol
// without a case gives an empty list, and so does a config without the matching record; the caller
// sees no difference. The base variables are not included.
ScriptVars genContainerVars(DockerContainer container, const ContainerConfig &containerConfig)
{
    switch (ContainerProps::defaultProtocol(container)) {
    case Proto::OpenVpn:
        return genOpenVpnVars(containerConfig);
    case Proto::WireGuard:
        return genWireGuardVars(containerConfig);
    case Proto::Twg:
        return genTwgVars(containerConfig);
    case Proto::Xray:
        return genXrayVars(containerConfig);
    case Proto::Sftp:
        return genSftpVars(containerConfig);
    case Proto::Socks5Proxy:
        return genSocks5ProxyVars(containerConfig);
    case Proto::MtProxy:
        return genMtProxyVars(containerConfig);
    case Proto::Telemt:
        return genTelemtVars(containerConfig);
    default:
        return {};
    }
}

// Only the subnet and the port have defaults. The packet settings go in empty when unset, which
// Number and NumberRange allow; the magic headers take NumberRange, so "5-10" passes there but
// would be refused for a junk size. The prefix length uses the same variable name as
// genWireGuardVars, so if both lists were joined, the first entry would win.
ScriptVars genTwgVars(const ContainerConfig &containerConfig)
{
    const TwgProtocolConfig *record = containerConfig.getTwgProtocolConfig();
    if (!record)
        return {};
    const TwgServerConfig &s = record->serverConfig;
    return {
        var(QStringLiteral("$TWG_SUBNET_IP"), orDefault(s.subnetAddress, QStringLiteral("10.8.1.0")), K::Ipv4Address),
        var(QStringLiteral("$WIREGUARD_SUBNET_CIDR"), orDefault(s.subnetCidr, QStringLiteral("24")), K::PrefixLength),
        var(QStringLiteral("$TWG_SERVER_PORT"), orDefault(s.port, QStringLiteral("55424")), K::Port),
        var(QStringLiteral("$JUNK_PACKET_COUNT"), s.jc, K::Number),
        var(QStringLiteral("$JUNK_PACKET_MIN_SIZE"), s.jmin, K::Number),
        var(QStringLiteral("$JUNK_PACKET_MAX_SIZE"), s.jmax, K::Number),
        var(QStringLiteral("$INIT_PACKET_JUNK_SIZE"), s.s1, K::Number),
        var(QStringLiteral("$RESPONSE_PACKET_JUNK_SIZE"), s.s2, K::Number),
        var(QStringLiteral("$INIT_PACKET_MAGIC_HEADER"), s.h1, K::NumberRange),
        var(QStringLiteral("$RESPONSE_PACKET_MAGIC_HEADER"), s.h2, K::NumberRange),
        var(QStringLiteral("$UNDERLOAD_PACKET_MAGIC_HEADER"), s.h3, K::NumberRange),
        var(QStringLiteral("$TRANSPORT_PACKET_MAGIC_HEADER"), s.h4, K::NumberRange),
        var(QStringLiteral("$COOKIE_REPLY_PACKET_JUNK_SIZE"), s.s3, K::Number),
        var(QStringLiteral("$TRANSPORT_PACKET_JUNK_SIZE"), s.s4, K::Number),
        var(QStringLiteral("$SPECIAL_JUNK_1"), s.i1, K::Text),
        var(QStringLiteral("$SPECIAL_JUNK_2"), s.i2, K::Text),
        var(QStringLiteral("$SPECIAL_JUNK_3"), s.i3, K::Text),
        var(QStringLiteral("$SPECIAL_JUNK_4"), s.i4, K::Text),
        var(QStringLiteral("$SPECIAL_JUNK_5"), s.i5, K::Text),
    };
}

ScriptVars genWireGuardVars(const ContainerConfig &containerConfig)
{
    const WireGuardProtocolConfig *record = containerConfig.getWireGuardProtocolConfig();
    if (!record)
        return {};
    const WireGuardServerConfig &s = record->serverConfig;
    return {
        var(QStringLiteral("$WIREGUARD_SUBNET_IP"), orDefault(s.subnetAddress, QStringLiteral("10.8.1.0")),
            K::Ipv4Address),
        var(QStringLiteral("$WIREGUARD_SUBNET_CIDR"), orDefault(s.subnetCidr, QStringLiteral("24")), K::PrefixLength),
        var(QStringLiteral("$WIREGUARD_SERVER_PORT"), orDefault(s.port, QStringLiteral("51820")), K::Port),
    };
}

ScriptVars genOpenVpnVars(const ContainerConfig &containerConfig)
{
    const OpenVpnProtocolConfig *record = containerConfig.getOpenVpnProtocolConfig();
    if (!record)
        return {};
    const OpenVpnServerConfig &s = record->serverConfig;
    ScriptVars vars = {
        var(QStringLiteral("$OPENVPN_SUBNET_IP"), orDefault(s.subnetAddress, QStringLiteral("10.8.0.0")),
            K::Ipv4Address),
        var(QStringLiteral("$OPENVPN_SUBNET_CIDR"), orDefault(s.subnetCidr, QStringLiteral("24")), K::PrefixLength),
        var(QStringLiteral("$OPENVPN_SUBNET_MASK"), orDefault(s.subnetMask, QStringLiteral("255.255.255.0")),
            K::Ipv4Address),
        var(QStringLiteral("$OPENVPN_PORT"), orDefault(s.port, QStringLiteral("1194")), K::Port),
        var(QStringLiteral("$OPENVPN_TRANSPORT_PROTO"), orDefault(s.transportProto, QStringLiteral("udp")),
            K::Transport),
        var(QStringLiteral("$OPENVPN_NCP_DISABLE"), s.ncpDisable ? QStringLiteral("ncp-disable") : QString(), K::Fixed),
        var(QStringLiteral("$OPENVPN_CIPHER"), orDefault(s.cipher, QStringLiteral("AES-256-GCM")), K::Word),
        var(QStringLiteral("$OPENVPN_HASH"), orDefault(s.hash, QStringLiteral("SHA512")), K::Word),
        var(QStringLiteral("$OPENVPN_TLS_AUTH"),
            s.tlsAuth ? QStringLiteral("tls-auth /opt/tessaro/openvpn/ta.key 0") : QString(), K::Fixed),
    };
    // Without tls-auth the key's place is blanked here. With it, the entry is left out on purpose:
    // an empty entry would erase the place, whereas now the name stays in the text until another
    // list supplies the key.
    if (!s.tlsAuth)
        vars.append(var(QStringLiteral("$OPENVPN_TA_KEY"), QString(), K::Fixed));
    // The additional lines may hold line breaks, which ShellCommands refuses, so a value of
    // several lines can only go into a text filled with the Shell or PlainText target.
    vars.append(var(QStringLiteral("$OPENVPN_ADDITIONAL_CLIENT_CONFIG"), s.additionalClientConfig, K::MultiLineText));
    vars.append(var(QStringLiteral("$OPENVPN_ADDITIONAL_SERVER_CONFIG"), s.additionalServerConfig, K::MultiLineText));
    return vars;
}

ScriptVars genXrayVars(const ContainerConfig &containerConfig)
{
    const XrayProtocolConfig *record = containerConfig.getXrayProtocolConfig();
    if (!record)
        return {};
    const XrayServerConfig &s = record->serverConfig;
    return {
        var(QStringLiteral("$XRAY_SITE_NAME"), orDefault(s.site, QString(xrayDefaultCamouflageSite)), K::Text),
        var(QStringLiteral("$XRAY_SERVER_PORT"), orDefault(s.port, QStringLiteral("443")), K::Port),
    };
}

// The user name and password have no fallback and are inserted empty when unset. The default port
// comes from the protocol catalogue, not from a literal as in most of the other lists.
ScriptVars genSftpVars(const ContainerConfig &containerConfig)
{
    const SftpProtocolConfig *record = containerConfig.getSftpProtocolConfig();
    if (!record)
        return {};
    return {
        var(QStringLiteral("$SFTP_PORT"),
            orDefault(record->port, QString::number(ProtocolProps::defaultPort(Proto::Sftp))), K::Port),
        var(QStringLiteral("$SFTP_USER"), record->userName, K::Text),
        var(QStringLiteral("$SFTP_PASSWORD"), record->password, K::Text, true),
    };
}

ScriptVars genSocks5ProxyVars(const ContainerConfig &containerConfig)
{
    const Socks5ProxyProtocolConfig *record = containerConfig.getSocks5ProxyProtocolConfig();
    if (!record)
        return {};
    // Both parts are needed for an account. "ann" with "pw" gives the line "users ann:CL:pw" and
    // the type "strong"; "ann" without a password gives an empty line and "none". Line and type
    // come from the same flag so that they cannot disagree. The whole line is marked secret
    // because it holds the password.
    const bool hasAccount = !record->userName.isEmpty() && !record->password.isEmpty();
    const QString userLine =
        hasAccount ? QStringLiteral("users %1:CL:%2").arg(record->userName, record->password) : QString();
    return {
        var(QStringLiteral("$SOCKS5_PROXY_PORT"), orDefault(record->port, QStringLiteral("38080")), K::Port),
        var(QStringLiteral("$SOCKS5_USER"), userLine, K::Text, true),
        var(QStringLiteral("$SOCKS5_AUTH_TYPE"), hasAccount ? QStringLiteral("strong") : QStringLiteral("none"),
            K::Fixed),
    };
}

ScriptVars genMtProxyVars(const ContainerConfig &containerConfig)
{
    const MtProxyProtocolConfig *record = containerConfig.getMtProxyProtocolConfig();
    if (!record)
        return {};
    const MtProxyProtocolConfig &s = *record;
    const QString transportMode = orDefault(s.transportMode, QStringLiteral("standard"));
    // The stored count matters only in manual mode, where an empty one becomes 2. In any other
    // mode the transport decides: "faketls" gives 0, the rest give 2. So a stored 8 in auto mode
    // with the standard transport still yields 2.
    QString workers;
    if (orDefault(s.workersMode, QStringLiteral("auto")) == QLatin1String("manual"))
        workers = orDefault(s.workers, QStringLiteral("2"));
    else
        workers = transportMode == QLatin1String("faketls") ? QStringLiteral("0") : QStringLiteral("2");
    // The regenerate flag is "1" exactly when the secret is empty, so the two entries must be
    // built from the same value. The NAT addresses are Text because they may be unset, and they
    // are passed even when NAT is off.
    return {
        var(QStringLiteral("$MTPROXY_PORT"), orDefault(s.port, QStringLiteral("443")), K::Port),
        var(QStringLiteral("$MTPROXY_SECRET"), s.secret, K::Text, true),
        var(QStringLiteral("$MTPROXY_REGENERATE_SECRET"), s.secret.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"),
            K::Fixed),
        var(QStringLiteral("$MTPROXY_TAG"), s.tag, K::Text),
        var(QStringLiteral("$MTPROXY_TRANSPORT_MODE"), transportMode, K::Word),
        var(QStringLiteral("$MTPROXY_TLS_DOMAIN"), orDefault(s.tlsDomain, QString(mtProtoDefaultTlsDomain)), K::Text),
        var(QStringLiteral("$MTPROXY_PUBLIC_HOST"), s.publicHost, K::Text),
        var(QStringLiteral("$MTPROXY_ADDITIONAL_SECRETS"), joinNonEmpty(s.additionalSecrets), K::Text, true),
        var(QStringLiteral("$MTPROXY_WORKERS"), workers, K::Number),
        var(QStringLiteral("$MTPROXY_NAT_ENABLED"), s.natEnabled ? QStringLiteral("1") : QStringLiteral("0"), K::Fixed),
        var(QStringLiteral("$MTPROXY_NAT_INTERNAL_IP"), s.natInternalIp, K::Text),
        var(QStringLiteral("$MTPROXY_NAT_EXTERNAL_IP"), s.natExternalIp, K::Text),
    };
}

ScriptVars genTelemtVars(const ContainerConfig &containerConfig)
{
    const TelemtProtocolConfig *record = containerConfig.getTelemtProtocolConfig();
    if (!record)
        return {};
    const TelemtProtocolConfig &s = *record;
    // The mode itself is not inserted, only two opposite switches made from it, so exactly one of
    // them is true. "faketls" turns TLS on and secure off; an empty mode or any other word does
    // the reverse.
    const bool fakeTls = orDefault(s.transportMode, QStringLiteral("standard")) == QLatin1String("faketls");
    return {
        var(QStringLiteral("$TELEMT_TOML_SECURE"), trueFalse(!fakeTls), K::Fixed),
        var(QStringLiteral("$TELEMT_TOML_TLS"), trueFalse(fakeTls), K::Fixed),
        var(QStringLiteral("$TELEMT_PORT"), orDefault(s.port, QStringLiteral("443")), K::Port),
        var(QStringLiteral("$TELEMT_SECRET"), s.secret, K::Text, true),
        var(QStringLiteral("$TELEMT_REGENERATE_SECRET"), s.secret.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"),
            K::Fixed),
        var(QStringLiteral("$TELEMT_TAG"), s.tag, K::Text),
        var(QStringLiteral("$TELEMT_TLS_DOMAIN"), orDefault(s.tlsDomain, QString(mtProtoDefaultTlsDomain)), K::Text),
        var(QStringLiteral("$TELEMT_PUBLIC_HOST"), s.publicHost, K::Text),
        var(QStringLiteral("$TELEMT_USER_NAME"), orDefault(s.userName, QStringLiteral("tessaro")), K::Text),
        var(QStringLiteral("$TELEMT_USE_MIDDLE_PROXY"), trueFalse(s.useMiddleProxy), K::Fixed),
        var(QStringLiteral("$TELEMT_MASK"), trueFalse(s.maskEnabled), K::Fixed),
        var(QStringLiteral("$TELEMT_TLS_EMULATION"), trueFalse(s.tlsEmulation), K::Fixed),
        var(QStringLiteral("$TELEMT_ADDITIONAL_SECRETS"), joinNonEmpty(s.additionalSecrets), K::Text, true),
    };
}

} // namespace tessaro
