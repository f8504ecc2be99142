// The tunnel-pipe controller against the tunnel backend stand-in in scripted
// mode: the "activate" message for each member of the WireGuard family, the
// backend's lines with every error text, framing, connection retries, the
// check of the peer and the activation kept while the pipe is not yet there.

#include "core/logging/logger.h"
#include "platform/ipc/tunnelpipe.h"
#include "tests/support/testenv.h"
#include "tests/support/tunnelbackendstandin.h"
#include "vpn/protocols/localsocketcontroller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

using tessaro::test::TunnelBackendStandIn;
using tessaro::test::waitFor;

namespace {

// An upper limit for polling, not a pause: a wait ends as soon as its condition holds.
constexpr int kWaitMs = 5000;

// The one private key in all configurations here. Expected messages hold only its hash, and the
// activation test also checks that this text stays out of the log.
const QString kPrivateKey = QStringLiteral("aGOyBEQttyFlZPSicHRyhFFru8X2QGNgokK3HYI9nyU=");

// Text that does not parse gives an empty object, not an error, so a typing mistake in a literal
// shows up later as a failed comparison.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

QJsonArray jsonArray(const char *text)
{
    return QJsonDocument::fromJson(text).array();
}

QJsonObject line(const QJsonObject &message)
{
    return QJsonObject{{QStringLiteral("line"), message}};
}

// A configuration object as the connection state machine hands it over.
QJsonObject configuration(const QString &protocol, const QJsonObject &clientExtras = {},
                          const QJsonObject &topExtras = {})
{
    // The client part starts with every key filled in. Note that the port is text here, while the
    // activation is expected to carry it as a number.
    QJsonObject client = json(R"({"config": "[Interface]", "hostName": "203.0.113.5", "port": "51820",
        "client_ip": "10.8.1.2", "client_pub_key": "Y2xpZW50", "server_pub_key": "c2VydmVy",
        "psk_key": "cHNr", "clientId": "id-1", "allowed_ips": ["0.0.0.0/0", "::/0"],
        "persistent_keep_alive": "25", "mtu": "1376", "isObfuscationEnabled": false})");
    client.insert(QStringLiteral("client_priv_key"), kPrivateKey);
    for (auto it = clientExtras.begin(); it != clientExtras.end(); ++it) {
        // A null in the extras removes the default key, which is how a row describes a
        // configuration that lacks it.
        if (it.value().isNull())
            client.remove(it.key());
        else
            client.insert(it.key(), it.value());
    }
    QJsonObject top = json(R"({"hostName": "203.0.113.5", "description": "home", "config_version": 0,
        "dns1": "1.1.1.1", "dns2": "1.0.0.1", "killSwitchOption": "true", "allowedDnsServers": ["9.9.9.9"],
        "splitTunnelType": 0, "splitTunnelSites": [], "appSplitTunnelType": 0, "splitTunnelApps": []})");
    top.insert(QStringLiteral("protocol"), protocol);
    // The key of the client part is derived from the protocol name: "twg" gives "twg_config_data",
    // "wireguard" gives "wireguard_config_data".
    top.insert(protocol + QStringLiteral("_config_data"), client);
    // Applied last, so the top-level extras win over everything set above.
    for (auto it = topExtras.begin(); it != topExtras.end(); ++it) {
        if (it.value().isNull())
            top.remove(it.key());
        else
            top.insert(it.key(), it.value());
    }
    return top;
}

// The recorded activation carries the private key in this form. The hash is taken over the key's
// base64 text as it stands, not over the decoded bytes.
QString keyHash(const QString &key)
{
    return QStringLiteral("sha256:") +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The plain WireGuard activation of configuration("wireguard").
QJsonObject wireGuardActivation()
{
    // Several values change their shape on the way from the configuration. The port "51820"
    // becomes the number 51820 while MTU and keep-alive stay text, hostName fills both the server
    // address and the gateway, and each allowed range is split into address, prefix length and
    // family. The server's own address is excluded, since packets to it must not enter the tunnel
    // they carry.
    QJsonObject expected = json(R"({"type": "activate", "deviceIpv4Address": "10.8.1.2",
        "deviceIpv6Address": "fd58:baa6:dead::1", "serverPublicKey": "c2VydmVy", "serverPskKey": "cHNr",
        "serverIpv4AddrIn": "203.0.113.5", "deviceMTU": "1376", "serverPort": 51820,
        "serverIpv4Gateway": "203.0.113.5", "persistentKeepalive": "25", "primaryDnsServer": "1.1.1.1",
        "secondaryDnsServer": "1.0.0.1",
        "allowedIPAddressRanges": [{"address": "0.0.0.0", "range": 0, "isIpv6": false},
                                   {"address": "::", "range": 0, "isIpv6": true}],
        "excludedAddresses": ["203.0.113.5"], "vpnDisabledApps": [], "allowedDnsServers": ["9.9.9.9"],
        "killSwitchOption": "true"})");
    expected.insert(QStringLiteral("privateKey"), keyHash(kPrivateKey));
    return expected;
}

