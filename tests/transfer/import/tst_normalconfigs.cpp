// Normal configs, written after the shapes the cores document, come through
// every import road exactly as they were sent, with no warning, and the real
// core loads them: VMess, VLESS, Trojan and Shadowsocks (2022 too) outbounds
// over the transports and securities the client knows, rules of every kind
// (regular expressions with commas in them, IPv6 networks, negations,
// attributes), balancers of every strategy with their observatories, fake
// DNS, fragments and noises, proxy chains through SOCKS, HTTP, WireGuard and
// loopback outbounds and dialer proxies, socket options, ECH, gRPC timing,
// name servers over DoH and with the newer members, share links, and
// OpenVPN clients. What the core gets at a connection (after the
// configurator's local adaptation and the driver's filter) is the imported
// config with only the client's own adaptations; the configurator's own
// configs pass the filter alike. The configs lie in tests/transfer/corpus;
// those in xray/newer use what only newer cores read, so Debian's v2ray is
// not asked to load them.

#include "importfixtures.h"

#include "core/configs/openvpndirectives.h"
#include "server/configurators/xrayconfigurator.h"
#include "tests/support/testenv.h"
#include "tests/support/v2rayprocess.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(tessaro::XrayServerConfig)

using namespace importfixtures;
using tessaro::ConfigType;
using tessaro::ErrorCode;
using tessaro::ImportResult;

namespace {

const QString kCorpus = QStringLiteral(TESSARO_SOURCE_DIR "/tests/transfer/corpus");

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The core's lists of sites and addresses, in the protobuf form it reads
// ("geosite.dat", "geoip.dat"), with the few lists the corpus names.
QByteArray varint(quint64 value)
{
    QByteArray out;
    do {
        char byte = char(value & 0x7f);
        value >>= 7;
        if (value)
            byte = char(byte | 0x80);
        out.append(byte);
    } while (value);
    return out;
}

QByteArray field(int number, const QByteArray &bytes)
{
    return varint(quint64(number) << 3 | 2) + varint(quint64(bytes.size())) + bytes;
}

QByteArray numberField(int number, quint64 value)
{
    return varint(quint64(number) << 3) + varint(value);
}

QByteArray geoIpList(const QList<std::pair<QByteArray, QStringList>> &lists)
{
    QByteArray out;
    for (const auto &[code, networks] : lists) {
        QByteArray entry = field(1, code);
        for (const QString &network : networks) {
            const auto [address, length] = QHostAddress::parseSubnet(network);
            QByteArray bytes;
            if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                const quint32 v4 = address.toIPv4Address();
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.append(char((v4 >> shift) & 0xff));
            } else {
                const Q_IPV6ADDR v6 = address.toIPv6Address();
                bytes = QByteArray(reinterpret_cast<const char *>(v6.c), 16);
            }
            entry += field(2, field(1, bytes) + numberField(2, quint64(length)));
        }
        out += field(1, entry);
    }
    return out;
}

QByteArray geoSiteList(const QList<std::pair<QByteArray, QByteArray>> &lists)
{
    constexpr int kDomainType = 2; // a domain and its subdomains
    QByteArray out;
    for (const auto &[code, domain] : lists)
        out += field(1, field(1, code) + field(2, numberField(1, kDomainType) + field(2, domain)));
    return out;
}

QString keyOf(const QString &text)
{
    return VpnKey::makeVpnKey(VpnKey::compress(text.toUtf8()));
}

