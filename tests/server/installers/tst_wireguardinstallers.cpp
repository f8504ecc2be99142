// The WireGuard-family installers: the obfuscation values of new TessaroWG
// containers over many runs, and the read-back of server config files from
// the sshd kit's stand-in containers; a failed read changes nothing.

#include "server/configurators/wireguardconfigurator.h"
#include "server/installers/wireguardinstallers.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tessaro;
using tessaro::test::SshServerKit;

// QTest columns and QFETCH carry their values by meta type, so the two types used as columns are
// registered here. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(tessaro::DockerContainer)
Q_DECLARE_METATYPE(tessaro::ContainerConfig)

namespace {

const QString kImage = QStringLiteral("alpine:3.15");
constexpr int kRuns = 400;
constexpr qint64 kHeaderMax = 2147483646;

// Creates missing parent directories, then replaces the file's whole content. False means the file
// did not open or took fewer bytes than given; a failed mkpath shows up as a failed open. The
// QFile closes on return, so the data can be read right away.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Clears what the installer draws, so the rest can be compared with the
// default config.
TwgServerConfig withoutObfuscation(TwgServerConfig s)
{
    for (QString *field : {&s.jc, &s.jmin, &s.jmax, &s.s1, &s.s2, &s.s3, &s.s4, &s.h1, &s.h2, &s.h3, &s.h4, &s.i1,
                           &s.i2, &s.i3, &s.i4, &s.i5})
        field->clear();
    return s;
}

// The record passed into the TessaroWG reads. Jc, S1, S3, S4, H1, I1 and I3 are preset so that a
// read which overwrites or blanks them can be told from one that skips them, and port 41235
// differs from the test file's ListenPort 55424. Presetting another field changes what the rows of
// readBack_data must expect.
ContainerConfig twgConfig(DockerContainer container)
{
    TwgProtocolConfig record;
    auto &s = record.serverConfig;
    s.port = QStringLiteral("41235");
    s.transportProto = QStringLiteral("udp");
    s.subnetAddress = QStringLiteral("10.7.0.0");
    s.subnetCidr = QStringLiteral("16");
    s.protocolVersion = container == DockerContainer::Twg2 ? QStringLiteral("2") : QString();
    s.jc = QStringLiteral("6");
    s.s1 = QStringLiteral("20");
    s.s3 = QStringLiteral("7");
    s.s4 = QStringLiteral("9");
    s.h1 = QStringLiteral("11");
    s.i1 = QStringLiteral("<b 0x01>");
    s.i3 = QStringLiteral("<b 0x03>");
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = record;
    return config;
}

// Only the address varies; the prefix length field stays 24. In the row with /16 the prefix is
// therefore expected inside the address text while subnetCidr still says 24.
ContainerConfig wireGuardConfig(const QString &subnet)
{
    WireGuardProtocolConfig record;
    record.serverConfig.port = QStringLiteral("51820");
    record.serverConfig.transportProto = QStringLiteral("udp");
    record.serverConfig.subnetAddress = subnet;
    record.serverConfig.subnetCidr = QStringLiteral("24");
    ContainerConfig config;
    config.container = DockerContainer::WireGuard;
    config.protocolConfig = record;
    return config;
}

// Builds an expected result from twgConfig plus the edits of the callable, which gets the server
// part by reference. Whatever the callable leaves alone is thereby asserted to survive the read.
template <typename Change>
ContainerConfig changedTwg(DockerContainer container, Change change)
{
    ContainerConfig config = twgConfig(container);
    change(config.getTwgProtocolConfig()->serverConfig);
    return config;
}

} // namespace

// QTest calls initTestCase once before the tests and feeds a test the rows of the function named
// like it plus _data. The tests share one kit, its three containers and one login.
class TestWireguardInstallers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void obfuscationDefaults_data();
    void obfuscationDefaults();
    void specialJunkIsADnsResponse();
    void wireGuardDefaultsAreTheBase();
    void readBack_data();
    void readBack();
    void readErrorsChangeNothing();

private:
    QString containerPath(DockerContainer container, const QString &path) const
    {
        return kit.containerPath(ContainerProps::containerToString(container), path);
    }

    SshServerKit kit;
    ServerCredentials credentials;
};

