// OpenVPN config text read the way openvpn reads it: every directive that
// runs a program, loads code, writes or opens a file or makes openvpn a
// server for others is named by the import warning
// in each of the forms openvpn accepts (plain, "--", quoted, inline block),
// and removed, with nothing else, from a config that runs untrusted.

#include "core/configs/openvpndirectives.h"
#include "transfer/import/importcontroller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using OpenVpnDirectives::Reach;

namespace {

const QString kHead = QStringLiteral("client\ndev tun\nproto udp\nremote 192.0.2.7 1194\n");
const QString kCa = QStringLiteral("<ca>\n-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n</ca>\n");
const QString kTail = QStringLiteral("verb 3\n");

const QString kDangerousHeading =
    QStringLiteral("In the imported configuration, potentially dangerous lines were found:");
const QString kOtherHeading =
    QStringLiteral("Lines not known to be harmless in a client configuration are left out when connecting:");

// Every directive that reaches beyond the tunnel, with an argument it takes.
const QList<QPair<const char *, const char *>> kHostile = {
    {"up", "/tmp/x.sh"},
    {"down", "/tmp/x.sh"},
    {"plugin", "/usr/lib/x86_64-linux-gnu/openvpn/plugins/openvpn-plugin-down-root.so 'touch /tmp/m'"},
    {"iproute", "/tmp/ip"},
    {"engine", "dynamic"},
    {"providers", "/tmp/evil.so"},
    {"providers", "legacy default /tmp/evil.so"},
    {"pkcs11-providers", "/tmp/evil.so"},
    {"script-security", "2"},
    {"log", "/etc/passwd"},
    {"log-append", "/root/.bashrc"},
    {"status", "/etc/cron.d/x 10"},
    {"writepid", "/etc/shadow"},
    {"config", "/etc/openvpn/other.conf"},
    {"management", "0.0.0.0 7505"},
    {"setenv", "opt up /tmp/x.sh"},
    {"setenv", "opt --plugin /tmp/x.so"},
    {"setenv", "FOO bar"},
    {"setenv", "LD_PRELOAD /tmp/x.so"},
    {"setenv", "PATH /tmp"},
    {"setenv-safe", "X 1"},
    {"tls-crypt-v2-verify", "/tmp/x.sh"},
    {"tls-verify", "/tmp/x.sh"},
    {"client-connect", "/tmp/x.sh"},
    {"client-disconnect", "/tmp/x.sh"},
    {"learn-address", "/tmp/x.sh"},
    {"route-up", "/tmp/x.sh"},
    {"route-pre-down", "/tmp/x.sh"},
    {"ipchange", "/tmp/x.sh"},
    {"auth-user-pass-verify", "/tmp/x.sh via-env"},
    {"client-crresponse", "/tmp/x.sh"},
    {"replay-persist", "/tmp/replay"},
    {"ifconfig-pool-persist", "/tmp/pool"},
    {"tls-export-cert", "/tmp"},
    {"tmp-dir", "/etc"},
    {"genkey", "secret /etc/x"},
    // Credentials read from a file and sent to the server or a proxy.
    {"auth-user-pass", "/etc/shadow"},
    {"http-proxy-user-pass", "/root/.netrc"},
    {"http-proxy", "192.0.2.9 8080 /etc/shadow basic"},
    {"socks-proxy", "192.0.2.9 1080 /etc/shadow"},
    // A file or device opened, or the folder names are read in changed.
    {"dev-node", "/dev/sda"},
    {"askpass", "/etc/shadow"},
    {"chroot", "/tmp"},
    {"cd", "/etc"},
    // A detached openvpn outlives the driver that would stop it.
    {"daemon", "quenvar"},
    {"inetd", "nowait"},
    // Server mode: a listener for others, connections handed on to another
    // service, a file per client read from a folder, addresses and options
    // handed out.
    {"server", "10.66.0.0 255.255.255.0"},
    {"server-ipv6", "fd00:66::/64"},
    {"server-bridge", "10.66.0.4 255.255.255.0 10.66.0.128 10.66.0.254"},
    {"mode", "server"},
    {"tls-server", ""},
    {"proto", "tcp-server"},
    {"proto", "tcp4-server"},
    {"proto", "TCP6-SERVER"},
    {"port-share", "127.0.0.1 8080 /tmp/share"},
    {"client-config-dir", "/etc"},
    {"ccd-exclusive", ""},
    {"ifconfig-pool", "10.66.0.4 10.66.0.251"},
    {"ifconfig-ipv6-pool", "fd00:66::1000/64"},
    {"ifconfig-push", "10.66.0.9 10.66.0.10"},
    {"iroute", "192.168.1.0 255.255.255.0"},
    {"push", "\"route 10.0.0.0 255.0.0.0\""},
    {"push-reset", ""},
    {"client-to-client", ""},
    {"duplicate-cn", ""},
    {"max-clients", "100"},
    {"auth-gen-token", "3600"},
    {"auth-gen-token-secret", "/etc/shadow"},
    {"verify-client-cert", "none"},
    {"username-as-common-name", ""},
    {"dh", "/etc/shadow"},
    {"vlan-tagging", ""},
    // Windows: the folder route.exe and netsh.exe are run from, and the
    // methods that run them or ipconfig.exe.
    {"win-sys", "'\\\\host\\share'"},
    {"route-method", "exe"},
    {"ip-win32", "netsh"},
    {"ip-win32", "dynamic 0 3600"},
    {"register-dns", ""},
    {"service", "quenvar-exit 0"},
    // openvpn waiting on the management socket for an answer nobody gives.
    {"management-hold", ""},
    {"management-query-passwords", ""},
    {"auth-retry", "interact"},
    {"pause-exit", ""},
    // Not known to be harmless for a client: a newer or an unknown name, a
    // certificate from the system's store, lines echoed to the management
    // socket.
    {"some-future-option", "x"},
    {"cryptoapicert", "\"SUBJ:Quenvar\""},
    {"echo", "forget-passwords"},
    {"management-external-key", ""},
};

QString warningOf(const QString &config)
{
    QJsonObject section{{QStringLiteral("last_config"),
                         QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("config"), config}}).toJson())}};
    const QJsonObject server{{QStringLiteral("containers"),
                              QJsonArray{QJsonObject{{QStringLiteral("container"), QStringLiteral("tessaro-openvpn")},
                                                     {QStringLiteral("openvpn"), section}}}}};
    QString text;
    ImportController::buildMaliciousWarningText(server, text);
    return text;
}

} // namespace

