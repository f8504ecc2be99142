#include "tests/support/wireguardnetnskit.h"

#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace tessaro::test {

namespace {

constexpr int kStepTimeoutMs = 10000;

QString serverInterfaceName(const QString &prefix)
{
    return prefix + QStringLiteral("ws");
}

// Namespaces left by a test process that died before its kit could remove
// them: "tq", six hex digits of the process id, then the kit's suffixes.
void removeStaleNamespaces()
{
    const QStringList names = QDir(QStringLiteral("/var/run/netns")).entryList(QDir::Files | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(QStringLiteral("tq")) || name.size() != 10)
            continue;
        bool ok = false;
        const qint64 pid = name.mid(2, 6).toLongLong(&ok, 16);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid() ||
            QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            continue;
        QProcess remove;
        remove.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), name});
        remove.waitForFinished(kStepTimeoutMs);
    }
}

} // namespace

WireGuardNetnsKit::WireGuardNetnsKit()
{
    static int counter = 0;
    // Interface names have at most 15 characters: "tq" + 6 hex digits of
    // the pid + 1 digit of the counter + a suffix of at most 2.
    m_prefix = QStringLiteral("tq%1%2")
                   .arg(QCoreApplication::applicationPid() & 0xffffff, 6, 16, QLatin1Char('0'))
                   .arg(++counter % 10);
    m_workDir = scratchDir() + QStringLiteral("/wg-") + m_prefix;
    QDir().mkpath(m_workDir);
    QFile::setPermissions(m_workDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

WireGuardNetnsKit::~WireGuardNetnsKit()
{
    tearDown();
}

QString WireGuardNetnsKit::unavailableReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("network namespaces need root");
    for (const char *program : {"ip", "wg", "wireguard-go", "ping"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty() &&
            QStandardPaths::findExecutable(QString::fromLatin1(program),
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(program));
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/net/tun")))
        return QStringLiteral("/dev/net/tun is missing");
    QProcess probe;
    const QString name = QStringLiteral("tqprobe%1").arg(QCoreApplication::applicationPid());
    probe.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("add"), name});
    if (!probe.waitForFinished(kStepTimeoutMs) || probe.exitCode() != 0)
        return QStringLiteral("network namespaces cannot be made here: ") +
               QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    probe.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), name});
    probe.waitForFinished(kStepTimeoutMs);
    return {};
}

bool WireGuardNetnsKit::run(const QStringList &args, QString *error, const QByteArray &input,
                            QByteArray *output) const
{
    QProcess process;
    process.start(args.first(), args.mid(1));
    if (!process.waitForStarted(kStepTimeoutMs)) {
        *error = QStringLiteral("%1 did not start").arg(args.first());
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kStepTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        // The command line never holds a key (keys go through files and
        // standard input), so it may be shown.
        *error = QStringLiteral("%1 failed: %2")
                     .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return true;
}

bool WireGuardNetnsKit::makeKeyPair(QString *privateKey, QString *publicKey, QString *error) const
{
    QByteArray privateBytes;
    QByteArray publicBytes;
    if (!run({QStringLiteral("wg"), QStringLiteral("genkey")}, error, {}, &privateBytes) ||
        !run({QStringLiteral("wg"), QStringLiteral("pubkey")}, error, privateBytes + '\n', &publicBytes))
        return false;
    *privateKey = QString::fromLatin1(privateBytes);
    *publicKey = QString::fromLatin1(publicBytes);
    return true;
}

QString WireGuardNetnsKit::writeSecret(const QString &name, const QString &value) const
{
    const QString path = m_workDir + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(value.toLatin1() + '\n');
    }
    return path;
}