void TestWireguardInstallers::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    SshSession session;
    for (const DockerContainer container : {DockerContainer::Twg, DockerContainer::Twg2, DockerContainer::WireGuard}) {
        const QString name = ContainerProps::containerToString(container);
        // The arg() call with two arguments fills both places in one pass. %2 stands twice: the
        // script pulls alpine:3.15, then starts a container from it under the name in %1.
        QCOMPARE(
            session.runScript(credentials,
                              QStringLiteral("sudo docker pull %2\nsudo docker run -d --name %1 %2").arg(name, kImage)),
            ErrorCode::NoError);
        QVERIFY(QFileInfo(containerPath(container, QStringLiteral("/opt"))).isDir());
    }
}

void TestWireguardInstallers::cleanupTestCase()
{
    kit.stop();
}

void TestWireguardInstallers::obfuscationDefaults_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::newRow("twg current") << DockerContainer::Twg2;
    QTest::newRow("twg legacy") << DockerContainer::Twg;
}

// Checks each generated config alone, then the spread over the 400 runs. Drawn fields are held
// against ranges and mutual conditions; the others are compared with the default config after the
// drawn ones are blanked on both sides.
void TestWireguardInstallers::obfuscationDefaults()
{
    QFETCH(DockerContainer, container);
    const bool isTwg2 = container == DockerContainer::Twg2;
    const ContainerConfig base = InstallerBase::defaultContainerConfig(container, 41235, TransportProto::Udp);
    const TwgServerConfig defaults = base.getTwgProtocolConfig()->serverConfig;
    static const QRegularExpression rangeForm(QStringLiteral("^(\\d+)-(\\d+)$"));
    static const QRegularExpression numberForm(QStringLiteral("^\\d+$"));
    static const QRegularExpression junkForm(QStringLiteral("^<r 2><b 0x[0-9a-f]{84}>$"));

    TwgInstaller installer;
    QSet<QString> jcSeen, s1Seen, s2Seen, s3Seen, s4Seen, h1Seen;
    for (int run = 0; run < kRuns; ++run) {
        const ContainerConfig config = installer.generateConfig(container, 41235, TransportProto::Udp);
        QCOMPARE(config.container, container);
        const TwgProtocolConfig *record = config.getTwgProtocolConfig();
        QVERIFY(record);
        QVERIFY(!record->clientConfig);
        const TwgServerConfig &s = record->serverConfig;

        // Everything but the drawn values is the default config's.
        TwgServerConfig expectedRest = withoutObfuscation(defaults);
        if (isTwg2)
            expectedRest.protocolVersion = QStringLiteral("2");
        QCOMPARE(withoutObfuscation(s), expectedRest);
        QCOMPARE(s.port, QStringLiteral("41235"));

        const int jc = s.jc.toInt();
        QVERIFY2(jc >= 4 && jc <= 6, qPrintable(s.jc));
        QCOMPARE(s.jmin, QStringLiteral("10"));
        QCOMPARE(s.jmax, QStringLiteral("50"));
        // S3 and S4 may be 0, which is also what toInt gives for bad text, so success is asked for
        // separately. Jc needs no flag, since 0 lies outside 4 to 6.
        bool ok[4] = {};
        const int s1 = s.s1.toInt(&ok[0]);
        const int s2 = s.s2.toInt(&ok[1]);
        const int s3 = s.s3.toInt(&ok[2]);
        const int s4 = s.s4.toInt(&ok[3]);
        QVERIFY(ok[0] && ok[1] && ok[2] && ok[3]);
        QVERIFY2(s1 >= 15 && s1 <= 149 && s2 >= 15 && s2 <= 149, qPrintable(s.s1 + u' ' + s.s2));
        QVERIFY2(s3 >= 0 && s3 <= 63 && s4 >= 0 && s4 <= 19, qPrintable(s.s3 + u' ' + s.s4));
        // S1 + 148 equals S2 + 92 exactly when S2 is S1 + 56. With S1 = 20, an S2 of 76 would make
        // both sums 168 and fails here.
        QVERIFY(s2 != s1 && s2 != s1 + 56);
        // S3 + 64 must miss both other sums: S2 = 20 gives 112, so S3 = 48 fails. Within the
        // ranges above the first condition cannot be broken, since that would take S3 = S1 + 84,
        // at least 99; it matters only if the ranges widen.
        QVERIFY(s3 + 64 != s1 + 148 && s3 + 64 != s2 + 92 && s3 != s1 && s3 != s2);
        QVERIFY(s4 != s1 && s4 != s2 && s4 != s3);
        QVERIFY(!TwgServerConfig::isPacketSizeEqual(s1, s2, s3, s4));
        QVERIFY(!TwgServerConfig::isHeadersEqual(s.h1, s.h2, s.h3, s.h4));

        const QStringList headers = {s.h1, s.h2, s.h3, s.h4};
        if (isTwg2) {
            // Holds the end of the last range, starting from the lowest value allowed, 5. The
            // ranges must therefore ascend: 100-200 followed by 150-300 fails, because 150 is
            // below 200.
            qint64 previous = 5;
            for (const QString &header : headers) {
                const QRegularExpressionMatch match = rangeForm.match(header);
                QVERIFY2(match.hasMatch(), qPrintable(header));
                const qint64 low = match.captured(1).toLongLong();
                const qint64 high = match.captured(2).toLongLong();
                QVERIFY2(low >= previous && high >= low && high <= kHeaderMax, qPrintable(headers.join(u' ')));
                previous = high;
            }
        } else {
            for (const QString &header : headers) {
                QVERIFY2(numberForm.match(header).hasMatch(), qPrintable(header));
                const qint64 value = header.toLongLong();
                QVERIFY(value >= 5 && value <= kHeaderMax);
            }
            QCOMPARE(QSet<QString>(headers.begin(), headers.end()).size(), 4);
        }

        QVERIFY2(junkForm.match(s.i1).hasMatch(), qPrintable(s.i1));
        QCOMPARE(s.i1, TwgInstaller::specialJunkTemplate());
        QVERIFY(s.i2.isEmpty() && s.i3.isEmpty() && s.i4.isEmpty() && s.i5.isEmpty());

        jcSeen.insert(s.jc);
        s1Seen.insert(s.s1);
        s2Seen.insert(s.s2);
        s3Seen.insert(s.s3);
        s4Seen.insert(s.s4);
        h1Seen.insert(s.h1);
    }
    // The values are drawn anew for every server.
    QCOMPARE(jcSeen.size(), 3);
    // The limits sit well below the possible counts (135 for S1 and S2, 64 for S3, 20 for S4), so
    // an even draw passes over 400 runs while a fixed value fails.
    QVERIFY(s1Seen.size() > 50 && s2Seen.size() > 50 && s3Seen.size() > 30 && s4Seen.size() > 10);
    QVERIFY(h1Seen.size() > kRuns - 5);
}