// What the core gets for a stored Xray config: the local adaptation the
// configurator makes before every connection, then the driver's filter.
// Empty when the filter removed something or refused the config (failed
// then names what).
QJsonObject coreConfigOf(const QJsonObject &stored, QString *failed)
{
    tessaro::XrayProtocolConfig record;
    record.clientConfig = tessaro::XrayClientConfig{
        QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)), QStringLiteral("10808"), QString()};
    tessaro::ProtocolConfig protocolConfig = record;
    XrayConfigurator::adaptLocalClientConfig(protocolConfig);
    const QJsonObject adapted = QJsonDocument::fromJson(clientConfigText(protocolConfig).toUtf8()).object();
    QJsonObject core = adapted;
    const ShareLinks::XrayFilterResult filtered = ShareLinks::restrictXrayConfig(core);
    // The SOCKS inbound is the client's own: it gets credentials when it
    // has none.
    QJsonObject coreRest = core;
    QJsonObject adaptedRest = adapted;
    coreRest.remove(QStringLiteral("inbounds"));
    adaptedRest.remove(QStringLiteral("inbounds"));
    if (!filtered.isEmpty() || coreRest != adaptedRest) {
        *failed = (filtered.texts() + filtered.conflicts).join(QLatin1Char('\n'));
        if (failed->isEmpty())
            *failed = QStringLiteral("the filter changed the config without a word");
        return QJsonObject();
    }
    return core;
}

// core with the client's documented adaptations taken back, as far as the
// original config shows them: its own SOCKS inbound, the log, the DNS and
// fake DNS, and of the first outbound its tag, mux, the socket's maximum
// segment size and the users' flow; the DNS outbound and the rule to it the
// client adds. What is left equals the original when nothing else changed.
QJsonObject withoutAdaptations(QJsonObject core, const QJsonObject &original)
{
    for (const char *own : {"inbounds", "log", "dns", "fakedns"}) {
        if (original.contains(QLatin1String(own)))
            core.insert(QLatin1String(own), original.value(QLatin1String(own)));
        else
            core.remove(QLatin1String(own));
    }
    const QJsonObject dnsOut{{"protocol", "dns"}, {"tag", "dns-out"}};
    QJsonArray outbounds = core.value("outbounds").toArray();
    const QJsonArray originalOutbounds = original.value("outbounds").toArray();
    if (!outbounds.isEmpty() && outbounds.last().toObject() == dnsOut && originalOutbounds.size() < outbounds.size())
        outbounds.removeLast();
    if (!outbounds.isEmpty() && !originalOutbounds.isEmpty()) {
        QJsonObject first = outbounds.first().toObject();
        const QJsonObject before = originalOutbounds.first().toObject();
        for (const char *member : {"tag", "mux"}) {
            if (before.contains(QLatin1String(member)))
                first.insert(QLatin1String(member), before.value(QLatin1String(member)));
            else
                first.remove(QLatin1String(member));
        }
        QJsonObject stream = first.value("streamSettings").toObject();
        QJsonObject sockopt = stream.value("sockopt").toObject();
        const QJsonObject beforeStream = before.value("streamSettings").toObject();
        const QJsonObject beforeSockopt = beforeStream.value("sockopt").toObject();
        if (beforeSockopt.contains("tcpMaxSeg"))
            sockopt.insert("tcpMaxSeg", beforeSockopt.value("tcpMaxSeg"));
        else
            sockopt.remove("tcpMaxSeg");
        if (sockopt.isEmpty() && !beforeStream.contains("sockopt"))
            stream.remove("sockopt");
        else
            stream.insert("sockopt", sockopt);
        if (stream.isEmpty() && !before.contains("streamSettings"))
            first.remove("streamSettings");
        else
            first.insert("streamSettings", stream);
        // The users' flow is dropped only under "vnext".
        QJsonObject settings = first.value("settings").toObject();
        QJsonArray servers = settings.value("vnext").toArray();
        const QJsonArray beforeServers = before.value("settings").toObject().value("vnext").toArray();
        if (servers.size() == beforeServers.size()) {
            for (qsizetype i = 0; i < servers.size(); ++i) {
                QJsonObject server = servers.at(i).toObject();
                QJsonArray users = server.value("users").toArray();
                const QJsonArray beforeUsers = beforeServers.at(i).toObject().value("users").toArray();
                for (qsizetype j = 0; j < users.size() && j < beforeUsers.size(); ++j) {
                    QJsonObject user = users.at(j).toObject();
                    if (beforeUsers.at(j).toObject().contains("flow"))
                        user.insert("flow", beforeUsers.at(j).toObject().value("flow"));
                    users[j] = user;
                }
                server.insert("users", users);
                servers[i] = server;
            }
            if (settings.contains("vnext"))
                settings.insert("vnext", servers);
            first.insert("settings", settings);
        }
        outbounds[0] = first;
    }
    core.insert("outbounds", outbounds);
    const QJsonObject dnsRule{{"type", "field"}, {"port", 53}, {"outboundTag", "dns-out"}};
    QJsonObject routing = core.value("routing").toObject();
    QJsonArray rules = routing.value("rules").toArray();
    if (!rules.isEmpty() && rules.first().toObject() == dnsRule)
        rules.removeFirst();
    const QJsonObject beforeRouting = original.value("routing").toObject();
    if (rules.isEmpty() && !beforeRouting.contains("rules"))
        routing.remove("rules");
    else
        routing.insert("rules", rules);
    if (routing.isEmpty() && !original.contains("routing"))
        core.remove("routing");
    else
        core.insert("routing", routing);
    return core;
}