bool WireGuardNetnsKit::setUp(QString *error)
{
    tearDown();
    removeStaleNamespaces();
    const QString client = clientNamespace();
    const QString server = serverNamespace();
    const QString vethClient = m_prefix + QStringLiteral("vc");
    const QString vethServer = m_prefix + QStringLiteral("vs");
    const QString wgServer = serverInterfaceName(m_prefix);
    const QString ip = QStringLiteral("ip");

    m_namespacesMade = true;
    if (!run({ip, QStringLiteral("netns"), QStringLiteral("add"), client}, error) ||
        !run({ip, QStringLiteral("netns"), QStringLiteral("add"), server}, error) ||
        !run({ip, QStringLiteral("-n"), client, QStringLiteral("link"), QStringLiteral("add"), vethClient,
              QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"),
              vethServer, QStringLiteral("netns"), server},
             error))
        return false;
    for (const auto &[ns, dev, address] :
         {std::tuple{client, vethClient, QStringLiteral("192.168.77.1/30")},
          std::tuple{server, vethServer, QStringLiteral("192.168.77.2/30")}}) {
        if (!run({ip, QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                  QStringLiteral("up")},
                 error) ||
            !run({ip, QStringLiteral("-n"), ns, QStringLiteral("address"), QStringLiteral("add"), address,
                  QStringLiteral("dev"), dev},
                 error) ||
            !run({ip, QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), dev,
                  QStringLiteral("up")},
                 error))
            return false;
    }

    QString serverPrivate;
    QByteArray psk;
    if (!makeKeyPair(&m_clientPrivate, &m_clientPublic, error) ||
        !makeKeyPair(&serverPrivate, &m_serverPublic, error) ||
        !run({QStringLiteral("wg"), QStringLiteral("genpsk")}, error, {}, &psk))
        return false;
    m_psk = QString::fromLatin1(psk);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WG_PROCESS_FOREGROUND"), QStringLiteral("1"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // "ip netns exec" becomes wireguard-go, so the process id is its own.
    m_server.start(ip, {QStringLiteral("netns"), QStringLiteral("exec"), server, QStringLiteral("wireguard-go"),
                        QStringLiteral("-f"), wgServer});
    const QString socket = QStringLiteral("/var/run/wireguard/%1.sock").arg(wgServer);
    if (!m_server.waitForStarted(kStepTimeoutMs) ||
        !waitFor([&] { return QFileInfo::exists(socket) || m_server.state() == QProcess::NotRunning; },
                 kStepTimeoutMs) ||
        !QFileInfo::exists(socket)) {
        *error = QStringLiteral("the server's wireguard-go did not come up");
        return false;
    }
    const QString privateFile = writeSecret(QStringLiteral("server.key"), serverPrivate);
    const QString pskFile = writeSecret(QStringLiteral("psk"), m_psk);
    const bool configured =
        run({ip, QStringLiteral("netns"), QStringLiteral("exec"), server, QStringLiteral("wg"), QStringLiteral("set"),
             wgServer, QStringLiteral("listen-port"), QStringLiteral("51820"), QStringLiteral("private-key"),
             privateFile, QStringLiteral("peer"), m_clientPublic, QStringLiteral("preshared-key"), pskFile,
             QStringLiteral("allowed-ips"), QStringLiteral("10.77.0.2/32")},
            error) &&
        run({ip, QStringLiteral("-n"), server, QStringLiteral("address"), QStringLiteral("add"),
             QStringLiteral("10.77.0.1/24"), QStringLiteral("dev"), wgServer},
            error) &&
        run({ip, QStringLiteral("-n"), server, QStringLiteral("link"), QStringLiteral("set"), wgServer,
             QStringLiteral("up")},
            error);
    QFile::remove(privateFile);
    QFile::remove(pskFile);
    return configured;
}

void WireGuardNetnsKit::tearDown()
{
    if (m_server.state() != QProcess::NotRunning) {
        const qint64 pid = m_server.processId();
        if (pid > 0)
            ::kill(pid_t(pid), SIGTERM);
        if (!m_server.waitForFinished(5000)) {
            if (pid > 0)
                ::kill(pid_t(pid), SIGKILL);
            m_server.waitForFinished(2000);
        }
    }
    if (!m_namespacesMade)
        return;
    m_namespacesMade = false;
    QString ignored;
    for (const QString &ns : {clientNamespace(), serverNamespace()}) {
        if (QFileInfo::exists(QStringLiteral("/var/run/netns/") + ns))
            run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), ns}, &ignored);
    }
}

QJsonObject WireGuardNetnsKit::clientConfig() const
{
    return QJsonObject{
        {QStringLiteral("config"), QStringLiteral("[Interface]\nAddress = 10.77.0.2/32\n")},
        {QStringLiteral("hostName"), QStringLiteral("192.168.77.2")},
        {QStringLiteral("port"), QStringLiteral("51820")},
        {QStringLiteral("client_ip"), QStringLiteral("10.77.0.2")},
        {QStringLiteral("client_priv_key"), m_clientPrivate},
        {QStringLiteral("client_pub_key"), m_clientPublic},
        {QStringLiteral("server_pub_key"), m_serverPublic},
        {QStringLiteral("psk_key"), m_psk},
        {QStringLiteral("clientId"), m_clientPublic},
        {QStringLiteral("allowed_ips"), QJsonArray{QStringLiteral("10.77.0.0/24")}},
        {QStringLiteral("persistent_keep_alive"), QStringLiteral("1")},
        {QStringLiteral("mtu"), QStringLiteral("1376")},
        {QStringLiteral("isObfuscationEnabled"), false},
    };
}

bool WireGuardNetnsKit::pingServer() const
{
    QString ignored;
    return run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), clientNamespace(),
                QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                QStringLiteral("2"), QStringLiteral("10.77.0.1")},
               &ignored);
}

bool WireGuardNetnsKit::clientInterfaceExists() const
{
    QString ignored;
    return run({QStringLiteral("ip"), QStringLiteral("-n"), clientNamespace(), QStringLiteral("link"),
                QStringLiteral("show"), clientInterface()},
               &ignored);
}

} // namespace tessaro::test