// base with the members of extra added, nulls kept (they mark keys to leave
// out when the result is handed to configuration()).
QJsonObject plus(QJsonObject base, const QJsonObject &extra)
{
    // The nulls matter for keys that configuration() fills in itself. With
    // {"persistent_keep_alive": null} kept in the result, configuration() removes its default
    // "25"; if the null were dropped here, that default would stay.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// base with the members of extra added; a null removes the member.
QJsonObject merged(QJsonObject base, const QJsonObject &extra)
{
    // Used mostly for expected messages: {"secondaryDnsServer": null} takes that member out of the
    // plain activation, where plus() would leave it in with a null value.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isNull())
            base.remove(it.key());
        else
            base.insert(it.key(), it.value());
    }
    return base;
}

const char *kLegacyObfuscation = R"({"Jc": "4", "Jmin": "10", "Jmax": "50", "S1": "83", "S2": "47",
    "S3": "20", "S4": "10", "H1": "1811016522", "H2": "1196729875", "H3": "457766807", "H4": "2114926572"})";
// Laid over the eleven legacy values with merged() to form the full TessaroWG set.
const char *kCurrentExtras = R"({"I1": "<b 0xf6ab3267fa>", "I2": "", "I3": "", "I4": "", "I5": "",
    "HeaderProtectionKey": "a2V5", "ContentPaddingAddition": "8", "RekeyAfterTime": "120",
    "RekeyTimeout": "5", "RejectAfterTime": "180", "KeepaliveTimeout": "10", "MaxHandshakeAttempts": "20"})";

// One controller on the default pipe, with spies on its signals.
struct Client
{
    // The spies are attached while the controller is still idle, so they record every signal from
    // its first call on.
    Client()
        : initialized(&controller, &ControllerImpl::initialized),
          connected(&controller, &ControllerImpl::connected),
          disconnected(&controller, &ControllerImpl::disconnected),
          statusUpdated(&controller, &ControllerImpl::statusUpdated)
    {
        // Shortens the default of 500 ms. Ten retries then take about 200 ms instead of 5 seconds,
        // which would use up the whole of kWaitMs.
        controller.setRetryInterval(20);
    }

    // Connects and waits for the first status reply.
    bool start()
    {
        // True means only that the initialized signal came. The controller also emits it, with
        // false as its first argument, when it gives up, so tests go on to check that messages
        // really arrive.
        controller.initialize();
        return waitFor([&] { return !initialized.isEmpty(); }, kWaitMs);
    }

    // Declared before the spies because they are constructed with its address; it is also
    // destroyed after them.
    LocalSocketController controller;
    QSignalSpy initialized;
    QSignalSpy connected;
    QSignalSpy disconnected;
    QSignalSpy statusUpdated;
};

QStringList controllerLogLines()
{
    // Reduces the log to this controller's entries in the form "[LEVEL] text". Lines without the
    // marker, which come from other parts of the program, are skipped.
    QStringList lines;
    const QString marker = QStringLiteral(" Tessaro LocalSocketController : ");
    for (const QString &line : Logger::getLogFile().split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(marker);
        // The search for the bracket starts at index 1, so one that opens the line is passed over
        // and the next one begins the level. What lies between it and the marker, trimmed, is
        // joined to the text after the marker, giving for example "[ERROR] Invalid JSON - no
        // type".
        if (at >= 0)
            lines.append(line.mid(line.indexOf(QLatin1Char('['), 1)).section(marker, 0, 0).trimmed() +
                         QLatin1Char(' ') + line.mid(at + marker.size()));
    }
    return lines;
}

// Compares whole entries, so both the level and the complete text have to match.
bool logged(const QString &levelAndText)
{
    return controllerLogLines().contains(levelAndText);
}

// Entries are written while the controller handles its socket, so the log is read again until the
// entry turns up or kWaitMs has passed.
bool waitForLog(const QString &levelAndText)
{
    return waitFor([&] { return logged(levelAndText); }, kWaitMs);
}

} // namespace

class TestLocalSocketController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void activateMessage_data();
    void activateMessage();
    void activateRanges();
    void firstStatus_data();
    void firstStatus();
    void backendLines_data();
    void backendLines();
    void splitAndMergedLines();
    void commandsFollowState();
    void backendLogs();
    void retriesWhenPipeIsAbsent();
    void retriesWhenBackendCloses();
    void activateWaitsForPipe();
    void refusesUntrustedPipe();
    void peerCredentials();
};

void TestLocalSocketController::initTestCase()
{
    // The log has to be open before any case runs, since many checks read the controller's entries
    // back from it.
    QVERIFY(Logger::init(false));
    QVERIFY2(QFileInfo::exists(TunnelBackendStandIn::executable()), "build tessaro_tunnel_standin first");
}

void TestLocalSocketController::init()
{
    // Empties the log before every row, so that waitForLog() cannot be satisfied by an entry left
    // from an earlier one.
    Logger::clearLogs(false);
}

