// The WireGuard and TessaroWG configurators: the key pair, the next free
// tunnel address, the reading of the issued text, and whole issues through
// the sshd kit's stand-in containers, whose server configs and keys are made
// by the real configure scripts with wireguard-tools. In the containers a
// small wrapper in front of "wg" (and of the "twg" tools of the current
// TessaroWG image) records what syncconf is given and lists the peers of
// what it was given as the running interface's; "wg-quick strip" is real.

#include "server/configurators/wireguardconfigurator.h"
#include "server/configurators/wireguardrollback.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;

// Checks key generation, address choice and text parsing as plain function calls first, then runs
// whole issues against containers reached over ssh. A server test gets its container from
// installContainer, builds a stored config, passes it to issue and compares the returned client
// part with the files it reads straight from the container's folders. The containers, listed in
// installed, are shared: peers added by one test stay in the server config for the next, so tests
// compare with the text as they found it and put back what they damage. The metatype declaration
// lets the container kind be a column of the data tables.
Q_DECLARE_METATYPE(tessaro::DockerContainer)

namespace {

using ValueMap = QMap<QString, QString>;

const QString kImage = QStringLiteral("alpine:3.15");
// The DNS pair is the placeholders themselves, so substitution leaves the DNS line of an issued
// text as it was; issuesOnServer expects exactly that line.
const DnsSettings kNoDns{QStringLiteral("$PRIMARY_DNS"), QStringLiteral("$SECONDARY_DNS")};

// A file that cannot be opened gives the same empty string as an empty file, so a test that
// depends on the file being there has to check the content, as the 44 character check of the
// server key does.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the parent folders first and replaces the old content. False means the file could not be
// opened, was written short or did not get its mode.
bool writeFile(const QString &path, const QByteArray &data, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    // Closing flushes the buffered bytes, so a script is complete before it becomes executable.
    file.close();
    if (!executable)
        return true;
    // The call sets the whole mode, not just the added bits, so the read and write bits are listed
    // again; together they make 0755.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// Adds behind the existing text, unlike writeFile. The file closes on return, so a readText right
// after it sees the new bytes.
bool appendFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(data) == data.size();
}

// Derives the public key with the real wg tool, so the keys under test are checked by something
// other than the code that made them. The tool has to be on the PATH of the test process; if it
// does not start within ten seconds the result is empty and the comparison fails.
QString wgPublicKey(const QString &privateKey)
{
    QProcess process;
    process.start(QStringLiteral("wg"), {QStringLiteral("pubkey")});
    if (!process.waitForStarted(10000))
        return {};
    process.write(privateKey.toLatin1() + '\n');
    // "wg pubkey" reads its input to the end, so without closing the channel it would keep waiting
    // and the call would run into the timeout.
    process.closeWriteChannel();
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// Keeps order and count: a text that is no address becomes a null entry instead of being dropped,
// so a typo in a row shows up in the comparison.
QList<QHostAddress> addresses(const QStringList &texts)
{
    QList<QHostAddress> list;
    for (const QString &text : texts)
        list.append(QHostAddress(text));
    return list;
}

// Both TessaroWG kinds keep their files in the same folder path, each inside its own container;
// only the name of the config file differs, wg0.conf or twg0.conf.
QString folderOf(DockerContainer container)
{
    return container == DockerContainer::WireGuard ? QStringLiteral("/opt/tessaro/wireguard")
                                                   : QStringLiteral("/opt/tessaro/twg");
}

// The stored config of a container before the first client: the server part
// as installed, with a client part that carries an MTU when one is given.
ContainerConfig storedConfig(DockerContainer container, const QString &port, const QString &mtu)
{
    ContainerConfig config;
    config.container = container;
    if (container == DockerContainer::WireGuard) {
        WireGuardProtocolConfig record;
        // May be empty. The issue then has to come up with the default port itself, 51820 for
        // WireGuard and 55424 for the legacy TessaroWG row.
        record.serverConfig.port = port;
        record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
        record.serverConfig.isThirdPartyConfig = true;
        // Without an MTU the client part stays unset rather than empty, which is how a config
        // looks before its first client.
        if (!mtu.isEmpty()) {
            record.clientConfig = WireGuardClientConfig{};
            record.clientConfig->mtu = mtu;
        }
        config.protocolConfig = record;
        return config;
    }
    TwgProtocolConfig record;
    auto &s = record.serverConfig;
    s.port = port;
    s.subnetAddress = QStringLiteral("10.8.1.0");
    s.subnetCidr = QStringLiteral("24");
    // Only the current kind carries a version; the legacy one leaves it empty.
    s.protocolVersion = container == DockerContainer::Twg2 ? QStringLiteral("2") : QString();
    s.jc = QStringLiteral("5");
    s.jmin = QStringLiteral("10");
    s.jmax = QStringLiteral("50");
    s.s1 = QStringLiteral("117");
    s.s2 = QStringLiteral("81");
    // S3 and S4 are set for the legacy kind too, so that issuesOnServer can show that they do not
    // reach a legacy client.
    s.s3 = QStringLiteral("25");
    s.s4 = QStringLiteral("13");
    // The current kind takes a range for each H value and the legacy kind a single number. The
    // installed server config and the later issues both get their values from here, so they agree.
    const bool ranges = container == DockerContainer::Twg2;
    s.h1 = ranges ? QStringLiteral("100-200") : QStringLiteral("1020325451");
    s.h2 = ranges ? QStringLiteral("300-400") : QStringLiteral("3288052141");
    s.h3 = ranges ? QStringLiteral("500-600") : QStringLiteral("1766607858");
    s.h4 = ranges ? QStringLiteral("700-800") : QStringLiteral("2528465083");
    // Only I1 and I2 get a value. I3 to I5 stay empty, which covers the lines an issued text
    // carries without a value.
    s.i1 = QStringLiteral("<r 2><b 0x8180>");
    s.i2 = QStringLiteral("<b 0x01>");
    if (!mtu.isEmpty()) {
        record.clientConfig = TwgClientConfig{};
        record.clientConfig->mtu = mtu;
    }
    config.protocolConfig = record;
    return config;
}

// Joins the out parameter and the return value of createConfig, so that a thread can hand back
// both through one slot.
struct Issued
{
    ErrorCode errorCode = ErrorCode::NoError;
    ProtocolConfig config;
};

// One issue with a session of its own, as an installation operation on a
// pool thread makes it.
Issued issue(const ServerCredentials &credentials, DockerContainer container, const ContainerConfig &stored)
{
    // Declared before the configurator, which is given a pointer to it, and therefore destroyed
    // after it.
    SshSession session;
    const std::unique_ptr<ConfiguratorBase> configurator =
        ConfiguratorBase::createConfigurator(ContainerProps::defaultProtocol(container), &session);
    Issued result;
    // The factory can return null for a protocol without a configurator; that is turned into an
    // error code here, because the callers check only the result.
    if (!configurator) {
        result.errorCode = ErrorCode::InternalError;
        return result;
    }
    result.config = configurator->createConfig(credentials, container, stored, kNoDns, result.errorCode);
    return result;
}

// The pointer leads into the given config and is valid only as long as that config lives, so
// callers keep the Issued in a variable. Null means that there is no client part or that the
// record is of some other protocol. A TessaroWG client part is returned as its WireGuard base,
// which lets the tests check the common fields in one place.
const WireGuardClientConfig *clientPart(const ProtocolConfig &config)
{
    if (const auto *record = std::get_if<WireGuardProtocolConfig>(&config.variant()))
        return record->clientConfig ? &*record->clientConfig : nullptr;
    if (const auto *record = std::get_if<TwgProtocolConfig>(&config.variant()))
        return record->clientConfig ? &*record->clientConfig : nullptr;
    return nullptr;
}

QString peerBlock(const QString &publicKey, const QString &psk, const QString &address)
{
    return QStringLiteral("[Peer]\nPublicKey = %1\nPresharedKey = %2\nAllowedIPs = %3/32\n\n")
        .arg(publicKey, psk, address);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the table of the test it is named after. The checks that need no container come
// first. Since the server tests share containers, each of them must also pass when run alone or
// after the others.
class TestWireguardConfigurator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void keyPair();
    void nextFreeClientIp_data();
    void nextFreeClientIp();
    void allowedIpsInFileOrder();
    void issuedTextValues_data();
    void issuedTextValues();
    void factoryAndAdaptationWithoutSession();

    void issuesOnServer_data();
    void issuesOnServer();
    void concurrentIssuesGetDifferentAddresses();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void missingContainer();
    void pendingRestoreTakesBackOnlyItsBytes_data();
    void pendingRestoreTakesBackOnlyItsBytes();

private:
    void installContainer(DockerContainer container);
    // Gives the place on the test machine where a path inside the container is kept, so tests can
    // read and change container files directly, without a session and without leaving calls in the
    // journal.
    QString containerPath(DockerContainer container, const QString &path) const
    {
        return kit.containerPath(ContainerProps::containerToString(container), path);
    }

    SshServerKit kit;
    // Filled once in initTestCase and only read afterwards, which is why the issuing threads can
    // share it.
    ServerCredentials credentials;
    // The kinds that are set up and running. A test that removes a container has to take its entry
    // out, or installContainer would return at once and leave the next test without one.
    QList<DockerContainer> installed;
};

// A failure here keeps Qt Test from running the test functions, so none of them has to check that
// the server is up.
void TestWireguardConfigurator::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
}

void TestWireguardConfigurator::cleanupTestCase()
{
    kit.stop();
}

// Runs before every data row, so a search in the journal cannot find calls of an earlier row.
// Containers and their files are left alone.
void TestWireguardConfigurator::init()
{
    kit.clearScenarios();
    kit.clearJournal();
}

// A running container of the kind whose server config and keys the real
// configure script made.
void TestWireguardConfigurator::installContainer(DockerContainer container)
{
    // An existing container is reused with all the peers it has gathered, so callers must not
    // expect a fresh server config.
    if (installed.contains(container))
        return;
    const QString name = ContainerProps::containerToString(container);
    SshSession session;
    // Removing first makes the run work even if a container of that name is still there. The name
    // and the image each appear twice in the script; arg replaces both places.
    QCOMPARE(
        session.runScript(credentials,
                          QStringLiteral("sudo docker rm -f %1\nsudo docker pull %2\nsudo docker run -d --name %1 %2")
                              .arg(name, kImage)),
        ErrorCode::NoError);
    // This folder comes before /usr/bin in the usual PATH, so the wrapper is found in place of the
    // real tool. The wrapper calls /usr/bin/wg by its full path and so does not end up calling
    // itself.
    const QString bin = containerPath(container, QStringLiteral("/usr/local/bin"));
    QVERIFY(QDir().mkpath(bin));
    // Records what syncconf gets: its arguments and the text of the file;
    // the running interfaces list the peers of what they last got.
    const QByteArray recorder = "#!/bin/bash\n"
                                "if [ \"$1\" = syncconf ]; then\n"
                                "  echo \"$(basename \"$0\") $1 $2\" >> /opt/tessaro/syncconf.calls\n"
                                "  cat \"$3\" > \"/opt/tessaro/synced-$2.conf\"\n"
                                "  exit 0\n"
                                "fi\n"
                                "if [ \"$*\" = 'show all peers' ]; then\n"
                                "  for f in /opt/tessaro/synced-*.conf; do\n"
                                "    [ -e \"$f\" ] || continue\n"
                                "    i=${f#/opt/tessaro/synced-}\n"
                                "    sed -n \"s/^PublicKey = /${i%.conf}\\t/p\" \"$f\"\n"
                                "  done\n"
                                "  exit 0\n"
                                "fi\n"
                                "exec /usr/bin/wg \"$@\"\n";
    // The third argument of syncconf is the pipe made by "<(...)", so the wrapper copies it while
    // the command runs. For "show all peers" it prints interface, tab and key: a synced-wg0.conf
    // with "PublicKey = abc" gives "wg0", a tab and "abc". Before the first syncconf the pattern
    // matches no file and the list is empty. No real interface is needed for either.
    QVERIFY(writeFile(bin + QStringLiteral("/wg"), recorder, true));
    if (container == DockerContainer::Twg2) {
        // The current TessaroWG image brings its own "twg" tools; the
        // WireGuard tools stand in for them.
        QVERIFY(writeFile(bin + QStringLiteral("/twg"), recorder, true));
        // Stripping is left to the real wg-quick. The twg wrapper is the same script as the wg
        // one, but it logs the name it was called by, so the log tells which of the two tools was
        // used.
        QVERIFY(writeFile(bin + QStringLiteral("/twg-quick"), "#!/bin/sh\nexec /usr/bin/wg-quick \"$@\"\n", true));
    }
    QVERIFY(kit.giveToLoginUser(containerPath(container, QStringLiteral("/usr"))));
    QVERIFY(kit.giveToLoginUser(bin));

    // Port and MTU are left empty because the container is set up once while its rows store
    // different values; an issue for port 41235 takes that number from the stored config it is
    // given.
    const ContainerConfig config = storedConfig(container, QString(), QString());
    ErrorCode substitution = ErrorCode::NoError;
    const QString script = SshSession::replaceVars(
        containerScript(ContainerScriptType::ConfigureContainer, container),
        genBaseVars(credentials, container) + genContainerVars(container, config), ScriptTarget::Shell, &substitution);
    // Checked before the script is run, so a script with variables left unresolved never reaches
    // the container.
    QCOMPARE(substitution, ErrorCode::NoError);
    QCOMPARE(session.runContainerScript(credentials, container, script), ErrorCode::NoError);
    // A successful exit does not prove that the script wrote the config to the path the
    // configurator uses, so the file itself is looked for.
    QVERIFY(QFileInfo::exists(containerPath(container, WireguardConfigurator::serverConfigPath(container))));
    // Added last: a setup that failed halfway is not listed, and the next test starts it again
    // from the removal of the old container.
    installed.append(container);
}

void TestWireguardConfigurator::keyPair()
{
    const WireguardConfigurator::ConnectionData keys = WireguardConfigurator::generateKeyPair();
    // WireGuard keys are 32 bytes, stored as 44 base64 characters.
    QCOMPARE(QByteArray::fromBase64(keys.clientPrivKey.toLatin1()).size(), 32);
    QCOMPARE(QByteArray::fromBase64(keys.clientPubKey.toLatin1()).size(), 32);
    QCOMPARE(keys.clientPubKey, wgPublicKey(keys.clientPrivKey));
    // The remaining fields depend on the server and must stay empty until an issue fills them.
    QVERIFY(keys.clientIP.isEmpty() && keys.serverPubKey.isEmpty() && keys.pskKey.isEmpty() && keys.host.isEmpty() &&
            keys.port.isEmpty());
    // A second call must not repeat the key, which a generator with a fixed start would do.
    QVERIFY(WireguardConfigurator::generateKeyPair().clientPrivKey != keys.clientPrivKey);
}

// Each row gives the addresses in file order, the stored subnets, the addresses already handed out
// and the one expected next. An empty subnet text means that none is stored.
void TestWireguardConfigurator::nextFreeClientIp_data()
{
    QTest::addColumn<QStringList>("peers");
    QTest::addColumn<QString>("wireGuardSubnet");
    QTest::addColumn<QString>("twgSubnet");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");

    const QString none;
    QTest::newRow("no peers") << QStringList{} << none << none << QStringList{} << "10.8.1.1";
    QTest::newRow("after last") << QStringList{"10.8.1.1", "10.8.1.5"} << none << none << QStringList{} << "10.8.1.6";
    // The next address follows the last peer and free ones below it are not reused: after .9 comes
    // .10, although .2 to .8 are free.
    QTest::newRow("gap stays") << QStringList{"10.8.1.1", "10.8.1.9"} << none << none << QStringList{} << "10.8.1.10";
    // The address after .254 would be the broadcast address and the one after that the network
    // address, so the count goes on at 10.8.2.1.
    QTest::newRow("end of /24 at 254") << QStringList{"10.8.1.254"} << none << none << QStringList{} << "10.8.2.1";
    QTest::newRow("end of /24 at 255") << QStringList{"10.8.1.255"} << none << none << QStringList{} << "10.8.2.1";
    QTest::newRow("next block") << QStringList{"10.8.2.1"} << none << none << QStringList{} << "10.8.2.2";
    // The position in the file decides, not the highest number: .3 is listed last, so .4 is next
    // even though .9 exists.
    QTest::newRow("last entry counts") << QStringList{"10.8.1.9", "10.8.1.3"} << none << none << QStringList{}
                                       << "10.8.1.4";
    // Counting starts after .3; .4 and .5 belong to other peers, so .6 is the first free one.
    QTest::newRow("address in use passed over")
        << QStringList{"10.8.1.4", "10.8.1.5", "10.8.1.3"} << none << none << QStringList{} << "10.8.1.6";
    QTest::newRow("wireguard subnet") << QStringList{} << "10.9.0.0" << none << QStringList{} << "10.9.0.1";
    QTest::newRow("wireguard subnet before twg") << QStringList{} << "10.9.0.0"
                                                 << "10.7.0.0" << QStringList{} << "10.9.0.1";
    QTest::newRow("twg subnet") << QStringList{} << none << "10.7.0.0" << QStringList{} << "10.7.0.1";
    // Only the address in front of the slash is used; the prefix length does not change the first
    // host.
    QTest::newRow("subnet with prefix") << QStringList{} << "10.6.0.0/16" << none << QStringList{} << "10.6.0.1";
    QTest::newRow("peers decide over subnet")
        << QStringList{"10.8.1.7"} << "10.9.0.0" << none << QStringList{} << "10.8.1.8";
    // An address handed out but not yet in the file counts as used: after .5, both .6 and .7 are
    // passed over and .8 is given.
    QTest::newRow("handed out meanwhile")
        << QStringList{"10.8.1.5"} << none << none << QStringList{"10.8.1.6", "10.8.1.7"} << "10.8.1.8";
    QTest::newRow("handed out across a block")
        << QStringList{"10.8.1.253"} << none << none << QStringList{"10.8.1.254"} << "10.8.2.1";
}

void TestWireguardConfigurator::nextFreeClientIp()
{
    QFETCH(QStringList, peers);
    QFETCH(QString, wireGuardSubnet);
    QFETCH(QString, twgSubnet);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    WireGuardServerConfig wireGuard;
    wireGuard.subnetAddress = wireGuardSubnet;
    TwgServerConfig twg;
    twg.subnetAddress = twgSubnet;
    // Holds IPv4 addresses as plain numbers, the form in which nextFreeClientIp expects them.
    QSet<quint32> takenSet;
    for (const QString &text : taken)
        takenSet.insert(QHostAddress(text).toIPv4Address());
    // Compared as text, so that a failing row prints readable addresses.
    QCOMPARE(WireguardConfigurator::nextFreeClientIp(addresses(peers), &wireGuard, &twg, takenSet).toString(),
             expected);
    // Where a row sets neither a subnet nor a taken address, null configs and the default set must
    // give the same answer as empty ones.
    if (wireGuardSubnet.isEmpty() && twgSubnet.isEmpty() && taken.isEmpty())
        QCOMPARE(WireguardConfigurator::nextFreeClientIp(addresses(peers), nullptr, nullptr).toString(), expected);
}

void TestWireguardConfigurator::allowedIpsInFileOrder()
{
    const QString lines = QStringLiteral("AllowedIPs = 10.8.1.9/32\n"
                                         "AllowedIPs = 300.1.1.1/32\n"
                                         "AllowedIPs = 10.8.1.3/32\n"
                                         "AllowedIPs=10.8.1.200/32\n"
                                         "  AllowedIPs = 10.8.1.4/32, fd00::4/128\n");
    QCOMPARE(WireguardConfigurator::parseAllowedIps(lines), addresses({"10.8.1.9", "10.8.1.3", "10.8.1.4"}));
}

void TestWireguardConfigurator::issuedTextValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ValueMap>("expected");
    using Map = ValueMap;
    // Section headers hold no " = " and add nothing; keys of all sections land in one map. Blanks
    // around key and value are cut off.
    QTest::newRow("sections skipped, values trimmed")
        << "[Interface]\n  Jc = 4  \nS1 = 17\n[Peer]\nEndpoint = 1.2.3.4:5"
        << Map{{"Jc", "4"}, {"S1", "17"}, {"Endpoint", "1.2.3.4:5"}};
    // A key without a value is left out of the map instead of being stored empty, so a reader sees
    // "I2 = " and a missing I2 alike.
    QTest::newRow("no value") << "I2 = \nI3 = x" << Map{{"I3", "x"}};
    // A line has to split into exactly two parts at " = "; "H1 = 1 = 2" gives three and is skipped
    // as a whole.
    QTest::newRow("two separators ignored") << "H1 = 1 = 2\nH2 = 3" << Map{{"H2", "3"}};
    QTest::newRow("later key wins") << "S2 = 1\nS2 = 2" << Map{{"S2", "2"}};
    // The separator includes its spaces, so "Jc=4" is not read.
    QTest::newRow("no spaces around equals") << "Jc=4\nJmin = 10" << Map{{"Jmin", "10"}};
    QTest::newRow("template kept whole") << "I1 = <r 2><b 0x8180>" << Map{{"I1", "<r 2><b 0x8180>"}};
}

