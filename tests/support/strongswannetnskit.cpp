/*
 * Builds a complete IKEv2 test bed on one machine: keys and certificates, two network namespaces
 * and a charon in each. start() does the work in a fixed order, because charon's files must exist
 * before it runs and swanctl can load the server's connection only into a charon that answers.
 * setUp() wraps it and also searches the collected output for plugins that did not load. The work
 * folder ties the parts together: the configuration, the PKI and both control sockets are found
 * through paths below it. tearDown() undoes this, and runs before each start as well as at
 * destruction.
 */
#include "tests/support/strongswannetnskit.h"

#include "tests/support/debianpackages.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <csignal>
#include <sys/prctl.h>

namespace tessaro::test {

namespace {

// Limits the wait for charon to answer on its control socket, 20 seconds; starting the process has
// its own limit, kStepTimeoutMs.
constexpr int kCharonStartMs = 20000;
// Given as a full path, so PATH plays no part. startCharon() pastes it unquoted into a sh command,
// so it must not hold spaces or other characters special to sh.
const QString kCharon = QStringLiteral("/usr/lib/ipsec/charon");

// Makes missing parent folders too, which is how start() gets server/x509 and server/private
// without creating them first. Existing content is replaced, and a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Set before the content is written, because private keys and the bundle password pass through
    // here.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return out.write(content) == content.size();
}

QString viciUri(const QString &dir)
{
    return QStringLiteral("unix://") + dir + QStringLiteral("/charon.vici");
}

// One setting per line: swanctl.conf and strongswan.conf read a second
// "key = value" on a line as part of the first value.
QByteArray strongswanConf(const QString &dir)
{
    // The two blocks after the include override what the included snippets say about these
    // plugins, so they must stay below it. The resolve plugin is off because it writes name
    // servers to resolv.conf, and charon's private mount covers just /run. Logging to stderr is
    // what lets logs() collect the output. One arg() call fills both places of %1, for charon and
    // for swanctl.
    return QStringLiteral("charon {\n"
                          "  load_modular = yes\n"
                          "  install_routes = yes\n"
                          "  plugins {\n"
                          "    include /etc/strongswan.d/charon/*.conf\n"
                          "    kernel-libipsec {\n"
                          "      load = yes\n"
                          "    }\n"
                          "    resolve {\n"
                          "      load = no\n"
                          "    }\n"
                          "    vici {\n"
                          "      socket = %1\n"
                          "    }\n"
                          "  }\n"
                          "  filelog {\n"
                          "    stderr {\n"
                          "      default = 1\n"
                          "    }\n"
                          "  }\n"
                          "}\n"
                          "swanctl {\n"
                          "  socket = %1\n"
                          "}\n")
        .arg(viciUri(dir))
        .toUtf8();
}

QByteArray serverSwanctlConf()
{
    return QStringLiteral("connections {\n"
                          "  rw {\n"
                          "    version = 2\n"
                          "    encap = yes\n"
                          "    local_addrs = %1\n"
                          "    proposals = aes256-sha256-modp2048\n"
                          "    pools = pool4\n"
                          "    local {\n"
                          "      auth = pubkey\n"
                          "      certs = server.pem\n"
                          "      id = %1\n"
                          "    }\n"
                          "    remote {\n"
                          "      auth = pubkey\n"
                          "    }\n"
                          "    children {\n"
                          "      rw {\n"
                          "        local_ts = 0.0.0.0/0\n"
                          "        esp_proposals = aes128gcm16-modp2048\n"
                          "      }\n"
                          "    }\n"
                          "  }\n"
                          "}\n"
                          "pools {\n"
                          "  pool4 {\n"
                          "    addrs = 10.10.10.0/24\n"
                          "  }\n"
                          "}\n")
        .arg(NetnsPair::serverAddress())
        .toUtf8();
}

} // namespace

StrongSwanNetnsKit::StrongSwanNetnsKit()
{
    // Just the path is worked out here; start() creates the folder. The namespaces' prefix in its
    // name keeps kits with different prefixes out of each other's files.
    m_workDir = scratchDir() + QStringLiteral("/ikev2-") + m_namespaces.prefix();
}

StrongSwanNetnsKit::~StrongSwanNetnsKit()
{
    // Runs in the destructor's body, while the process and namespace members still exist.
    tearDown();
}

// Charon is checked by its full path, the other programs by name. An empty string means that
// nothing is missing.
QString StrongSwanNetnsKit::unavailableReason()
{
    if (!QFileInfo(kCharon).isExecutable())
        return missingProgramMessage(kCharon);
    return NetnsPair::unavailableReason({QStringLiteral("swanctl"), QStringLiteral("openssl"), QStringLiteral("unshare"),
                                         QStringLiteral("certutil"), QStringLiteral("pk12util")});
}

