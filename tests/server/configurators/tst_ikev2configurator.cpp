// IKEv2 clients issued for real: the IPsec container on the sshd kit's
// stand-in docker gets an NSS database at sql:/etc/ipsec.d with the CA
// "IKEv2 VPN CA" made by Debian's certutil, as the container's configure
// script makes it; the configurator then has certutil and pk12util issue and
// export a client through the real SSH session. The certificate field must
// be the exported PKCS#12 file, open with an empty password and carry the
// user name as common name, signed by the container's CA.

#include "server/configurators/ikev2configurator.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>

using namespace tessaro;
using tessaro::test::SshServerKit;

Q_DECLARE_METATYPE(tessaro::ContainerConfig)

using tessaro::test::ProgramRun;
using tessaro::test::runProgram;
using tessaro::test::readFile;

namespace {

const QString kContainer = QStringLiteral("tessaro-ipsec");

// The NSS database and CA of the IPsec container, as its configure script
// makes them.
const QString kNssSetup = QStringLiteral(
    "mkdir -p /opt/tessaro/ikev2/clients\n"
    "certutil -N --empty-password -d sql:/etc/ipsec.d\n"
    "printf 'y\\n\\nN\\n' | certutil -z <(head -c 1024 /dev/urandom) -S -x -n \"IKEv2 VPN CA\" "
    "-s \"O=IKEv2 VPN,CN=IKEv2 VPN CA\" -k rsa -g 3072 -v 120 -d sql:/etc/ipsec.d -t \"CT,,\" -2\n"
    "certutil -L -d sql:/etc/ipsec.d -n \"IKEv2 VPN CA\" -a | grep -v CERTIFICATE > /etc/ipsec.d/ca_cert_base64.p12\n");

QString writeScratch(const QString &name, const QByteArray &data)
{
    const QString path = tessaro::test::scratchDir() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(data);
    return path;
}

// The certificate of a PKCS#12 file opened with an empty password, as PEM.
ProgramRun certificateOfBundle(const QString &bundlePath)
{
    const QStringList args = {"pkcs12", "-in", bundlePath, "-passin", "pass:", "-nokeys", "-clcerts"};
    ProgramRun result = runProgram(QStringLiteral("openssl"), args);
    if (result.exitCode != 0) // bundles in the older ciphers
        result = runProgram(QStringLiteral("openssl"), args + QStringList{"-legacy"});
    return result;
}

ContainerConfig ipsecConfig(const ProtocolConfig &record)
{
    ContainerConfig config;
    config.container = DockerContainer::Ipsec;
    config.protocolConfig = record;
    return config;
}

} // namespace

class TestIkev2Configurator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void issuesClientCertificate();
    void serverPartHostName_data();
    void serverPartHostName();
    void applyChangesNothing();
    void failingCertutilGives400();
    void sshFailureEndsIssuing();
    void twoIssuesAtOnceGetDistinctSerials();
    void randomSerialNumbers();

private:
    ProtocolConfig issue(const ContainerConfig &config, ErrorCode &errorCode,
                         const ServerCredentials *otherCredentials = nullptr);
    QString containerPath(const QString &path) const { return kit.containerPath(kContainer, path); }

    SshServerKit kit;
    ServerCredentials credentials;
    bool ready = false;
};

void TestIkev2Configurator::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker pull alpine:3.15\n"
                                                           "sudo docker run -d --name %1 alpine:3.15")
                                                .arg(kContainer)),
             ErrorCode::NoError);
    QString out;
    QString err;
    QCOMPARE(session.runContainerScript(credentials, DockerContainer::Ipsec, kNssSetup, SshSession::lineCollector(out),
                                        SshSession::lineCollector(err)),
             ErrorCode::NoError);
    QVERIFY2(!readFile(containerPath(QStringLiteral("/etc/ipsec.d/ca_cert_base64.p12"))).trimmed().isEmpty(),
             qPrintable(out + err));
    ready = true;
}

void TestIkev2Configurator::cleanupTestCase()
{
    kit.stop();
}