void TestWireguardConfigurator::issuedTextValues()
{
    QFETCH(QString, text);
    QFETCH(ValueMap, expected);
    // Compares the whole map, so a key too many fails as well as a missing one.
    QCOMPARE(WireguardConfigurator::parseKeyValueLines(text), expected);
}

void TestWireguardConfigurator::factoryAndAdaptationWithoutSession()
{
    const auto wireGuard = ConfiguratorBase::createConfigurator(Proto::WireGuard, nullptr);
    QVERIFY(qobject_cast<WireguardConfigurator *>(wireGuard.get()));
    // The cast has to fail, which shows that the factory made the plain configurator and not the
    // TessaroWG one.
    QVERIFY(!qobject_cast<TwgConfigurator *>(wireGuard.get()));
    const auto twg = ConfiguratorBase::createConfigurator(Proto::Twg, nullptr);
    QVERIFY(qobject_cast<TwgConfigurator *>(twg.get()));

    // Adapting a stored config needs no server: only the DNS pair changes.
    TwgProtocolConfig record;
    record.serverConfig.port = QStringLiteral("55424");
    record.clientConfig = TwgClientConfig{};
    record.clientConfig->config = QStringLiteral("DNS = $PRIMARY_DNS, $SECONDARY_DNS\nJc = 4\n");
    record.clientConfig->jc = QStringLiteral("4");
    ContainerConfig stored;
    stored.container = DockerContainer::Twg2;
    stored.protocolConfig = record;
    LocalConnectionSettings settings;
    settings.primaryDns = QStringLiteral("1.1.1.1");
    settings.secondaryDns = QStringLiteral("1.0.0.1");
    // The expected record is a copy of the stored one with nothing but the text changed, so the
    // comparison also covers the port and the Jc value.
    const ContainerConfig adapted = twg->applyLocalSettings(settings, stored);
    TwgProtocolConfig expected = record;
    expected.clientConfig->config = QStringLiteral("DNS = 1.1.1.1, 1.0.0.1\nJc = 4\n");
    QCOMPARE(adapted.protocolConfig, ProtocolConfig(expected));
    // Starts again from the stored config and still finds the placeholders there, so the first
    // call must not have changed its argument. The plain WireGuard configurator is used on purpose
    // on a TessaroWG record: it has to replace the DNS pair there too.
    const ContainerConfig exported =
        wireGuard->applyExportSettings(DnsSettings{QStringLiteral("9.9.9.9"), QStringLiteral("1.1.1.1")}, stored);
    expected.clientConfig->config = QStringLiteral("DNS = 9.9.9.9, 1.1.1.1\nJc = 4\n");
    QCOMPARE(exported.protocolConfig, ProtocolConfig(expected));

    // Issuing does need one.
    for (const auto *configurator : {wireGuard.get(), twg.get()}) {
        // Starts afresh for each configurator, so the error of the first cannot pass for that of
        // the second.
        ErrorCode errorCode = ErrorCode::NoError;
        // The loop hands out pointers to const while createConfig is not a const method, hence the
        // cast.
        const ProtocolConfig issued =
            const_cast<ConfiguratorBase *>(configurator)
                ->createConfig(credentials, DockerContainer::WireGuard, stored, kNoDns, errorCode);
        QCOMPARE(errorCode, ErrorCode::InternalError);
        QVERIFY(!clientPart(issued));
    }
}