class TestOpenVpnDirectives : public QObject
{
    Q_OBJECT

private slots:
    void hostileDirectives_data();
    void hostileDirectives();
    void harmlessText_data();
    void harmlessText();
    void lineSplitLikeOpenVpn();
    void restrictedConfigKeepsEverythingElse();
    void connectionBlocks_data();
    void connectionBlocks();
    void twoBlocksKeepTheirRemotes();
    void proxyKeepsItsWay();
    void warningSaysWhatGoesAndWhy();
    void editsKeepTheRestReadAsBefore();
};

void TestOpenVpnDirectives::hostileDirectives_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inlineBlock");
    for (const auto &[name, argument] : kHostile) {
        const QString n = QString::fromLatin1(name);
        const QString a = QString::fromLatin1(argument);
        QTest::addRow("%s %s, plain", name, argument) << n + QLatin1Char(' ') + a << n << false;
        QTest::addRow("%s %s, dashes", name, argument) << QStringLiteral("--") + n + QLatin1Char(' ') + a << n << false;
        QTest::addRow("%s %s, double quoted", name, argument) << QStringLiteral("\"%1\" %2").arg(n, a) << n << false;
        QTest::addRow("%s %s, single quoted", name, argument) << QStringLiteral("  '%1'\t%2").arg(n, a) << n << false;
        QTest::addRow("%s %s, capitals", name, argument) << n.toUpper() + QLatin1Char(' ') + a << n << false;
        // Credentials inline are the config's own, not a file's.
        if (OpenVpnDirectives::reachOf(n) != Reach::None)
            QTest::addRow("%s %s, inline", name, argument) << QStringLiteral("<%1>\n%2\n</%1>").arg(n, a) << n << true;
    }
    QTest::addRow("escaped letters") << QStringLiteral("\\u\\p /tmp/x.sh") << QStringLiteral("up") << false;
    QTest::addRow("quoted with dashes") << QStringLiteral("\"--up\" /tmp/x.sh") << QStringLiteral("up") << false;
    QTest::addRow("inline with dashes") << QStringLiteral("--<plugin>\nx\n</plugin>") << QStringLiteral("plugin")
                                        << true;
    QTest::addRow("carriage return") << QStringLiteral("up /tmp/x.sh\r") << QStringLiteral("up") << false;
    QTest::addRow("comment after it") << QStringLiteral("up /tmp/x.sh # later") << QStringLiteral("up") << false;
}