void TestLocalSocketController::activateMessage_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QJsonObject>("expected");

    const QJsonObject legacy = json(kLegacyObfuscation);
    // The eleven legacy values plus the twelve newer ones, 23 keys in all, which the TessaroWG row
    // expects in the message unchanged.
    const QJsonObject current = merged(legacy, json(kCurrentExtras));

    QTest::newRow("WireGuard") << configuration(QStringLiteral("wireguard")) << wireGuardActivation();

    // Legacy TessaroWG: the eleven obfuscation values only, a numeric port,
    // no keep-alive, the product's own DNS server.
    QTest::newRow("legacy TessaroWG")
        << configuration(QStringLiteral("twg"), plus(legacy, json(R"({"port": 443, "persistent_keep_alive": null})")),
                         json(R"({"dns1": "172.29.172.254"})"))
        << merged(merged(wireGuardActivation(), legacy),
                  json(R"({"serverPort": 443, "persistentKeepalive": null, "primaryDnsServer": "172.29.172.254",
                           "secondaryDnsServer": null})"));

    QTest::newRow("TessaroWG") << configuration(QStringLiteral("twg"), current)
                               << merged(wireGuardActivation(), current);

    // A TessaroWG protocol without every obfuscation key still sends those
    // it has.
    QTest::newRow("TessaroWG, some values")
        << configuration(QStringLiteral("twg"), json(R"({"Jc": "3", "I1": "x"})"))
        << merged(wireGuardActivation(), json(R"({"Jc": "3", "I1": "x"})"));

    // WireGuard with all eleven keys is an obfuscated activation; one key
    // short, it is a plain one.
    QTest::newRow("WireGuard with all eleven keys")
        << configuration(QStringLiteral("wireguard"), merged(legacy, json(R"({"I1": "y", "Jc": 7})")))
        << merged(merged(wireGuardActivation(), legacy), json(R"({"I1": "y", "Jc": 7})"));
    // With ten of the eleven values present, I1 is held back as well, so the message has to equal
    // the plain activation exactly.
    QTest::newRow("WireGuard without H4")
        << configuration(QStringLiteral("wireguard"), plus(legacy, json(R"({"H4": null, "I1": "y"})")))
        << wireGuardActivation();

    // Missing keys are left out; a non-numeric port is 0.
    QTest::newRow("missing keys")
        << configuration(QStringLiteral("wireguard"),
                         json(R"({"psk_key": null, "mtu": null, "port": "none", "allowed_ips": null})"),
                         json(R"({"dns2": null})"))
        << merged(wireGuardActivation(), json(R"({"serverPskKey": null, "deviceMTU": null, "serverPort": 0,
                                                  "secondaryDnsServer": null})"));
}

void TestLocalSocketController::activateMessage()
{
    QFETCH(QJsonObject, config);
    QFETCH(QJsonObject, expected);

    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    Client client;
    // The controller has to be Ready first; an activation given earlier would be kept and sent
    // later, which activateWaitsForPipe() covers.
    QVERIFY(client.start());

    client.controller.activate(config);
    QVERIFY(backend.waitForReceived(QStringLiteral("activate")));
    // The whole object is compared, so a member that should have been left out fails the row just
    // as a wrong value does.
    QCOMPARE(backend.received(QStringLiteral("activate")).first(), expected);
    // Covers entries of every level, debug output included.
    QVERIFY(!Logger::getLogFile().contains(kPrivateKey));
}