void TestWireguardConfigurator::issuesOnServer_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("storedPort");
    QTest::addColumn<QString>("storedMtu");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("mtu");
    QTest::addColumn<QString>("syncCommand");
    QTest::addColumn<QStringList>("obfuscationLines");

    // The order of these lists is part of the check, because the issued text is compared line by
    // line.
    const QStringList common = {"Jc = 5", "Jmin = 10", "Jmax = 50", "S1 = 117", "S2 = 81"};
    // The last three keep the blank behind the equals sign, as the template leaves it when the
    // value is empty.
    const QStringList junk = {"I1 = <r 2><b 0x8180>", "I2 = <b 0x01>", "I3 = ", "I4 = ", "I5 = "};
    // The port is not stored and falls back to 51820, while the MTU of 1280 comes from the stored
    // client part.
    QTest::addRow("wireguard") << DockerContainer::WireGuard << ""
                               << "1280"
                               << "51820"
                               << "1280"
                               << "wg syncconf wg0 <(wg-quick strip /opt/tessaro/wireguard/wg0.conf)" << QStringList{};
    // Nothing is stored, so both defaults apply: port 55424 and MTU 1376. S3 and S4 must be
    // missing from the text although the stored server part has them.
    QTest::addRow("twg legacy") << DockerContainer::Twg << ""
                                << ""
                                << "55424"
                                << "1376"
                                << "wg syncconf wg0 <(wg-quick strip /opt/tessaro/twg/wg0.conf)"
                                << common +
                                       QStringList{"H1 = 1020325451", "H2 = 3288052141", "H3 = 1766607858",
                                                   "H4 = 2528465083"} +
                                       junk;
    // Both values are stored and must win over the defaults. S3 and S4 stand between S2 and H1,
    // and the sync goes through the twg tools to twg0.
    QTest::addRow("twg current") << DockerContainer::Twg2 << "41235"
                                 << "1300"
                                 << "41235"
                                 << "1300"
                                 << "twg syncconf twg0 <(twg-quick strip /opt/tessaro/twg/twg0.conf)"
                                 << common + QStringList{"S3 = 25", "S4 = 13"} +
                                        QStringList{"H1 = 100-200", "H2 = 300-400", "H3 = 500-600", "H4 = 700-800"} +
                                        junk;
}

