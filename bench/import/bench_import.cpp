// Measures, for a 100 KB OpenVPN config with inline certificates and for a
// vpn:// key holding a server with 100 containers:
//   - parse: detection and extraction of the server object
//     (ImportController::extractConfigFromData), the median of many runs;
//   - store: adding the server to the encrypted servers repository
//     (ImportController::importConfig), reported apart, as it writes the
//     whole list through the settings store;
// a vless:// share link against a plain URL parse of the same text;
// the config file again with 1,000 stored servers (--servers N for another
// count): its parse names the new server after the stored ones, and should
// cost about what it costs with an empty store (measured again after, with
// the store emptied, so that both runs meet a warm process);
// the share link's import and the Xray config filter with a 1 MiB hosts file
// (an ad-blocking list): the first run, which reads and parses the file, and
// later runs (median), against runs without a hosts file (aim: within 1.5x);
// and how quickly, and within how much memory, 2 MiB of pasted text (a key, a
// link, a config) is refused: the time of one refusal and the process's peak
// resident size around it (the peak is reset just before, where Linux allows).
// The settings live in a temporary folder; the key and IV in memory.

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/memorycredentialstore.h"
#include "transfer/import/importcontroller.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

constexpr int kParseRuns = 50;
constexpr int kStoreRuns = 10;

QString randomBase64(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char &c : data)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(data.toBase64());
}

QString pemBlock(const char *label, int bytes)
{
    const QString body = randomBase64(bytes);
    QString wrapped;
    for (qsizetype i = 0; i < body.size(); i += 64)
        wrapped += body.mid(i, 64) + QLatin1Char('\n');
    return QStringLiteral("-----BEGIN %1-----\n%2-----END %1-----\n").arg(QLatin1String(label), wrapped);
}

// An OpenVPN client config of about 100 KB: directives, then inline
// certificates until the size is reached.
QString bigOpenVpnConfig()
{
    QString text = QStringLiteral("client\ndev tun\nproto udp\nremote vpn.example.net 1194\nresolv-retry infinite\n"
                                  "nobind\npersist-key\npersist-tun\nremote-cert-tls server\ncipher AES-256-GCM\n"
                                  "dhcp-option DNS 10.8.0.1\ndhcp-option DNS 9.9.9.9\nscript-security 2\n"
                                  "up /etc/openvpn/update-resolv-conf\nverb 3\n");
    int n = 0;
    while (text.size() < 100 * 1024) {
        text += QStringLiteral("<extra-certs-%1>\n").arg(n) + pemBlock("CERTIFICATE", 1500) +
                QStringLiteral("</extra-certs-%1>\n").arg(n);
        ++n;
    }
    return text;
}