void TestLocalSocketController::activateRanges()
{
    struct Case
    {
        // The client's allowed_ips, as JSON array text.
        const char *allowed;
        // Top-level members that choose the split tunnel type and its sites.
        const char *top;
        // The expected allowedIPAddressRanges, in order.
        const char *ranges;
        // The expected excludedAddresses. The server comes first in every case, followed by the
        // sites when the type is 2.
        const char *excluded;
    };
    const Case cases[] = {
        // full tunnel, only the listed sites through the tunnel
        {R"(["0.0.0.0/0", "::/0"])", R"({"splitTunnelType": 1, "splitTunnelSites": ["10.0.0.0/8", "1.2.3.4"]})",
         R"([{"address": "10.0.0.0", "range": 8, "isIpv6": false},
             {"address": "1.2.3.4", "range": 32, "isIpv6": false}])",
         R"(["203.0.113.5"])"},
        // the reverse order is not the full tunnel: the entries themselves
        {R"(["::/0", "0.0.0.0/0"])", R"({"splitTunnelType": 1, "splitTunnelSites": ["10.0.0.0/8"]})",
         R"([{"address": "::", "range": 0, "isIpv6": false}, {"address": "0.0.0.0", "range": 0, "isIpv6": false}])",
         R"(["203.0.113.5"])"},
        // everything except the sites: excluded after the server
        {R"(["0.0.0.0/0", "::/0"])", R"({"splitTunnelType": 2, "splitTunnelSites": ["5.6.7.8", "9.9.0.0/16"]})",
         R"([{"address": "0.0.0.0", "range": 0, "isIpv6": false}, {"address": "::", "range": 0, "isIpv6": true}])",
         R"(["203.0.113.5", "5.6.7.8", "9.9.0.0/16"])"},
        // no allowed IPs at all counts as the full tunnel
        {R"([])", R"({"splitTunnelType": 0})",
         R"([{"address": "0.0.0.0", "range": 0, "isIpv6": false}, {"address": "::", "range": 0, "isIpv6": true}])",
         R"(["203.0.113.5"])"},
        // an unknown split type gives no ranges
        {R"(["0.0.0.0/0", "::/0"])", R"({"splitTunnelType": 5, "splitTunnelSites": ["1.1.1.1"]})", R"([])",
         R"(["203.0.113.5"])"},
        // the config's own ranges: prefix from the leading digits
        {R"(["10.1.0.0/16abc", "10.2.0.0/x", "10.3.0.1", "a/b/c"])",
         R"({"splitTunnelType": 1, "splitTunnelSites": ["8.8.8.8"]})",
         R"([{"address": "10.1.0.0", "range": 16, "isIpv6": false}, {"address": "10.2.0.0", "range": 0, "isIpv6": false},
             {"address": "10.3.0.1", "range": 32, "isIpv6": false}, {"address": "a", "range": 0, "isIpv6": false}])",
         R"(["203.0.113.5"])"},
    };

    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    Client client;
    QVERIFY(client.start());

    // One backend serves all cases and keeps every message, so each round waits for one activation
    // more than the last. A wait for just one would return at once from the second case on, and
    // the previous message would be checked.
    int sent = 0;
    for (const Case &c : cases) {
        QJsonObject client_ = json(R"({})");
        client_.insert(QStringLiteral("allowed_ips"), jsonArray(c.allowed));
        // The controller is not deactivated between cases; each new activation is sent while the
        // last one still stands.
        client.controller.activate(configuration(QStringLiteral("wireguard"), client_, json(c.top)));
        QVERIFY(backend.waitForReceived(QStringLiteral("activate"), ++sent));
        const QJsonObject message = backend.received(QStringLiteral("activate")).last();
        // Array comparison respects order, so the position of each range counts.
        QCOMPARE(message.value(QStringLiteral("allowedIPAddressRanges")).toArray(), jsonArray(c.ranges));
        QCOMPARE(message.value(QStringLiteral("excludedAddresses")).toArray(), jsonArray(c.excluded));
    }
}

// Rows with an error text use neither the "connected" nor the "date" column; the values there only
// fill the row.
void TestLocalSocketController::firstStatus_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QDateTime>("date");

    const QDateTime date = QDateTime::fromString(QStringLiteral("Mon Dec 14 10:00:00 2026"), Qt::TextDate);
    // Guards the rows below: if the text did not parse, the expected date would be invalid and the
    // comparison with the controller's date would prove nothing.
    QVERIFY(date.isValid());

    // The date is required only when "connected" is true, so this reply is complete without one.
    QTest::newRow("not connected") << json(R"({"type": "status", "connected": false})") << QString() << false
                                   << QDateTime();
    QTest::newRow("connected since")
        << json(R"({"type": "status", "connected": true, "date": "Mon Dec 14 10:00:00 2026"})") << QString() << true
        << date;
    QTest::newRow("connected missing") << json(R"({"type": "status"})")
                                       << "[ERROR] Invalid JSON for status - connected expected" << false
                                       << QDateTime();
    // The text "true" is not accepted in place of the JSON value true.
    QTest::newRow("connected not boolean") << json(R"({"type": "status", "connected": "true"})")
                                           << "[ERROR] Invalid JSON for status - connected expected" << false
                                           << QDateTime();
    QTest::newRow("date missing") << json(R"({"type": "status", "connected": true})")
                                  << "[ERROR] Invalid JSON for status - date expected" << false << QDateTime();
    QTest::newRow("date invalid") << json(R"({"type": "status", "connected": true, "date": "yesterday"})")
                                  << "[ERROR] Invalid JSON for status - date is invalid" << false << QDateTime();
}

void TestLocalSocketController::firstStatus()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(bool, connected);
    QFETCH(QDateTime, date);

    TunnelBackendStandIn backend;
    backend.setReplies(QStringLiteral("status"), QJsonArray{line(reply)});
    QVERIFY(backend.start());
    Client client;
    // Client::start() would not do here, as it waits for a signal that the rows with an error
    // never get.
    client.controller.initialize();

    if (error.isEmpty()) {
        QVERIFY(waitFor([&] { return !client.initialized.isEmpty(); }, kWaitMs));
        // The three arguments are: the controller could be set up, a tunnel is already active, and
        // since when.
        QCOMPARE(client.initialized.first(), (QVariantList{true, connected, date}));
    } else {
        // The log entry shows that the faulty reply has been handled; only after that does a
        // missing signal mean anything.
        QVERIFY(waitForLog(error));
        QVERIFY(client.initialized.isEmpty());
    }
    // Ready either way: commands now reach the backend.
    QCOMPARE(client.controller.state(), LocalSocketController::Ready);
    // The state value alone would not prove much, so a command is sent and has to arrive at the
    // backend.
    client.controller.deactivate();
    QVERIFY(backend.waitForReceived(QStringLiteral("deactivate")));
}