// Follows one issue through the returned record, the issued text, the server config and the
// running interface, then issues again to see the numbering go on.
void TestWireguardConfigurator::issuesOnServer()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, storedPort);
    QFETCH(QString, storedMtu);
    QFETCH(QString, port);
    QFETCH(QString, mtu);
    QFETCH(QString, syncCommand);
    QFETCH(QStringList, obfuscationLines);
    installContainer(container);
    // A failed check inside installContainer returns only from that function, so the test has to
    // stop itself.
    if (QTest::currentTestFailed())
        return;
    const QString name = ContainerProps::containerToString(container);
    const QString folder = folderOf(container);
    const QString serverConfigFile = containerPath(container, WireguardConfigurator::serverConfigPath(container));

    // Two earlier clients, the later one listed first.
    const QString existingKey = WireguardConfigurator::generateKeyPair().clientPubKey;
    const QString psk = readText(containerPath(container, folder + QStringLiteral("/wireguard_psk.key"))).trimmed();
    const QString serverPublicKey =
        readText(containerPath(container, folder + QStringLiteral("/wireguard_server_public_key.key"))).trimmed();
    // Base64 of 32 bytes is 44 characters. A missing key file reads as an empty string and would
    // be caught here, not in the later comparisons.
    QCOMPARE(serverPublicKey.size(), 44);
    // With .9 first and .3 last the next client must get .4; taking the highest address would give
    // .10.
    QVERIFY(appendFile(serverConfigFile, ("\n" + peerBlock(existingKey, psk, QStringLiteral("10.8.1.9")) +
                                          peerBlock(existingKey, psk, QStringLiteral("10.8.1.3")))
                                             .toUtf8()));
    // Read after the two peers were added, so that later the issue's own block is the only
    // difference.
    const QString before = readText(serverConfigFile);

    const ContainerConfig stored = storedConfig(container, storedPort, storedMtu);
    const Issued issued = issue(credentials, container, stored);
    QCOMPARE(issued.errorCode, ErrorCode::NoError);
    const WireGuardClientConfig *client = clientPart(issued.config);
    QVERIFY(client);

    // The record's kind and its server part.
    if (container == DockerContainer::WireGuard) {
        const auto *record = std::get_if<WireGuardProtocolConfig>(&issued.config.variant());
        QVERIFY(record);
        // The server part comes back as stored. An empty port stays empty there, even though the
        // client part gets the default number.
        QCOMPARE(record->serverConfig, stored.getWireGuardProtocolConfig()->serverConfig);
    } else {
        const auto *record = std::get_if<TwgProtocolConfig>(&issued.config.variant());
        QVERIFY(record);
        QCOMPARE(record->serverConfig, stored.getTwgProtocolConfig()->serverConfig);
        const TwgServerConfig &s = stored.getTwgProtocolConfig()->serverConfig;
        const TwgClientConfig &c = *record->clientConfig;
        // Both lists name the fields in the same order. I3 to I5 have lines in the text but no
        // value, so the record keeps them empty.
        QCOMPARE(QStringList({c.jc, c.jmin, c.jmax, c.s1, c.s2, c.h1, c.h2, c.h3, c.h4, c.i1, c.i2, c.i3, c.i4, c.i5}),
                 QStringList({s.jc, s.jmin, s.jmax, s.s1, s.s2, s.h1, s.h2, s.h3, s.h4, s.i1, s.i2, "", "", ""}));
        // Only the current kind passes S3 and S4 on to the client.
        if (container == DockerContainer::Twg2)
            QCOMPARE(QStringList({c.s3, c.s4}), QStringList({s.s3, s.s4}));
        else
            QCOMPARE(QStringList({c.s3, c.s4}), QStringList({"", ""}));
        QVERIFY(c.headerProtectionKey.isEmpty() && c.rekeyAfterTime.isEmpty() && c.maxHandshakeAttempts.isEmpty());
    }

    // The client part.
    QCOMPARE(client->clientIp, QStringLiteral("10.8.1.4"));
    QCOMPARE(client->hostName, credentials.hostName);
    QCOMPARE(client->port, port.toInt());
    QCOMPARE(client->serverPubKey, serverPublicKey);
    QCOMPARE(client->pskKey, psk);
    QCOMPARE(client->clientId, client->clientPubKey);
    // Deriving the public key again proves that the private key handed to the client belongs to
    // the peer the server knows.
    QCOMPARE(wgPublicKey(client->clientPrivKey), client->clientId);
    QCOMPARE(client->allowedIps, QStringList({"0.0.0.0/0", "::/0"}));
    QCOMPARE(client->persistentKeepAlive, QStringLiteral("25"));
    // The MTU is carried in the record only; the text compared below has no line for it.
    QCOMPARE(client->mtu, mtu);
    QVERIFY(!client->isObfuscationEnabled);

    // The issued text, line by line; the DNS placeholders wait for an apply
    // operation.
    const QStringList expectedLines =
        QStringList{"[Interface]", "Address = 10.8.1.4/32", "DNS = $PRIMARY_DNS, $SECONDARY_DNS",
                    "PrivateKey = " + client->clientPrivKey} +
        obfuscationLines +
        QStringList{"",
                    "[Peer]",
                    "PublicKey = " + serverPublicKey,
                    "PresharedKey = " + psk,
                    "AllowedIPs = 0.0.0.0/0, ::/0",
                    "Endpoint = 127.0.0.1:" + port,
                    "PersistentKeepalive = 25",
                    ""};
    // The last, empty element stands for the newline that ends the text. Comparing all lines
    // catches extra ones and a changed order too.
    QCOMPARE(client->config.split(u'\n'), expectedLines);

    // One peer block more in the server config, nothing else changed.
    QCOMPARE(readText(serverConfigFile), before + peerBlock(client->clientPubKey, psk, client->clientIp));

    // The running interface got the stripped file with the new peer.
    QVERIFY(kit.journalCalls(QStringLiteral("docker"))
                .contains(QStringList({"exec", "-i", name, "bash", "-c", syncCommand})));
    // The tool and the interface are the first and third words of the command: "twg syncconf twg0
    // <(...)" gives "twg" and "twg0".
    const QString tool = syncCommand.section(u' ', 0, 0);
    const QString interface = syncCommand.section(u' ', 2, 2);
    // The log grows over all tests that use the container, so only its end tells about this issue.
    QVERIFY(readText(containerPath(container, QStringLiteral("/opt/tessaro/syncconf.calls")))
                .endsWith(tool + QStringLiteral(" syncconf ") + interface + u'\n'));
    // Each syncconf overwrites this file, so it holds what the interface was given last.
    const QString synced =
        readText(containerPath(container, QStringLiteral("/opt/tessaro/synced-%1.conf").arg(interface)));
    QVERIFY2(synced.contains(QStringLiteral("PublicKey = %1\nPresharedKey = %2\nAllowedIPs = 10.8.1.4/32")
                                 .arg(client->clientPubKey, psk)),
             qPrintable(synced));
    // syncconf drops peers that are missing from its input, so the earlier clients have to be in
    // there too.
    QVERIFY(synced.contains(QStringLiteral("AllowedIPs = 10.8.1.3/32")));

    // The next client follows the new last peer.
    const Issued second = issue(credentials, container, stored);
    QCOMPARE(second.errorCode, ErrorCode::NoError);
    QVERIFY(clientPart(second.config));
    // The block just added is now the last one, so the address after .4 is given, again without
    // regard to .9.
    QCOMPARE(clientPart(second.config)->clientIp, QStringLiteral("10.8.1.5"));
}