// The config as the client sends it: the legacy fingerprint "Mozilla/5.0"
// written as "chrome" wherever it stands.
QJsonObject withFingerprint(const QJsonObject &config)
{
    QString text = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    text.replace(QStringLiteral("Mozilla/5.0"), QStringLiteral("chrome"), Qt::CaseInsensitive);
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject serverWith(const QString &containerKey, const QString &protocolKey, const QString &lastConfig)
{
    return QJsonObject{
        {"description", "Sent"},
        {"hostName", "203.0.113.30"},
        {"defaultContainer", containerKey},
        {"containers", QJsonArray{QJsonObject{
                           {"container", containerKey},
                           {protocolKey, QJsonObject{{"last_config", lastConfig}, {"isThirdPartyConfig", true}}}}}}};
}

} // namespace

class TestNormalConfigs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void xrayConfigsPassUnchanged_data();
    void xrayConfigsPassUnchanged();
    void ownConfigsPassTheFilter_data();
    void ownConfigsPassTheFilter();
    void shareLinksPassUnchanged_data();
    void shareLinksPassUnchanged();
    void openVpnConfigsPassUnchanged_data();
    void openVpnConfigsPassUnchanged();

private:
    // The result of an import of data on a road: "text", "file", "key" (of
    // the text), "server key" (of a server that carries it), "qr" (the key
    // as a QR payload).
    ImportResult importOn(const QString &road, const QString &data, const QString &fileName,
                          const QString &containerKey, const QString &protocolKey, const QString &lastConfig);
    // Empty when the real core takes config; else what it said.
    QByteArray coreRefuses(const QJsonObject &config);

    ControllerFixture m_fixture{QStringLiteral("normal-configs")};
    QTemporaryDir m_assets;
};

void TestNormalConfigs::initTestCase()
{
    QVERIFY(m_assets.isValid());
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("geoip.dat"),
         geoIpList({{"CN", {"203.0.113.0/24"}}, {"PRIVATE", {"10.0.0.0/8", "fc00::/7"}}, {"US", {"198.51.100.0/24"}}})},
        {QStringLiteral("geosite.dat"), geoSiteList({{"CN", "example.cn"},
                                                     {"GOOGLE", "google.com"},
                                                     {"CATEGORY-ADS-ALL", "ads.example"},
                                                     {"PRIVATE", "localhost"}})}};
    for (const auto &[name, bytes] : files) {
        QFile file(m_assets.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
}

ImportResult TestNormalConfigs::importOn(const QString &road, const QString &data, const QString &fileName,
                                         const QString &containerKey, const QString &protocolKey,
                                         const QString &lastConfig)
{
    if (road == QLatin1String("file")) {
        QTemporaryDir dir;
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly))
            return ImportResult();
        file.write(data.toUtf8());
        file.close();
        return m_fixture.controller.extractConfigFromFile(file.fileName());
    }
    if (road == QLatin1String("key"))
        return m_fixture.controller.extractConfigFromData(keyOf(data));
    if (road == QLatin1String("qr"))
        return m_fixture.controller.extractConfigFromQr(keyOf(data).toLatin1());
    if (road == QLatin1String("server key")) {
        const QJsonObject server = serverWith(containerKey, protocolKey, lastConfig);
        return m_fixture.controller.extractConfigFromData(keyOf(QString::fromUtf8(QJsonDocument(server).toJson())));
    }
    return m_fixture.controller.extractConfigFromData(data);
}