// Each row sends one line to a controller that is Ready. The column for status updates is 1 only
// for the complete status message; everything else may leave nothing but its log entry.
void TestLocalSocketController::backendLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<int>("statusUpdates");

    QTest::newRow("not an object") << QByteArray("[1, 2]\n") << "[ERROR] Invalid JSON - object expected" << 0;
    QTest::newRow("not JSON") << QByteArray("{type\n") << "[ERROR] Invalid JSON - object expected" << 0;
    // The raw string does not turn \n into a newline, so the line end that completes the message
    // follows as an ordinary literal.
    QTest::newRow("no type") << QByteArray(R"({"kind": "status"})" "\n") << "[ERROR] Invalid JSON - no type" << 0;
    QTest::newRow("type not text") << QByteArray(R"({"type": 3})" "\n") << "[ERROR] Invalid JSON - no type" << 0;
    // The four status members are checked in the order gateway, device address, sent bytes,
    // received bytes. Each of these rows breaks one of them and keeps those before it valid, so
    // the entry names the member that is wrong.
    QTest::newRow("status without gateway")
        << QByteArray(R"({"type":"status","deviceIpv4Address":"10.8.1.2","txBytes":1,"rxBytes":2})" "\n")
        << "[ERROR] Unexpected serverIpv4Gateway value" << 0;
    QTest::newRow("status address not text")
        << QByteArray(R"({"type":"status","serverIpv4Gateway":"10.8.1.1","deviceIpv4Address":5,"txBytes":1,"rxBytes":2})" "\n")
        << "[ERROR] Unexpected deviceIpv4Address value" << 0;
    QTest::newRow("status tx as text")
        << QByteArray(R"({"type":"status","serverIpv4Gateway":"g","deviceIpv4Address":"a","txBytes":"1","rxBytes":2})" "\n")
        << "[ERROR] Unexpected txBytes value" << 0;
    QTest::newRow("status without rx")
        << QByteArray(R"({"type":"status","serverIpv4Gateway":"g","deviceIpv4Address":"a","txBytes":1})" "\n")
        << "[ERROR] Unexpected rxBytes value" << 0;
    QTest::newRow("status") << QByteArray(R"({"type":"status","serverIpv4Gateway":"g","deviceIpv4Address":"a","txBytes":1,"rxBytes":2})" "\n")
                            << "[DEBUG] Parse command: status" << 1;
    QTest::newRow("connected without key") << QByteArray(R"({"type":"connected"})" "\n")
                                           << "[ERROR] Unexpected pubkey value" << 0;
    // A missing code has a text of its own, different from the one for code 0.
    QTest::newRow("failure without code") << QByteArray(R"({"type":"backendFailure"})" "\n")
                                          << "[ERROR] generic backend failure error" << 0;
    QTest::newRow("failure 0") << QByteArray(R"({"type":"backendFailure","errorCode":0})" "\n")
                               << "[ERROR] generic backend failure error (fatal or error none)" << 0;
    QTest::newRow("failure 1") << QByteArray(R"({"type":"backendFailure","errorCode":1})" "\n")
                               << "[ERROR] generic backend failure error (fatal or error none)" << 0;
    // Codes 2 and 4 are the ends of the range that shares the split tunnel text; 5 is the first
    // value beyond it.
    QTest::newRow("failure 2") << QByteArray(R"({"type":"backendFailure","errorCode":2})" "\n")
                               << "[ERROR] split tunnel backend failure error" << 0;
    QTest::newRow("failure 4") << QByteArray(R"({"type":"backendFailure","errorCode":4})" "\n")
                               << "[ERROR] split tunnel backend failure error" << 0;
    QTest::newRow("failure 5") << QByteArray(R"({"type":"backendFailure","errorCode":5})" "\n")
                               << "[ERROR] invalid backend failure error code" << 0;
    // Only the low eight bits count: 259 is 3.
    QTest::newRow("failure 259") << QByteArray(R"({"type":"backendFailure","errorCode":259})" "\n")
                                 << "[ERROR] split tunnel backend failure error" << 0;
    // The only rejected line here that is logged as a warning, and its text is repeated in the
    // entry.
    QTest::newRow("unknown type") << QByteArray(R"({"type":"hello"})" "\n")
                                  << R"([WARNING] Invalid command received: {"type":"hello"})" << 0;
    QTest::newRow("logs nobody asked for") << QByteArray(R"({"type":"logs","logs":"a|b"})" "\n")
                                           << "[DEBUG] Parse command: logs" << 0;
}

void TestLocalSocketController::backendLines()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, logLine);
    QFETCH(int, statusUpdates);

    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    Client client;
    QVERIFY(client.start());
    QVERIFY(backend.send(input));
    QVERIFY2(waitForLog(logLine), qPrintable(controllerLogLines().join(QLatin1Char('\n'))));
    // Gives events that are already queued a turn, so a signal on its way is counted before the
    // spies are read.
    QCoreApplication::processEvents();
    // The first status, read during start(), is answered with initialized and not with
    // statusUpdated, so this number comes from the row's line alone.
    QCOMPARE(client.statusUpdated.size(), statusUpdates);
    QVERIFY(client.connected.isEmpty());
    QVERIFY(client.disconnected.isEmpty());
    // A line that cannot be used must not end the connection or move the controller out of Ready.
    QCOMPARE(client.controller.state(), LocalSocketController::Ready);
}