// Several issues at once must not pick the same address from the same state of the file, nor lose
// each other's peer blocks.
void TestWireguardConfigurator::concurrentIssuesGetDifferentAddresses()
{
    const DockerContainer container = DockerContainer::WireGuard;
    installContainer(container);
    if (QTest::currentTestFailed())
        return;
    const ContainerConfig stored = storedConfig(container, QString(), QString());
    constexpr int kIssues = 4;
    // Sized in advance, so each thread writes to a slot of its own and the list neither grows nor
    // is copied while they run.
    QList<Issued> results(kIssues);
    std::vector<std::unique_ptr<QThread>> threads;
    // The index is captured by value, since the loop variable changes and is gone before the
    // threads finish. All threads are made before the first one starts, so that their issues
    // overlap.
    for (int i = 0; i < kIssues; ++i)
        threads.emplace_back(QThread::create([&, i] { results[i] = issue(credentials, container, stored); }));
    for (auto &thread : threads)
        thread->start();
    // Each issue opens its own session, so up to five minutes are allowed per thread before the
    // test counts as hung.
    for (auto &thread : threads)
        QVERIFY(thread->wait(QDeadlineTimer(300000)));

    QSet<QString> seen;
    // Read only after all threads have ended, so every block must be there by now.
    const QString serverConfig = readText(containerPath(container, WireguardConfigurator::serverConfigPath(container)));
    for (const Issued &result : std::as_const(results)) {
        QCOMPARE(result.errorCode, ErrorCode::NoError);
        const WireGuardClientConfig *client = clientPart(result.config);
        QVERIFY(client);
        QVERIFY2(!seen.contains(client->clientIp), qPrintable(client->clientIp));
        seen.insert(client->clientIp);
        // Looks for the complete block, which shows that key, psk and address of one client stayed
        // together and that no append was overwritten.
        QVERIFY(serverConfig.contains(peerBlock(client->clientPubKey, client->pskKey, client->clientIp)));
    }
    // Afterwards the last peer of the file counts again.
    const QList<QHostAddress> peers = WireguardConfigurator::parseAllowedIps(serverConfig);
    const Issued next = issue(credentials, container, stored);
    QCOMPARE(next.errorCode, ErrorCode::NoError);
    QCOMPARE(clientPart(next.config)->clientIp,
             WireguardConfigurator::nextFreeClientIp(peers, nullptr, nullptr).toString());
}

