// Stores a servers list of 1,000 servers (--servers N for another count), each with several containers and
// issued client configs, in the encrypted settings store, then measures
//   - start-up: opening the store in a fresh process, reading and decrypting
//     the list and loading the servers repository from it;
//   - one server added through the servers repository at that size:
//     serialising, encrypting and writing the whole list again.
// The settings live in a temporary folder. The key and IV are kept in memory
// unless --system-keyring is given (then the session's keyring is used; run it
// under tests/support/run-with-keyring.sh to keep a desktop keyring clean).

#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "core/settings/serverslistencoding.h"
#include "core/settings/settingsfileformat.h"
#include "core/utils/cryptoutils.h"
#include "tests/support/memorycredentialstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <algorithm>

namespace {

// The parent process and the children it starts open the same settings file through these two
// names, so both must keep using them; otherwise a child finds no list and the run stops with an
// error.
const QString kOrg = QStringLiteral("QuenvarBench");
const QString kApp = QStringLiteral("Quenvar");
const QString kServersList = QStringLiteral("Servers/serversList");
// Used both for the start-up processes and for the timed adds. An odd count gives the median a
// true middle: of 15 sorted values, index 7 has seven on either side.
constexpr int kRuns = 15;

// The size is counted before encoding, so the text comes out a third longer: 32 bytes give 44
// characters, padding included.
QString randomBase64(int bytes)
{
    return QString::fromLatin1(CryptoUtils::generateRandomBytes(bytes).toBase64());
}

// Only the outer form is PEM; the body is random bytes, so nothing can parse it as a certificate
// or key. The result ends in a newline, which lets callers put a closing tag directly after it.
QString pemBlock(const char *label, int bytes)
{
    QString body = randomBase64(bytes);
    QString wrapped;
    // The last piece may be shorter, as mid() stops at the end of the text. 1250 bytes become 1668
    // characters: 26 full lines and one of 4.
    for (int i = 0; i < body.size(); i += 64)
        wrapped += body.mid(i, 64) + QLatin1Char('\n');
    return QStringLiteral("-----BEGIN %1-----\n%2-----END %1-----\n").arg(QLatin1String(label), wrapped);
}

// Client configs are kept under last_config as a string that holds JSON, not as a nested object,
// so their quotes are escaped once more when the whole list is serialised.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The key names the container, while protocol becomes the name of the field that holds its
// settings, so one builder serves both the twg and the wireguard container of a server.
QJsonObject wireGuardContainer(const QString &key, const QString &protocol, const QString &host, int n)
{
    // The first arg() fills %1 with the address number; the second call then fills %2 to %5 in one
    // pass. The two $ names for DNS are not markers for arg() and stay in the text. The last octet
    // runs from 2 to 251: n = 249 gives 251, and n = 250 starts again at 2.
    const QString config = QStringLiteral("[Interface]\nAddress = 10.8.1.%1/32\nDNS = $PRIMARY_DNS, $SECONDARY_DNS\n"
                                          "PrivateKey = %2\n\n[Peer]\nPublicKey = %3\nPresharedKey = %4\n"
                                          "AllowedIPs = 0.0.0.0/0, ::/0\nEndpoint = %5:51820\n"
                                          "PersistentKeepalive = 25\n")
                               .arg(n % 250 + 2)
                               .arg(randomBase64(32), randomBase64(32), randomBase64(32), host);
    // The port is a number here but a string in the settings object below; the two levels differ
    // in type on purpose of neither being converted, so keep each as it is.
    const QJsonObject client{{QStringLiteral("config"), config},
                             {QStringLiteral("client_ip"), QStringLiteral("10.8.1.%1").arg(n % 250 + 2)},
                             {QStringLiteral("client_priv_key"), randomBase64(32)},
                             {QStringLiteral("client_pub_key"), randomBase64(32)},
                             {QStringLiteral("hostName"), host},
                             {QStringLiteral("mtu"), QStringLiteral("1376")},
                             {QStringLiteral("port"), 51820},
                             {QStringLiteral("psk_key"), randomBase64(32)},
                             {QStringLiteral("server_pub_key"), randomBase64(32)}};
    const QJsonObject settings{{QStringLiteral("last_config"), compact(client)},
                               {QStringLiteral("port"), QStringLiteral("51820")},
                               {QStringLiteral("subnet_address"), QStringLiteral("10.8.1.0")},
                               {QStringLiteral("transport_proto"), QStringLiteral("udp")}};
    return {{QStringLiteral("container"), key}, {protocol, settings}};
}

// The four PEM bodies make this the bulky container: 1600, 1668, 1624 and 344 base64 characters,
// 5236 in all before line breaks and markers.
QJsonObject openVpnContainer(const QString &host)
{
    // All five values go in with a single arg() call, so text already inserted is not searched
    // again for markers.
    const QString config = QStringLiteral("client\ndev tun\nproto udp\nremote %1 1194\nresolv-retry infinite\n"
                                          "nobind\npersist-key\npersist-tun\ncipher AES-256-GCM\nauth SHA512\n"
                                          "verb 3\n<ca>\n%2</ca>\n<cert>\n%3</cert>\n<key>\n%4</key>\n"
                                          "<tls-auth>\n%5</tls-auth>\n")
                               .arg(host, pemBlock("CERTIFICATE", 1200), pemBlock("CERTIFICATE", 1250),
                                    pemBlock("PRIVATE KEY", 1218), pemBlock("OpenVPN Static key V1", 256));
    const QJsonObject client{{QStringLiteral("config"), config},
                             {QStringLiteral("clientId"), QUuid::createUuid().toString(QUuid::WithoutBraces)}};
    const QJsonObject settings{{QStringLiteral("last_config"), compact(client)},
                               {QStringLiteral("port"), QStringLiteral("1194")},
                               {QStringLiteral("transport_proto"), QStringLiteral("udp")}};
    return {{QStringLiteral("container"), QStringLiteral("tessaro-openvpn")}, {QStringLiteral("openvpn"), settings}};
}

// Built from the inside out: the user goes into vnext, vnext into the outbound, and the outbound
// with the inbound into the client config.
QJsonObject xrayContainer(const QString &host)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject user{{QStringLiteral("encryption"), QStringLiteral("none")},
                           {QStringLiteral("flow"), QStringLiteral("xtls-rprx-vision")},
                           {QStringLiteral("id"), id}};
    const QJsonObject vnext{
        {QStringLiteral("address"), host}, {QStringLiteral("port"), 443}, {QStringLiteral("users"), QJsonArray{user}}};
    // The short id is 8 random bytes written as 16 hex digits, unlike the base64 used for the
    // public key.
    const QJsonObject reality{
        {QStringLiteral("fingerprint"), QStringLiteral("chrome")},
        {QStringLiteral("publicKey"), randomBase64(32)},
        {QStringLiteral("serverName"), QStringLiteral("www.example.com")},
        {QStringLiteral("shortId"), QString::fromLatin1(CryptoUtils::generateRandomBytes(8).toHex())}};
    const QJsonObject outbound{
        {QStringLiteral("protocol"), QStringLiteral("vless")},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("vnext"), QJsonArray{vnext}}}},
        {QStringLiteral("streamSettings"), QJsonObject{{QStringLiteral("network"), QStringLiteral("tcp")},
                                                       {QStringLiteral("realitySettings"), reality},
                                                       {QStringLiteral("security"), QStringLiteral("reality")}}}};
    const QJsonObject inbound{{QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                              {QStringLiteral("port"), 10808},
                              {QStringLiteral("protocol"), QStringLiteral("socks")},
                              {QStringLiteral("settings"), QJsonObject{{QStringLiteral("udp"), true}}}};
    // Here the client object is itself the config that last_config holds; the WireGuard and
    // OpenVPN builders instead wrap their config text in a "config" field.
    const QJsonObject client{
        {QStringLiteral("inbounds"), QJsonArray{inbound}},
        {QStringLiteral("log"), QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("error")}}},
        {QStringLiteral("outbounds"), QJsonArray{outbound}}};
    const QJsonObject settings{{QStringLiteral("last_config"), compact(client)},
                               {QStringLiteral("port"), QStringLiteral("443")},
                               {QStringLiteral("site"), QStringLiteral("www.example.com")},
                               {QStringLiteral("transport_proto"), QStringLiteral("tcp")}};
    return {{QStringLiteral("container"), QStringLiteral("tessaro-xray")}, {QStringLiteral("xray"), settings}};
}

