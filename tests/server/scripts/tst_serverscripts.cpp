// The server scripts in the resources, their variable lists and the safe
// insertion of values: names and folders, the files of each folder, the
// generators' values, how values land in every quoting place of a shell
// script (checked by running bash on the result), and that every shipped
// script passes bash -n and shellcheck once filled with realistic values.

#include "core/configs/containerconfig.h"
#include "server/scripts/scriptvars.h"
#include "server/scripts/serverscripts.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tessaro;

// Both enums travel through QTest::addColumn and QFETCH, which hold their values in a QVariant and
// so need the types known to Qt's meta-type system. The macro specialises a template of Qt's own,
// so it has to stand at global scope with fully qualified names, ahead of the first use.
Q_DECLARE_METATYPE(tessaro::ScriptValueKind)
Q_DECLARE_METATYPE(tessaro::ScriptTarget)

using tessaro::test::ProgramRun;
using tessaro::test::runProgram;

namespace {

// A container listed here must have four scripts, a client template and the shared Dockerfile
// lines, and its scripts go through the syntax and shellcheck test. Adding one also calls for a
// case in configFor() and for a look at the template choice in everyListedFileIsPresent(), which
// falls back to TwgTemplate.
const QList<DockerContainer> shippedFolders = {DockerContainer::Twg, DockerContainer::Twg2,
                                               DockerContainer::WireGuard, DockerContainer::OpenVpn};

// Keeps list order and duplicates, since callers compare the result with an exact sequence.
// secretsAndKinds() removes the duplicates itself.
QStringList names(const ScriptVars &vars)
{
    QStringList list;
    for (const ScriptVar &v : vars)
        list.append(v.name);
    return list;
}

// Returns the first entry of that name, which is also the one substitution uses when a name occurs
// twice. The pointer leads into the caller's list, so it is valid only while that list lives
// unchanged.
const ScriptVar *find(const ScriptVars &vars, const QString &name)
{
    for (const ScriptVar &v : vars) {
        if (v.name == name)
            return &v;
    }
    return nullptr;
}

// A missing variable gives the marker "<absent>" and not an empty string, because many generated
// variables are present with an empty value and a test has to tell the two apart.
QString valueOf(const ScriptVars &vars, const QString &name)
{
    const ScriptVar *v = find(vars, name);
    return v ? v->value : QStringLiteral("<absent>");
}

// Builds a filled-in record for the container's default protocol, so that the shipped scripts are
// checked with values of the shape a real server has. Defaults alone would leave the junk and
// header fields of the Twg record empty.
ContainerConfig configFor(DockerContainer container)
{
    ContainerConfig config;
    config.container = container;
    switch (ContainerProps::defaultProtocol(container)) {
    case Proto::Twg: {
        TwgProtocolConfig twg;
        auto &s = twg.serverConfig;
        // The fields are strings, not numbers, because an unset one is an empty string. The
        // generators pass that on as an empty value, as the "twg defaults" row shows.
        s.jc = QStringLiteral("4");
        s.jmin = QStringLiteral("10");
        s.jmax = QStringLiteral("50");
        s.s1 = QStringLiteral("117");
        s.s2 = QStringLiteral("81");
        s.s3 = QStringLiteral("25");
        s.s4 = QStringLiteral("13");
        s.h1 = QStringLiteral("1020325451");
        s.h2 = QStringLiteral("3288052141");
        s.h3 = QStringLiteral("1766607858");
        // The one header given as a range, from 2528465083 to 2528465183. It makes the filled
        // scripts carry the "low-high" form as well as plain numbers.
        s.h4 = QStringLiteral("2528465083-2528465183");
        // Holds spaces and angle brackets, which a shell would read as word breaks and
        // redirections if the value were inserted without quoting.
        s.i1 = QStringLiteral("<b 0xf6ab3267fa><c><b 0xf6ab><t><r 10><wt 10>");
        config.protocolConfig = twg;
        break;
    }
    case Proto::WireGuard:
        config.protocolConfig = WireGuardProtocolConfig{};
        break;
    case Proto::OpenVpn: {
        OpenVpnProtocolConfig ovpn;
        // Two lines with double quotes inside. This gives the scripts a value that spans lines,
        // which multiLineValuesOnlyGoIntoFileScripts() also relies on to find variables of the
        // multi-line kind.
        ovpn.serverConfig.additionalServerConfig = QStringLiteral("push \"route 10.0.0.0 255.0.0.0\"\nmax-clients 50");
        ovpn.serverConfig.additionalClientConfig = QStringLiteral("pull-filter ignore \"route\"\nmute 20");
        config.protocolConfig = ovpn;
        break;
    }
    // Protocols without a case keep the default-constructed record. The test that walks through
    // all containers still calls this for them.
    default:
        break;
    }
    return config;
}

// Joins the two lists in the order base variables, then container variables. The order matters for
// a name that occurs in both parts or is appended later, since the first entry wins.
ScriptVars realisticVars(DockerContainer container)
{
    // The host is a literal address, so $SERVER_IP_ADDRESS is present without asking a resolver. A
    // name that does not resolve would drop that variable for containers such as OpenVpn, and the
    // scripts would then be checked half filled.
    ServerCredentials credentials{QStringLiteral("203.0.113.7"), QStringLiteral("admin"), QStringLiteral("pw"), 22};
    return genBaseVars(credentials, container) + genContainerVars(container, configFor(container));
}

// Shorthand for a non-secret variable whose value counts as outside input. The default kind
// refuses line breaks, so a caller with a value of several lines has to pass MultiLineText.
ScriptVar freeText(const QString &name, const QString &value, ScriptValueKind kind = ScriptValueKind::Text)
{
    return ScriptVar{name, value, kind, false};
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared. A slot ending in _data is
// not a test itself: it runs before the slot it is named after and fills a table, and that slot
// then runs once per row, reading the row with QFETCH.
class TestServerScripts : public QObject
{
    Q_OBJECT

private slots:
    void hostScriptNames_data();
    void hostScriptNames();
    void containerScriptNamesAndFolders();
    void everyListedFileIsPresent();
    void missingScriptsGiveEmptyText();

    void baseVarsOrderAndDefaults();
    void baseVarsServerAddressByContainer_data();
    void baseVarsServerAddressByContainer();
    void generatorValues_data();
    void generatorValues();
    void generatorsIgnoreForeignRecords();
    void secretsAndKinds();

    void freeTextArrivesLiterallyInEveryPlace_data();
    void freeTextArrivesLiterallyInEveryPlace();
    void unsafePlacesAndValuesAreRefused_data();
    void unsafePlacesAndValuesAreRefused();
    void typedValuesAreChecked_data();
    void typedValuesAreChecked();
    void substitutionIsOnePass();
    void templatesAreNotEscaped();
    void secretsAreMaskedInLogLines();

    void shippedScriptsPassSyntaxAndShellcheck_data();
    void shippedScriptsPassSyntaxAndShellcheck();
    void multiLineValuesOnlyGoIntoFileScripts();
};

void TestServerScripts::hostScriptNames_data()
{
    // The column is an int, not the enum, so that the table can also hold numbers outside the
    // enum's range. The test casts them just before the call.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    const QStringList files = {"prepare_host.sh",        "install_docker.sh",       "install_conntrack.sh",
                               "build_container.sh",     "remove_container.sh",     "remove_all_containers.sh",
                               "setup_host_firewall.sh", "check_connection.sh",     "check_server_is_busy.sh",
                               "check_user_in_sudo.sh"};
    // The position in the list is the enum's number, so inserting or reordering a host script type
    // breaks the rows from that point on.
    for (int i = 0; i < files.size(); ++i)
        QTest::addRow("%d", i) << i << files.at(i);
    // The ten names take the numbers 0 to 9, so 10 is the first number past the end and -1 the
    // last before the start. Both have to give an empty name.
    QTest::addRow("out of range") << 10 << QString();
    QTest::addRow("negative") << -1 << QString();
}

void TestServerScripts::hostScriptNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(hostScriptName(static_cast<HostScriptType>(type)), name);
}

