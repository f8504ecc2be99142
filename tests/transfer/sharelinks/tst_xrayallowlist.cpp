// The allow-list of Xray client configurations against the members the core
// documents (xraymembers.tsv): each is kept or removed for a reason, and
// what the core does not document stays removed. Then what the filter does
// with the parts that reach this computer or that other parts refer to:
// plain proxies, probes and name servers toward this computer (its hosts
// file included) go, and a config whose rules, balancers, chains or probes
// would then lead elsewhere than written is refused with both parts named.

#include "transfer/import/nativeconfigparsers.h"
#include "transfer/sharelinks/xrayallowlist.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using ShareLinks::XrayAllowList::Reason;

namespace {

// The macro is a string literal joined to the path at compile time, so the table is read from the
// source tree and not from the build directory. documentedMembersAreClassified_data turns its
// lines into test rows.
const QString kMembers = QStringLiteral(TESSARO_SOURCE_DIR "/tests/transfer/sharelinks/xraymembers.tsv");

// Text that does not parse, or whose top level is not an object, gives an empty object without an
// error. A typo in one of the raw strings below therefore shows up as a case that behaves like an
// empty part, not as a parse failure.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A config of the client's shape: its SOCKS inbound, the given outbounds and
// the given members besides.
QJsonObject configWith(const QJsonArray &outbounds, const QJsonObject &members = QJsonObject())
{
    QJsonObject config{{"inbounds", QJsonArray{object(R"({"listen": "127.0.0.1", "port": 10808, "protocol": "socks",
        "settings": {"auth": "password", "accounts": [{"user": "u", "pass": "p"}], "udp": true}})")}},
                       {"outbounds", outbounds}};
    // insert() replaces an existing key, so a caller that passes "inbounds" or "outbounds" in
    // members overrides the values set above.
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        config.insert(it.key(), it.value());
    return config;
}

// A remote proxy that the filter must leave alone: cases that expect no removal at all include it.
// Where it stands among the outbounds matters, since traffic that no rule takes goes to the first
// one.
const QJsonObject kProxy = object(R"({"tag": "proxy", "protocol": "vless", "settings": {"vnext": [{
    "address": "203.0.113.31", "port": 443, "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811",
    "encryption": "none"}]}]}})");
const QJsonObject kDirect = object(R"({"tag": "direct", "protocol": "freedom"})");

// Puts address and port directly into the settings, the flat form; the HTTP upstream on localhost
// below uses the nested "servers" form instead. The address alone decides whether a case expects
// this outbound to go.
QJsonObject socksOutbound(const char *tag, const char *address)
{
    return QJsonObject{
        {"tag", tag}, {"protocol", "socks"}, {"settings", QJsonObject{{"address", address}, {"port", 1080}}}};
}

} // namespace

// Qt Test runs initTestCase first and cleanupTestCase last, and calls each _data slot before the
// test of the same name. The tests in between count on the hosts file that initTestCase puts in
// force, so a test that switches to another file has to switch back before it returns.
class TestXrayAllowList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void documentedMembersAreClassified_data();
    void documentedMembersAreClassified();
    void undocumentedMembersStayRemoved_data();
    void undocumentedMembersStayRemoved();
    void removedPartsThatOthersUseRefuseTheConfig_data();
    void removedPartsThatOthersUseRefuseTheConfig();
    void thisComputerIsJudgedByTheHostsFile_data();
    void thisComputerIsJudgedByTheHostsFile();
    void aChangedHostsFileCounts();
    void wireGuardRunsOnTheCoresOwnStack();
    void warningSaysWhatWentAndWhy();

private:
    // Holds the hosts files written by the tests and deletes them with the test object.
    QTemporaryDir m_dir;
    // The path in force before the tests, read before it is replaced so that cleanupTestCase can
    // put it back.
    QString m_hostsFile;
};