// An own server with credentials: WireGuard, TessaroWG and Xray, and on every
// third server also OpenVPN with its certificates.
QJsonObject makeServer(int n)
{
    const QString host = QStringLiteral("198.51.%1.%2").arg(n / 250).arg(n % 250 + 1);
    QJsonArray containers{wireGuardContainer(QStringLiteral("tessaro-twg"), QStringLiteral("twg"), host, n),
                          wireGuardContainer(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"), host, n),
                          xrayContainer(host)};
    // Of 1,000 servers, 334 get the fourth container (n = 0, 3, up to 999). With that count the
    // timed adds use n = 1000 to 1014, of which five have it.
    if (n % 3 == 0)
        containers.append(openVpnContainer(host));
    return {{QStringLiteral("containers"), containers},
            {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-twg")},
            {QStringLiteral("description"), QStringLiteral("Server %1").arg(n + 1)},
            {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
            {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
            {QStringLiteral("hostName"), host},
            {QStringLiteral("password"), randomBase64(18)},
            {QStringLiteral("port"), 22},
            {QStringLiteral("storageServerId"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {QStringLiteral("userName"), QStringLiteral("root")}};
}

// Without the system keyring, every call returns the same static object. That sharing matters:
// main puts the key and IV into it, and the settings stores opened later in this process must find
// them there.
std::shared_ptr<tessaro::CredentialStore> credentialStore(bool systemKeyring)
{
    static std::shared_ptr<tessaro::CredentialStore> memory = std::make_shared<tessaro::test::MemoryCredentialStore>();
    return systemKeyring ? tessaro::createSystemCredentialStore() : memory;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Takes a copy, so sorting leaves the caller's run order alone. An even count would yield the
// upper of the two middle values, and an empty list yields 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// All values are milliseconds. The child prints them in this order and the parent reads them back
// by position.
struct LoadTimes
{
    double open = 0;    // store constructed (settings file, migration check)
    double decrypt = 0; // list read: key and IV, decryption, deserialisation
    double parse = 0;   // servers repository loaded: JSON text to server objects by id
};

// The stages run in the order of a start-up and each builds on the one before, so they cannot be
// swapped: reading the list ahead of the repository is what keeps decryption out of the parse
// time. The server count goes to *servers, which must not be null, and is 0 when no list was read.
LoadTimes loadOnce(bool systemKeyring, int *servers)
{
    QElapsedTimer timer;
    LoadTimes t;
    timer.start();
    SecureQSettings settings(kOrg, kApp, nullptr, true, credentialStore(systemKeyring));
    t.open = ms(timer.nsecsElapsed());

    timer.restart();
    const QByteArray text = settings.value(kServersList).toByteArray();
    t.decrypt = ms(timer.nsecsElapsed());

    // The repository takes the text the store has just read (its cache).
    timer.restart();
    const SecureServersRepository repository(&settings);
    t.parse = ms(timer.nsecsElapsed());
    *servers = text.isEmpty() ? 0 : repository.serversCount();
    return t;
}

} // namespace

// The program plays two roles. The parent generates and stores the list, starts itself again with
// --load-once for each start-up measurement, and finally times adds in its own process. Exit code
// 2 means wrong usage, 1 a failed step.
int main(int argc, char **argv)
{
    // Keep the benchmark's settings out of the user's own.
    QTemporaryDir configHome;
    // A child must keep the folder it inherits from the parent; its own configHome is new and
    // empty, so switching to it would hide the stored list. This has to happen before any settings
    // are opened.
    if (qEnvironmentVariableIsEmpty("TESSARO_BENCH_CHILD"))
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    QCoreApplication app(argc, argv);
    const bool systemKeyring = app.arguments().contains(QStringLiteral("--system-keyring"));
    const int countAt = int(app.arguments().indexOf(QStringLiteral("--servers")));
    // Index 0 is the program itself, so a found option is above 0. If --servers comes last or its
    // value is not a number, toInt() gives 0 and the check below refuses it.
    const int serverCount = countAt > 0 ? app.arguments().value(countAt + 1).toInt() : 1000;
    if (serverCount < 1) {
        QTextStream(stderr) << "usage: bench_settings [--servers N] [--system-keyring]\n";
        return 2;
    }
    QTextStream out(stdout);

    if (!systemKeyring) {
        // Throw-away secrets shared with the child processes, which cannot
        // see this process's memory keyring.
        if (qEnvironmentVariableIsEmpty("TESSARO_BENCH_CHILD")) {
            // Set by the parent only: a child that drew new values could not decrypt the list. Hex
            // keeps the bytes fit for an environment variable, which cannot hold a zero byte.
            qputenv("TESSARO_BENCH_KEY", CryptoUtils::generateRandomBytes(32).toHex());
            qputenv("TESSARO_BENCH_IV", CryptoUtils::generateRandomBytes(32).toHex());
        }
        // The cast holds because credentialStore(false) returns the memory store. The entries must
        // be in place before the first SecureQSettings is constructed, in loadOnce or further
        // down.
        auto memory = std::static_pointer_cast<tessaro::test::MemoryCredentialStore>(credentialStore(false));
        const QString service = QStringLiteral("BsqwejfWVR-Mlcpxsev");
        memory->setEntry(service, QStringLiteral("settingsKeyTag"), QByteArray::fromHex(qgetenv("TESSARO_BENCH_KEY")));
        memory->setEntry(service, QStringLiteral("settingsIvTag"), QByteArray::fromHex(qgetenv("TESSARO_BENCH_IV")));
    }

    // A child ends in this branch, before any server is generated, so its process does nothing but
    // load.
    if (app.arguments().contains(QStringLiteral("--load-once"))) {
        int servers = 0;
        const LoadTimes t = loadOnce(systemKeyring, &servers);
        // Four fields with single spaces between them are what the parent splits and counts;
        // change both sides together.
        out << t.open << ' ' << t.decrypt << ' ' << t.parse << ' ' << servers << '\n';
        // A load that yields another number of servers fails the child, and with it the whole run,
        // so a partial load never enters the medians.
        return servers == serverCount ? 0 : 1;
    }
    QElapsedTimer timer;
    QJsonArray list;
    for (int i = 0; i < serverCount; ++i)
        list.append(makeServer(i));
    // This indented text serves only for the size printed below; what goes into the store is the
    // encoded form.
    const QByteArray text = QJsonDocument(list).toJson(QJsonDocument::Indented);
    // Stored as the servers repository stores it.
    const QByteArray stored = tessaro::ServersListEncoding::encode(list);

    SecureQSettings settings(kOrg, kApp, nullptr, true, credentialStore(systemKeyring));
    // Stopping here matters, since without a stored list the children would have nothing to load.
    if (!settings.setValue(kServersList, stored)) {
        out << "Could not store the servers list (is a keyring available?)\n";
        return 1;
    }
    // A plain QSettings with the same format, scope and names is created just to learn the file's
    // path.
    const QString file = QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, kApp).fileName();
    out << "Servers: " << serverCount << ", list JSON " << text.size() / 1024 << " KiB, stored " << stored.size() / 1024
        << " KiB, settings file "
        << QFileInfo(file).size() / 1024 << " KiB, keyring: " << (systemKeyring ? "session" : "in memory") << '\n';

    // Start-up: a fresh process each time, as the client starts.
    QList<double> open, decrypt, parse, total;
    // The time to launch a process is not counted, as the child takes its times inside loadOnce. A
    // new process starts with no cached list of its own, though the system may still hold the file
    // in memory.
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        // The copy includes the key and IV that qputenv set above, which is how they reach the
        // child.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Tells the child to keep the inherited settings folder and secrets instead of making new
        // ones.
        env.insert(QStringLiteral("TESSARO_BENCH_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        child.setProcessEnvironment(env);
        QStringList args{QStringLiteral("--load-once"), QStringLiteral("--servers"), QString::number(serverCount)};
        if (systemKeyring)
            args << QStringLiteral("--system-keyring");
        child.start(app.applicationFilePath(), args);
        // The result needs no check: a child that fails to start or is still silent after two
        // minutes leaves empty output, which splits into one field and fails the test for four.
        child.waitForFinished(120000);
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || f.size() != 4) {
            out << "Start-up load failed in the child process\n";
            return 1;
        }
        open << f[0].toDouble();
        decrypt << f[1].toDouble();
        parse << f[2].toDouble();
        // Summed per run before the median is taken, so the printed total need not equal the sum
        // of the three medians. With opens 1, 2, 3 and decrypts 9, 1, 5 the totals are 10, 3, 8:
        // their median is 8, while the separate medians add up to 7.
        total << f[0].toDouble() + f[1].toDouble() + f[2].toDouble();
    }
    out << "Start-up load (median of " << kRuns << " processes): " << median(total) << " ms = open store "
        << median(open) << " ms + read and decrypt " << median(decrypt) << " ms + servers repository load "
        << median(parse) << " ms\n";

    // One added server through the servers repository: the whole list is
    // serialised, encrypted and written.
    SecureServersRepository repository(&settings);
    QList<double> add;
    for (int run = 0; run < kRuns; ++run) {
        timer.start();
        const QString id =
            repository.addServer(QString(), makeServer(serverCount + run), tessaro::ServerConfigType::SelfHostedAdmin);
        const double a = ms(timer.nsecsElapsed());
        // An id alone is not enough; the server must also be found in the repository before its
        // time counts.
        if (id.isEmpty() || repository.indexOfServer(id) < 0) {
            out << "Could not store the servers list\n";
            return 1;
        }
        add << a;
        // Outside the timed part, this brings the list back to serverCount, so that every run adds
        // to a list of the same length.
        repository.removeServer(id);
    }
    out << "One added server (median of " << kRuns << "): " << median(add) << " ms\n";
    return 0;
}