void TestWireguardConfigurator::failuresChangeNothing_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("keyFile");
    // The bytes put into the key file. A single "-" means that the file is removed, because empty
    // content is a case of its own.
    QTest::addColumn<QByteArray>("content");
    QTest::addRow("empty server key") << DockerContainer::WireGuard << "wireguard_server_public_key.key"
                                      << QByteArray();
    // A lone newline is not empty as a file but is once the value is trimmed, and has to be
    // refused as well.
    QTest::addRow("empty psk") << DockerContainer::WireGuard << "wireguard_psk.key" << QByteArray("\n");
    // A psk is placed in the config text as it is read, so a value with a second line would add a
    // PostUp line there. The issue must stop before anything is written.
    QTest::addRow("damaged psk") << DockerContainer::Twg2 << "wireguard_psk.key"
                                 << QByteArray("abc\nPostUp = touch /tmp/x\n");
    QTest::addRow("missing server key") << DockerContainer::Twg << "wireguard_server_public_key.key" << QByteArray("-");
}

// A key that cannot be used has to end the issue before the server config or the running interface
// is touched.
void TestWireguardConfigurator::failuresChangeNothing()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, keyFile);
    QFETCH(QByteArray, content);
    installContainer(container);
    if (QTest::currentTestFailed())
        return;
    const QString keyPath = containerPath(container, folderOf(container) + u'/' + keyFile);
    const QString serverConfigFile = containerPath(container, WireguardConfigurator::serverConfigPath(container));
    // Kept so that the shared container can be given its working key back.
    const QString savedKey = readText(keyPath);
    if (content == "-")
        QVERIFY(QFile::remove(keyPath));
    else
        QVERIFY(writeFile(keyPath, content));
    const QString before = readText(serverConfigFile);
    // Drops the calls installContainer may have made in this row; the loop at the end must see
    // only those of the failed issue.
    kit.clearJournal();

    const Issued issued = issue(credentials, container, storedConfig(container, QString(), QString()));
    // Put back before the first comparison, because a failing one leaves the function and would
    // leave later tests with a damaged key.
    QVERIFY(writeFile(keyPath, savedKey.toUtf8()));
    QVERIFY(kit.giveToLoginUser(keyPath));

    // All four cases, whether empty, damaged or missing, are reported with the same code.
    QCOMPARE(issued.errorCode, ErrorCode::SshScpFailureError);
    QVERIFY(!clientPart(issued.config));
    // A failure still returns a record of the right protocol, but an empty one, so no half filled
    // client data gets out.
    if (container == DockerContainer::WireGuard)
        QCOMPARE(issued.config, ProtocolConfig(WireGuardProtocolConfig{}));
    else
        QCOMPARE(issued.config, ProtocolConfig(TwgProtocolConfig{}));
    QCOMPARE(readText(serverConfigFile), before);
    // No call to the container may mention syncconf, so the running interface was not reloaded
    // either.
    for (const QStringList &call : kit.journalCalls(QStringLiteral("docker")))
        QVERIFY2(!call.join(u' ').contains(QStringLiteral("syncconf")), qPrintable(call.join(u' ')));
}