void TestXrayAllowList::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_hostsFile = ShareLinks::XrayAllowList::hostsFilePath();
    QFile hosts(m_dir.filePath(QStringLiteral("hosts")));
    QVERIFY(hosts.open(QIODevice::WriteOnly));
    // The entries vary on purpose: tab and space separators, several names on a line, a trailing
    // comment, loopback in IPv4 and IPv6, and 0.0.0.0. The last line maps a name to a remote
    // address, so a mere entry in the file must not make a name count as this computer. Cases
    // below use these names, so a change here changes their results.
    hosts.write("# the test's hosts file\n"
                "127.0.0.1\tlocalhost localhost.localdomain\n"
                "127.0.1.1 workstation.example workstation\n"
                "::1 ip6-localhost ip6-loopback   # comment\n"
                "0.0.0.0 blocked.example\n"
                "198.51.100.9 proxy.corp.example\n");
    // Closing flushes the buffered text; the filter opens the file by its path and could otherwise
    // read it incomplete.
    hosts.close();
    ShareLinks::XrayAllowList::setHostsFilePath(hosts.fileName());
}

void TestXrayAllowList::cleanupTestCase()
{
    ShareLinks::XrayAllowList::setHostsFilePath(m_hostsFile);
}

void TestXrayAllowList::documentedMembersAreClassified_data()
{
    // The level is a name that levelNamed() looks up; the path leads from that level down to the
    // member, one name per step.
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("path");
    QFile file(kMembers);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int rows = 0;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Empty parts are kept here, unlike in the split into lines, so a line needs exactly two
        // tabs even when its last column is empty. The third column is not used by the test.
        const QStringList columns = line.split(QLatin1Char('\t'));
        QCOMPARE(columns.size(), 3);
        // A path such as "a.b" becomes the steps "a" and "b", so a member whose own name holds a
        // dot cannot be written in the table.
        QTest::addRow("%s: %s", qPrintable(columns.at(0)), qPrintable(columns.at(1)))
            << columns.at(0) << columns.at(1).split(QLatin1Char('.'));
        ++rows;
    }
    // A table with nothing but comment lines would add no rows, and the test would then check
    // nothing without failing.
    QVERIFY(rows > 0);
}

void TestXrayAllowList::documentedMembersAreClassified()
{
    QFETCH(QString, level);
    QFETCH(QStringList, path);
    const ShareLinks::XrayAllowList::Level *start = ShareLinks::XrayAllowList::levelNamed(level);
    // levelNamed() answers with a pointer that is null for a name it does not have; the check must
    // come before the dereference below and reports the level from the table.
    QVERIFY2(start, qPrintable(level));
    // Kept and removed members both pass, as long as the reason is not Unknown. The test shows
    // that somebody decided about the member, not which way the decision went.
    QVERIFY2(ShareLinks::XrayAllowList::classify(*start, path) != Reason::Unknown, qPrintable(path.join('.')));
}

void TestXrayAllowList::undocumentedMembersStayRemoved_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("path");
    QTest::newRow("misspelt socket option") << "socket options" << QStringList{"tcpMaxSegment"};
    QTest::newRow("misspelt ECH list") << "TLS settings" << QStringList{"echConfigLists"};
    QTest::newRow("unknown top-level member") << "top level" << QStringList{"observatories"};
    // The one row with two steps: the member asked about stands inside "fragment", not directly in
    // the freedom settings.
    QTest::newRow("unknown fragment member") << "freedom settings" << QStringList{"fragment", "packet"};
    QTest::newRow("unknown rule condition") << "routing rule" << QStringList{"processName"};
    QTest::newRow("unknown strategy setting") << "balancer strategy settings" << QStringList{"maxRtt2"};
}

void TestXrayAllowList::undocumentedMembersStayRemoved()
{
    QFETCH(QString, level);
    QFETCH(QStringList, path);
    const ShareLinks::XrayAllowList::Level *start = ShareLinks::XrayAllowList::levelNamed(level);
    QVERIFY(start);
    // The exact reason is compared, so a near-miss spelling that gets classified as a known member
    // fails here, whether it would be kept or removed for another reason.
    QCOMPARE(ShareLinks::XrayAllowList::classify(*start, path), Reason::Unknown);
}