void TestLocalSocketController::splitAndMergedLines()
{
    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    Client client;
    QVERIFY(client.start());
    client.controller.activate(configuration(QStringLiteral("wireguard")));
    QVERIFY(waitFor([&] { return client.connected.size() == 1; }, kWaitMs));
    // The handshake brings the device address and asks for a status.
    QVERIFY(waitFor([&] { return client.statusUpdated.size() == 2; }, kWaitMs));
    // The first update carries only the device address from the activation: the gateway is still
    // empty and both counters are 0. The second update is the backend's answer to the status
    // request.
    QCOMPARE(client.statusUpdated.at(0), (QVariantList{QString(), QStringLiteral("10.8.1.2"), 0ull, 0ull}));
    QCOMPARE(client.connected.first().at(0).toString(), QStringLiteral("c2VydmVy"));
    // A tunnel that has just come up is reported without a start time, unlike the first status of
    // a tunnel that was already running.
    QVERIFY(!client.connected.first().at(1).toDateTime().isValid());

    // 5000000000 is larger than 4294967295, the highest unsigned 32-bit value, so a counter cut to
    // 32 bits anywhere on the way would show.
    const QByteArray status =
        R"({"type":"status","serverIpv4Gateway":"10.8.1.1","deviceIpv4Address":"10.8.1.2","txBytes":5000000000,"rxBytes":7})";
    // Two messages in one write, with a line of white space between them.
    QVERIFY(backend.send(status + "\n \t \r\n" + status + "\n"));
    // Two updates came from the activation and two come from this write, which makes 4. The line
    // of white space must add nothing.
    QVERIFY(waitFor([&] { return client.statusUpdated.size() == 4; }, kWaitMs));
    QCOMPARE(client.statusUpdated.at(3),
             (QVariantList{QStringLiteral("10.8.1.1"), QStringLiteral("10.8.1.2"), 5000000000ull, 7ull}));

    // One message in two writes: nothing until its end arrives.
    QVERIFY(backend.send(status.left(20)));
    // A fixed pause is needed, since there is no event to wait for when the point is that nothing
    // happens.
    QTest::qWait(100);
    QCOMPARE(client.statusUpdated.size(), 4);
    // Finishes the cut message and adds a whole "disconnected" message that still lacks its
    // newline. The status therefore counts as the fifth update, while "disconnected" stays in the
    // buffer.
    QVERIFY(backend.send(status.mid(20) + "\n" + R"({"type":"disconnected"})"));
    QVERIFY(waitFor([&] { return client.statusUpdated.size() == 5; }, kWaitMs));
    QVERIFY(client.disconnected.isEmpty());
    // The newline alone completes the buffered message.
    QVERIFY(backend.send("\n"));
    QVERIFY(waitFor([&] { return client.disconnected.size() == 1; }, kWaitMs));
    QCOMPARE(client.controller.state(), LocalSocketController::Ready);
}

void TestLocalSocketController::commandsFollowState()
{
    TunnelBackendStandIn backend;
    // A first status that comes late, after an early "connected" line.
    backend.script().insert(QStringLiteral("onConnect"),
                            QJsonArray{line(json(R"({"type": "connected", "pubkey": "early"})"))});
    // The delay of 200 ms holds the controller in Connecting long enough for the calls below to
    // meet that state.
    backend.setReplies(QStringLiteral("status"),
                       QJsonArray{QJsonObject{{QStringLiteral("delayMs"), 200}},
                                  line(json(R"({"type": "status", "connected": false})"))});
    QVERIFY(backend.start());

    // Before initialize nothing is sent and "deactivate" still reports.
    Client client;
    client.controller.deactivate();
    // The signal has to come during the call itself, as nothing is waited for.
    QCOMPARE(client.disconnected.size(), 1);
    QVERIFY(logged(QStringLiteral("[DEBUG] No disconnect, controller is not ready")));

    client.controller.initialize();
    // Until the first status has arrived, any other message is refused, even a well-formed
    // "connected".
    QVERIFY(waitForLog(QStringLiteral("[ERROR] Unexpected command")));
    QCOMPARE(client.controller.state(), LocalSocketController::Connecting);
    client.controller.cleanupBackendLogs(); // not Ready: not sent
    QVERIFY(waitFor([&] { return !client.initialized.isEmpty(); }, kWaitMs));
    // The early line was dropped and not put aside, so becoming Ready does not bring it back.
    QVERIFY(client.connected.isEmpty());

    // Ready: "deactivate", "status" and "cleanlogs" go out.
    client.controller.checkStatus();
    client.controller.cleanupBackendLogs();
    client.controller.deactivate();
    QVERIFY(backend.waitForReceived(QStringLiteral("deactivate")));
    // Collects the types in the order of arrival. The first "status" is the controller's own
    // request on connecting and the second comes from checkStatus(). A single "cleanlogs" shows
    // that the call made while Connecting was not sent.
    QStringList types;
    for (const QJsonObject &message : backend.received())
        types << message.value(QStringLiteral("type")).toString();
    QCOMPARE(types, (QStringList{QStringLiteral("status"), QStringLiteral("status"), QStringLiteral("cleanlogs"),
                                 QStringLiteral("deactivate")}));
    // One report from deactivate itself, one for the backend's answer.
    QVERIFY(waitFor([&] { return client.disconnected.size() == 3; }, kWaitMs));

    // The backend closing the pipe ends the connection once.
    QVERIFY(backend.closeClients());
    // Three reports so far and one for the closed pipe make 4. The pause after this would let a
    // second report for the same closure show up.
    QVERIFY(waitFor([&] { return client.disconnected.size() == 4; }, kWaitMs));
    QTest::qWait(100);
    QCOMPARE(client.disconnected.size(), 4);
    // Losing the pipe after the first status leaves the state at Ready.
    QCOMPARE(client.controller.state(), LocalSocketController::Ready);
}