void TestWireguardConfigurator::missingContainer()
{
    const DockerContainer container = DockerContainer::WireGuard;
    installContainer(container);
    if (QTest::currentTestFailed())
        return;
    SshSession session;
    // Removes the container behind the back of the configurator, which still gets a stored config
    // that says it is there.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-wireguard")), ErrorCode::NoError);
    // Without this the next test that needs the container would take it for running.
    installed.removeAll(container);
    const Issued issued = issue(credentials, container, storedConfig(container, QString(), QString()));
    // A missing container has its own code, apart from the one for unusable key files.
    QCOMPARE(issued.errorCode, ErrorCode::ServerContainerMissingError);
    QVERIFY(!clientPart(issued.config));
}

// Each row is the server config as the later operation finds it, and what must be left afterwards.
void TestWireguardConfigurator::pendingRestoreTakesBackOnlyItsBytes_data()
{
    QTest::addColumn<QByteArray>("since");
    QTest::addColumn<QByteArray>("expected");
    // This text and the appended one are repeated in the test function and have to stay equal
    // there, or the rows no longer describe the change that was recorded.
    const QByteArray before = "[Interface]\nListenPort = 51820\n\n[Peer]\nPublicKey = a\nAllowedIPs = 10.8.1.2/32";
    const QByteArray appended = "\n[Peer]\nPublicKey = b\nAllowedIPs = 10.8.1.3/32\n\n";
    const QByteArray later = "[Peer]\nPublicKey = c\nAllowedIPs = 10.8.1.4/32\n\n";
    QTest::newRow("as the add left it") << before + appended << before;
    // The appended block is cut out from the middle; the peer that came later has to survive, so
    // writing the old file back whole would be wrong.
    QTest::newRow("a peer added after it") << before + appended + later << before + later;
    // The appended bytes are not there any more, so nothing may be cut.
    QTest::newRow("already as before") << before << before;
    // The appended bytes do occur, but not behind the text they were added to. The file is no
    // longer the one the record describes and is left alone.
    QTest::newRow("rewritten since") << later + appended << later + appended;
}