void TestServerScripts::containerScriptNamesAndFolders()
{
    // Two types share the name template.conf, at positions 5 and 6. The file name alone therefore
    // does not identify a template; the container's folder completes it.
    const QStringList files = {"Dockerfile",    "run_container.sh", "configure_container.sh", "start.sh",
                               "template.ovpn", "template.conf",    "template.conf",          "template.json"};
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(containerScriptName(static_cast<ContainerScriptType>(i)), files.at(i));
    // Eight names take the numbers 0 to 7, so 8 is the first one without a file.
    QCOMPARE(containerScriptName(static_cast<ContainerScriptType>(8)), QString());

    // An empty string means that the container has no folder, and containerScript() is then
    // expected to give empty text. The numbering of the two Twg generations is easy to mix up: Twg
    // lives in twg_legacy, and Twg2 in plain twg.
    const QMap<DockerContainer, QString> folders = {
        {DockerContainer::None, ""},           {DockerContainer::Twg, "twg_legacy"},
        {DockerContainer::Twg2, "twg"},        {DockerContainer::WireGuard, "wireguard"},
        {DockerContainer::OpenVpn, "openvpn"}, {DockerContainer::Cloak, ""},
        {DockerContainer::ShadowSocks, ""},    {DockerContainer::Ipsec, "ipsec"},
        {DockerContainer::Xray, "xray"},       {DockerContainer::SSXray, ""},
        {DockerContainer::TorWebSite, "website_tor"}, {DockerContainer::Dns, "dns"},
        {DockerContainer::Sftp, "sftp"},       {DockerContainer::Socks5Proxy, "socks5_proxy"},
        {DockerContainer::MtProxy, "mtproxy"}, {DockerContainer::Telemt, "telemt"},
    };
    // Map keys are unique, so equal sizes catch a container that was added to the program but not
    // to this table. Without this check the loop below would pass over it silently.
    QCOMPARE(folders.size(), ContainerProps::allContainers().size());
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        QCOMPARE(scriptFolder(it.key()), it.value());
}

void TestServerScripts::everyListedFileIsPresent()
{
    // The bound covers the ten host scripts, 0 to 9. The same bound stands in two later loops of
    // this class, so a new host script means changing all three.
    for (int i = 0; i <= 9; ++i) {
        const QString text = hostScript(static_cast<HostScriptType>(i));
        QVERIFY2(!text.isEmpty(), qPrintable(hostScriptName(static_cast<HostScriptType>(i))));
        // Stored with CR-LF line ends, which the host loader keeps.
        QVERIFY(text.endsWith(QLatin1String("\r\n")));
        // Equal counts mean that no line feed stands without a carriage return before it, so the
        // file does not mix the two kinds of line end. The check on the ending alone would miss a
        // mixed file.
        QCOMPARE(text.count(u'\n'), text.count(QLatin1String("\r\n")));
    }
    const QList<ContainerScriptType> files = {ContainerScriptType::Dockerfile, ContainerScriptType::RunContainer,
                                              ContainerScriptType::ConfigureContainer,
                                              ContainerScriptType::ContainerStartup};
    for (const DockerContainer container : shippedFolders) {
        QList<ContainerScriptType> all = files;
        // Adds the one client template that fits the container to the four files the folders
        // share. Twg and Twg2 both take the last branch and differ only in the folder the template
        // is read from.
        all.append(container == DockerContainer::OpenVpn ? ContainerScriptType::OpenVpnTemplate
                   : container == DockerContainer::WireGuard ? ContainerScriptType::WireGuardTemplate
                                                             : ContainerScriptType::TwgTemplate);
        for (const ContainerScriptType type : all) {
            const QString text = containerScript(type, container);
            const QString what = scriptFolder(container) + u'/' + containerScriptName(type);
            QVERIFY2(!text.isEmpty(), qPrintable(what));
            // Unlike the host scripts, these texts must come without carriage returns. In a shell
            // script or config file a stray one would count as part of the last word on its line.
            QVERIFY2(!text.contains(u'\r'), qPrintable(what));
            QVERIFY2(text.endsWith(u'\n'), qPrintable(what));
        }
        // The image conventions every folder shares.
        const QString dockerfile = containerScript(ContainerScriptType::Dockerfile, container);
        QVERIFY(dockerfile.contains(QLatin1String("LABEL maintainer=\"TessaroVPN\"")));
        QVERIFY(dockerfile.contains(QLatin1String("ENTRYPOINT [ \"dumb-init\", \"/opt/tessaro/start.sh\" ]")));
        QVERIFY(dockerfile.contains(QLatin1String("'net.ipv4.tcp_congestion_control = hybla'")));
        QVERIFY(dockerfile.contains(QLatin1String("* hard nofile 51200")));
        // The printf line, 19 keys and the two comment lines about cubic.
        QCOMPARE(dockerfile.count(QLatin1String("' \\\n")), 22);
    }
    // The folder decides which TessaroWG implementation a container uses.
    QVERIFY(containerScript(ContainerScriptType::ConfigureContainer, DockerContainer::Twg)
                .contains(QLatin1String("wg genkey")));
    QVERIFY(containerScript(ContainerScriptType::ConfigureContainer, DockerContainer::Twg2)
                .contains(QLatin1String("twg genkey")));
    QVERIFY(containerScript(ContainerScriptType::ContainerStartup, DockerContainer::Twg2)
                .contains(QLatin1String("twg-quick up /opt/tessaro/twg/twg0.conf")));
    QVERIFY(containerScript(ContainerScriptType::Dockerfile, DockerContainer::WireGuard)
                .startsWith(QLatin1String("FROM alpine:3.15\n")));
    // The newer template carries the additional junk sizes and the legacy one must not mention S3.
    // The generator still makes variables for both containers alike, so it is the template that
    // decides what reaches the client config.
    QVERIFY(containerScript(ContainerScriptType::TwgTemplate, DockerContainer::Twg2)
                .contains(QLatin1String("\nS4 = $TRANSPORT_PACKET_JUNK_SIZE\n")));
    QVERIFY(!containerScript(ContainerScriptType::TwgTemplate, DockerContainer::Twg).contains(QLatin1String("S3")));
}

void TestServerScripts::missingScriptsGiveEmptyText()
{
    // None and Cloak have an empty folder name. Without a folder the lookup has to give empty text
    // for a file name that does exist in other folders.
    QCOMPARE(containerScript(ContainerScriptType::Dockerfile, DockerContainer::None), QString());
    QCOMPARE(containerScript(ContainerScriptType::Dockerfile, DockerContainer::Cloak), QString());
    // Here the folder exists and the file name is a valid one, but this folder holds no such file.
    QCOMPARE(containerScript(ContainerScriptType::XrayTemplate, DockerContainer::WireGuard), QString());
    // A number outside the enum has no file name at all, which has to end in empty text as well,
    // for container and for host scripts.
    QCOMPARE(containerScript(static_cast<ContainerScriptType>(42), DockerContainer::OpenVpn), QString());
    QCOMPARE(hostScript(static_cast<HostScriptType>(42)), QString());
}