void TestWireguardInstallers::specialJunkIsADnsResponse()
{
    const QString text = TwgInstaller::specialJunkTemplate();
    // The hex digits begin at index 10, as "<r 2>" and "<b 0x" take five characters each. fromHex
    // skips characters that are not hex digits, so the size check also catches a wrong cut.
    const QByteArray bytes = QByteArray::fromHex(text.mid(10, 84).toLatin1());
    QCOMPARE(bytes.size(), 42);
    // After the two random id bytes: response flags, one question, one
    // answer, no other records.
    QCOMPARE(bytes.left(10).toHex(), QByteArray("81800001000100000000"));
    // The question: a name in labels, type A, class IN.
    int pos = 10;
    QStringList labels;
    // A label is a length byte and that many characters; a zero byte ends the name. Here pos goes
    // from 10 over 1 + 6 bytes to 17, then over 1 + 3 to 21, where the zero stands.
    while (pos < bytes.size() && bytes.at(pos) != 0) {
        const int length = bytes.at(pos);
        labels.append(QString::fromLatin1(bytes.mid(pos + 1, length)));
        pos += 1 + length;
    }
    QCOMPARE(labels.join(u'.'), QStringLiteral("google.com"));
    ++pos;
    QCOMPARE(bytes.mid(pos, 4).toHex(), QByteArray("00010001"));
    pos += 4;
    // The answer: a pointer to the question's name (offset 12 of the whole
    // message), A, IN, a time to live, four address bytes.
    QCOMPARE(bytes.mid(pos, 6).toHex(), QByteArray("c00c00010001"));
    QCOMPARE(bytes.mid(pos + 10, 2).toHex(), QByteArray("0004"));
    // From pos = 26 the answer takes 2 bytes of pointer, 4 of type and class, 4 of time to live, 2
    // of length and 4 of address. 26 + 16 = 42, so nothing follows it.
    QCOMPARE(pos + 16, int(bytes.size()));
}