void TestOpenVpnDirectives::hostileDirectives()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(bool, inlineBlock);
    const QString config = kHead + kCa + line + QLatin1Char('\n') + kTail;

    // The warning quotes the line (its first line for a block), under the
    // heading that says what it is: dangerous only when it runs, loads,
    // writes, sends, opens or serves something.
    const QString firstLine = line.section(QLatin1Char('\n'), 0, 0);
    const QList<OpenVpnDirectives::Finding> listed = OpenVpnDirectives::findings(config);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().line, firstLine);
    QVERIFY(listed.first().reach != Reach::None);
    const bool dangerous = OpenVpnDirectives::isDangerous(listed.first().reach);
    QCOMPARE(OpenVpnDirectives::dangerousLines(config), dangerous ? QStringList{firstLine} : QStringList());
    const QString warning = warningOf(config);
    const QString quoted = QStringLiteral("<br>%1<br><i>%2</i>")
                               .arg(dangerous ? kDangerousHeading : kOtherHeading, firstLine.toHtmlEscaped());
    QVERIFY2(warning.contains(quoted), qPrintable(warning));
    QVERIFY2(warning.contains(kDangerousHeading) == dangerous, qPrintable(warning));

    const QList<OpenVpnDirectives::Directive> directives = OpenVpnDirectives::parse(config);
    // The line's own directive: the last of its name (the head has a "proto" too).
    const auto found = std::find_if(directives.crbegin(), directives.crend(),
                                    [&](const auto &d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; });
    QVERIFY(found != directives.crend());
    QCOMPARE(found->isInline, inlineBlock);
    QVERIFY(OpenVpnDirectives::reachOf(*found) != Reach::None);

    // Untrusted: the directive goes, with all of its block, and nothing else
    // (a proxy keeps its server and port, without the file).
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    const QString proxy = name == QLatin1String("http-proxy") || name == QLatin1String("socks-proxy")
                              ? name + QStringLiteral(" \"192.0.2.9\" \"%1\"\n").arg(found->arguments.at(1))
                              : QString();
    QCOMPARE(restricted.config, kHead + kCa + proxy + kTail);
    QCOMPARE(restricted.removed.size(), 1);
    QCOMPARE(restricted.removed.first().toLower(), name);
    QVERIFY(OpenVpnDirectives::dangerousLines(restricted.config).isEmpty());
}

void TestOpenVpnDirectives::harmlessText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("comment with hash") << QStringLiteral("# up /tmp/x.sh\n");
    QTest::newRow("comment with semicolon") << QStringLiteral("  ;plugin /tmp/x.so\n");
    QTest::newRow("escaped comment sign") << QStringLiteral("\\#up /tmp/x.sh\n");
    QTest::newRow("inside a key block") << QStringLiteral("<key>\nup /tmp/x.sh\n</key>\n");
    QTest::newRow("an argument") << QStringLiteral("remote up 1194\n");
    QTest::newRow("a longer name") << QStringLiteral("up-delay\nup-restart\n");
    QTest::newRow("credentials asked for") << QStringLiteral("auth-user-pass\nhttp-proxy 192.0.2.9 8080 auto\n"
                                                             "socks-proxy 192.0.2.9 1080\n");
    // openvpn reads "setenv opt X" as X, which it may ignore when unknown.
    QTest::newRow("setenv opt harmless") << QStringLiteral("setenv opt block-outside-dns\n");
    QTest::newRow("credentials inline") << QStringLiteral("<auth-user-pass>\nuser\npass\n</auth-user-pass>\n");
    // The key's password asked for, not read from a file.
    QTest::newRow("askpass without a file") << QStringLiteral("askpass\naskpass stdin\n");
    // A client's own side of the words server and mode.
    QTest::newRow("client side of server mode")
        << QStringLiteral("mode p2p\nproto tcp-client\nproto udp4\nproto tcp6-client\ntls-client\npull\n"
                          "remote-cert-tls server\nverify-x509-name server name-prefix\nserver-poll-timeout 10\n"
                          "push-peer-info\n");
    // What a normal client holds besides its head and keys.
    QTest::newRow("a normal client")
        << QStringLiteral("resolv-retry infinite\nnobind\npersist-key\npersist-tun\nremote-cert-tls server\n"
                          "tls-client\nmode p2p\ncipher AES-256-GCM\ndata-ciphers AES-256-GCM:AES-128-GCM\n"
                          "auth SHA256\nkey-direction 1\ncomp-lzo no\nauth-retry nointeract\n"
                          "redirect-gateway def1 bypass-dhcp\ndhcp-option DNS 1.1.1.1\nblock-outside-dns\n"
                          "tap-sleep 1\nmute-replay-warnings\nexplicit-exit-notify 2\n");
    QTest::newRow("after a NUL") << QStringLiteral("verb 3") + QChar(0) + QStringLiteral(" up /tmp/x.sh\n");
    // Lines of other clients' profiles that openvpn reads itself or that
    // nothing reads, and a user and group to go on as with fewer rights.
    QTest::newRow("other clients' settings")
        << QStringLiteral("setenv FORWARD_COMPATIBLE 1\nsetenv CLIENT_CERT 0\nsetenv PUSH_PEER_INFO\n"
                          "setenv SERVER_POLL_TIMEOUT 4\nncp-disable\n");
    QTest::newRow("fewer rights") << QStringLiteral("user nobody\ngroup nogroup\npersist-key\npersist-tun\n");
    // OpenSSL's own providers: old configs need "legacy" for BF-CBC.
    QTest::newRow("OpenSSL's providers")
        << QStringLiteral("providers legacy default\ncipher BF-CBC\ndata-ciphers AES-256-GCM:BF-CBC\n");
    // A client binds its local port unless told otherwise.
    QTest::newRow("bind") << QStringLiteral("bind\nlport 1194\n");
}