ProtocolConfig TestIkev2Configurator::issue(const ContainerConfig &config, ErrorCode &errorCode,
                                            const ServerCredentials *otherCredentials)
{
    SshSession session;
    const auto configurator = ConfiguratorBase::createConfigurator(Proto::Ikev2, &session);
    errorCode = ErrorCode::NoError;
    return configurator->createConfig(otherCredentials ? *otherCredentials : credentials, DockerContainer::Ipsec,
                                      config, DnsSettings{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")},
                                      errorCode);
}

void TestIkev2Configurator::issuesClientCertificate()
{
    QVERIFY(ready);
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(ipsecConfig(Ikev2ProtocolConfig{}), errorCode);
    QCOMPARE(errorCode, ErrorCode::NoError);
    const auto *record = std::get_if<Ikev2ProtocolConfig>(&issued.variant());
    QVERIFY(record && record->clientConfig);
    const Ikev2ClientConfig &client = *record->clientConfig;

    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{16}$")).match(client.clientId).hasMatch(),
             qPrintable(client.clientId));
    QCOMPARE(client.userName, client.clientId);
    QCOMPARE(client.hostName, credentials.hostName);
    QCOMPARE(client.password, QString());

    // The certificate field is exactly the exported file of the container.
    const QString bundlePath = containerPath(QStringLiteral("/opt/tessaro/ikev2/clients/%1.p12").arg(client.clientId));
    const QByteArray bundle = readFile(bundlePath);
    QVERIFY(!bundle.isEmpty());
    QCOMPARE(QByteArray::fromBase64(client.cert.toLatin1(), QByteArray::AbortOnBase64DecodingErrors), bundle);
    QCOMPARE(client.cert, QString::fromLatin1(bundle.toBase64()));

    // The client text: indented JSON of the same four values.
    const QJsonDocument document = QJsonDocument::fromJson(client.config.toUtf8());
    QVERIFY(document.isObject());
    const QJsonObject text = document.object();
    QCOMPARE(text.size(), 4);
    QCOMPARE(text.value(QStringLiteral("hostName")).toString(), credentials.hostName);
    QCOMPARE(text.value(QStringLiteral("userName")).toString(), client.clientId);
    QCOMPARE(text.value(QStringLiteral("cert")).toString(), client.cert);
    QVERIFY(text.value(QStringLiteral("password")).isString());
    QCOMPARE(text.value(QStringLiteral("password")).toString(), QString());
    QVERIFY(client.config.contains(QStringLiteral("\n    \"")));

    // The bundle opens with an empty password; its certificate names the
    // user and was signed by the container's CA.
    const ProgramRun certificate = certificateOfBundle(bundlePath);
    QVERIFY2(certificate.exitCode == 0, certificate.err.constData());
    const QString certPath = writeScratch(QStringLiteral("client.pem"), certificate.out);
    const ProgramRun subject =
        runProgram(QStringLiteral("openssl"), {"x509", "-in", certPath, "-noout", "-subject", "-nameopt", "RFC2253"});
    QCOMPARE(QString::fromUtf8(subject.out).trimmed(), QStringLiteral("subject=O=IKEv2 VPN,CN=%1").arg(client.clientId));
    const QByteArray caBase64 = readFile(containerPath(QStringLiteral("/etc/ipsec.d/ca_cert_base64.p12")));
    const QString caPath = writeScratch(QStringLiteral("ca.pem"), "-----BEGIN CERTIFICATE-----\n" + caBase64.trimmed() +
                                                                      "\n-----END CERTIFICATE-----\n");
    const ProgramRun verify =
        runProgram(QStringLiteral("openssl"), {"verify", "-CAfile", caPath, "-purpose", "sslclient", certPath});
    QVERIFY2(verify.exitCode == 0, (verify.out + verify.err).constData());
    // The private key travels in the bundle.
    const ProgramRun keys = runProgram(
        QStringLiteral("openssl"), {"pkcs12", "-in", bundlePath, "-passin", "pass:", "-nocerts", "-nodes", "-legacy"});
    QVERIFY2(keys.out.contains("PRIVATE KEY"), keys.err.constData());
}

void TestIkev2Configurator::serverPartHostName_data()
{
    QTest::addColumn<ContainerConfig>("stored");
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<bool>("thirdParty");

    Ikev2ProtocolConfig stored;
    stored.serverConfig.hostName = QStringLiteral("vpn.example.org");
    stored.serverConfig.isThirdPartyConfig = true;
    QTest::newRow("stored record kept") << ipsecConfig(stored) << "vpn.example.org" << true;
    QTest::newRow("no IKEv2 record: the server's host") << ipsecConfig(TwgProtocolConfig{}) << "127.0.0.1" << false;
}

void TestIkev2Configurator::serverPartHostName()
{
    QFETCH(ContainerConfig, stored);
    QFETCH(QString, hostName);
    QFETCH(bool, thirdParty);
    QVERIFY(ready);
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(stored, errorCode);
    QCOMPARE(errorCode, ErrorCode::NoError);
    const auto &record = std::get<Ikev2ProtocolConfig>(issued.variant());
    QCOMPARE(record.serverConfig.hostName, hostName);
    QCOMPARE(record.serverConfig.isThirdPartyConfig, thirdParty);
    // The client part always names the server it was issued on.
    QCOMPARE(record.clientConfig->hostName, credentials.hostName);
}