void TestServerScripts::baseVarsOrderAndDefaults()
{
    const ServerCredentials credentials{QStringLiteral("192.0.2.10"), QStringLiteral("root"), QString(), 22};
    const ScriptVars vars = genBaseVars(credentials, DockerContainer::OpenVpn, QString(), QString());
    const QStringList expected = {"$REMOTE_HOST",
                                  "$CONTAINER_NAME",
                                  "$DOCKERFILE_FOLDER",
                                  "$SERVER_IP_ADDRESS",
                                  "$PRIMARY_SERVER_DNS",
                                  "$SECONDARY_SERVER_DNS",
                                  "$IPSEC_VPN_L2TP_NET",
                                  "$IPSEC_VPN_L2TP_POOL",
                                  "$IPSEC_VPN_L2TP_LOCAL",
                                  "$IPSEC_VPN_XAUTH_NET",
                                  "$IPSEC_VPN_XAUTH_POOL",
                                  "$IPSEC_VPN_SHA2_TRUNCBUG",
                                  "$IPSEC_VPN_VPN_ANDROID_MTU_FIX",
                                  "$IPSEC_VPN_DISABLE_IKEV2",
                                  "$IPSEC_VPN_DISABLE_L2TP",
                                  "$IPSEC_VPN_DISABLE_XAUTH",
                                  "$IPSEC_VPN_C2C_TRAFFIC"};
    // This has to come before the loop over the values. QCOMPARE leaves the function on a
    // mismatch, so once it passes the list has 17 entries and vars.at(i) stays within bounds for
    // the 17 values.
    QCOMPARE(names(vars), expected);
    const QStringList values = {"192.0.2.10",
                                "tessaro-openvpn",
                                "/opt/tessaro/tessaro-openvpn",
                                "192.0.2.10",
                                "8.8.8.8",
                                "8.8.4.4",
                                "192.168.42.0/24",
                                "192.168.42.10-192.168.42.250",
                                "192.168.42.1",
                                "192.168.43.0/24",
                                "192.168.43.10-192.168.43.250",
                                "yes",
                                "yes",
                                "no",
                                "no",
                                "no",
                                "no"};
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(vars.at(i).value, values.at(i));

    // Both DNS servers are given this time, and each must replace its own default. The container
    // name follows the container: tessaro-wireguard here, tessaro-openvpn above.
    const ScriptVars withDns = genBaseVars(credentials, DockerContainer::WireGuard, QStringLiteral("1.1.1.1"),
                                           QStringLiteral("9.9.9.9"));
    QCOMPARE(valueOf(withDns, "$PRIMARY_SERVER_DNS"), QStringLiteral("1.1.1.1"));
    QCOMPARE(valueOf(withDns, "$SECONDARY_SERVER_DNS"), QStringLiteral("9.9.9.9"));
    QCOMPARE(valueOf(withDns, "$CONTAINER_NAME"), QStringLiteral("tessaro-wireguard"));
}

void TestServerScripts::baseVarsServerAddressByContainer_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("serverAddress");
    const QString name = QStringLiteral("localhost");
    // The first address the resolver gives (127.0.0.1 or ::1, by the
    // machine's configuration).
    const QList<QHostAddress> addresses = QHostInfo::fromName(name).addresses();
    // An empty list must not reach first(), which requires an entry. The empty string put in its
    // place is caught by the test, which then names localhost as the cause.
    const QString resolved = addresses.isEmpty() ? QString() : addresses.first().toString();
    QTest::addRow("openvpn resolves a name") << DockerContainer::OpenVpn << name << resolved;
    QTest::addRow("sftp resolves a name") << DockerContainer::Sftp << name << resolved;
    // For these four containers the name must come back unchanged, although it would resolve. The
    // same host as in the rows above is used, so the container is the only difference.
    QTest::addRow("wireguard keeps the name") << DockerContainer::WireGuard << name << name;
    QTest::addRow("twg keeps the name") << DockerContainer::Twg << name << name;
    QTest::addRow("twg2 keeps the name") << DockerContainer::Twg2 << name << name;
    QTest::addRow("xray keeps the name") << DockerContainer::Xray << name << name;
    QTest::addRow("an address stays") << DockerContainer::OpenVpn << "198.51.100.4" << "198.51.100.4";
    // The .invalid domain is reserved and never resolves. The variable must then be missing from
    // the list, not empty: substitution leaves an unknown name in the script, whereas an empty
    // value would vanish from it without a trace.
    QTest::addRow("unresolvable: left out") << DockerContainer::OpenVpn << "no-such-host.invalid" << "<absent>";
}

void TestServerScripts::baseVarsServerAddressByContainer()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, host);
    QFETCH(QString, serverAddress);
    // An empty expectation can only come from the failed lookup of localhost in the table.
    // Stopping here reports a problem of the machine and not a wrong variable.
    QVERIFY2(!serverAddress.isEmpty(), "localhost does not resolve on this machine");
    const ScriptVars vars = genBaseVars(ServerCredentials{host, QStringLiteral("u"), QString(), 22}, container);
    QCOMPARE(valueOf(vars, "$SERVER_IP_ADDRESS"), serverAddress);
    // Whatever happens to $SERVER_IP_ADDRESS, $REMOTE_HOST stays as the user entered it, even when
    // the name does not resolve.
    QCOMPARE(valueOf(vars, "$REMOTE_HOST"), host);
}