void TestOpenVpnDirectives::harmlessText()
{
    QFETCH(QString, text);
    const QString config = kHead + text + kTail;
    QVERIFY(OpenVpnDirectives::dangerousLines(config).isEmpty());
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    QCOMPARE(restricted.config, config);
    QVERIFY(restricted.removed.isEmpty());
}

void TestOpenVpnDirectives::lineSplitLikeOpenVpn()
{
    // openvpn reads at most 255 bytes at a time: inside a block, a long line
    // whose 256th byte starts an end tag closes the block there, and what
    // follows is read as directives.
    const QString longLine = QString(255, QLatin1Char('A')) + QStringLiteral("</ca>");
    const QString config = kHead + QStringLiteral("<ca>\n") + longLine + QStringLiteral("\nup /tmp/x.sh\n");
    QCOMPARE(OpenVpnDirectives::dangerousLines(config), QStringList{QStringLiteral("up /tmp/x.sh")});
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    QCOMPARE(restricted.removed, QStringList{QStringLiteral("up")});
    QVERIFY(!restricted.config.contains(QStringLiteral("x.sh")));

    // A byte-order mark before the first directive is skipped.
    const QString bom = QChar(0xFEFF) + QStringLiteral("plugin /tmp/x.so\n") + kHead;
    QCOMPARE(OpenVpnDirectives::restrictUntrusted(bom).config, kHead);
}

void TestOpenVpnDirectives::restrictedConfigKeepsEverythingElse()
{
    // Several directives in one file, with Windows line ends and blocks.
    const QString config = QStringLiteral("client\r\ndev tun\r\nscript-security 2\r\n<ca>\r\nAAAA\r\n</ca>\r\n"
                                          "up /tmp/a.sh\r\n\"up\" /tmp/b.sh\r\n--up /tmp/c.sh\r\n"
                                          "<tls-verify>\r\n/tmp/d.sh\r\n</tls-verify>\r\nverb 3\r\n");
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    QCOMPARE(restricted.config, QStringLiteral("client\r\ndev tun\r\n<ca>\r\nAAAA\r\n</ca>\r\nverb 3\r\n"));
    QCOMPARE(restricted.removed,
             (QStringList{QStringLiteral("script-security"), QStringLiteral("up"), QStringLiteral("up"),
                          QStringLiteral("up"), QStringLiteral("tls-verify")}));
    QCOMPARE(OpenVpnDirectives::untrustedArguments(),
             (QStringList{QStringLiteral("--script-security"), QStringLiteral("1")}));
}