void TestWireguardInstallers::wireGuardDefaultsAreTheBase()
{
    WireguardInstaller installer;
    QCOMPARE(installer.generateConfig(DockerContainer::WireGuard, 51820, TransportProto::Udp),
             InstallerBase::defaultContainerConfig(DockerContainer::WireGuard, 51820, TransportProto::Udp));
}

// A row gives the container, the file put into it, the record passed in and the record wanted
// back. The read has to report success in all rows, also where nothing may change.
void TestWireguardInstallers::readBack_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ContainerConfig>("config");
    QTest::addColumn<ContainerConfig>("expected");

    // I1 to I5 stand on lines that begin with # and must still be read. The key, the ListenPort
    // and the [Peer] block leave no trace in the expected record, so AllowedIPs must not be taken
    // for the Address.
    const QByteArray twg2File = "[Interface]\n"
                                "PrivateKey = aGVsbG8=\n"
                                "Address = 10.8.1.0/24\n"
                                "ListenPort = 55424\n"
                                "Jc = 5\nJmin = 10\nJmax = 50\nS1 = 117\nS2 = 81\nS3 = 25\nS4 = 13\n"
                                "H1 = 100-200\nH2 = 300-400\nH3 = 500-600\nH4 = 700-800\n"
                                "# I1 = <r 2><b 0x8180>\n# I2 = \n# I3 = \n# I4 = \n# I5 = <c>\n"
                                "\n[Peer]\nPublicKey = x\nAllowedIPs = 10.8.1.2/32\n";
    QTest::newRow("twg current") << DockerContainer::Twg2 << twg2File << twgConfig(DockerContainer::Twg2)
                                 << changedTwg(DockerContainer::Twg2, [](TwgServerConfig &s) {
                                        s.subnetAddress = "10.8.1.0";
                                        s.subnetCidr = "24";
                                        s.jc = "5", s.jmin = "10", s.jmax = "50", s.s1 = "117", s.s2 = "81",
                                        s.s3 = "25", s.s4 = "13";
                                        s.h1 = "100-200", s.h2 = "300-400", s.h3 = "500-600", s.h4 = "700-800";
                                        s.i1 = "<r 2><b 0x8180>", s.i2 = "", s.i3 = "", s.i4 = "", s.i5 = "<c>";
                                    });

    // The version follows the container; the port and transport stay.
    ContainerConfig olderTwg2 = twgConfig(DockerContainer::Twg2);
    olderTwg2.getTwgProtocolConfig()->serverConfig.protocolVersion = QStringLiteral("1.5");
    QTest::newRow("twg current, version set")
        << DockerContainer::Twg2 << QByteArray("Address = 10.9.0.0\n") << olderTwg2
        << changedTwg(DockerContainer::Twg2, [](TwgServerConfig &s) {
               s.subnetAddress = "10.9.0.0"; // the prefix length stays
               // The file holds nothing but an address, and a missing key blanks its field. These
               // are the seven fields that twgConfig presets.
               for (QString *f : {&s.jc, &s.s1, &s.s3, &s.s4, &s.h1, &s.i1, &s.i3})
                   f->clear();
           });

    // The file's S3 = 1 and S4 = 2 are passed over and the record keeps 7 and 9, while I1 and I3,
    // absent from the file, end up empty.
    QTest::newRow("twg legacy keeps S3 and S4")
        << DockerContainer::Twg << QByteArray("Address = 10.8.1.0/24\nJc = 4\nS1 = 30\nS3 = 1\nS4 = 2\nH1 = 8\n")
        << twgConfig(DockerContainer::Twg) << changedTwg(DockerContainer::Twg, [](TwgServerConfig &s) {
               s.subnetAddress = "10.8.1.0";
               s.subnetCidr = "24";
               s.jc = "4", s.s1 = "30", s.h1 = "8";
               s.i1.clear(), s.i3.clear();
           });

    // A record of another kind is no error for this installer: the call succeeds and leaves the
    // record alone.
    QTest::newRow("config of another protocol unchanged")
        << DockerContainer::Twg2 << twg2File << wireGuardConfig(QStringLiteral("10.3.0.0"))
        << wireGuardConfig(QStringLiteral("10.3.0.0"));

    const QByteArray wireGuardFile = "[Interface]\nPrivateKey = aGVsbG8=\nAddress = %1\nListenPort = 51820\n";
    QTest::newRow("wireguard /24 removed")
        << DockerContainer::WireGuard << QByteArray(wireGuardFile).replace("%1", "10.8.1.0/24")
        << wireGuardConfig(QStringLiteral("10.3.0.0")) << wireGuardConfig(QStringLiteral("10.8.1.0"));
    // Only /24 is cut off. Here the 16 stays in the address text and the separate prefix field is
    // not touched.
    QTest::newRow("wireguard other prefix kept")
        << DockerContainer::WireGuard << QByteArray(wireGuardFile).replace("%1", "10.8.1.0/16")
        << wireGuardConfig(QStringLiteral("10.3.0.0")) << wireGuardConfig(QStringLiteral("10.8.1.0/16"));
    QTest::newRow("wireguard record only")
        << DockerContainer::WireGuard << QByteArray(wireGuardFile).replace("%1", "10.8.1.0/24")
        << twgConfig(DockerContainer::Twg2) << twgConfig(DockerContainer::Twg2);
}