void TestXrayAllowList::removedPartsThatOthersUseRefuseTheConfig_data()
{
    // A config; the conflicts the filter must name (each text must hold
    // both parts), none when the removal leaves everything routed as
    // written.
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QStringList>("conflicts");

    const QJsonObject localSocks = socksOutbound("corp", "127.0.0.1");
    QTest::newRow("rule to a SOCKS proxy on this computer")
        << configWith({kProxy, localSocks}, {{"routing", object(R"({"rules": [{"type": "field",
               "domain": ["domain:intranet.example"], "outboundTag": "corp", "ruleTag": "intranet"}]})")}})
        << QStringList{"routing rule \"intranet\" names the outbound \"corp\""};
    // The chain is made by proxySettings.tag, and the address toward this computer sits inside the
    // "servers" array, so the filter has to look there too.
    QTest::newRow("chain through an HTTP proxy on localhost")
        << configWith({object(R"({"tag": "proxy", "protocol": "vless", "proxySettings": {"tag": "upstream"},
               "settings": {"vnext": [{"address": "203.0.113.31", "port": 443, "users": [{"id": "x"}]}]}})"),
                       object(R"({"tag": "upstream", "protocol": "http", "settings": {"servers": [
               {"address": "localhost", "port": 3128}]}})")})
        << QStringList{"the vless outbound \"proxy\" names the outbound \"upstream\""};
    // The second way to chain outbounds, through sockopt.dialerProxy. "workstation.example" is
    // this computer only because the test's hosts file maps it to 127.0.1.1.
    QTest::newRow("dialer proxy on a name the hosts file gives this computer")
        << configWith({object(R"({"tag": "proxy", "protocol": "vless", "streamSettings": {"sockopt":
               {"dialerProxy": "corp"}}, "settings": {"vnext": [{"address": "203.0.113.31", "port": 443,
               "users": [{"id": "x"}]}]}})"),
                       socksOutbound("corp", "workstation.example")})
        << QStringList{"the vless outbound \"proxy\" names the outbound \"corp\""};
    // The selector "relay-" matches both relays. "relay-local" on ::1 goes and "relay-far" stays,
    // yet the config is still refused: the balancer would spread its traffic over fewer outbounds
    // than written.
    QTest::newRow("balancer selecting a removed outbound by prefix")
        << configWith({kProxy, socksOutbound("relay-local", "::1"), socksOutbound("relay-far", "198.51.100.7")},
                      {{"routing", object(R"({"balancers": [{"tag": "relays", "selector": ["relay-"]}],
               "rules": [{"type": "field", "network": "tcp", "balancerTag": "relays"}]})")}})
        << QStringList{"the balancer \"relays\" selects the outbound \"relay-local\""};
    // A fallbackTag is a whole tag and not a prefix, hence "names" in the text where a selector
    // "selects".
    QTest::newRow("balancer fallback to a removed outbound")
        << configWith({kProxy, socksOutbound("backup", "127.0.0.1")},
                      {{"routing", object(R"({"balancers": [{"tag": "b", "selector": ["proxy"],
               "fallbackTag": "backup"}]})")}})
        << QStringList{"the balancer \"b\" names the outbound \"backup\""};
    // The unknown "newerMember" takes the whole balancer away, which leaves the rule without its
    // target. The rule has no ruleTag, so the text names it by its position, counted from 1.
    QTest::newRow("rule to a balancer that goes")
        << configWith({kProxy}, {{"routing", object(R"({"balancers": [{"tag": "b", "selector": ["proxy"],
               "strategy": {"type": "random"}, "newerMember": 1}],
               "rules": [{"type": "field", "network": "tcp", "balancerTag": "b"}]})")}})
        << QStringList{"routing rule 1 names the balancer \"b\""};
    QTest::newRow("leastPing balancer whose observatory probes this computer")
        << configWith({kProxy}, {{"routing", object(R"({"balancers": [{"tag": "b", "selector": ["proxy"],
               "strategy": {"type": "leastPing"}}]})")},
                                 {"observatory", object(R"({"subjectSelector": ["proxy"],
               "probeUrl": "http://127.0.0.1:8080/generate_204"})")}})
        << QStringList{"the balancer \"b\" (leastPing) needs the observatory"};
    // No rule or balancer is involved; the observatory's own subjectSelector is the reference to
    // the outbound that goes.
    QTest::newRow("observatory probing a removed outbound")
        << configWith({kProxy, socksOutbound("corp", "ip6-localhost")},
                      {{"observatory", object(R"({"subjectSelector": ["corp"]})")}})
        << QStringList{"\"observatory\" selects the outbound \"corp\""};
    // A rule that goes whole lets its traffic fall to the first outbound.
    QTest::newRow("two rules toward the proxy removed, the first outbound direct")
        << configWith({kDirect, kProxy}, {{"routing", object(R"({"rules": [
               {"type": "field", "domain": ["ext:corp.dat:corp"], "outboundTag": "proxy", "ruleTag": "corp"},
               {"type": "field", "network": "tcp,udp", "localOS": "linux", "outboundTag": "proxy"}]})")}})
        << QStringList{"routing rule \"corp\" toward the outbound \"proxy\" is removed",
                       "routing rule 2 toward the outbound \"proxy\" is removed (with the unknown member "
                       "\"localOS\"), so its traffic would go to the outbound \"direct\""};
    // A removed rule toward a balancer is a conflict even though this balancer can pick only
    // "proxy", which is also the first outbound.
    QTest::newRow("removed rule toward a balancer")
        << configWith({kProxy, kDirect}, {{"routing", object(R"({"balancers": [{"tag": "b", "selector": ["proxy"]}],
               "rules": [{"type": "field", "network": "tcp", "localOS": "linux", "balancerTag": "b"}]})")}})
        << QStringList{"routing rule 1 toward the balancer \"b\" is removed"};
    // Without its rule the traffic falls to the first outbound, and that is "proxy", the rule's
    // own target. With kDirect in first place, as in the case of two removed rules above, the same
    // removal is a conflict.
    QTest::newRow("removed rule toward the first outbound, where its traffic falls anyway")
        << configWith({kProxy, kDirect}, {{"routing", object(R"({"rules": [
               {"type": "field", "ip": ["geoip:private"], "outboundTag": "direct"},
               {"type": "field", "domain": ["ext:corp.dat:corp"], "outboundTag": "proxy"}]})")}})
        << QStringList();
    // An empty probe URL is the core's default: nothing goes.
    QTest::newRow("leastLoad and leastPing balancers with empty probe URLs")
        << configWith({kProxy, kDirect}, {{"routing", object(R"({"balancers": [
               {"tag": "load", "selector": ["proxy"], "strategy": {"type": "leastLoad"}},
               {"tag": "ping", "selector": ["proxy"], "strategy": {"type": "leastPing"}}],
               "rules": [{"type": "field", "network": "tcp", "balancerTag": "load"},
                         {"type": "field", "network": "udp", "balancerTag": "ping"}]})")},
                                          {"observatory", object(R"({"subjectSelector": ["proxy"], "probeURL": ""})")},
                                          {"burstObservatory", object(R"({"subjectSelector": ["proxy"],
               "pingConfig": {"destination": "", "connectivity": "", "interval": "1m"}})")}})
        << QStringList();
    // A removal alone is no conflict; it takes another part that refers to what went.
    QTest::newRow("removed outbound nobody refers to")
        << configWith({kProxy, socksOutbound("unused", "127.0.0.1")}) << QStringList();
    QTest::newRow("remote proxies in a chain stay")
        << configWith({object(R"({"tag": "proxy", "protocol": "vless", "proxySettings": {"tag": "upstream"},
               "settings": {"vnext": [{"address": "203.0.113.31", "port": 443, "users": [{"id": "x"}]}]}})"),
                       object(R"({"tag": "upstream", "protocol": "http", "settings": {"address": "proxy.corp.example",
               "port": 3128, "user": "u", "pass": "p", "headers": {"X-Client": "q"}}})")},
                      {{"routing", object(R"({"rules": [{"type": "field", "outboundTag": "upstream",
               "ip": ["10.0.0.0/8"]}]})")}})
        << QStringList();
}

void TestXrayAllowList::removedPartsThatOthersUseRefuseTheConfig()
{
    QFETCH(QJsonObject, config);
    QFETCH(QStringList, conflicts);
    // restrictXrayConfig() changes the object it is given; the copy leaves config as written for
    // the import further down.
    QJsonObject restricted = config;
    const ShareLinks::XrayFilterResult result = ShareLinks::restrictXrayConfig(restricted);
    // The sizes are compared first because the loop indexes both lists. An extra conflict fails
    // here too, and the order of the conflicts must match that of the row.
    QCOMPARE(result.conflicts.size(), conflicts.size());
    for (qsizetype i = 0; i < conflicts.size(); ++i)
        QVERIFY2(result.conflicts.at(i).contains(conflicts.at(i)), qPrintable(result.conflicts.at(i)));

    // The import refuses it with the same words; the driver does not start
    // the core with it.
    const QString text = QString::fromUtf8(QJsonDocument(config).toJson());
    ShareLinks::XrayFilterResult filtered;
    const QJsonObject imported =
        NativeConfigParsers::extractXrayConfig(text, tessaro::ConfigType::Xray, QStringLiteral("x"), &filtered);
    // The import returns an empty object exactly when there are conflicts; a config that merely
    // lost parts is still imported.
    QCOMPARE(imported.isEmpty(), !conflicts.isEmpty());
    QCOMPARE(filtered.conflicts, result.conflicts);
    if (!conflicts.isEmpty()) {
        // The message is HTML, so each conflict is looked for in its escaped form: "corp" with its
        // quotes stands there as &quot;corp&quot;.
        const QString message = NativeConfigParsers::xrayConflictText(filtered.conflicts);
        for (const QString &conflict : std::as_const(filtered.conflicts))
            QVERIFY(message.contains(conflict.toHtmlEscaped()));
    }
}

void TestXrayAllowList::thisComputerIsJudgedByTheHostsFile_data()
{
    // A name server, plain proxy or probe; whether it goes as a service on
    // this computer.
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<bool>("local");
    // Builds the object form of a DNS server whose address is the single thing that can be judged
    // local in the config.
    const auto nameServer = [](const char *address) {
        return configWith({kProxy}, {{"dns", QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", address}}}}}}});
    };
    QTest::newRow("DoH on ip6-localhost") << nameServer("https://ip6-localhost/dns-query") << true;
    QTest::newRow("TCP on localhost.localdomain") << nameServer("tcp://localhost.localdomain:5353") << true;
    // Needs the host compared without regard to case and without the trailing dot:
    // "Workstation.example." has to match "workstation.example" in the hosts file.
    QTest::newRow("QUIC on the machine's own name") << nameServer("quic+local://Workstation.example.") << true;
    QTest::newRow("DoH on a name mapped to 0.0.0.0") << nameServer("https://blocked.example/dns-query") << true;
    QTest::newRow("DoH on a remote name the hosts file maps")
        << nameServer("https://proxy.corp.example/dns-query") << false;
    QTest::newRow("DoH on a public resolver") << nameServer("https://dns.google/dns-query") << false;
    QTest::newRow("SOCKS on ip6-loopback") << configWith({kProxy, socksOutbound("s", "ip6-loopback")}) << true;
    QTest::newRow("SOCKS on 127.1") << configWith({kProxy, socksOutbound("s", "127.1")}) << true;
    QTest::newRow("SOCKS remote") << configWith({kProxy, socksOutbound("s", "198.51.100.7")}) << false;
    QTest::newRow("freedom redirect to this computer")
        << configWith({kProxy, object(R"({"tag": "r", "protocol": "freedom",
               "settings": {"redirect": "localhost:22"}})")})
        << true;
    QTest::newRow("dns outbound to this computer") << configWith({kProxy, object(R"({"tag": "d", "protocol": "dns",
               "settings": {"address": "ip6-localhost", "port": 53}})")})
                                                   << true;
    // The endpoint needs its brackets and port taken off before ::1 can be recognised. noKernelTun
    // is already true, so the peer is the one thing left to report.
    QTest::newRow("wireguard peer on this computer")
        << configWith({kProxy, object(R"({"tag": "w", "protocol": "wireguard", "settings": {
               "secretKey": "k", "noKernelTun": true, "peers": [{"endpoint": "[::1]:51820", "publicKey": "p"}]}})")})
        << true;
    // An endpoint with an empty host is counted as this computer. The freedom redirect in the next
    // row also has no host but is kept, because there the empty host stands for the destination's
    // own.
    QTest::newRow("wireguard peer without a host")
        << configWith({kProxy, object(R"({"tag": "w", "protocol": "wireguard", "settings": {
               "secretKey": "k", "noKernelTun": true, "peers": [{"endpoint": ":51820", "publicKey": "p"}]}})")})
        << true;
    QTest::newRow("freedom redirect to the destination's own host, another port")
        << configWith({kProxy, object(R"({"tag": "r", "protocol": "freedom",
               "settings": {"redirect": ":8443"}})")})
        << false;
    // The part after the plus sign is the server asked for the ECH record; its host decides, not
    // the "example.com" before it.
    QTest::newRow("ECH record asked of this computer")
        << configWith({object(R"({"tag": "proxy", "protocol": "vless", "settings": {"address": "203.0.113.31",
               "port": 443, "id": "x", "encryption": "none"}, "streamSettings": {"security": "tls", "tlsSettings":
               {"echConfigList": "example.com+https://localhost/dns-query"}}})")})
        << true;
    QTest::newRow("ECH record asked of a public resolver")
        << configWith({object(R"({"tag": "proxy", "protocol": "vless", "settings": {"address": "203.0.113.31",
               "port": 443, "id": "x", "encryption": "none"}, "streamSettings": {"security": "tls", "tlsSettings":
               {"echConfigList": "example.com+https://1.1.1.1/dns-query", "echForceQuery": "full"}}})")})
        << false;
}

void TestXrayAllowList::thisComputerIsJudgedByTheHostsFile()
{
    QFETCH(QJsonObject, config);
    QFETCH(bool, local);
    QJsonObject restricted = config;
    const ShareLinks::XrayFilterResult result = ShareLinks::restrictXrayConfig(restricted);
    // No row has a part that refers to the one removed, so a conflict here would mean that the
    // filter sees a reference where there is none.
    QCOMPARE(result.conflicts, QStringList());
    if (!local) {
        QVERIFY2(result.removed.isEmpty(), qPrintable(result.texts().join('\n')));
        // A config without local services must come back unchanged, which also catches members
        // added or altered without being reported.
        QCOMPARE(restricted, config);
        return;
    }
    // Exactly one removal shows that kProxy and the SOCKS inbound were left alone, and makes
    // first() valid on the next line.
    QCOMPARE(result.removed.size(), 1);
    QCOMPARE(result.removed.first().reason, Reason::LocalService);
}

void TestXrayAllowList::aChangedHostsFileCounts()
{
    // The hosts file is parsed once per change: a rewrite, also one of the
    // same size, and a file that goes or comes are seen at the next run.
    const QString path = m_dir.filePath(QStringLiteral("changing-hosts"));
    // The QFile closes when the lambda returns, so the new text is on disk before the next run of
    // the filter reads it.
    const auto write = [&path](const QByteArray &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    };
    // The SOCKS outbound is the only part that can go, so any removal means that the name was
    // taken for this computer.
    const auto local = [](const char *name) {
        QJsonObject config = configWith({kProxy, socksOutbound("s", name)});
        return !ShareLinks::restrictXrayConfig(config).removed.isEmpty();
    };
    ShareLinks::XrayAllowList::setHostsFilePath(path);
    // Goes back to the file of initTestCase, not to m_hostsFile, since later tests still need its
    // names. The guard also runs when a failed check returns early.
    const auto restore = qScopeGuard([this] { ShareLinks::XrayAllowList::setHostsFilePath(m_dir.filePath("hosts")); });
    // The file does not exist yet: a missing hosts file makes no name local and is not an error.
    QVERIFY(!local("first.test"));
    write("127.0.0.1 first.test\n");
    QVERIFY(local("first.test"));
    // The file has not changed since the line above; the second run must give the same answer from
    // what was already parsed.
    QVERIFY(local("first.test"));
    // "first.test" and "other.test" both have 10 characters, so both versions of the file are 21
    // bytes long and the size cannot give the change away.
    write("127.0.0.1 other.test\n");
    QVERIFY(!local("first.test"));
    QVERIFY(local("other.test"));
    QVERIFY(QFile::remove(path));
    // The names read from the deleted file must not live on: "other.test" was local two lines
    // above.
    QVERIFY(!local("other.test"));
}

void TestXrayAllowList::wireGuardRunsOnTheCoresOwnStack()
{
    // Says nothing about noKernelTun, and its peer is a name the hosts file does not list, so
    // there is nothing to remove.
    const QJsonObject warp = object(R"({"tag": "warp", "protocol": "wireguard", "settings": {"secretKey": "k",
        "address": ["172.16.0.2/32"], "peers": [{"endpoint": "engage.example:2408", "publicKey": "p"}]}})");
    QJsonObject config = configWith({kProxy, warp});
    ShareLinks::XrayFilterResult result = ShareLinks::restrictXrayConfig(config);
    // The filter does change this config, by adding noKernelTun, but an added member is not
    // reported as a removal. Index 1 below is the wireguard outbound, after kProxy.
    QVERIFY(result.isEmpty());
    const QJsonObject settings = config.value("outbounds").toArray().at(1).toObject().value("settings").toObject();
    QCOMPARE(settings.value("noKernelTun"), QJsonValue(true));
    QCOMPARE(settings.value("peers"), warp.value("settings").toObject().value("peers"));

    // One that asks for the kernel's interface is named.
    QJsonObject kernel = warp;
    QJsonObject kernelSettings = kernel.value("settings").toObject();
    // Written with a capital N to show that the name is matched regardless of case. The text must
    // quote it as written, while the outbound is kept and ends up with "noKernelTun": true.
    kernelSettings.insert("NoKernelTun", false);
    kernel.insert("settings", kernelSettings);
    config = configWith({kProxy, kernel});
    result = ShareLinks::restrictXrayConfig(config);
    QCOMPARE(result.removed.size(), 1);
    QCOMPARE(result.removed.first().reason, Reason::SystemNetwork);
    QVERIFY2(result.removed.first().text.contains("\"NoKernelTun\": false in wireguard outbound \"warp\""),
             qPrintable(result.removed.first().text));
    QCOMPARE(config.value("outbounds").toArray().at(1).toObject().value("settings").toObject().value("noKernelTun"),
             QJsonValue(true));
}

void TestXrayAllowList::warningSaysWhatWentAndWhy()
{
    // The heading for ports, files and sockets. It is checked both for absence, when just an
    // unknown member went, and for presence further down.
    const QString opens = QStringLiteral("would open ports, files or local sockets");
    // Takes the config by value because restrictXrayConfig() modifies its argument, which also
    // lets callers pass a temporary.
    const auto warningOf = [](QJsonObject config) {
        return NativeConfigParsers::xrayWarningText(ShareLinks::restrictXrayConfig(config).removed);
    };

    // Only a member the client does not know: not called a port or a file.
    QString warning = warningOf(configWith({object(R"({"tag": "proxy", "protocol": "vless",
        "settings": {"address": "203.0.113.31", "port": 443, "id": "x", "futureOption": 1}})")}));
    QVERIFY2(!warning.contains(opens), qPrintable(warning));
    QVERIFY2(warning.contains("does not know"), qPrintable(warning));
    QVERIFY2(warning.contains("VLESS settings member &quot;futureOption&quot; in vless outbound &quot;proxy&quot;"),
             qPrintable(warning));

    // Log members that name no file are kept and not listed.
    QJsonObject noFiles = configWith({kProxy}, {{"log", object(R"({"loglevel": "warning", "access": "none",
        "error": ""})")}});
    // The copy is filtered and then compared with the original, which shows that the log members
    // are still there and not just missing from the report.
    QJsonObject restricted = noFiles;
    QVERIFY(ShareLinks::restrictXrayConfig(restricted).isEmpty());
    QCOMPARE(restricted, noFiles);

    // Each kind under its own words, each part named by its outbound, rule
    // or name server.
    warning = warningOf(configWith(
        {kProxy, socksOutbound("corp", "localhost"),
         object(R"({"tag": "direct", "protocol": "freedom", "streamSettings": {"sockopt": {"mark": 255}}})")},
        {{"log", object(R"({"loglevel": "warning", "access": "/tmp/access.log"})")},
         {"env", object(R"({"XRAY_LOCATION_ASSET": "/tmp"})")},
         {"geodata", object(R"({"assets": [{"url": "https://example.com/geo.dat", "file": "geo.dat"}]})")},
         {"routing", object(R"({"rules": [{"type": "field", "ruleTag": "ads", "outboundTag": "proxy",
             "domain": ["ext:ads.dat:ads"]}]})")},
         {"dns", object(R"({"servers": [{"address": "https://localhost/dns-query", "domains": ["geosite:cn"]}]})")}}));
    // The config above holds at least one part for every heading looked for here. The rule is
    // expected with both its position and its tag, "routing rule 1" and "ads", and the quotes
    // appear escaped because the warning is HTML.
    for (const QString &part :
         {opens, QStringLiteral("log file &quot;access&quot;"), QStringLiteral("reach services on this computer"),
          QStringLiteral("socks outbound &quot;corp&quot; toward a service on this computer"),
          QStringLiteral("https://localhost/dns-query"), QStringLiteral("run programs or set the environment"),
          QStringLiteral("download files"), QStringLiteral("change the network settings"),
          QStringLiteral("socket options member &quot;mark&quot; in freedom outbound &quot;direct&quot;"),
          QStringLiteral("routing rule 1 &quot;ads&quot;")})
        QVERIFY2(warning.contains(part), qPrintable(part + "\n--- warning:\n" + warning));
    // The parts of one kind stand under its heading, not under another's.
    const qsizetype opensAt = warning.indexOf(opens);
    const qsizetype servicesAt = warning.indexOf(QStringLiteral("reach services on this computer"));
    const qsizetype corpAt = warning.indexOf(QStringLiteral("socks outbound &quot;corp&quot;"));
    // indexOf() gives -1 for a missing text, hence the checks against 0. The outbound must follow
    // the services heading with the ports heading not between them: positions 200 for services,
    // 300 for the outbound and 10 or 400 for ports pass, 250 for ports fails.
    QVERIFY(opensAt >= 0 && servicesAt >= 0 && corpAt > servicesAt && (opensAt > corpAt || opensAt < servicesAt));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXrayAllowList)
#include "tst_xrayallowlist.moc"