void TestOpenVpnDirectives::connectionBlocks_data()
{
    // The block's contents; what is left of them ("whole" for a block that
    // goes with all its lines, "unchanged" for one that stays as it is); the
    // dangerous lines the warning names.
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("dangerous");
    const QString remote = QStringLiteral("remote 192.0.2.7 1194 udp\n");
    const QString whole = QStringLiteral("whole");
    const QString unchanged = QStringLiteral("unchanged");
    const QStringList block{QStringLiteral("<connection>")};
    // A proxy that would lose its credentials file: the block goes whole,
    // never toward the server without its proxy.
    QTest::newRow("proxy with a credentials file")
        << remote + QStringLiteral("http-proxy 192.0.2.9 8080 /etc/shadow basic\n") << whole << block;
    QTest::newRow("socks proxy with a credentials file")
        << remote + QStringLiteral("socks-proxy 192.0.2.9 1080 /etc/shadow\n") << whole << block;
    QTest::newRow("proxy credentials from a file")
        << remote + QStringLiteral("http-proxy 192.0.2.9 8080\nhttp-proxy-user-pass /root/.netrc\n") << whole
        << block;
    // Anything else that reaches goes alone; the block keeps its way.
    QTest::newRow("a script") << remote + QStringLiteral("--up /tmp/x.sh\nexplicit-exit-notify 1\n")
                              << remote + QStringLiteral("explicit-exit-notify 1\n")
                              << QStringList{QStringLiteral("--up /tmp/x.sh")};
    QTest::newRow("an unknown directive")
        << remote + QStringLiteral("some-future-option x\nconnect-retry 1\n")
        << remote + QStringLiteral("connect-retry 1\n") << QStringList();
    QTest::newRow("Windows line ends") << QStringLiteral("remote 192.0.2.7 1194 udp\r\nup /tmp/x.sh\r\nbind\r\n")
                                       << QStringLiteral("remote 192.0.2.7 1194 udp\r\nbind\r\n")
                                       << QStringList{QStringLiteral("up /tmp/x.sh\r")};
    // Inside the block a line keeps 255 bytes and loses the next two: what
    // follows them is a line of its own.
    QTest::newRow("after a long line") << remote + QString(257, QLatin1Char('A')) + QStringLiteral("up /tmp/x.sh\n")
                                       << remote << QStringList{QStringLiteral("up /tmp/x.sh")};
    // A block that keeps no remote is refused by openvpn: it goes whole.
    QTest::newRow("no remote left") << QString(257, QLatin1Char('A')) + QStringLiteral("up /tmp/x.sh\n") << whole
                                    << block;
    QTest::newRow("a block in the block")
        << remote + QStringLiteral("<http-proxy-user-pass>\nu\np\n</http-proxy-user-pass>\nup /tmp/x.sh\n")
        << remote + QStringLiteral("<http-proxy-user-pass>\nu\np\n</http-proxy-user-pass>\n")
        << QStringList{QStringLiteral("up /tmp/x.sh")};
    QTest::newRow("proxy that asks") << remote + QStringLiteral("http-proxy 192.0.2.9 8080 auto\n") << unchanged
                                     << QStringList();
    QTest::newRow("inline credentials")
        << remote + QStringLiteral("http-proxy 192.0.2.9 8080\n<http-proxy-user-pass>\nu\np\n</http-proxy-user-pass>\n")
        << unchanged << QStringList();
    QTest::newRow("bind") << remote + QStringLiteral("bind\n") << unchanged << QStringList();
    // The long line's lost bytes are "up": what is left is the line before.
    QTest::newRow("name in the lost bytes")
        << QStringLiteral("verb 3") + QString(249, QLatin1Char(' ')) + QStringLiteral("up\n") << unchanged
        << QStringList();
}

void TestOpenVpnDirectives::connectionBlocks()
{
    QFETCH(QString, contents);
    QFETCH(QString, kept);
    QFETCH(QStringList, dangerous);
    const auto configWith = [](const QString &inner) {
        return kHead + QStringLiteral("<connection>\n") + inner + QStringLiteral("</connection>\n") + kCa + kTail;
    };
    const QString config = configWith(contents);
    QCOMPARE(OpenVpnDirectives::dangerousLines(config), dangerous);
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    if (kept == QLatin1String("whole")) {
        QCOMPARE(restricted.config, kHead + kCa + kTail);
        QCOMPARE(restricted.removed, QStringList{QStringLiteral("connection")});
    } else if (kept == QLatin1String("unchanged")) {
        QVERIFY(OpenVpnDirectives::findings(config).isEmpty());
        QCOMPARE(restricted.config, config);
    } else {
        QCOMPARE(restricted.config, configWith(kept));
        QVERIFY(!restricted.removed.isEmpty());
        QVERIFY(!restricted.removed.contains(QStringLiteral("connection")));
    }
    QVERIFY(OpenVpnDirectives::findings(restricted.config).isEmpty());
}