QByteArray TestNormalConfigs::coreRefuses(const QJsonObject &config)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot write the config";
    file.write(QJsonDocument(config).toJson());
    file.close();
    QProcess core;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("V2RAY_LOCATION_ASSET"), m_assets.path());
    core.setProcessEnvironment(env);
    core.setProcessChannelMode(QProcess::MergedChannels);
    core.start(QStringLiteral("v2ray"), {QStringLiteral("-test"), QStringLiteral("-config"), path});
    if (!core.waitForFinished(60000))
        return "v2ray did not end";
    const QByteArray output = core.readAll();
    if (core.exitStatus() == QProcess::NormalExit && core.exitCode() == 0 && output.contains("Configuration OK"))
        return QByteArray();
    return output.isEmpty() ? QByteArray("v2ray refused it") : output;
}

void TestNormalConfigs::xrayConfigsPassUnchanged_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("loads"); // Debian's v2ray knows everything in it
    for (const bool newer : {false, true}) {
        const QDir dir(kCorpus + (newer ? QStringLiteral("/xray/newer") : QStringLiteral("/xray")));
        const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names)
            QTest::addRow("%s%s", newer ? "newer/" : "", qPrintable(name)) << dir.filePath(name) << !newer;
    }
}

void TestNormalConfigs::xrayConfigsPassUnchanged()
{
    QFETCH(QString, path);
    QFETCH(bool, loads);
    const QString text = readText(path);
    const QJsonObject original = QJsonDocument::fromJson(text.toUtf8()).object();
    QVERIFY(!original.isEmpty());

    QJsonObject restricted = original;
    const ShareLinks::XrayFilterResult dropped = ShareLinks::restrictXrayConfig(restricted);
    QVERIFY2(dropped.isEmpty(), qPrintable((dropped.texts() + dropped.conflicts).join(QLatin1Char('\n'))));
    QCOMPARE(restricted, original);

    // What the core gets at a connection: the imported config with only the
    // client's own adaptations.
    QString failed;
    const QJsonObject core = coreConfigOf(original, &failed);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(withoutAdaptations(core, original), withFingerprint(original));

    // An Xray JSON may also come inside a server of the client's own
    // format, as an Xray or a Shadowsocks container.
    for (const char *road : {"text", "file", "key", "qr", "server key"}) {
        for (const char *section : {"xray", "ssxray"}) {
            if (QLatin1String(road) != QLatin1String("server key") && QLatin1String(section) == QLatin1String("ssxray"))
                continue;
            const ImportResult result =
                importOn(QLatin1String(road), text, QStringLiteral("sent.json"),
                         QStringLiteral("tessaro-%1").arg(QLatin1String(section)), QLatin1String(section), text);
            QCOMPARE(result.errorCode, ErrorCode::NoError);
            QVERIFY2(result.maliciousWarningText.isEmpty(), qPrintable(road + (": " + result.maliciousWarningText)));
            QCOMPARE(clientPart(result.config, QLatin1String(section)), original);
        }
    }

    if (loads) {
        if (!tessaro::test::V2rayProcess::unavailableReason().isEmpty())
            QSKIP(qPrintable(tessaro::test::V2rayProcess::unavailableReason()));
        const QByteArray refused = coreRefuses(restricted);
        QVERIFY2(refused.isEmpty(), refused.constData());
    }
}