// A server of 100 containers, each with an issued client part of about 1 KB.
QJsonObject hundredContainerServer()
{
    QJsonArray containers;
    for (int i = 0; i < 100; ++i) {
        const QJsonObject client{{QStringLiteral("config"), QStringLiteral("[Interface]\nPrivateKey = %1\n"
                                                                           "Address = 10.8.%2.%3/32\n%4")
                                                                .arg(randomBase64(32))
                                                                .arg(i / 200)
                                                                .arg(i % 200 + 2)
                                                                .arg(randomBase64(600))},
                                 {QStringLiteral("client_priv_key"), randomBase64(32)},
                                 {QStringLiteral("server_pub_key"), randomBase64(32)},
                                 {QStringLiteral("mtu"), QStringLiteral("1280")}};
        const QJsonObject section{
            {QStringLiteral("port"), QString::number(40000 + i)},
            {QStringLiteral("transport_proto"), QStringLiteral("udp")},
            {QStringLiteral("last_config"), QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact))}};
        containers.append(QJsonObject{{QStringLiteral("container"), QStringLiteral("tessaro-twg2")},
                                      {QStringLiteral("twg"), section}});
    }
    return QJsonObject{{QStringLiteral("description"), QStringLiteral("Big server")},
                       {QStringLiteral("hostName"), QStringLiteral("203.0.113.50")},
                       {QStringLiteral("containers"), containers},
                       {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-twg2")}};
}

// The process's peak resident size in KiB (VmHWM), -1 when unknown.
long peakRssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts a new peak at the current resident size.
void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// An own server with three containers and their issued client configs.
QJsonObject storedServer(int n)
{
    QJsonArray containers;
    for (const char *key : {"tessaro-wireguard", "tessaro-twg", "tessaro-openvpn"}) {
        const QJsonObject client{{QStringLiteral("config"), QStringLiteral("[Interface]\nPrivateKey = %1\n%2")
                                                                .arg(randomBase64(32), randomBase64(900))},
                                 {QStringLiteral("client_priv_key"), randomBase64(32)}};
        const QString section = QString::fromLatin1(key).section(QLatin1Char('-'), 1);
        containers.append(QJsonObject{
            {QStringLiteral("container"), QString::fromLatin1(key)},
            {section, QJsonObject{{QStringLiteral("port"), QString::number(40000 + n)},
                                  {QStringLiteral("last_config"),
                                   QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact))}}}});
    }
    return QJsonObject{{QStringLiteral("description"), QStringLiteral("Stored %1").arg(n)},
                       {QStringLiteral("hostName"), QStringLiteral("198.51.%1.%2").arg(n / 250).arg(n % 250 + 1)},
                       {QStringLiteral("userName"), QStringLiteral("root")},
                       {QStringLiteral("password"), randomBase64(18)},
                       {QStringLiteral("containers"), containers},
                       {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-twg")}};
}

double medianMs(int runs, const std::function<void()> &step)
{
    QList<double> times;
    for (int i = 0; i < 3; ++i) // warm-up
        step();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    qputenv("HOME", folder.path().toUtf8());
    QCoreApplication app(argc, argv);

    SecureQSettings settings(QStringLiteral("QuenvarBench"), QStringLiteral("import"), nullptr, true,
                             std::make_shared<tessaro::test::MemoryCredentialStore>());
    SecureServersRepository servers(&settings);
    SecureAppSettingsRepository appSettings(&settings);
    ImportController controller(&servers, &appSettings);

    const int countAt = int(app.arguments().indexOf(QStringLiteral("--servers")));
    const int storedCount = countAt > 0 ? app.arguments().value(countAt + 1).toInt() : 1000;

    QTextStream out(stdout);
    double parse = 0;
    const auto report = [&](const char *name, const QString &input) {
        tessaro::ImportResult result;
        parse = medianMs(kParseRuns, [&] { result = controller.extractConfigFromData(input); });
        if (result.errorCode != tessaro::ErrorCode::NoError) {
            out << name << ": import failed with error " << int(result.errorCode) << Qt::endl;
            return false;
        }
        const double store = medianMs(kStoreRuns, [&] { controller.importConfig(result.config); });
        out << name << ": input " << input.toUtf8().size() / 1024 << " KB; detect + parse (median of " << kParseRuns
            << "): " << QString::number(parse, 'f', 3) << " ms; store (median of " << kStoreRuns
            << "): " << QString::number(store, 'f', 3) << " ms" << Qt::endl;
        return true;
    };

    // Oversized pasted texts, refused before any decoding.
    const qsizetype twoMiB = 2 * 1024 * 1024;
    const QList<QPair<const char *, QString>> oversized = {
        {"2 MiB vpn:// key", QStringLiteral("vpn://") + QString(twoMiB, QLatin1Char('A'))},
        {"2 MiB ss:// link", QStringLiteral("ss://") + QString(twoMiB, QLatin1Char('Y'))},
        {"2 MiB OpenVPN text", QStringLiteral("client\ndev tun\n") + QString(twoMiB, QLatin1Char('#'))},
    };
    bool ok = true;
    for (const auto &[name, text] : oversized) {
        resetPeakRss();
        const long before = peakRssKib();
        QElapsedTimer timer;
        timer.start();
        const tessaro::ImportResult refused = controller.extractConfigFromData(text);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const long peak = peakRssKib();
        ok = ok && refused.errorCode == tessaro::ErrorCode::ImportConfigTooLargeError;
        out << name << ": refused with error " << int(refused.errorCode) << " in " << QString::number(ms, 'f', 3)
            << " ms; peak RSS " << peak << " KiB (" << (peak - before) << " KiB above the start)" << Qt::endl;
    }

    const QString openVpnConfig = bigOpenVpnConfig();
    out << "With an empty store:" << Qt::endl;
    ok = report("OpenVPN config", openVpnConfig) && ok;
    ok = report("vpn:// key, 100 containers", VpnKey::serverToVpnKey(hundredContainerServer())) && ok;
    // A share link against a plain parse of the same text as a URL.
    const QString link = QStringLiteral("vless://b831381d-6324-4d53-ad4f-8cda48b30811@203.0.113.7:443?type=tcp&"
                                        "security=reality&pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc&sni=www."
                                        "example.com&fp=chrome&sid=6ba85179e30d4fc2&flow=xtls-rprx-vision#Reality");
    ok = report("vless:// share link", link) && ok;
    const double linkParse = parse;
    QUrl url;
    const double urlParse = medianMs(kParseRuns, [&] { url = QUrl(link); });
    out << "Share link: detect + parse " << QString::number(linkParse, 'f', 3) << " ms, plain URL parse "
        << QString::number(urlParse, 'f', 4) << " ms (" << QString::number(linkParse / urlParse, 'f', 0) << "x)"
        << Qt::endl;

    // The filter with a large hosts file: read and parsed once, then taken
    // from memory while the file does not change.
    const QString hostsPath = folder.filePath(QStringLiteral("hosts"));
    {
        QFile hosts(hostsPath);
        if (!hosts.open(QIODevice::WriteOnly))
            return 1;
        QByteArray text = "127.0.0.1 localhost\n::1 localhost ip6-localhost\n";
        for (int n = 0; text.size() < 1024 * 1024; ++n)
            text += "0.0.0.0 ads" + QByteArray::number(n) + ".tracker" + QByteArray::number(n % 97) + ".example\n";
        hosts.write(text);
    }
    const QJsonObject filterInput = QJsonDocument::fromJson(R"({"outbounds": [
        {"tag": "proxy", "protocol": "vless", "settings": {"vnext": [{"address": "203.0.113.31", "port": 443,
         "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811", "encryption": "none"}]}]}},
        {"tag": "corp", "protocol": "socks", "settings": {"servers": [{"address": "proxy.corp.example", "port": 1080}]}},
        {"tag": "direct", "protocol": "freedom", "settings": {"redirect": "mirror.example:80"}}],
        "dns": {"servers": ["https://dns.example/dns-query", "1.1.1.1"]}})").object();
    const auto filterOnce = [&filterInput] {
        QJsonObject config = filterInput;
        ShareLinks::restrictXrayConfig(config);
    };
    const QString systemHosts = ShareLinks::XrayAllowList::hostsFilePath();
    ShareLinks::XrayAllowList::setHostsFilePath(folder.filePath(QStringLiteral("no-hosts")));
    const double filterWithout = medianMs(kParseRuns, filterOnce);
    const double linkWithout = medianMs(kParseRuns, [&] { controller.extractConfigFromData(link); });
    ShareLinks::XrayAllowList::setHostsFilePath(hostsPath);
    QElapsedTimer first;
    first.start();
    filterOnce();
    const double filterFirst = double(first.nsecsElapsed()) / 1e6;
    const double filterLater = medianMs(kParseRuns, filterOnce);
    const double linkLater = medianMs(kParseRuns, [&] { controller.extractConfigFromData(link); });
    ShareLinks::XrayAllowList::setHostsFilePath(systemHosts);
    out << "Xray filter with a " << QFileInfo(hostsPath).size() / 1024 << " KiB hosts file: first run "
        << QString::number(filterFirst, 'f', 3) << " ms, later runs (median of " << kParseRuns
        << ") " << QString::number(filterLater, 'f', 3) << " ms, without a hosts file "
        << QString::number(filterWithout, 'f', 3) << " ms (" << QString::number(filterLater / filterWithout, 'f', 2)
        << "x, aim: within 1.5x)" << Qt::endl;
    out << "Share link import with that hosts file: " << QString::number(linkLater, 'f', 3) << " ms, without "
        << QString::number(linkWithout, 'f', 3) << " ms (" << QString::number(linkLater / linkWithout, 'f', 2)
        << "x)" << Qt::endl;

    // The stored servers are written as one list, as a restore would.
    QJsonArray list;
    for (int i = 0; i < storedCount; ++i)
        list.append(storedServer(i));
    settings.setValue(QStringLiteral("Servers/serversList"), QJsonDocument(list).toJson(QJsonDocument::Indented));
    servers.reload();
    out << "With " << servers.serversCount() << " stored servers:" << Qt::endl;
    ok = report("OpenVPN config", openVpnConfig) && ok;
    const double storedParse = parse;
    servers.clearServers();
    out << "With the store emptied again:" << Qt::endl;
    ok = report("OpenVPN config", openVpnConfig) && ok;
    out << "Config file parse with " << storedCount << " stored servers against an empty store: "
        << QString::number(storedParse / parse, 'f', 2) << "x (aim: within 1.5x)" << Qt::endl;
    return ok ? 0 : 1;
}