void TestOpenVpnDirectives::twoBlocksKeepTheirRemotes()
{
    // Each block loses what reaches; both ways to the server stay, each
    // with the rest of its lines.
    const QString config = QStringLiteral("client\ndev tun\n<connection>\nremote 192.0.2.7 1194 udp\nbind\n"
                                          "some-future-option 1\n</connection>\n<connection>\n"
                                          "remote 192.0.2.8 443 tcp-client\nup /tmp/x.sh\nconnect-retry 1\n"
                                          "</connection>\n") +
                           kCa + kTail;
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    QCOMPARE(restricted.config,
             QStringLiteral("client\ndev tun\n<connection>\nremote 192.0.2.7 1194 udp\nbind\n</connection>\n"
                            "<connection>\nremote 192.0.2.8 443 tcp-client\nconnect-retry 1\n</connection>\n") +
                 kCa + kTail);
    QCOMPARE(restricted.removed, (QStringList{QStringLiteral("some-future-option"), QStringLiteral("up")}));
    const QList<OpenVpnDirectives::Directive> left = OpenVpnDirectives::parse(restricted.config);
    QCOMPARE(std::count_if(left.begin(), left.end(),
                           [](const auto &d) { return d.name == QLatin1String("connection"); }),
             2);
}

void TestOpenVpnDirectives::proxyKeepsItsWay()
{
    // Without its credentials file the proxy stays: openvpn goes through
    // it (asking it without credentials), never past it to the server.
    const QString head = QStringLiteral("client\ndev tun\nproto tcp-client\nremote 192.0.2.7 443\n");
    const QString config = head + QStringLiteral("http-proxy 'proxy \"a\"' 3128 /root/.proxy basic\n") + kTail;
    QCOMPARE(OpenVpnDirectives::dangerousLines(config),
             QStringList{QStringLiteral("http-proxy 'proxy \"a\"' 3128 /root/.proxy basic")});
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(config);
    QCOMPARE(restricted.config, head + QStringLiteral("http-proxy \"proxy \\\"a\\\"\" \"3128\"\n") + kTail);
    QCOMPARE(restricted.removed, QStringList{QStringLiteral("http-proxy")});
    const QList<OpenVpnDirectives::Directive> left = OpenVpnDirectives::parse(restricted.config);
    const auto proxy = std::find_if(left.begin(), left.end(),
                                    [](const auto &d) { return d.name == QLatin1String("http-proxy"); });
    QVERIFY(proxy != left.end());
    QCOMPARE(proxy->arguments, (QStringList{QStringLiteral("proxy \"a\""), QStringLiteral("3128")}));

    // Debian's openvpn, in a namespace without network, tries the proxy.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("client.ovpn")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((head + QStringLiteral("http-proxy 192.0.2.9 3128 /root/.proxy basic\npeer-fingerprint ") +
                QStringList(32, QStringLiteral("AB")).join(QLatin1Char(':')) +
                QStringLiteral("\n<auth-user-pass>\nu\np\n</auth-user-pass>\n") + kTail)
                   .toUtf8());
    file.close();
    const QString filtered = OpenVpnDirectives::restrictUntrusted(
                                 QString::fromUtf8([&] {
                                     QFile in(file.fileName());
                                     return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
                                 }()))
                                 .config;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(filtered.toUtf8());
    file.close();
    QProcess openvpn;
    openvpn.setProcessChannelMode(QProcess::MergedChannels);
    openvpn.start(QStringLiteral("unshare"),
                  {QStringLiteral("--net"), QStringLiteral("--map-root-user"), QStringLiteral("openvpn"),
                   QStringLiteral("--config"), file.fileName(), QStringLiteral("--verb"), QStringLiteral("3"),
                   QStringLiteral("--connect-retry-max"), QStringLiteral("1")});
    QVERIFY(openvpn.waitForFinished(60000));
    const QByteArray said = openvpn.readAll();
    QVERIFY2(said.contains("192.0.2.9:3128"), said.constData());
    QVERIFY2(!said.contains("192.0.2.7:443"), said.constData());
}