void TestNormalConfigs::ownConfigsPassTheFilter_data()
{
    // What the configurator issues for the client's own server, each
    // transport with each security it writes, and the XHTTP settings with
    // everything on.
    QTest::addColumn<tessaro::XrayServerConfig>("server");
    for (const char *transport : {"raw", "xhttp", "mkcp"}) {
        for (const char *security : {"none", "tls", "reality"}) {
            tessaro::XrayServerConfig server;
            server.transport = QLatin1String(transport);
            server.security = QLatin1String(security);
            server.flow = QLatin1String(QLatin1String(security) == QLatin1String("reality") ? "xtls-rprx-vision" : "");
            QTest::addRow("%s %s", transport, security) << server;
        }
    }
    tessaro::XrayServerConfig full;
    full.transport = QStringLiteral("xhttp");
    full.security = QStringLiteral("tls");
    full.alpn = QStringLiteral("h2,http/1.1");
    full.xhttp.path = QStringLiteral("/x");
    full.xhttp.headersTemplate = QStringLiteral("HTTP");
    full.xhttp.uplinkChunkSize = QStringLiteral("1024");
    full.xhttp.scMaxBufferedPosts = QStringLiteral("30");
    full.xhttp.xPadding.obfsMode = true;
    full.xhttp.xPadding.bytesMin = QStringLiteral("100");
    full.xhttp.xmux.enabled = true;
    full.xhttp.xmux.maxConcurrencyMin = QStringLiteral("1");
    full.xhttp.xmux.hKeepAlivePeriod = QStringLiteral("30");
    QTest::newRow("xhttp with padding and xmux") << full;
}

void TestNormalConfigs::ownConfigsPassTheFilter()
{
    QFETCH(tessaro::XrayServerConfig, server);
    const tessaro::XrayProtocolConfig record = XrayConfigurator::buildClientProtocolConfig(
        QStringLiteral("vpn.example.net"), server, QStringLiteral("b831381d-6324-4d53-ad4f-8cda48b30811"),
        QStringLiteral("SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc"), QStringLiteral("6ba85179e30d4fc2"));
    const QJsonObject issued = QJsonDocument::fromJson(record.clientConfig->config.toUtf8()).object();
    QVERIFY(!issued.isEmpty());
    QString failed;
    const QJsonObject core = coreConfigOf(issued, &failed);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(withoutAdaptations(core, issued), withFingerprint(issued));
}

void TestNormalConfigs::shareLinksPassUnchanged_data()
{
    // Each line: "load" or "newer", then the link.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("loads");
    const QStringList lines = readText(kCorpus + QStringLiteral("/sharelinks.txt")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString link = line.section(QLatin1Char(' '), 1);
        QTest::newRow(qPrintable(link.left(60))) << link << line.startsWith(QLatin1String("load "));
    }
}

void TestNormalConfigs::shareLinksPassUnchanged()
{
    QFETCH(QString, link);
    QFETCH(bool, loads);
    const ImportResult result = m_fixture.controller.extractConfigFromData(link);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QVERIFY2(result.maliciousWarningText.isEmpty(), qPrintable(result.maliciousWarningText));
    const QString section =
        result.configType == ConfigType::ShadowSocks ? QStringLiteral("ssxray") : QStringLiteral("xray");
    const QJsonObject stored = clientPart(result.config, section);
    QVERIFY(!stored.isEmpty());
    // What the driver filters again before it starts the core stays as it is,
    // with the client's adaptations and nothing else.
    QJsonObject again = stored;
    QVERIFY(ShareLinks::restrictXrayConfig(again).isEmpty());
    QCOMPARE(again, stored);
    QString failed;
    const QJsonObject core = coreConfigOf(stored, &failed);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(withoutAdaptations(core, stored), withFingerprint(stored));
    if (loads) {
        if (!tessaro::test::V2rayProcess::unavailableReason().isEmpty())
            QSKIP(qPrintable(tessaro::test::V2rayProcess::unavailableReason()));
        const QByteArray refused = coreRefuses(stored);
        QVERIFY2(refused.isEmpty(), refused.constData());
    }
}

namespace {

// Key material for Debian's openvpn to read: a self-signed certificate (as
// the CA and as the client's), its key, and a tls-crypt-v2 client key.
struct OpenVpnMaterial
{
    QTemporaryDir dir;
    QString ca;
    QString key;
    QString tlsCryptV2;
    QByteArray error;
};

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return "did not finish: " + program.toUtf8();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
               ? QByteArray()
               : process.readAll() + " (" + program.toUtf8() + " failed)";
}