void TestServerScripts::generatorValues_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QJsonObject>("section");
    QTest::addColumn<QStringList>("expected"); // "name=value" in list order

    // Only subnet, prefix length and port have defaults. The other 16 of the 19 entries must be
    // present with empty values; if they were left out, their names would remain in the filled
    // config.
    QTest::addRow("twg defaults") << DockerContainer::Twg2 << QJsonObject{}
                                  << QStringList{"$TWG_SUBNET_IP=10.8.1.0",
                                                 "$WIREGUARD_SUBNET_CIDR=24",
                                                 "$TWG_SERVER_PORT=55424",
                                                 "$JUNK_PACKET_COUNT=",
                                                 "$JUNK_PACKET_MIN_SIZE=",
                                                 "$JUNK_PACKET_MAX_SIZE=",
                                                 "$INIT_PACKET_JUNK_SIZE=",
                                                 "$RESPONSE_PACKET_JUNK_SIZE=",
                                                 "$INIT_PACKET_MAGIC_HEADER=",
                                                 "$RESPONSE_PACKET_MAGIC_HEADER=",
                                                 "$UNDERLOAD_PACKET_MAGIC_HEADER=",
                                                 "$TRANSPORT_PACKET_MAGIC_HEADER=",
                                                 "$COOKIE_REPLY_PACKET_JUNK_SIZE=",
                                                 "$TRANSPORT_PACKET_JUNK_SIZE=",
                                                 "$SPECIAL_JUNK_1=",
                                                 "$SPECIAL_JUNK_2=",
                                                 "$SPECIAL_JUNK_3=",
                                                 "$SPECIAL_JUNK_4=",
                                                 "$SPECIAL_JUNK_5="};
    // Sets some of the keys, among them the first of the junk fields and the last of the special
    // ones, so that a value landing in a neighbouring variable shows up. The legacy container gets
    // the same 19 names as Twg2, S4 and I5 included.
    QTest::addRow("twg stored") << DockerContainer::Twg
                                << QJsonObject{{"port", "4000"},     {"subnet_address", "10.9.0.0"},
                                               {"subnet_cidr", "16"}, {"Jc", "3"},
                                               {"H1", "5"},          {"S4", "7"},
                                               {"I5", "<r 2>"}}
                                << QStringList{"$TWG_SUBNET_IP=10.9.0.0",
                                               "$WIREGUARD_SUBNET_CIDR=16",
                                               "$TWG_SERVER_PORT=4000",
                                               "$JUNK_PACKET_COUNT=3",
                                               "$JUNK_PACKET_MIN_SIZE=",
                                               "$JUNK_PACKET_MAX_SIZE=",
                                               "$INIT_PACKET_JUNK_SIZE=",
                                               "$RESPONSE_PACKET_JUNK_SIZE=",
                                               "$INIT_PACKET_MAGIC_HEADER=5",
                                               "$RESPONSE_PACKET_MAGIC_HEADER=",
                                               "$UNDERLOAD_PACKET_MAGIC_HEADER=",
                                               "$TRANSPORT_PACKET_MAGIC_HEADER=",
                                               "$COOKIE_REPLY_PACKET_JUNK_SIZE=",
                                               "$TRANSPORT_PACKET_JUNK_SIZE=7",
                                               "$SPECIAL_JUNK_1=",
                                               "$SPECIAL_JUNK_2=",
                                               "$SPECIAL_JUNK_3=",
                                               "$SPECIAL_JUNK_4=",
                                               "$SPECIAL_JUNK_5=<r 2>"};
    QTest::addRow("wireguard defaults")
        << DockerContainer::WireGuard << QJsonObject{}
        << QStringList{"$WIREGUARD_SUBNET_IP=10.8.1.0", "$WIREGUARD_SUBNET_CIDR=24", "$WIREGUARD_SERVER_PORT=51820"};
    QTest::addRow("openvpn defaults: tls-auth on")
        << DockerContainer::OpenVpn << QJsonObject{}
        << QStringList{"$OPENVPN_SUBNET_IP=10.8.0.0",
                       "$OPENVPN_SUBNET_CIDR=24",
                       "$OPENVPN_SUBNET_MASK=255.255.255.0",
                       "$OPENVPN_PORT=1194",
                       "$OPENVPN_TRANSPORT_PROTO=udp",
                       "$OPENVPN_NCP_DISABLE=",
                       "$OPENVPN_CIPHER=AES-256-GCM",
                       "$OPENVPN_HASH=SHA512",
                       "$OPENVPN_TLS_AUTH=tls-auth /opt/tessaro/openvpn/ta.key 0",
                       "$OPENVPN_ADDITIONAL_CLIENT_CONFIG=",
                       "$OPENVPN_ADDITIONAL_SERVER_CONFIG="};
    // With tls-auth off, $OPENVPN_TLS_AUTH becomes empty and an empty $OPENVPN_TA_KEY joins the
    // list, twelve entries in place of eleven. The empty entry removes the name from a template
    // that would otherwise keep it. The line break in the additional config has to survive.
    QTest::addRow("openvpn tls-auth off, ncp off")
        << DockerContainer::OpenVpn
        << QJsonObject{{"tls_auth", false},        {"ncp_disable", true},
                       {"transport_proto", "tcp"}, {"cipher", "AES-128-GCM"},
                       {"port", "443"},            {"additional_server_config", "a\nb"}}
        << QStringList{"$OPENVPN_SUBNET_IP=10.8.0.0",
                       "$OPENVPN_SUBNET_CIDR=24",
                       "$OPENVPN_SUBNET_MASK=255.255.255.0",
                       "$OPENVPN_PORT=443",
                       "$OPENVPN_TRANSPORT_PROTO=tcp",
                       "$OPENVPN_NCP_DISABLE=ncp-disable",
                       "$OPENVPN_CIPHER=AES-128-GCM",
                       "$OPENVPN_HASH=SHA512",
                       "$OPENVPN_TLS_AUTH=",
                       "$OPENVPN_TA_KEY=",
                       "$OPENVPN_ADDITIONAL_CLIENT_CONFIG=",
                       "$OPENVPN_ADDITIONAL_SERVER_CONFIG=a\nb"};
    QTest::addRow("xray defaults") << DockerContainer::Xray << QJsonObject{}
                                   << QStringList{"$XRAY_SITE_NAME=www.microsoft.com", "$XRAY_SERVER_PORT=443"};
    QTest::addRow("xray stored") << DockerContainer::Xray << QJsonObject{{"site", "example.org"}, {"port", "8443"}}
                                 << QStringList{"$XRAY_SITE_NAME=example.org", "$XRAY_SERVER_PORT=8443"};
    QTest::addRow("sftp") << DockerContainer::Sftp << QJsonObject{{"userName", "u"}, {"password", "p"}}
                          << QStringList{"$SFTP_PORT=222", "$SFTP_USER=u", "$SFTP_PASSWORD=p"};
    // User and password are joined into one "users u:CL:p" text, and the authentication type
    // switches to "strong" along with it.
    QTest::addRow("socks5 with account")
        << DockerContainer::Socks5Proxy << QJsonObject{{"userName", "u"}, {"password", "p"}, {"port", "1080"}}
        << QStringList{"$SOCKS5_PROXY_PORT=1080", "$SOCKS5_USER=users u:CL:p", "$SOCKS5_AUTH_TYPE=strong"};
    // A user name without a password does not make an account: $SOCKS5_USER is empty and the type
    // is "none". The port falls back to 38080, as the section gives none.
    QTest::addRow("socks5 user without password")
        << DockerContainer::Socks5Proxy << QJsonObject{{"userName", "u"}}
        << QStringList{"$SOCKS5_PROXY_PORT=38080", "$SOCKS5_USER=", "$SOCKS5_AUTH_TYPE=none"};
    // The last three entries are the same in the rows that leave the NAT settings alone. The row
    // that turns NAT on spells them out, since its flag becomes 1.
    const QStringList mtproxyTail = {"$MTPROXY_NAT_ENABLED=0", "$MTPROXY_NAT_INTERNAL_IP=",
                                     "$MTPROXY_NAT_EXTERNAL_IP="};
    QTest::addRow("mtproxy defaults: auto workers, standard")
        << DockerContainer::MtProxy << QJsonObject{}
        << QStringList{"$MTPROXY_PORT=443",
                       "$MTPROXY_SECRET=",
                       "$MTPROXY_REGENERATE_SECRET=1",
                       "$MTPROXY_TAG=",
                       "$MTPROXY_TRANSPORT_MODE=standard",
                       "$MTPROXY_TLS_DOMAIN=www.google.com",
                       "$MTPROXY_PUBLIC_HOST=",
                       "$MTPROXY_ADDITIONAL_SECRETS=",
                       "$MTPROXY_WORKERS=2"} + mtproxyTail;
    // Fake TLS changes the automatic worker count from 2 to 0. A stored secret turns
    // $MTPROXY_REGENERATE_SECRET off, and empty entries of the array are dropped before joining:
    // "aa", "", "bb", "" gives "aa,bb" without stray commas.
    QTest::addRow("mtproxy auto workers with fake TLS, secrets joined")
        << DockerContainer::MtProxy
        << QJsonObject{{"mtproxy_transport_mode", "faketls"},
                       {"mtproxy_secret", "00112233445566778899aabbccddeeff"},
                       {"mtproxy_additional_secrets", QJsonArray{"aa", "", "bb", ""}},
                       {"mtproxy_nat_enabled", true}}
        << QStringList{"$MTPROXY_PORT=443",
                       "$MTPROXY_SECRET=00112233445566778899aabbccddeeff",
                       "$MTPROXY_REGENERATE_SECRET=0",
                       "$MTPROXY_TAG=",
                       "$MTPROXY_TRANSPORT_MODE=faketls",
                       "$MTPROXY_TLS_DOMAIN=www.google.com",
                       "$MTPROXY_PUBLIC_HOST=",
                       "$MTPROXY_ADDITIONAL_SECRETS=aa,bb",
                       "$MTPROXY_WORKERS=0",
                       "$MTPROXY_NAT_ENABLED=1",
                       "$MTPROXY_NAT_INTERNAL_IP=",
                       "$MTPROXY_NAT_EXTERNAL_IP="};
    // Manual mode with no number given falls back to 2. Fake TLS is set on purpose: in automatic
    // mode it would give 0, so the row shows that the mode is looked at before the transport.
    QTest::addRow("mtproxy manual workers, empty")
        << DockerContainer::MtProxy
        << QJsonObject{{"mtproxy_workers_mode", "manual"}, {"mtproxy_transport_mode", "faketls"}}
        << QStringList{"$MTPROXY_PORT=443",
                       "$MTPROXY_SECRET=",
                       "$MTPROXY_REGENERATE_SECRET=1",
                       "$MTPROXY_TAG=",
                       "$MTPROXY_TRANSPORT_MODE=faketls",
                       "$MTPROXY_TLS_DOMAIN=www.google.com",
                       "$MTPROXY_PUBLIC_HOST=",
                       "$MTPROXY_ADDITIONAL_SECRETS=",
                       "$MTPROXY_WORKERS=2"} + mtproxyTail;
    QTest::addRow("telemt defaults")
        << DockerContainer::Telemt << QJsonObject{}
        << QStringList{"$TELEMT_TOML_SECURE=true",
                       "$TELEMT_TOML_TLS=false",
                       "$TELEMT_PORT=443",
                       "$TELEMT_SECRET=",
                       "$TELEMT_REGENERATE_SECRET=1",
                       "$TELEMT_TAG=",
                       "$TELEMT_TLS_DOMAIN=www.google.com",
                       "$TELEMT_PUBLIC_HOST=",
                       "$TELEMT_USER_NAME=tessaro",
                       "$TELEMT_USE_MIDDLE_PROXY=true",
                       "$TELEMT_MASK=true",
                       "$TELEMT_TLS_EMULATION=false",
                       "$TELEMT_ADDITIONAL_SECRETS="};
    // The two TOML flags swap together with the mode: secure is true and TLS false by default, and
    // the other way round here. The leading empty secret must not leave a comma in front of "cc".
    QTest::addRow("telemt fake TLS")
        << DockerContainer::Telemt
        << QJsonObject{{"telemt_transport_mode", "faketls"},
                       {"telemt_user_name", "alice"},
                       {"telemt_tls_domain", "example.com"},
                       {"telemt_use_middle_proxy", false},
                       {"telemt_additional_secrets", QJsonArray{"", "cc"}}}
        << QStringList{"$TELEMT_TOML_SECURE=false",
                       "$TELEMT_TOML_TLS=true",
                       "$TELEMT_PORT=443",
                       "$TELEMT_SECRET=",
                       "$TELEMT_REGENERATE_SECRET=1",
                       "$TELEMT_TAG=",
                       "$TELEMT_TLS_DOMAIN=example.com",
                       "$TELEMT_PUBLIC_HOST=",
                       "$TELEMT_USER_NAME=alice",
                       "$TELEMT_USE_MIDDLE_PROXY=false",
                       "$TELEMT_MASK=true",
                       "$TELEMT_TLS_EMULATION=false",
                       "$TELEMT_ADDITIONAL_SECRETS=cc"};
    // These three containers have no variables of their own. The list must be empty, so their
    // scripts are filled from the base variables alone.
    QTest::addRow("ikev2: none") << DockerContainer::Ipsec << QJsonObject{} << QStringList{};
    QTest::addRow("dns: none") << DockerContainer::Dns << QJsonObject{} << QStringList{};
    QTest::addRow("tor: none") << DockerContainer::TorWebSite << QJsonObject{} << QStringList{};
}