void TestOpenVpnDirectives::warningSaysWhatGoesAndWhy()
{
    // Dangerous only what runs, loads, writes, sends, opens or serves; what
    // is left out otherwise stands apart; harmless lines stand nowhere.
    const QString config = kHead +
                           QStringLiteral("user nobody\ngroup nogroup\nsetenv CLIENT_CERT 0\n"
                                          "setenv FORWARD_COMPATIBLE 1\nproviders legacy default\n"
                                          "up /tmp/x.sh\nsome-future-option x\ndaemon\n") +
                           kCa + kTail;
    const QString warning = warningOf(config);
    const QString expected =
        QStringLiteral("<br>%1<br><i>up /tmp/x.sh</i><br>%2<br><i>some-future-option x</i><br><i>daemon</i>")
            .arg(kDangerousHeading, kOtherHeading);
    QVERIFY2(warning.endsWith(expected), qPrintable(warning));
    for (const char *harmless : {"nobody", "nogroup", "CLIENT_CERT", "FORWARD_COMPATIBLE", "providers"})
        QVERIFY2(!warning.contains(QLatin1String(harmless)), harmless);

    // Harmless lines alone: the fixed sentence only.
    const QString harmless = kHead + QStringLiteral("user nobody\nsetenv CLIENT_CERT 0\n") + kTail;
    QVERIFY2(!warningOf(harmless).contains(QLatin1String("<br>")), qPrintable(warningOf(harmless)));
}

void TestOpenVpnDirectives::editsKeepTheRestReadAsBefore()
{
    // openvpn reads the first 255 bytes of the long line as redirect-gateway
    // and the rest as a line of its own that opens a block; the block hides
    // two directives. Removing redirect-gateway must leave them hidden.
    const QString longLine = QStringLiteral("redirect-gateway def1 ");
    const QString hidden = longLine + QString(255 - longLine.size(), QLatin1Char('x')) +
                           QStringLiteral("<connection>\nscript-security 2\nup /tmp/x.sh\n</connection>\n");
    const QString config = kHead + hidden + kTail;
    // (The block keeps no remote: it goes whole.)
    const QStringList hiddenLines{QStringLiteral("<connection>")};
    QCOMPARE(OpenVpnDirectives::dangerousLines(config), hiddenLines);

    QStringList removed;
    const QString edited = OpenVpnDirectives::withoutDirectives(
        config, [](const OpenVpnDirectives::Directive &d) { return d.name == QLatin1String("redirect-gateway"); },
        &removed);
    QCOMPARE(removed, QStringList{QStringLiteral("redirect-gateway")});
    QCOMPARE(edited, kHead + QStringLiteral("<connection>\nscript-security 2\nup /tmp/x.sh\n</connection>\n") + kTail);
    QCOMPARE(OpenVpnDirectives::dangerousLines(edited), hiddenLines);
    for (const OpenVpnDirectives::Directive &directive : OpenVpnDirectives::parse(edited))
        QVERIFY2(directive.name != QLatin1String("up") && directive.name != QLatin1String("script-security"),
                 qPrintable(directive.name));

    // The first record ends inside a character of three bytes, so the next
    // one starts with two bytes of it. Taken alone they must not grow (into
    // two replacement characters of three bytes each): the rest of the line
    // would split four bytes earlier and "up" would start a record.
    const QString split = longLine + QString(255 - longLine.size() - 1, QLatin1Char('x')) + QChar(0x20AC) +
                          QString(249, QLatin1Char('y')) + QStringLiteral("up /tmp/x.sh\n");
    // (The pieces of the line are names no client needs: they go, as any
    // unknown one.)
    const auto namesUp = [](const QString &text) {
        const QList<OpenVpnDirectives::Directive> directives = OpenVpnDirectives::parse(text);
        return std::any_of(directives.begin(), directives.end(),
                           [](const OpenVpnDirectives::Directive &d) { return d.name == QLatin1String("up"); });
    };
    QVERIFY(!namesUp(kHead + split));
    const QString editedSplit =
        OpenVpnDirectives::withoutDirectives(kHead + split, [](const OpenVpnDirectives::Directive &d) {
            return d.name == QLatin1String("redirect-gateway");
        });
    QCOMPARE(editedSplit.toUtf8().size(), (kHead + split).toUtf8().size() - 255);
    QVERIFY2(!namesUp(editedSplit), qPrintable(editedSplit));
}

QTEST_GUILESS_MAIN(TestOpenVpnDirectives)
#include "tst_openvpndirectives.moc"