const OpenVpnMaterial &openVpnMaterial()
{
    static OpenVpnMaterial material = [] {
        OpenVpnMaterial m;
        const auto path = [&m](const char *name) { return m.dir.filePath(QLatin1String(name)); };
        m.error = runTool(QStringLiteral("openssl"),
                          {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                           "-keyout", path("key.pem"), "-out", path("cert.pem"), "-days", "2", "-subj",
                           "/CN=Quenvar corpus"});
        if (m.error.isEmpty())
            m.error = runTool(QStringLiteral("openvpn"), {"--genkey", "tls-crypt-v2-server", path("v2server.key")});
        if (m.error.isEmpty())
            m.error = runTool(QStringLiteral("openvpn"), {"--tls-crypt-v2", path("v2server.key"), "--genkey",
                                                          "tls-crypt-v2-client", path("v2client.key")});
        m.ca = readText(path("cert.pem"));
        m.key = readText(path("key.pem"));
        m.tlsCryptV2 = readText(path("v2client.key"));
        return m;
    }();
    return material;
}

// Empty when Debian's openvpn takes the config: it gets past its options,
// the providers, keys and certificates, up to sending to the remote (its
// namespace has no network, so it stops there); else what it said.
QByteArray openVpnRefuses(QString config)
{
    const OpenVpnMaterial &material = openVpnMaterial();
    if (!material.error.isEmpty())
        return material.error;
    config.replace(QLatin1String("{{CA}}"), material.ca)
        .replace(QLatin1String("{{CERT}}"), material.ca)
        .replace(QLatin1String("{{KEY}}"), material.key)
        .replace(QLatin1String("{{TLS_CRYPT_V2}}"), material.tlsCryptV2);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("client.ovpn")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
        return "cannot write the config";
    file.close();
    QProcess openvpn;
    openvpn.setProcessChannelMode(QProcess::MergedChannels);
    openvpn.start(QStringLiteral("unshare"), {"--net", "--map-root-user", "openvpn", "--config", file.fileName(),
                                              "--verb", "3", "--connect-retry-max", "1", "--connect-retry", "1", "1"});
    if (!openvpn.waitForFinished(60000)) {
        openvpn.kill();
        openvpn.waitForFinished(5000);
        return "openvpn did not end: " + openvpn.readAll();
    }
    const QByteArray said = openvpn.readAll();
    return said.contains("Options error") || !said.contains("link remote:") ? said : QByteArray();
}

} // namespace

void TestNormalConfigs::openVpnConfigsPassUnchanged_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(kCorpus + QStringLiteral("/openvpn"));
    const QStringList names = dir.entryList({QStringLiteral("*.ovpn")}, QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestNormalConfigs::openVpnConfigsPassUnchanged()
{
    QFETCH(QString, path);
    // The keys stay placeholders for the filter (it reads no key); openvpn
    // gets keys of its own below, the real tunnel test the kit's.
    const QString text = readText(path).replace(QLatin1String("{{REMOTE}}"), QLatin1String("192.0.2.7"));
    QVERIFY(!text.isEmpty());
    QCOMPARE(OpenVpnDirectives::dangerousLines(text), QStringList());
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(text);
    QCOMPARE(restricted.removed, QStringList());
    QCOMPARE(restricted.config, text);

    const QString lastConfig = QString::fromUtf8(QJsonDocument(QJsonObject{{"config", text}}).toJson());
    for (const char *road : {"text", "file", "key", "qr", "server key"}) {
        const ImportResult result = importOn(QLatin1String(road), text, QStringLiteral("sent.ovpn"),
                                             QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"), lastConfig);
        QCOMPARE(result.errorCode, ErrorCode::NoError);
        // The fixed sentence about OpenVPN configs only, no line named.
        QVERIFY2(!result.maliciousWarningText.contains(QLatin1String("<i>")), qPrintable(result.maliciousWarningText));
        QCOMPARE(clientPart(result.config, QStringLiteral("openvpn")).value(QStringLiteral("config")).toString(), text);
    }

    // What the driver hands to openvpn after its own filter, openvpn takes.
    const QByteArray refused = openVpnRefuses(restricted.config);
    QVERIFY2(refused.isEmpty(), refused.constData());
}

QTEST_GUILESS_MAIN(TestNormalConfigs)
#include "tst_normalconfigs.moc"