void TestServerScripts::generatorValues()
{
    QFETCH(DockerContainer, container);
    QFETCH(QJsonObject, section);
    QFETCH(QStringList, expected);
    ContainerConfig config;
    config.container = container;
    // Goes through fromJson(), as a stored config does, so a row tests the JSON key names and the
    // record's defaults together with the generator. An empty section gives the record's defaults.
    config.protocolConfig = ProtocolConfig::fromJson(section, ContainerProps::defaultProtocol(container));
    QStringList got;
    for (const ScriptVar &v : genContainerVars(container, config))
        got.append(v.name + u'=' + v.value);
    // Comparing whole "name=value" lists checks names, values, order and number at once, so an
    // unexpected extra variable fails too.
    QCOMPARE(got, expected);
    // Every generated value passes its own kind's check.
    QVERIFY(validateScriptVars(genContainerVars(container, config)).ok());
}

void TestServerScripts::generatorsIgnoreForeignRecords()
{
    ContainerConfig config;
    config.container = DockerContainer::OpenVpn;
    // The container says OpenVpn but the record is a WireGuard one. The generators must go by the
    // type of the record they are given and answer a foreign one with an empty list, not with
    // defaults.
    config.protocolConfig = WireGuardProtocolConfig{};
    QVERIFY(genOpenVpnVars(config).isEmpty());
    QVERIFY(genContainerVars(DockerContainer::OpenVpn, config).isEmpty());
    // Counter-check with the same config: the generator that fits the record gives its three
    // variables even though the container field names another container.
    QCOMPARE(genWireGuardVars(config).size(), 3);
    QVERIFY(genTwgVars(config).isEmpty());
    QVERIFY(genSftpVars(config).isEmpty());
    QVERIFY(genTelemtVars(config).isEmpty());
}

void TestServerScripts::secretsAndKinds()
{
    ContainerConfig sftp;
    sftp.protocolConfig = SftpProtocolConfig::fromJson({{"userName", "u"}, {"password", "p"}});
    ContainerConfig socks;
    socks.protocolConfig = Socks5ProxyProtocolConfig::fromJson({{"userName", "u"}, {"password", "p"}});
    ContainerConfig mt;
    // The MtProxy and Telemt records are left at their defaults, so their secrets are empty. They
    // must be marked secret all the same: the mark belongs to the variable, not to its current
    // value.
    mt.protocolConfig = MtProxyProtocolConfig{};
    ContainerConfig telemt;
    telemt.protocolConfig = TelemtProtocolConfig{};
    // The order of this sum fixes the order of the secret names expected below. realisticVars()
    // comes in twice, so the base variables occur twice in the list.
    const ScriptVars all = genSftpVars(sftp) + genSocks5ProxyVars(socks) + genMtProxyVars(mt) +
                           genTelemtVars(telemt) + realisticVars(DockerContainer::OpenVpn) +
                           realisticVars(DockerContainer::Twg2);
    QStringList secrets;
    for (const ScriptVar &v : all) {
        if (v.secret)
            secrets.append(v.name);
    }
    // $SOCKS5_USER belongs here despite its name, because its text contains the password. The
    // exact comparison works both ways: it also fails when something that is not a secret gets
    // marked as one.
    QCOMPARE(secrets, (QStringList{"$SFTP_PASSWORD", "$SOCKS5_USER", "$MTPROXY_SECRET", "$MTPROXY_ADDITIONAL_SECRETS",
                                   "$TELEMT_SECRET", "$TELEMT_ADDITIONAL_SECRETS"}));
    // Values a user or an imported config sets are never trusted as they are.
    const QStringList outside = {"$REMOTE_HOST",      "$SERVER_IP_ADDRESS", "$PRIMARY_SERVER_DNS",
                                 "$SFTP_USER",        "$SFTP_PASSWORD",     "$SOCKS5_USER",
                                 "$MTPROXY_TAG",      "$MTPROXY_TLS_DOMAIN", "$MTPROXY_PUBLIC_HOST",
                                 "$MTPROXY_NAT_INTERNAL_IP", "$TELEMT_USER_NAME", "$SPECIAL_JUNK_1",
                                 "$OPENVPN_ADDITIONAL_SERVER_CONFIG", "$OPENVPN_CIPHER", "$TWG_SERVER_PORT"};
    for (const QString &name : outside) {
        const ScriptVar *v = find(all, name);
        QVERIFY2(v, qPrintable(name));
        // The Fixed kind is accepted without a check on its form and inserted unquoted, so it is
        // meant for texts the program makes itself. A variable listed here that turned Fixed would
        // bring outside text into a script as code.
        QVERIFY2(v->kind != ScriptValueKind::Fixed, qPrintable(name));
    }
    // No generated name begins another one, so the order of a list never
    // matters.
    QStringList allNames = names(all);
    // Without this the repeated base variables would be compared again and again. Equal names are
    // skipped by the a == b test either way, so only the work changes.
    allNames.removeDuplicates();
    for (const QString &a : allNames) {
        // Both loops run over the whole list, so each pair is tested in both directions. With $AB
        // next to $A, for instance, a reader that tried the shorter name first would leave a stray
        // "B" in the text.
        for (const QString &b : allNames)
            QVERIFY2(a == b || !b.startsWith(a), qPrintable(a + u' ' + b));
    }
}