// ServerCa and OtherCa share one password, since makePki() exports both bundles with the same
// password file.
QString StrongSwanNetnsKit::bundlePassword(Bundle bundle)
{
    // Spaces and quotes: the password must reach the bundle unchanged. The
    // configurator exports its bundles with an empty password.
    return bundle == Bundle::ServerCaNss ? QString() : QStringLiteral("bundle pass 'word\" 7");
}

// Holds paths alone, so it can be called before setUp(), but nothing answers there until the
// client charon runs. start() makes the client folder and leaves the store folder inside it
// uncreated.
platform::StrongSwanEndpoint StrongSwanNetnsKit::clientEndpoint() const
{
    return {viciUri(file(QStringLiteral("client"))), file(QStringLiteral("client/store"))};
}

// Reads the bundle from disk on each call, so it is of use between a successful setUp() and
// tearDown(), which deletes the files.
QByteArray StrongSwanNetnsKit::clientBundle(Bundle bundle) const
{
    switch (bundle) {
    case Bundle::ServerCa: return readFile(file(QStringLiteral("pki/client.p12")));
    case Bundle::ServerCaNss: return readFile(file(QStringLiteral("pki/client-nss.p12")));
    // Leaves the switch for the return below, so that the function returns a value on each path;
    // without a default label the compiler can warn when a new Bundle is not handled.
    case Bundle::OtherCa: break;
    }
    return readFile(file(QStringLiteral("pki/stranger.p12")));
}

// Needs ca.key and ca.crt from makePki(). certutil cannot take a bare key file, so the CA travels
// through a PKCS#12 file into the database, is marked as trusted, signs the client certificate
// there, and the result is exported with its key.
bool StrongSwanNetnsKit::makeNssBundle(QString *error)
{
    const QString pki = file(QStringLiteral("pki"));
    // The sql: prefix selects the SQLite form of the NSS database. It belongs to the tools'
    // argument and not to the path, so the folder is created without it.
    const QString db = QStringLiteral("sql:") + pki + QStringLiteral("/nssdb");
    // The nickname links the steps: openssl stores it in ca.p12, pk12util imports the CA under it,
    // and certutil then finds the CA by it to set trust and to sign.
    const QString caName = QStringLiteral("IKEv2 VPN CA");
    const QString client = QStringLiteral("nssclient1");
    // Random input for certutil's -z option. Without such a file certutil asks for keys to be
    // typed at the terminal, which a test cannot do.
    QByteArray noise(1024, '\0');
    for (char &byte : noise)
        byte = char(QRandomGenerator::global()->bounded(256));
    // The && chain stops at the first step that fails, and each step uses the output of earlier
    // ones. Empty passwords are passed explicitly ("pass:", --empty-password and an empty -W),
    // since the tools would otherwise prompt for them.
    return QDir().mkpath(pki + QStringLiteral("/nssdb")) && writeFile(pki + QStringLiteral("/noise"), noise) &&
           NetnsPair::run({QStringLiteral("openssl"), QStringLiteral("pkcs12"), QStringLiteral("-export"),
                           QStringLiteral("-inkey"), pki + QStringLiteral("/ca.key"), QStringLiteral("-in"),
                           pki + QStringLiteral("/ca.crt"), QStringLiteral("-name"), caName,
                           QStringLiteral("-passout"), QStringLiteral("pass:"), QStringLiteral("-out"),
                           pki + QStringLiteral("/ca.p12")},
                          error) &&
           NetnsPair::run({QStringLiteral("certutil"), QStringLiteral("-N"), QStringLiteral("-d"), db,
                           QStringLiteral("--empty-password")},
                          error) &&
           NetnsPair::run({QStringLiteral("pk12util"), QStringLiteral("-i"), pki + QStringLiteral("/ca.p12"),
                           QStringLiteral("-d"), db, QStringLiteral("-W"), QString()},
                          error) &&
           NetnsPair::run({QStringLiteral("certutil"), QStringLiteral("-M"), QStringLiteral("-n"), caName,
                           QStringLiteral("-t"), QStringLiteral("CT,,"), QStringLiteral("-d"), db},
                          error) &&
           // The configurator's commands, with its options.
           NetnsPair::run({QStringLiteral("certutil"), QStringLiteral("-z"), pki + QStringLiteral("/noise"),
                           QStringLiteral("-S"), QStringLiteral("-c"), caName, QStringLiteral("-n"), client,
                           QStringLiteral("-s"), QStringLiteral("O=IKEv2 VPN,CN=") + client, QStringLiteral("-k"),
                           QStringLiteral("rsa"), QStringLiteral("-g"), QStringLiteral("3072"), QStringLiteral("-v"),
                           QStringLiteral("120"), QStringLiteral("-d"), db, QStringLiteral("-t"), QStringLiteral(",,"),
                           QStringLiteral("-m"), QStringLiteral("4242"), QStringLiteral("--keyUsage"),
                           QStringLiteral("digitalSignature,keyEncipherment"), QStringLiteral("--extKeyUsage"),
                           QStringLiteral("serverAuth,clientAuth"), QStringLiteral("-8"), client},
                          error) &&
           NetnsPair::run({QStringLiteral("pk12util"), QStringLiteral("-W"), QString(), QStringLiteral("-d"), db,
                           QStringLiteral("-n"), client, QStringLiteral("-o"), pki + QStringLiteral("/client-nss.p12")},
                          error);
}