void TestIkev2Configurator::applyChangesNothing()
{
    Ikev2ProtocolConfig record;
    record.serverConfig.hostName = QStringLiteral("vpn.example.org");
    record.setClientConfig(QStringLiteral("{\n    \"hostName\": \"vpn.example.org\"\n}\n"),
                           QStringLiteral("vpn.example.org"), QStringLiteral("user"), QStringLiteral("Y2VydA=="),
                           QString(), QStringLiteral("user"));
    const ProtocolConfig original = record;
    const auto configurator = ConfiguratorBase::createConfigurator(Proto::Ikev2, nullptr);
    ConnectionSettings settings;
    settings.primaryDns = QStringLiteral("1.1.1.1");
    settings.secondaryDns = QStringLiteral("1.0.0.1");
    QVERIFY(configurator->applyLocalSettings(settings, original) == original);
    QVERIFY(configurator->applyExportSettings(settings.dns(), original) == original);
}

void TestIkev2Configurator::failingCertutilGives400()
{
    QVERIFY(ready);
    // Without its database certutil finds no CA and makes nothing; the export
    // then writes no file.
    const QStringList files = {"cert9.db", "key4.db"};
    for (const QString &file : files)
        QVERIFY(QFile::rename(containerPath("/etc/ipsec.d/" + file), containerPath("/etc/ipsec.d/" + file + ".aside")));
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(ipsecConfig(Ikev2ProtocolConfig{}), errorCode);
    // certutil may have left a new, empty database in their place.
    for (const QString &file : files) {
        QFile::remove(containerPath("/etc/ipsec.d/" + file));
        QVERIFY(QFile::rename(containerPath("/etc/ipsec.d/" + file + ".aside"), containerPath("/etc/ipsec.d/" + file)));
    }
    QCOMPARE(errorCode, ErrorCode::SshScpFailureError);
    QVERIFY(issued == ProtocolConfig(Ikev2ProtocolConfig{}));
}

void TestIkev2Configurator::sshFailureEndsIssuing()
{
    QVERIFY(ready);
    const auto stranger = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, {}, false);
    const ServerCredentials refused = kit.keyCredentials(stranger.privateKey);
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(ipsecConfig(Ikev2ProtocolConfig{}), errorCode, &refused);
    QVERIFY(errorCode != ErrorCode::NoError);
    QVERIFY(errorCode != ErrorCode::SshScpFailureError);
    QVERIFY(issued == ProtocolConfig(Ikev2ProtocolConfig{}));
}

// Two clients issued at the same time from two threads, as two exports of
// one server would: both are made, and the CA signed them with different
// serial numbers (certutil's own serials come from the clock and repeat
// within a second).
void TestIkev2Configurator::twoIssuesAtOnceGetDistinctSerials()
{
    QVERIFY(ready);
    ErrorCode errors[2] = {ErrorCode::UnknownError, ErrorCode::UnknownError};
    ProtocolConfig issued[2];
    std::unique_ptr<QThread> threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i].reset(QThread::create([this, &errors, &issued, i] {
            issued[i] = issue(ipsecConfig(Ikev2ProtocolConfig{}), errors[i]);
        }));
        threads[i]->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(QDeadlineTimer(300000)));

    QSet<QString> serials;
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(errors[i], ErrorCode::NoError);
        const auto *record = std::get_if<Ikev2ProtocolConfig>(&issued[i].variant());
        QVERIFY(record && record->clientConfig);
        const QString bundlePath =
            containerPath(QStringLiteral("/opt/tessaro/ikev2/clients/%1.p12").arg(record->clientConfig->clientId));
        const ProgramRun certificate = certificateOfBundle(bundlePath);
        QVERIFY2(certificate.exitCode == 0, certificate.err.constData());
        const QString certPath = writeScratch(QStringLiteral("client%1.pem").arg(i), certificate.out);
        const ProgramRun serial = runProgram(QStringLiteral("openssl"), {"x509", "-in", certPath, "-noout", "-serial"});
        QVERIFY2(serial.exitCode == 0, serial.err.constData());
        serials.insert(QString::fromUtf8(serial.out).trimmed());
    }
    QCOMPARE(serials.size(), 2);
}

void TestIkev2Configurator::randomSerialNumbers()
{
    QSet<quint64> seen;
    for (int i = 0; i < 16; ++i) {
        const quint64 serial = Ikev2Configurator::randomSerialNumber();
        QVERIFY(serial >= 1 && serial <= 0x7fffffffu);
        seen.insert(serial);
    }
    // 16 draws of 31 bits: a repeat would mean no randomness.
    QCOMPARE(seen.size(), 16);
}

QTEST_GUILESS_MAIN(TestIkev2Configurator)
#include "tst_ikev2configurator.moc"