void TestLocalSocketController::backendLogs()
{
    TunnelBackendStandIn backend;
    // The 100 ms delay leaves time to place a second request before the first answer arrives.
    backend.setReplies(QStringLiteral("logs"),
                       QJsonArray{QJsonObject{{QStringLiteral("delayMs"), 100}},
                                  line(json(R"({"type": "logs", "logs": "first|second"})"))});
    QVERIFY(backend.start());
    Client client;

    QStringList answers;
    // Answers are collected in call order; the captured list has to outlive the controller's
    // pending request.
    auto collect = [&answers](const QString &text) { answers.append(text); };

    // Not Ready: answered at once with nothing.
    client.controller.getBackendLogs(collect);
    // The callback runs inside the call, so the caller gets an answer even though there is no
    // connection.
    QCOMPARE(answers, QStringList{QString()});

    QVERIFY(client.start());
    answers.clear();
    client.controller.getBackendLogs(collect);
    // A second request before the reply answers the first with nothing.
    client.controller.getBackendLogs(collect);
    // Only one request can be pending. The second call answers the first callback with an empty
    // text before taking its place.
    QCOMPARE(answers, QStringList{QString()});
    QVERIFY(waitFor([&] { return answers.size() == 2; }, kWaitMs));
    // The first reply goes to the second callback, since that is the one pending when it arrives.
    // The backend separates log lines with "|", and the controller turns that into line ends.
    QCOMPARE(answers.at(1), QStringLiteral("first\nsecond"));
    // The second reply finds no pending request.
    QVERIFY(backend.waitForReceived(QStringLiteral("logs"), 2));
    // Longer than the reply delay of 100 ms, so the second reply has surely been sent when the
    // count is checked.
    QTest::qWait(300);
    QCOMPARE(answers.size(), 2);

    // Cleaning up answers a pending request with nothing.
    client.controller.getBackendLogs(collect);
    client.controller.cleanupBackendLogs();
    // Checked without waiting: cleanupBackendLogs() answers the pending request before it returns.
    QCOMPARE(answers.size(), 3);
    QCOMPARE(answers.at(2), QString());
    QVERIFY(backend.waitForReceived(QStringLiteral("cleanlogs")));
}

void TestLocalSocketController::retriesWhenPipeIsAbsent()
{
    // A controller without the test's settings, used to check the defaults that the program runs
    // with.
    LocalSocketController standard;
    QCOMPARE(standard.retryInterval(), 500);
    QCOMPARE(standard.pipeName(), tessaro::platform::tunnelPipeName());
    QVERIFY(standard.pipeName().endsWith(QStringLiteral("/tessarovpn")));

    // Removes a socket file that an earlier case may have left behind, so every attempt finds no
    // pipe.
    QFile::remove(tessaro::platform::tunnelPipeName());
    Client client;
    client.controller.initialize();
    QVERIFY(waitFor([&] { return !client.disconnected.isEmpty(); }, kWaitMs));
    // One report for the whole series and not one for each failed attempt.
    QCOMPARE(client.initialized.size(), 1);
    QCOMPARE(client.initialized.first(), (QVariantList{false, false, QDateTime()}));
    // Giving up also ends in Ready; what tells the failure apart is the false in the initialized
    // signal.
    QCOMPARE(client.controller.state(), LocalSocketController::Ready);
    const QString attempt = QStringLiteral("[DEBUG] Connecting to: ") + tessaro::platform::tunnelPipeName();
    // The first attempt plus ten retries give 11 entries.
    QCOMPARE(controllerLogLines().count(attempt), 1 + LocalSocketController::kMaxRetries);
    QCOMPARE(LocalSocketController::kMaxRetries, 10);
    // Five retry intervals of 20 ms, enough for a retry too many to appear as a second report.
    QTest::qWait(100);
    QCOMPARE(client.disconnected.size(), 1);
}

