/*
 * Brings up a working OpenVPN server inside a namespace pair and hands out what a client needs to
 * reach it. setUp runs in a fixed order: work folder, namespaces, certificates, optional
 * replacement material and tls-crypt-v2 keys, route, config files, then the server process. Files
 * in the work folder carry the results from step to step, and clientConfig reads them back, so it
 * is of use between setUp and tearDown. serverLog collects the output in which setUp looks for the
 * sign that the server is ready.
 */
#include "tests/support/openvpnnetnskit.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/prctl.h>

namespace tessaro::test {

namespace {

constexpr int kServerStartMs = 15000;

bool writeFile(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Set while the file is still empty, so that a private key is not written under a wider
    // default mode.
    out.setPermissions(permissions);
    return out.write(content) == content.size();
}

} // namespace

OpenVpnNetnsKit::OpenVpnNetnsKit()
{
    m_workDir = scratchDir() + QStringLiteral("/ovpn-") + m_namespaces.prefix();
}

OpenVpnNetnsKit::~OpenVpnNetnsKit()
{
    tearDown();
}

QString OpenVpnNetnsKit::unavailableReason()
{
    return NetnsPair::unavailableReason({QStringLiteral("openvpn"), QStringLiteral("openssl")});
}

QString OpenVpnNetnsKit::readFile(const QString &name) const
{
    QFile in(file(name));
    // A file that cannot be opened gives an empty string, so a config made before setUp has empty
    // certificate blocks.
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

bool OpenVpnNetnsKit::makePki(QString *error)
{
    const QString openssl = QStringLiteral("openssl");
    // -nodes leaves the keys without a passphrase, which nobody could type in a test run.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto makeCa = [&](const QString &name) {
        return NetnsPair::run(
            QStringList{openssl, QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                QStringList{QStringLiteral("-keyout"), file(name + QStringLiteral(".key")), QStringLiteral("-out"),
                            file(name + QStringLiteral(".crt")), QStringLiteral("-days"), QStringLiteral("2"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Tessaro test ") + name,
                            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
            error);
    };
    const auto makeLeaf = [&](const QString &name, const QByteArray &usage) {
        // x509 -req reads the extensions from this file. The usage matters: clientConfig demands
        // remote-cert-tls server, so a server certificate without serverAuth would be turned down.
        const QString extensions = file(name + QStringLiteral(".ext"));
        return writeFile(extensions,
                         "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyAgreement\n"
                         "extendedKeyUsage=" +
                             usage + "\n",
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
               NetnsPair::run(QStringList{openssl, QStringLiteral("req")} + ecKey +
                                  QStringList{QStringLiteral("-keyout"), file(name + QStringLiteral(".key")),
                                              QStringLiteral("-out"), file(name + QStringLiteral(".csr")),
                                              QStringLiteral("-subj"), QStringLiteral("/CN=") + name},
                              error) &&
               NetnsPair::run({openssl, QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                               file(name + QStringLiteral(".csr")), QStringLiteral("-CA"),
                               file(QStringLiteral("ca.crt")), QStringLiteral("-CAkey"), file(QStringLiteral("ca.key")),
                               QStringLiteral("-set_serial"), QString::number(qHash(name) & 0x7fffffff),
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), extensions,
                               QStringLiteral("-out"), file(name + QStringLiteral(".crt"))},
                              error);
    };
    // The leaves are signed with ca.key, so that CA comes first. otherca signs neither of them and
    // serves as the wrong trust anchor.
    return makeCa(QStringLiteral("ca")) && makeCa(QStringLiteral("otherca")) &&
           makeLeaf(QStringLiteral("server"), "serverAuth") && makeLeaf(QStringLiteral("client"), "clientAuth");
}

bool OpenVpnNetnsKit::setUp(QString *error)
{
    tearDown();
    QDir(m_workDir).removeRecursively();
    if (!QDir().mkpath(m_workDir) ||
        !QFile::setPermissions(m_workDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("cannot make %1").arg(m_workDir);
        return false;
    }
    if (!m_namespaces.setUp(error) || !makePki(error))
        return false;
    QString tlsAuth;
    // Has to follow makePki, which would otherwise overwrite these files. client.crt is not
    // replaced, so it still comes from the kit's own CA and not from the one given here.
    if (m_material) {
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!writeFile(file(QStringLiteral("ca.crt")), m_material->caCert, ownerOnly) ||
            !writeFile(file(QStringLiteral("server.crt")), m_material->serverCert, ownerOnly) ||
            !writeFile(file(QStringLiteral("server.key")), m_material->serverKey, ownerOnly) ||
            !writeFile(file(QStringLiteral("ta.key")), m_material->tlsAuthKey, ownerOnly)) {
            *error = QStringLiteral("cannot write the server's material");
            return false;
        }
        tlsAuth = QStringLiteral("tls-auth %1 0\nauth %2\n").arg(file(QStringLiteral("ta.key")), m_material->auth);
    }
    // The client key is wrapped with the server key, which must therefore exist first. With
    // neither option tlsAuth stays empty and the config ends at verb 3.
    if (m_tlsCryptV2) {
        const QString serverKey = file(QStringLiteral("v2server.key"));
        if (!NetnsPair::run({QStringLiteral("openvpn"), QStringLiteral("--genkey"), QStringLiteral("tls-crypt-v2-server"),
                             serverKey},
                            error) ||
            !NetnsPair::run({QStringLiteral("openvpn"), QStringLiteral("--tls-crypt-v2"), serverKey,
                             QStringLiteral("--genkey"), QStringLiteral("tls-crypt-v2-client"),
                             file(QStringLiteral("v2client.key"))},
                            error))
            return false;
        tlsAuth += QStringLiteral("tls-crypt-v2 %1\n").arg(serverKey);
    }
    // A default route, so that openvpn finds the physical gateway.
    if (!NetnsPair::run({QStringLiteral("ip"), QStringLiteral("-n"), clientNamespace(), QStringLiteral("route"),
                         QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("via"),
                         NetnsPair::serverAddress()},
                        error))
        return false;

    // net30 gives each client a block of four addresses. The server holds .1 in the block .0 to
    // .3, so the first client gets .4 to .7, with .5 as its peer and .6 as its own address, as
    // clientTunnelPeer and clientTunnelAddress return. dh none works because the key exchange uses
    // elliptic curves. Passing the values in one arg call keeps a percent sign in a path from
    // being taken for a placeholder.
    const QByteArray serverConfig = QStringLiteral("dev tun\nproto udp\nlocal %1\nport 1194\ntopology net30\n"
                                                   "server 10.78.0.0 255.255.255.0\nca %2\ncert %3\nkey %4\n"
                                                   "dh none\nkeepalive 10 60\ndisable-dco\nverb 3\n%5")
                                        .arg(NetnsPair::serverAddress(), file(QStringLiteral("ca.crt")),
                                             file(QStringLiteral("server.crt")), file(QStringLiteral("server.key")),
                                             tlsAuth)
                                        .toUtf8();
    // exec replaces the shell, and ip netns exec replaces itself in turn, so signals and the exit
    // code are those of openvpn. "$@" keeps arguments with spaces whole.
    const QString wrapper = openVpnInClientNamespace();
    if (!writeFile(file(QStringLiteral("server.conf")), serverConfig,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !writeFile(wrapper,
                   QStringLiteral("#!/bin/sh\nexec ip netns exec %1 openvpn \"$@\"\n").arg(clientNamespace()).toUtf8(),
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *error = QStringLiteral("cannot write the server's files");
        return false;
    }

    // serverLog appends, so the ready line of an earlier run would end the wait below before the
    // new server is up.
    m_serverLog.clear();
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // The kernel sends SIGTERM to the server when the thread that started it ends, even after a
    // crash. That thread must therefore live as long as the server is needed.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // "ip netns exec" becomes openvpn, so the process id is its own.
    m_server.start(QStringLiteral("ip"),
                   {QStringLiteral("netns"), QStringLiteral("exec"), m_namespaces.serverNamespace(),
                    QStringLiteral("openvpn"), QStringLiteral("--config"), file(QStringLiteral("server.conf"))});
    // Polling stops at the ready line or when the process ends; the last check tells the two apart
    // and catches a timeout as well. On failure the namespaces and files stay until tearDown.
    if (!m_server.waitForStarted(NetnsPair::kStepTimeoutMs) ||
        !waitFor(
            [&] {
                serverLog();
                return m_serverLog.contains("Initialization Sequence Completed") ||
                       m_server.state() == QProcess::NotRunning;
            },
            kServerStartMs) ||
        !m_serverLog.contains("Initialization Sequence Completed")) {
        *error = QStringLiteral("the openvpn server did not come up: ") + QString::fromUtf8(m_serverLog);
        return false;
    }
    return true;
}

void OpenVpnNetnsKit::tearDown()
{
    // The server goes first: a process still inside would keep the namespace alive after its name
    // is gone. Each step does nothing when there is nothing to remove, so tearDown may run twice
    // or before setUp.
    stopByProcessId(m_server);
    m_namespaces.tearDown();
    QDir(m_workDir).removeRecursively();
}

QByteArray OpenVpnNetnsKit::serverLog()
{
    // readAll hands over each byte once, so the member collects them and callers see the log from
    // the start.
    m_serverLog += m_server.readAll();
    return m_serverLog;
}

QString OpenVpnNetnsKit::clientConfig(bool trustOtherCa) const
{
    // The PEM files end in a newline, which puts each closing tag on a line of its own.
    // trustOtherCa swaps the CA block alone: the client's certificate stays valid for the server,
    // and it is the client that refuses.
    return QStringLiteral("client\ndev tun\nproto udp\nremote %1 1194\nnobind\nremote-cert-tls server\n"
                          "connect-retry 1\ndisable-dco\nverb 3\n<ca>\n%2</ca>\n<cert>\n%3</cert>\n<key>\n%4</key>\n")
        .arg(NetnsPair::serverAddress(),
             readFile(trustOtherCa ? QStringLiteral("otherca.crt") : QStringLiteral("ca.crt")),
             readFile(QStringLiteral("client.crt")), readFile(QStringLiteral("client.key")));
}

QString OpenVpnNetnsKit::openVpnInClientNamespace() const
{
    return file(QStringLiteral("openvpn-in-client-namespace"));
}

bool OpenVpnNetnsKit::clientTunnelExists() const
{
    // The client config asks for "dev tun": the first one in the namespace.
    QString ignored;
    return NetnsPair::run({QStringLiteral("ip"), QStringLiteral("-n"), clientNamespace(), QStringLiteral("link"),
                           QStringLiteral("show"), QStringLiteral("tun0")},
                          &ignored);
}

} // namespace tessaro::test