// Makes two separate CAs, the server's certificate, one client certificate under each CA and their
// bundles. The helpers below share a naming scheme: for a name such as client they write
// client.key, client.crt and so on in the pki folder.
bool StrongSwanNetnsKit::makePki(QString *error)
{
    const QString openssl = QStringLiteral("openssl");
    const QString pki = file(QStringLiteral("pki"));
    const auto path = [&](const QString &name) { return pki + QLatin1Char('/') + name; };
    // Used for CA and leaf keys alike. -nodes leaves the keys unencrypted, so later openssl steps
    // and swanctl can read them without a passphrase.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // A self-signed certificate with the usages needed to sign others. The name goes into the
    // subject too, so ca and otherca are distinct issuers.
    const auto makeCa = [&](const QString &name) {
        return NetnsPair::run(
            QStringList{openssl, QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                QStringList{QStringLiteral("-keyout"), path(name + QStringLiteral(".key")), QStringLiteral("-out"),
                            path(name + QStringLiteral(".crt")), QStringLiteral("-days"), QStringLiteral("2"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Tessaro IKEv2 test ") + name,
                            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
            error);
    };
    // Takes two openssl calls: a request with a new key, then a certificate signed by the given
    // CA. makeLeaf("client", "ca", ...) needs ca.key and ca.crt, so makeCa() must come first. The
    // serial number is the hash of the name cut to 31 bits, which keeps it non-negative and needs
    // no serial file.
    const auto makeLeaf = [&](const QString &name, const QString &ca, const QByteArray &extensions) {
        const QString extensionFile = path(name + QStringLiteral(".ext"));
        // The extensions go in through a file at signing time, as they are not part of the
        // request. The caller's text is appended as it stands, so it must be whole lines of
        // key=value.
        return writeFile(extensionFile, "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n" + extensions) &&
               NetnsPair::run(QStringList{openssl, QStringLiteral("req")} + ecKey +
                                  QStringList{QStringLiteral("-keyout"), path(name + QStringLiteral(".key")),
                                              QStringLiteral("-out"), path(name + QStringLiteral(".csr")),
                                              QStringLiteral("-subj"), QStringLiteral("/CN=") + name},
                              error) &&
               NetnsPair::run({openssl, QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                               path(name + QStringLiteral(".csr")), QStringLiteral("-CA"), path(ca + QStringLiteral(".crt")),
                               QStringLiteral("-CAkey"), path(ca + QStringLiteral(".key")), QStringLiteral("-set_serial"),
                               QString::number(qHash(name) & 0x7fffffff), QStringLiteral("-days"), QStringLiteral("2"),
                               QStringLiteral("-extfile"), extensionFile, QStringLiteral("-out"),
                               path(name + QStringLiteral(".crt"))},
                              error);
    };
    // The password goes to openssl in a file, never as an argument.
    const QString passwordFile = path(QStringLiteral("password"));
    // Puts the issuing CA's certificate in beside the leaf and its key, so that whoever imports
    // the bundle also gets the issuer.
    const auto makeBundle = [&](const QString &name, const QString &ca) {
        return NetnsPair::run({openssl, QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"),
                               path(name + QStringLiteral(".key")), QStringLiteral("-in"),
                               path(name + QStringLiteral(".crt")), QStringLiteral("-certfile"),
                               path(ca + QStringLiteral(".crt")), QStringLiteral("-passout"),
                               QStringLiteral("file:") + passwordFile, QStringLiteral("-out"),
                               path(name + QStringLiteral(".p12"))},
                              error);
    };
    // The numeric usage is the IKE one. The address has to be an IP entry in subjectAltName,
    // because the server identifies itself by that address and the certificate must confirm it.
    const QByteArray serverExtensions =
        "extendedKeyUsage=serverAuth,1.3.6.1.5.5.8.2.2\nsubjectAltName=IP:" + NetnsPair::serverAddress().toUtf8() + "\n";
    const QByteArray clientExtensions = "extendedKeyUsage=clientAuth\n";
    // The order follows the dependencies: folder and password file, CAs, leaves, bundles, and the
    // NSS bundle last because it imports the first CA. openssl reads the first line of the
    // password file, so the newline ends the password and is not part of it.
    return QDir().mkpath(pki) && writeFile(passwordFile, bundlePassword(Bundle::ServerCa).toUtf8() + '\n') &&
           makeCa(QStringLiteral("ca")) && makeCa(QStringLiteral("otherca")) &&
           makeLeaf(QStringLiteral("server"), QStringLiteral("ca"), serverExtensions) &&
           makeLeaf(QStringLiteral("client"), QStringLiteral("ca"), clientExtensions) &&
           makeLeaf(QStringLiteral("stranger"), QStringLiteral("otherca"), clientExtensions) &&
           makeBundle(QStringLiteral("client"), QStringLiteral("ca")) &&
           makeBundle(QStringLiteral("stranger"), QStringLiteral("otherca")) && makeNssBundle(error);
}

// Returns true once charon answers on its control socket, not merely once the process exists, so
// the caller can use swanctl at once. process must outlive the call, as it stays attached to the
// running charon.
bool StrongSwanNetnsKit::startCharon(QProcess &process, const QString &dir, const QString &ns, QString *error)
{
    if (!writeFile(dir + QStringLiteral("/strongswan.conf"), strongswanConf(dir))) {
        *error = QStringLiteral("cannot write %1/strongswan.conf").arg(dir);
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The environment passes unchanged through ip, unshare and sh, so each charon reads its own
    // file although both run the same program.
    environment.insert(QStringLiteral("STRONGSWAN_CONF"), dir + QStringLiteral("/strongswan.conf"));
    process.setProcessEnvironment(environment);
    // Charon logs to stderr; merging the channels lets logs() fetch it with a plain readAll().
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before it executes ip, and the setting survives the later execs. The
    // kernel then sends SIGTERM to charon if the test dies without cleaning up. It is tied to the
    // thread that started the process, so that thread must live as long as charon is needed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // A private /run for charon's pid file; "ip netns exec", unshare and sh
    // all become charon, so the process id is its own.
    process.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), ns, QStringLiteral("unshare"),
                                         QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                         QStringLiteral("mount -t tmpfs tmpfs /run && exec ") + kCharon});
    const platform::StrongSwanEndpoint endpoint{viciUri(dir), QString()};
    // The wait also ends when the process exits, so a charon that fails at once does not cost the
    // full 20 seconds. For that reason isAnswering() is asked again afterwards: the wait succeeds
    // for a dead process too.
    if (!process.waitForStarted(NetnsPair::kStepTimeoutMs) ||
        !waitFor([&] { return endpoint.isAnswering() || process.state() == QProcess::NotRunning; }, kCharonStartMs) ||
        !endpoint.isAnswering()) {
        *error = QStringLiteral("charon in %1 did not come up: ").arg(ns) + QString::fromUtf8(logs());
        return false;
    }
    return true;
}

// Can return false although both charons run, namely when the log shows a missing plugin. After a
// failure, what was already started stays until tearDown() or the destructor.
bool StrongSwanNetnsKit::setUp(QString *error)
{
    const bool ready = start(error);
    // strongSwan goes on without a plugin it cannot load and says so only in
    // its output (a certificate it then cannot read is the first failure
    // after it); the kit needs them all, so it names the missing packages,
    // first: a failure message may be cut short.
    const QString plugins = strongSwanPluginsMessage(logs() + (ready ? QByteArray() : error->toUtf8()));
    // On a failed start the earlier reason is kept below the plugin message; on a successful one
    // there is no earlier reason to keep.
    if (!plugins.isEmpty()) {
        *error = ready ? plugins : plugins + QLatin1Char('\n') + *error;
        return false;
    }
    return ready;
}

// Starting with tearDown() lets one kit be set up again, with fresh keys and new charons.
bool StrongSwanNetnsKit::start(QString *error)
{
    tearDown();
    QDir(m_workDir).removeRecursively();
    // The folder is closed to other users before any key is written into it.
    if (!QDir().mkpath(m_workDir) ||
        !QFile::setPermissions(m_workDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("cannot make %1").arg(m_workDir);
        return false;
    }
    // makePki() has to come before the copies below, which read its output.
    if (!m_namespaces.setUp(error) || !makePki(error))
        return false;
    const QString server = file(QStringLiteral("server"));
    // The file names follow serverSwanctlConf(), and the folders beside swanctl.conf are where
    // swanctl looks for certificates, keys and CAs. Only ca.crt goes into x509ca, so the server
    // has no issuer for the stranger bundle made under otherca. The client folder gets no
    // credentials.
    if (!writeFile(server + QStringLiteral("/swanctl.conf"), serverSwanctlConf()) ||
        !writeFile(server + QStringLiteral("/x509/server.pem"), readFile(file(QStringLiteral("pki/server.crt")))) ||
        !writeFile(server + QStringLiteral("/private/server.pem"), readFile(file(QStringLiteral("pki/server.key")))) ||
        !writeFile(server + QStringLiteral("/x509ca/ca.pem"), readFile(file(QStringLiteral("pki/ca.crt")))) ||
        !QDir().mkpath(file(QStringLiteral("client")))) {
        *error = QStringLiteral("cannot write the server's files");
        return false;
    }
    // The address the server answers on behind the tunnel.
    if (!NetnsPair::run({QStringLiteral("ip"), QStringLiteral("-n"), m_namespaces.serverNamespace(),
                         QStringLiteral("addr"), QStringLiteral("add"), serverInnerAddress() + QStringLiteral("/32"),
                         QStringLiteral("dev"), QStringLiteral("lo")},
                        error))
        return false;
    // Each charon gets its own folder and namespace, which gives it its own socket and network.
    if (!startCharon(m_server, server, m_namespaces.serverNamespace(), error) ||
        !startCharon(m_client, file(QStringLiteral("client")), m_namespaces.clientNamespace(), error))
        return false;
    // Goes through the server's control socket, hence after startCharon(). The client charon is
    // left without a connection; a test adds one through clientEndpoint().
    return NetnsPair::run({QStringLiteral("swanctl"), QStringLiteral("--load-all"), QStringLiteral("--file"),
                           server + QStringLiteral("/swanctl.conf"), QStringLiteral("--uri"), viciUri(server)},
                          error);
}

// The charons stop first, since they run inside the namespaces and have their sockets in the
// folder. m_log is not cleared, so output already collected remains available through logs().
void StrongSwanNetnsKit::tearDown()
{
    stopByProcessId(m_client);
    stopByProcessId(m_server);
    m_namespaces.tearDown();
    QDir(m_workDir).removeRecursively();
}

// One established IKE_SA is enough; an SA still in state CONNECTING does not match. If swanctl
// itself fails, the answer is false and the reason is dropped, so false can also mean that charon
// is not running.
bool StrongSwanNetnsKit::hasConnection(const QString &dir) const
{
    QByteArray output;
    QString ignored;
    return NetnsPair::run({QStringLiteral("swanctl"), QStringLiteral("--list-sas"), QStringLiteral("--uri"), viciUri(dir)},
                          &ignored, {}, &output) &&
           output.contains("ESTABLISHED");
}

bool StrongSwanNetnsKit::serverHasConnection() const
{
    return hasConnection(file(QStringLiteral("server")));
}

bool StrongSwanNetnsKit::clientHasConnection() const
{
    return hasConnection(file(QStringLiteral("client")));
}

// Selects by the connection name rw from serverSwanctlConf(), which covers the SAs of each client
// at once. --force ends them without waiting for the client to confirm.
bool StrongSwanNetnsKit::dropFromServer(QString *error) const
{
    return NetnsPair::run({QStringLiteral("swanctl"), QStringLiteral("--terminate"), QStringLiteral("--ike"),
                           QStringLiteral("rw"), QStringLiteral("--force"), QStringLiteral("--uri"),
                           viciUri(file(QStringLiteral("server")))},
                          error);
}

// readAll() empties the process buffers, so the text is gathered in m_log and each call returns
// the whole of it. Output is ordered by call, not by time: if the server wrote a and the client b,
// the result is a, the heading, b; server output c found by the next call follows b without a
// heading.
QByteArray StrongSwanNetnsKit::logs()
{
    m_log += m_server.readAll();
    const QByteArray client = m_client.readAll();
    if (!client.isEmpty())
        m_log += "\n[client charon]\n" + client;
    return m_log;
}

} // namespace tessaro::test