void TestLocalSocketController::retriesWhenBackendCloses()
{
    // Each connection is closed before the first status: every close is one
    // failed attempt, however the socket reports it.
    TunnelBackendStandIn backend;
    backend.script().insert(QStringLiteral("onConnect"), QJsonArray{QJsonObject{{QStringLiteral("close"), true}}});
    QVERIFY(backend.start());
    Client client;
    client.controller.initialize();
    QVERIFY(waitFor([&] { return !client.disconnected.isEmpty(); }, 10000));
    QCOMPARE(client.initialized.first(), (QVariantList{false, false, QDateTime()}));
    QVERIFY(waitFor([&] { return backend.connectionCount() == 11; }, kWaitMs));
    QTest::qWait(100);
    // Checked again after the pause: 11 has to be the final number, not one passed on the way to
    // more.
    QCOMPARE(backend.connectionCount(), 11);
    QCOMPARE(client.disconnected.size(), 1);
}

void TestLocalSocketController::activateWaitsForPipe()
{
    QFile::remove(tessaro::platform::tunnelPipeName());
    Client client;
    client.controller.setRetryInterval(200);
    client.controller.initialize();

    // Given while the controller retries: kept, the newer one replacing the
    // older, and sent once the pipe is there.
    client.controller.activate(configuration(QStringLiteral("wireguard"), json(R"({"client_ip": "10.8.1.3"})")));
    client.controller.activate(configuration(QStringLiteral("wireguard")));

    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    QVERIFY(backend.waitForReceived(QStringLiteral("activate")));
    QVERIFY(waitFor([&] { return client.connected.size() == 1; }, kWaitMs));
    QList<QJsonObject> messages = backend.received();
    QCOMPARE(messages.size() >= 2, true);
    // A kept activation does not overtake the status request: it goes out only after the first
    // status has been answered, as the second message.
    QCOMPARE(messages.at(0).value(QStringLiteral("type")).toString(), QStringLiteral("status"));
    QCOMPARE(messages.at(1), wireGuardActivation());
    // Shows that the older activation was replaced, not sent before or after the newer one.
    QCOMPARE(backend.received(QStringLiteral("activate")).size(), 1);

    // A "deactivate" drops a kept activation.
    QVERIFY(backend.stop());
    Client second;
    second.controller.setRetryInterval(200);
    second.controller.initialize();
    second.controller.activate(configuration(QStringLiteral("wireguard")));
    second.controller.deactivate();
    QVERIFY(backend.start());
    QVERIFY(waitFor([&] { return !second.initialized.isEmpty(); }, kWaitMs));
    // An activation wrongly kept would go out right after the first status, so a short pause is
    // enough to catch it.
    QTest::qWait(200);
    QVERIFY(backend.received(QStringLiteral("activate")).isEmpty());
}

void TestLocalSocketController::refusesUntrustedPipe()
{
    // A folder that others may enter could hold anybody's socket: the
    // controller hangs up before anything is written.
    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    const QString folder = tessaro::platform::tunnelPipeFolder();
    // Group and others may read and enter the folder but not write to it, mode 0755. Even that is
    // enough for the controller to refuse the pipe.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther));
    Client client;
    client.controller.initialize();
    // Gives the controller an activation, private key included, that must not leave it.
    client.controller.activate(configuration(QStringLiteral("wireguard")));
    QVERIFY(waitFor([&] { return !client.disconnected.isEmpty(); }, 10000));
    QCOMPARE(client.initialized.first(), (QVariantList{false, false, QDateTime()}));
    QVERIFY(logged(QStringLiteral("[ERROR] Refusing the tunnel pipe: the pipe folder %1 is open to other users")
                       .arg(folder)));
    // The two checks belong together: the controller did connect, so the empty record means that
    // it held back even its first status request.
    QVERIFY(backend.connectionCount() > 0);
    QVERIFY(backend.received().isEmpty());
    // Restores owner-only access, because the other cases use the same folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestLocalSocketController::peerCredentials()
{
    const QString folder = tessaro::platform::tunnelPipeFolder();
    QString error;
    QVERIFY2(tessaro::platform::prepareTunnelPipeFolder(folder, &error), qPrintable(error));
    // All six permission bits for group and others; none of them may be set once the folder has
    // been prepared.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(folder).permissions() & others, QFile::Permissions());

    int pair[2] = {-1, -1};
    // Both ends of a socket pair belong to this process, so the peer has the test's own user
    // without a second program.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Our own process at the other end passes.
    QVERIFY2(tessaro::platform::isTrustedTunnelPeer(pair[0], tessaro::platform::tunnelPipeName(), &error),
             qPrintable(error));
    ::close(pair[0]);
    ::close(pair[1]);
    // No descriptor, no trust.
    QVERIFY(!tessaro::platform::isTrustedTunnelPeer(-1, tessaro::platform::tunnelPipeName(), &error));
    // The error text has to mention "missing", so a folder that does not exist is reported as
    // such.
    QVERIFY(!tessaro::platform::isTrustedTunnelPeer(0, QStringLiteral("/nonexistent/folder/tessarovpn"), &error));
    QVERIFY(error.contains(QStringLiteral("missing")));
}

// Runs with QCoreApplication: the sockets and waits need an event loop, but no display is
// required.
QTEST_GUILESS_MAIN(TestLocalSocketController)
#include "tst_localsocketcontroller.moc"