void TestServerScripts::freeTextArrivesLiterallyInEveryPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("multiLine");

    // Each text is meant to break one way of quoting: leaving single or double quotes, starting a
    // command substitution, ending in a backslash, looking like an option or like the
    // here-document's end word. The one with $CONTAINER_NAME checks that an inserted value is not
    // searched for variables again. The empty text must still give an empty argument.
    const QStringList hostile = {QStringLiteral("it's"),
                                 QStringLiteral("say \"hi\""),
                                 QStringLiteral("$(touch MARK)"),
                                 QStringLiteral("`touch MARK`"),
                                 QStringLiteral("trailing\\"),
                                 QStringLiteral("\\\"$HOME\\"),
                                 QStringLiteral("${PATH} $CONTAINER_NAME"),
                                 QStringLiteral("; touch MARK #"),
                                 QStringLiteral("'; touch MARK; '"),
                                 QStringLiteral("\"; touch MARK; \""),
                                 QStringLiteral("*"),
                                 QStringLiteral("-n"),
                                 QStringLiteral("EOF"),
                                 QStringLiteral("  spaced  out  "),
                                 QStringLiteral("ünïcödé ✓"),
                                 QString()};
    // The second text has a line that is just EOF, and the third ends a line with a backslash,
    // which a shell joins with the next line unless it is quoted.
    const QStringList multiLine = {QStringLiteral("line one\nline two"), QStringLiteral("a\nEOF\ntouch MARK\n"),
                                   QStringLiteral("ends with backslash \\\n$(touch MARK)")};
    const QStringList places = {"bare", "double", "single", "heredoc", "quoted heredoc", "comment"};
    // Six places with 16 one-line texts make 96 rows, and three quoted places with three longer
    // texts make 9, so 105 in all. Here-documents and comments are left out for the longer ones,
    // because there a line break has to be refused, as the next test checks.
    for (const QString &place : places) {
        for (int i = 0; i < hostile.size(); ++i)
            QTest::addRow("%s %d", qPrintable(place), i) << place << hostile.at(i) << false;
        if (place == "bare" || place == "double" || place == "single") {
            for (int i = 0; i < multiLine.size(); ++i)
                QTest::addRow("%s multi-line %d", qPrintable(place), i) << place << multiLine.at(i) << true;
        }
    }
}