// A failed add whose server could not be reached: the next operation on the
// container takes back the bytes it appended, and only those.
void TestWireguardConfigurator::pendingRestoreTakesBackOnlyItsBytes()
{
    QFETCH(QByteArray, since);
    QFETCH(QByteArray, expected);
    const DockerContainer container = DockerContainer::WireGuard;
    installContainer(container);
    if (QTest::currentTestFailed())
        return;
    const QString path = WireguardConfigurator::serverConfigPath(container);
    const QString file = containerPath(container, path);
    // The real server config, written back at the end because the container is shared.
    const QByteArray saved = readText(file).toUtf8();
    const QByteArray before = "[Interface]\nListenPort = 51820\n\n[Peer]\nPublicKey = a\nAllowedIPs = 10.8.1.2/32";
    const QByteArray appended = "\n[Peer]\nPublicKey = b\nAllowedIPs = 10.8.1.3/32\n\n";
    QVERIFY(writeFile(file, since));
    QVERIFY(kit.giveToLoginUser(file));

    // Leaves the record that a failed add would leave, without having to make the server
    // unreachable. restorePending is then called with the same credentials and container.
    wireguard::keepForLater(credentials, container, {path, before, true, appended}, false);
    SshSession session;
    QCOMPARE(wireguard::restorePending(session, credentials, container), ErrorCode::NoError);
    // Kept in a variable and compared at the end, since the file is about to be overwritten for
    // the second part.
    const QByteArray restored = readText(file).toUtf8();
    // Done once: a later operation finds nothing to take back.
    QVERIFY(writeFile(file, before + appended));
    // The file again looks exactly like the first row, so a record still waiting would cut it;
    // success without a change shows that it was used up.
    QCOMPARE(wireguard::restorePending(session, credentials, container), ErrorCode::NoError);
    const QByteArray untouched = readText(file).toUtf8();
    // The original text goes back before the two results are compared, so a mismatch does not
    // leave the container with the made-up config.
    QVERIFY(writeFile(file, saved));
    QVERIFY(kit.giveToLoginUser(file));
    QCOMPARE(restored, expected);
    QCOMPARE(untouched, before + appended);
}

// Sets up an application object without a GUI, so the tests run on a machine without a display.
QTEST_GUILESS_MAIN(TestWireguardConfigurator)
#include "tst_wireguardconfigurator.moc"