void TestWireguardInstallers::readBack()
{
    QFETCH(DockerContainer, container);
    QFETCH(QByteArray, file);
    QFETCH(ContainerConfig, config);
    QFETCH(ContainerConfig, expected);
    const QString path = containerPath(container, WireguardConfigurator::serverConfigPath(container));
    // Rows for the same container share this path; the truncating write keeps the tail of a longer
    // earlier file from surviving behind a shorter one.
    QVERIFY(writeFile(path, file));
    QVERIFY(kit.giveToLoginUser(path));

    SshSession session;
    std::unique_ptr<InstallerBase> installer;
    if (container == DockerContainer::WireGuard)
        installer = std::make_unique<WireguardInstaller>();
    else
        installer = std::make_unique<TwgInstaller>();
    QCOMPARE(installer->extractConfigFromContainer(container, credentials, &session, config), ErrorCode::NoError);
    QCOMPARE(config, expected);
}

// For a null session both installers must answer InternalError; for the unreachable server it is
// enough that some error comes back. One config object goes through both TessaroWG failures, so
// the last comparison covers the two together.
void TestWireguardInstallers::readErrorsChangeNothing()
{
    TwgInstaller twg;
    WireguardInstaller wireGuard;
    ContainerConfig config = twgConfig(DockerContainer::Twg2);
    QCOMPARE(twg.extractConfigFromContainer(DockerContainer::Twg2, credentials, nullptr, config),
             ErrorCode::InternalError);
    QCOMPARE(config, twgConfig(DockerContainer::Twg2));
    ContainerConfig wireGuardRecord = wireGuardConfig(QStringLiteral("10.3.0.0"));
    QCOMPARE(wireGuard.extractConfigFromContainer(DockerContainer::WireGuard, credentials, nullptr, wireGuardRecord),
             ErrorCode::InternalError);
    QCOMPARE(wireGuardRecord, wireGuardConfig(QStringLiteral("10.3.0.0")));

    // A server that cannot be reached.
    ServerCredentials unreachable = credentials;
    unreachable.port = 1;
    SshSession session;
    QVERIFY(twg.extractConfigFromContainer(DockerContainer::Twg2, unreachable, &session, config) != ErrorCode::NoError);
    QCOMPARE(config, twgConfig(DockerContainer::Twg2));
}

// Runs the tests under a QCoreApplication, so no display is needed. The Q_OBJECT class is defined
// in this .cpp, hence the moc file included after it.
QTEST_GUILESS_MAIN(TestWireguardInstallers)
#include "tst_wireguardinstallers.moc"