void TestServerScripts::freeTextArrivesLiterallyInEveryPlace()
{
    QFETCH(QString, place);
    QFETCH(QString, value);
    QFETCH(bool, multiLine);
    // Each script prints the value between markers; a comment is checked by
    // the script printing its own text.
    QString script;
    // The brackets make leading, trailing and missing characters visible. For the text with spaces
    // the output must be "[  spaced  out  ]", with the spaces inside kept.
    QString expected = QStringLiteral("[") + value + QStringLiteral("]\n");
    if (place == "bare")
        script = QStringLiteral("cd \"$WORK\" || exit\nprintf '[%s]\\n' $VALUE\n");
    else if (place == "double")
        script = QStringLiteral("cd \"$WORK\" || exit\nprintf '[%s]\\n' \"$VALUE\"\n");
    else if (place == "single")
        script = QStringLiteral("cd \"$WORK\" || exit\nprintf '%s\\n' '[$VALUE]'\n");
    else if (place == "heredoc")
        script = QStringLiteral("cd \"$WORK\" || exit\ncat <<EOF\n[$VALUE]\nEOF\necho after\n");
    else if (place == "quoted heredoc")
        script = QStringLiteral("cd \"$WORK\" || exit\ncat <<'EOF'\n[$VALUE]\nEOF\necho after\n");
    else
        script = QStringLiteral("cd \"$WORK\" || exit\n# [$VALUE]\ngrep '^# ' \"$0\" | cut -c3-\n");
    // The line after the here-document shows that it ended at its own end word and that the shell
    // carried on with the script from there.
    if (place.contains("heredoc"))
        expected += QStringLiteral("after\n");

    // The value "${PATH} $CONTAINER_NAME" names the second variable. If inserted text were scanned
    // once more, NOT-ME would appear in the output and the comparison would fail.
    const ScriptVars vars = {freeText(QStringLiteral("$VALUE"), value,
                                      multiLine ? ScriptValueKind::MultiLineText : ScriptValueKind::Text),
                             ScriptVar{QStringLiteral("$CONTAINER_NAME"), QStringLiteral("NOT-ME"),
                                       ScriptValueKind::Fixed, false}};
    const ScriptSubstitution result = substituteScriptVars(script, vars, ScriptTarget::Shell);
    QVERIFY2(result.ok(), qPrintable(result.errorMessage));

    const QString work = tessaro::test::scratchDir() + QStringLiteral("/work");
    // The folder is emptied for each row, so a MARK file left behind by one row cannot make the
    // next one fail.
    QDir(work).removeRecursively();
    QVERIFY(QDir().mkpath(work));
    const QString file = tessaro::test::scratchDir() + QStringLiteral("/script.sh");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(result.text.toUtf8());
    out.close();
    // The script runs under both shells, since quoting that only bash knows, such as $'...', would
    // pass in one and fail where sh is a plainer shell.
    for (const QString &shell : {QStringLiteral("bash"), QStringLiteral("sh")}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // $WORK is not in the variable list, so substitution leaves it in the script and the shell
        // resolves it here. The system environment is kept underneath, as the scripts need PATH to
        // find cat, grep and cut.
        env.insert(QStringLiteral("WORK"), work);
        process.setProcessEnvironment(env);
        process.start(shell, {file});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
        // The touch commands in the values use a relative name and the script has changed into
        // this folder. A single file here means that part of a value ran as a command, even if the
        // printed text looks right.
        QCOMPARE(QDir(work).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

void TestServerScripts::unsafePlacesAndValuesAreRefused_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("value");
    QTest::addColumn<ScriptTarget>("target");
    QTest::addColumn<bool>("refused");

    // In a here-document the middle line would end the text early, and the shell would run "touch
    // MARK" as a command. In a comment, everything from the second line on would be code.
    const QString newline = QStringLiteral("a\nEOF\ntouch MARK");
    QTest::addRow("line break in a here-document") << "cat <<EOF\n$VALUE\nEOF\n" << newline << ScriptTarget::Shell
                                                   << true;
    QTest::addRow("line break in a quoted here-document")
        << "cat <<'EOF'\n$VALUE\nEOF\n" << newline << ScriptTarget::Shell << true;
    QTest::addRow("line break in a comment") << "# $VALUE\n" << newline << ScriptTarget::Shell << true;
    // A script of the ShellCommands kind is sent line by line, so a quoted value with a line break
    // would be torn into two incomplete commands. The next row shows that the same break is
    // accepted in single quotes when the script is run as a file.
    QTest::addRow("line break in a line-by-line script")
        << "printf '%s' $VALUE\n" << newline << ScriptTarget::ShellCommands << true;
    QTest::addRow("line break in a single-quoted file script")
        << "printf '%s' '$VALUE'\n" << newline << ScriptTarget::Shell << false;
    // The string after -c is parsed by the outer shell and then once more by the inner one, so
    // quoting made for one reading is gone at the second. The value is a harmless "x" here because
    // the place alone decides.
    QTest::addRow("a -c string is read again") << "sh -c 'echo $VALUE'\n" << "x" << ScriptTarget::Shell << true;
    QTest::addRow("a double-quoted -c string") << "sudo docker exec -i c sh -c \"ifconfig $VALUE\"\n" << "x"
                                               << ScriptTarget::ShellCommands << true;
    QTest::addRow("a command substitution inside -c")
        << "bash -c \"echo $(echo $VALUE)\"\n" << "x" << ScriptTarget::Shell << true;
    // Words after the -c string reach the inner shell as positional parameters and are not parsed
    // again, so this form is accepted. It is the way to hand a value to an inner shell in a
    // script.
    QTest::addRow("an argument after the -c string")
        << "sh -c 'echo \"$1\"' sh $VALUE\n" << "x" << ScriptTarget::ShellCommands << false;
    QTest::addRow("the -c word itself") << "sh -c $VALUE\n" << "x" << ScriptTarget::Shell << true;
    // eval joins its arguments and parses the result anew. The next row shows that the restriction
    // ends with the command: after the semicolon an ordinary echo may take the value.
    QTest::addRow("an eval command") << "eval echo $VALUE\n" << "x" << ScriptTarget::Shell << true;
    QTest::addRow("after an eval command") << "eval true; echo $VALUE\n" << "x" << ScriptTarget::Shell << false;
    QTest::addRow("backticks") << "echo `echo $VALUE`\n" << "x" << ScriptTarget::Shell << true;
    // The value has line breaks, which a here-document would refuse. That it is accepted shows
    // that the reader notices the EOF line and returns to normal rules behind it.
    QTest::addRow("after the here-document ends")
        << "cat <<EOF\nx\nEOF\nprintf '%s' $VALUE\n" << newline << ScriptTarget::Shell << false;
    QTest::addRow("a NUL character") << "echo $VALUE\n" << QString(QChar(u'\0')) << ScriptTarget::Shell << true;
}

void TestServerScripts::unsafePlacesAndValuesAreRefused()
{
    QFETCH(QString, script);
    QFETCH(QString, value);
    QFETCH(ScriptTarget, target);
    QFETCH(bool, refused);
    // The most permissive free-text kind is used, so a refusal for a line break comes from the
    // place in the script and not from the kind of the value.
    const ScriptVars vars = {freeText(QStringLiteral("$VALUE"), value, ScriptValueKind::MultiLineText)};
    const ScriptSubstitution result = substituteScriptVars(script, vars, target);
    QCOMPARE(!result.ok(), refused);
    if (refused) {
        QCOMPARE(result.errorCode, ErrorCode::InternalError);
        QCOMPARE(result.variable, QStringLiteral("$VALUE"));
        QVERIFY(result.text.isEmpty());
        // The message names the variable and not its value, which may be a password or several
        // lines long. It ends up where people read it, so the text must not be repeated there.
        QVERIFY(!result.errorMessage.contains(QLatin1String("MARK")));
    }
}

void TestServerScripts::typedValuesAreChecked_data()
{
    QTest::addColumn<ScriptValueKind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    using K = ScriptValueKind;
    // A row gives the kind, the value and whether it is accepted. Typed values go into scripts
    // unquoted, so the check on their form is what keeps other text out: "80; touch MARK" as a
    // port would otherwise end the command. An empty Number or NumberRange is accepted, since
    // unset junk fields are empty, while an empty Port is not.
    const QList<std::tuple<K, const char *, bool>> rows = {
        {K::Port, "1", true},
        {K::Port, "65535", true},
        {K::Port, "0", false},
        {K::Port, "65536", false},
        {K::Port, "", false},
        {K::Port, "80; touch MARK", false},
        {K::Port, " 80", false},
        {K::Port, "+80", false},
        {K::Ipv4Address, "10.8.0.0", true},
        {K::Ipv4Address, "255.255.255.255", true},
        {K::Ipv4Address, "256.1.1.1", false},
        {K::Ipv4Address, "10.8.0", false},
        {K::Ipv4Address, "10.8.0.0$(id)", false},
        {K::PrefixLength, "0", true},
        {K::PrefixLength, "32", true},
        {K::PrefixLength, "33", false},
        {K::Number, "", true},
        {K::Number, "4294967295", true},
        {K::Number, "-1", false},
        {K::Number, "1e3", false},
        {K::NumberRange, "100-200", true},
        {K::NumberRange, "7", true},
        {K::NumberRange, "", true},
        {K::NumberRange, "1-2-3", false},
        {K::NumberRange, "1 - 2", false},
        {K::Word, "AES-256-GCM", true},
        {K::Word, "SHA512", true},
        {K::Word, "AES-256-GCM\nup /bin/sh", false},
        {K::Word, "a b", false},
        // A pattern's "$" also matches before a final line feed: the check
        // must take the whole text.
        {K::Word, "AES-256-GCM\n", false},
        {K::Word, "AES-256-GCM\r\n", false},
        {K::Transport, "udp", true},
        {K::Transport, "tcp", true},
        {K::Transport, "UDP", false},
        {K::Transport, "udp tcp", false},
        {K::Text, "anything 'at' all $(x)", true},
        {K::Text, "two\nlines", false},
        {K::Text, "carriage\rreturn", false},
        {K::MultiLineText, "two\nlines", true},
        {K::Fixed, "tls-auth /opt/tessaro/openvpn/ta.key 0", true},
    };
    for (const auto &[kind, value, accepted] : rows)
        QTest::addRow("%d %s", int(kind), value) << kind << QString::fromUtf8(value) << accepted;
}

void TestServerScripts::typedValuesAreChecked()
{
    QFETCH(ScriptValueKind, kind);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    const ScriptVars vars = {ScriptVar{QStringLiteral("$V"), value, kind, false}};
    const ScriptSubstitution result = substituteScriptVars(QStringLiteral("x $V\n"), vars, ScriptTarget::Shell);
    QCOMPARE(result.ok(), accepted);
    // Checked kinds are inserted without quotes, so port 65535 gives "x 65535". The two free-text
    // kinds are left out of this comparison because in a shell script they are quoted.
    if (accepted && kind != ScriptValueKind::Text && kind != ScriptValueKind::MultiLineText)
        QCOMPARE(result.text, QStringLiteral("x ") + value + u'\n'); // inserted as it is
    if (!accepted) {
        QCOMPARE(result.variable, QStringLiteral("$V"));
        QVERIFY(result.text.isEmpty());
        // Refused before any text is made, whatever the place and target.
        QVERIFY(!validateScriptVars(vars).ok());
        // The script is empty and never uses $V, yet the call must fail: the whole list is checked
        // first, whether or not a variable occurs in the text.
        QVERIFY(!substituteScriptVars(QString(), vars, ScriptTarget::PlainText).ok());
    }
}

void TestServerScripts::substitutionIsOnePass()
{
    // $A occurs twice, and its first value contains the names of two other variables. The list
    // order is also awkward on purpose, with the short name $A ahead of the longer $AB.
    const ScriptVars vars = {
        freeText(QStringLiteral("$A"), QStringLiteral("$B and $AB")),
        freeText(QStringLiteral("$B"), QStringLiteral("bee")),
        freeText(QStringLiteral("$AB"), QStringLiteral("longest")),
        freeText(QStringLiteral("$A"), QStringLiteral("second A is ignored")),
    };
    const ScriptSubstitution plain =
        substituteScriptVars(QStringLiteral("$A|$B|$AB|$ABC|$C"), vars, ScriptTarget::PlainText);
    QVERIFY(plain.ok());
    // $A gives "$B and $AB", which is not searched again. At $ABC the longest known name $AB
    // matches and the "C" stays, giving "longestC". $C is in no list entry and remains as it is.
    QCOMPARE(plain.text, QStringLiteral("$B and $AB|bee|longest|longestC|$C"));

    const ScriptSubstitution shell = substituteScriptVars(QStringLiteral("echo $A \"$HOME\"\n"), vars);
    QVERIFY(shell.ok());
    // The target is left out of the call, and the default quotes for a shell: the bare $A gets
    // single quotes, so its dollar signs stay plain text. $HOME is not in the list and is left for
    // the shell to expand.
    QCOMPARE(shell.text, QStringLiteral("echo '$B and $AB' \"$HOME\"\n"));
    // An empty list changes nothing.
    QCOMPARE(substituteScriptVars(QStringLiteral("echo $A\n"), {}).text, QStringLiteral("echo $A\n"));
}

void TestServerScripts::templatesAreNotEscaped()
{
    const ScriptVars vars = realisticVars(DockerContainer::OpenVpn) +
                            ScriptVars{freeText(QStringLiteral("$REMOTE_HOST"), QStringLiteral("vpn.example.org"))};
    // The list holds $REMOTE_HOST twice, the base entry and the appended one, and the first is the
    // one that counts. The loop therefore rewrites the entries by name and does not stop at the
    // first match.
    ScriptVars withHost = vars;
    for (ScriptVar &v : withHost) {
        if (v.name == QLatin1String("$REMOTE_HOST"))
            v.value = QStringLiteral("it's.example.org");
    }
    const ScriptSubstitution result = substituteScriptVars(
        containerScript(ContainerScriptType::OpenVpnTemplate, DockerContainer::OpenVpn), withHost,
        ScriptTarget::PlainText);
    QVERIFY2(result.ok(), qPrintable(result.errorMessage));
    // For plain text the apostrophe must arrive bare. Shell quoting would put additional
    // characters into the client config, where they would become part of the host name.
    QVERIFY(result.text.contains(QLatin1String("\nremote it's.example.org 1194\n")));
    // The additional client config keeps its line break and its double quotes. A line break is
    // allowed here because this variable is of the multi-line kind, unlike the host further down.
    QVERIFY(result.text.contains(QLatin1String("\n\npull-filter ignore \"route\"\nmute 20\n\n<ca>")));
    // The configurator's and the connection's own variables stay for later.
    QVERIFY(result.text.contains(QLatin1String("\ndhcp-option DNS $PRIMARY_DNS\n")));
    QVERIFY(result.text.contains(QLatin1String("<ca>\n$OPENVPN_CA_CERT\n</ca>")));

    // A client template refuses a host that would add config lines.
    for (ScriptVar &v : withHost) {
        if (v.name == QLatin1String("$REMOTE_HOST"))
            v.value = QStringLiteral("host\nup /tmp/x");
    }
    // In a config file a line break is all it takes to start a new directive, and "up /tmp/x"
    // would make the client run a program. The refusal comes from the check of the host's kind, as
    // plain text has no quoting to fall back on.
    QVERIFY(!substituteScriptVars(containerScript(ContainerScriptType::OpenVpnTemplate, DockerContainer::OpenVpn),
                                  withHost, ScriptTarget::PlainText)
                 .ok());
}

void TestServerScripts::secretsAreMaskedInLogLines()
{
    const ScriptVars vars = {
        ScriptVar{QStringLiteral("$SFTP_PASSWORD"), QStringLiteral("pa'ss"), ScriptValueKind::Text, true},
        ScriptVar{QStringLiteral("$SFTP_USER"), QStringLiteral("user"), ScriptValueKind::Text, false},
    };
    // The password stands in two places with different quoting, so it is inserted in two
    // spellings: pa'ss inside the double quotes and 'pa'\''ss' where it stands bare.
    const ScriptSubstitution result =
        substituteScriptVars(QStringLiteral("run -e USER=$SFTP_USER -e \"PASS=$SFTP_PASSWORD\" $SFTP_PASSWORD\n"),
                             vars, ScriptTarget::ShellCommands);
    QVERIFY(result.ok());
    QCOMPARE(result.text, QStringLiteral("run -e USER='user' -e \"PASS=pa'ss\" 'pa'\\''ss'\n"));
    // The list holds the spellings as inserted, not just the raw value. The raw pa'ss does not
    // occur within 'pa'\''ss', so masking with the raw value alone would leave the second one
    // readable in a log.
    QCOMPARE(result.secretTexts, (QStringList{"pa'ss", "'pa'\\''ss'"}));
    const QString logged = maskSecrets(result.text, result.secretTexts);
    QVERIFY(!logged.contains(QLatin1String("pa'ss")));
    QVERIFY(!logged.contains(QLatin1String("ss'")));
    QVERIFY(logged.contains(QLatin1String("USER='user'")));
    // secretValues() gives the raw value only, once, and leaves out the user name, which is not
    // marked secret.
    QCOMPARE(secretValues(vars), QStringList{"pa'ss"});
}

void TestServerScripts::shippedScriptsPassSyntaxAndShellcheck_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shell");
    QTest::addColumn<ScriptTarget>("target");

    const ScriptVars hostVars = realisticVars(DockerContainer::OpenVpn);
    for (int i = 0; i <= 9; ++i) {
        const auto type = static_cast<HostScriptType>(i);
        QString text = hostScript(type);
        // The host loader keeps the CR-LF line ends. A shell would take the carriage return as
        // part of a word, so that "then" at the end of a line would no longer be a keyword and the
        // syntax check would fail.
        text.remove(u'\r');
        QTest::addRow("%s", qPrintable(hostScriptName(type)))
            << hostScriptName(type) << text << "sh" << ScriptTarget::ShellCommands;
    }
    for (const DockerContainer container : shippedFolders) {
        // run_container.sh is treated like a host script, as commands for sh sent line by line.
        // The other two are files for bash, which is why only they may take values that span
        // lines. The Dockerfile is left out because it is not a shell script.
        for (const ContainerScriptType type : {ContainerScriptType::RunContainer,
                                               ContainerScriptType::ConfigureContainer,
                                               ContainerScriptType::ContainerStartup}) {
            const QString what = scriptFolder(container) + u'/' + containerScriptName(type);
            QTest::addRow("%s", qPrintable(what))
                << what << containerScript(type, container)
                << (type == ContainerScriptType::RunContainer ? "sh" : "bash")
                << (type == ContainerScriptType::RunContainer ? ScriptTarget::ShellCommands : ScriptTarget::Shell);
        }
    }
}

void TestServerScripts::shippedScriptsPassSyntaxAndShellcheck()
{
    QFETCH(QString, what);
    QFETCH(QString, text);
    QFETCH(QString, shell);
    QFETCH(ScriptTarget, target);
    // A missing shellcheck fails the test and does not skip it, so a machine without the tool
    // cannot report the scripts as checked.
    if (QStandardPaths::findExecutable(QStringLiteral("shellcheck")).isEmpty())
        QFAIL("shellcheck is not installed (scripts/install-deps.sh installs it)");

    // Host scripts have no folder in their name, so they match nothing in the loop and keep the
    // OpenVpn values. The slash in the comparison is needed because "twg" is also the beginning of
    // "twg_legacy".
    DockerContainer container = DockerContainer::OpenVpn;
    for (const DockerContainer c : shippedFolders) {
        if (what.startsWith(scriptFolder(c) + u'/'))
            container = c;
    }
    const ScriptSubstitution result = substituteScriptVars(text, realisticVars(container), target);
    QVERIFY2(result.ok(), qPrintable(result.errorMessage));
    // Every upper-case variable of the scripts is one the generators make or
    // one of the shell's own.
    const QStringList shellOwn = {"$CUR_USER", "$HOME", "$LANG", "$PATH"};
    // Looks at the text after substitution, so a match is a name that no generator filled, such as
    // one misspelt in a script. Lower-case names are not matched, which leaves them to the scripts
    // for variables of their own.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\\$[A-Z][A-Z0-9_]*")).globalMatch(result.text);
    while (it.hasNext()) {
        const QString name = it.next().captured();
        QVERIFY2(shellOwn.contains(name), qPrintable(name));
    }

    const QByteArray script = result.text.toUtf8();
    // The -n option makes a shell parse the script without running it, which is essential here, as
    // these scripts install packages and remove containers. Scripts meant for sh are also parsed
    // by bash.
    for (const QString &syntaxShell : {shell, QStringLiteral("bash")}) {
        const ProgramRun syntax = runProgram(syntaxShell, {QStringLiteral("-n")}, script);
        QVERIFY2(syntax.exitCode == 0, syntax.err.constData());
    }
    // The text comes through standard input, hence the "-", and the option tells shellcheck which
    // dialect to judge by. Any finding gives a non-zero exit code, and its report becomes the
    // failure message.
    const ProgramRun check =
        runProgram(QStringLiteral("shellcheck"), {QStringLiteral("--shell=") + shell, QStringLiteral("-")}, script);
    QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
}

void TestServerScripts::multiLineValuesOnlyGoIntoFileScripts()
{
    // The texts sent line by line never hold a variable whose value may span
    // lines (substitution would refuse such a value there anyway).
    QStringList multiLineNames;
    // The names are gathered from the kinds the generators give, so a variable that becomes
    // multi-line later is covered without changing this test.
    for (const DockerContainer c : ContainerProps::allContainers()) {
        for (const ScriptVar &v : realisticVars(c)) {
            if (v.kind == ScriptValueKind::MultiLineText)
                multiLineNames.append(v.name);
        }
    }
    // Without a single name the loops below would check nothing and pass. The OpenVpn record in
    // configFor() is the one with values that span lines.
    QVERIFY(!multiLineNames.isEmpty());
    QStringList lineScripts;
    for (int i = 0; i <= 9; ++i)
        lineScripts.append(hostScript(static_cast<HostScriptType>(i)));
    // Of the container scripts only run_container.sh is sent line by line. The configure and start
    // scripts are not listed, because they are files and may hold such variables.
    for (const DockerContainer c : shippedFolders)
        lineScripts.append(containerScript(ContainerScriptType::RunContainer, c));
    for (const QString &text : lineScripts) {
        for (const QString &name : multiLineNames)
            QVERIFY2(!text.contains(name), qPrintable(name));
    }
}

// Makes a main() with a QCoreApplication, which is enough for the event loop and QProcess, so the
// tests run without a display. The moc output is included after it because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestServerScripts)
#include "tst_serverscripts.moc"
