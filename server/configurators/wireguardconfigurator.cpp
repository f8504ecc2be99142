/*
 * Issues a new client on a WireGuard-kind container and returns its profile. createConfig fills
 * the template before the server is changed, then prepareWireguardConfig makes the keys, takes the
 * server's claim, reads the server config, picks an address and appends a peer block. applyNewPeer
 * loads that block into the running interface and asks the interface whether it lists the peer;
 * when a step after the append fails, rollBackAdd takes the block back or leaves that to the next
 * operation. TwgConfigurator runs the same path and turns the result into its own record type.
 */
#include "server/configurators/wireguardconfigurator.h"

#include "core/logging/logger.h"
#include "server/configurators/serverclaim.h"
#include "server/configurators/wireguardfiles.h"
#include "server/configurators/wireguardrollback.h"
#include "server/install/servercommand.h"
#include "server/ssh/sshsession.h"
#include "server/users/wireguardclients.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("WireguardConfigurator"));

// Size in bytes of a raw X25519 key, private or public; its base64 form has 44 characters.
constexpr int kKeySize = 32;
const QString kDefaultSubnet = QStringLiteral("10.8.1.0");
const QString kDefaultMtu = QStringLiteral("1376");
const QString kPersistentKeepAlive = QStringLiteral("25");

struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

quint32 addressAfter(quint32 address)
{
    switch (address & 0xffu) {
    case 254:
        return address + 3;
    case 255:
        return address + 2;
    default:
        return address + 1;
    }
}

// The addresses handed out by the issues that run on one server and
// container. An issue registers before it reads the server's peers and
// leaves when it is done; the handed-out addresses are forgotten when the
// last running issue has left, by which time every one of them is in the
// server's file (or its issue failed).
class IssueRegistry
{
public:
    static IssueRegistry &instance()
    {
        static IssueRegistry registry;
        return registry;
    }

    void enter(const QString &key)
    {
        const QMutexLocker locker(&m_mutex);
        // operator[] creates a missing entry with running at 0, so the first issue brings it to 1.
        ++m_entries[key].running;
    }

    void leave(const QString &key)
    {
        const QMutexLocker locker(&m_mutex);
        // find, unlike operator[], creates nothing for an unknown key. Erasing the entry at zero
        // drops its handedOut set with it.
        auto it = m_entries.find(key);
        if (it != m_entries.end() && --it->running <= 0)
            m_entries.erase(it);
    }

    // One lock covers both the choice and its recording. If it were released in between, two
    // issues that had read the same peer list could be given the same address. The address counts
    // as taken from here on, before it is in the server's file.
    QHostAddress handOut(const QString &key, const QList<QHostAddress> &ips, const WireGuardServerConfig *wireGuard,
                         const TwgServerConfig *twg)
    {
        const QMutexLocker locker(&m_mutex);
        Entry &entry = m_entries[key];
        const QHostAddress address = WireguardConfigurator::nextFreeClientIp(ips, wireGuard, twg, entry.handedOut);
        entry.handedOut.insert(address.toIPv4Address());
        return address;
    }

private:
    struct Entry
    {
        int running = 0;
        QSet<quint32> handedOut;
    };

    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

// Ties enter and leave to a C++ scope, so an issue that returns early is still counted out. It
// cannot be copied, because a copy would call leave without having called enter.
class IssueScope
{
public:
    explicit IssueScope(QString key) : m_key(std::move(key)) { IssueRegistry::instance().enter(m_key); }
    ~IssueScope() { IssueRegistry::instance().leave(m_key); }
    IssueScope(const IssueScope &) = delete;
    IssueScope &operator=(const IssueScope &) = delete;
    const QString &key() const { return m_key; }

private:
    QString m_key;
};

} // namespace

// isTwg settles the key paths, the client template and the default port for the object's lifetime.
// The config path is different: prepareWireguardConfig asks for the path of the container it is
// given and uses m_serverConfigPath only when that container is not a WireGuard kind.
WireguardConfigurator::WireguardConfigurator(SshSession *sshSession, bool isTwg, QObject *parent)
    : ConfiguratorBase(sshSession, parent), m_isTwg(isTwg),
      m_serverConfigPath(wireguard::serverConfigPath(isTwg ? DockerContainer::Twg2 : DockerContainer::WireGuard)),
      m_serverPublicKeyPath(wireguard::serverPublicKeyPath(isTwg)),
      m_serverPskKeyPath(wireguard::presharedKeyPath(isTwg)),
      m_configTemplate(isTwg ? ContainerScriptType::TwgTemplate : ContainerScriptType::WireGuardTemplate),
      m_defaultPort(isTwg ? QStringLiteral("55424") : QStringLiteral("51820"))
{
}

// Draws 32 random bytes as the private key, lets OpenSSL derive the public key from them and
// returns both as base64. On failure both key fields stay empty; there is no error code, so the
// caller has to test them.
WireguardConfigurator::ConnectionData WireguardConfigurator::generateKeyPair()
{
    ConnectionData data;
    QByteArray secret(kKeySize, Qt::Uninitialized);
    if (RAND_priv_bytes(reinterpret_cast<unsigned char *>(secret.data()), kKeySize) != 1) {
        logger.error() << "WireguardConfigurator::generateKeyPair(): RAND_priv_bytes failed";
        return data;
    }
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(EVP_PKEY_new_raw_private_key(
        EVP_PKEY_X25519, nullptr, reinterpret_cast<const unsigned char *>(secret.constData()), kKeySize));
    // OpenSSL has its own copy of the key by now, so the raw bytes are overwritten before the
    // result is even checked, which covers the failure path too.
    secret.fill('\0');
    if (!key) {
        logger.error() << "WireguardConfigurator::generateKeyPair(): EVP_PKEY_new_raw_private_key failed";
        return data;
    }

    QByteArray privateKey(kKeySize, Qt::Uninitialized);
    QByteArray publicKey(kKeySize, Qt::Uninitialized);
    size_t privateSize = kKeySize;
    size_t publicSize = kKeySize;
    const bool ok =
        EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char *>(privateKey.data()), &privateSize) ==
            1 &&
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(publicKey.data()), &publicSize) == 1 &&
        privateSize == size_t(kKeySize) && publicSize == size_t(kKeySize);
    if (ok) {
        data.clientPrivKey = QString::fromLatin1(privateKey.toBase64());
        data.clientPubKey = QString::fromLatin1(publicKey.toBase64());
    } else {
        logger.error() << "WireguardConfigurator::generateKeyPair(): reading the raw keys failed";
    }
    privateKey.fill('\0');
    return data;
}

QList<QHostAddress> WireguardConfigurator::parseAllowedIps(const QString &serverConfigLines)
{
    static const QRegularExpression pattern(QStringLiteral("AllowedIPs = (\\d+\\.\\d+\\.\\d+\\.\\d+)"));
    QList<QHostAddress> ips;
    for (auto it = pattern.globalMatch(serverConfigLines); it.hasNext();) {
        const QString text = it.next().captured(1);
        QHostAddress address;
        if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol) {
            logger.warning() << "Couldn't recognize the ip address: " + text;
            continue;
        }
        ips.append(address);
    }
    return ips;
}

// Picks the address after the last peer's, or after the subnet address when there are no peers,
// and moves on while the result is in use. With peers .1, .3 and .2 in that order it starts at .3,
// finds it used and returns .4. Gaps before the last peer are not looked for. taken holds
// addresses handed out but perhaps not yet in the file.
QHostAddress WireguardConfigurator::nextFreeClientIp(const QList<QHostAddress> &ips,
                                                     const WireGuardServerConfig *wireGuardServerConfig,
                                                     const TwgServerConfig *twgServerConfig, const QSet<quint32> &taken)
{
    QString subnet = kDefaultSubnet;
    if (wireGuardServerConfig && !wireGuardServerConfig->subnetAddress.isEmpty())
        subnet = wireGuardServerConfig->subnetAddress;
    else if (twgServerConfig && !twgServerConfig->subnetAddress.isEmpty())
        subnet = twgServerConfig->subnetAddress;
    // A stored subnet may still carry its prefix length ("10.8.1.0/16").
    QHostAddress subnetAddress;
    if (!subnetAddress.setAddress(subnet.section(u'/', 0, 0)) ||
        subnetAddress.protocol() != QAbstractSocket::IPv4Protocol) {
        logger.warning() << "WireguardConfigurator: no IPv4 subnet address, using" << kDefaultSubnet;
        subnetAddress.setAddress(kDefaultSubnet);
    }

    QSet<quint32> used = taken;
    for (const QHostAddress &ip : ips)
        used.insert(ip.toIPv4Address());

    // The last entry in the file is the base, not the highest address; the used set catches the
    // case where a higher one stands earlier.
    const quint32 base = ips.isEmpty() ? subnetAddress.toIPv4Address() : ips.last().toIPv4Address();
    quint32 next = addressAfter(base);
    // Passes over addresses in use; bounded by the size of the address space
    // that the used set can cover.
    for (qsizetype i = 0; i <= used.size() && used.contains(next); ++i)
        next = addressAfter(next);
    return QHostAddress(next);
}

// Reads "key = value" lines into one map. The split needs " = " with its spaces, so the "=" that
// ends a base64 key does no harm, while "Jc=4" is passed over. A line with an empty value loses
// its last space in the trim, no longer splits in two and is left out as well. Section headers are
// skipped without being remembered, so a key that occurs in two sections keeps its later value.
QMap<QString, QString> WireguardConfigurator::parseKeyValueLines(const QString &text)
{
    QMap<QString, QString> values;
    const QStringList lines = text.split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            continue;
        const QStringList parts = line.split(QStringLiteral(" = "));
        if (parts.size() == 2)
            values.insert(parts.at(0).trimmed(), parts.at(1).trimmed());
    }
    return values;
}

QString WireguardConfigurator::serverConfigPath(DockerContainer container)
{
    return wireguard::serverConfigPath(container);
}

// Reads one key file of the container and returns its text without line breaks. errorCode is
// written only on failure, so it must come in as NoError for the caller's check afterwards to mean
// anything.
QString WireguardConfigurator::readServerKey(const ServerCredentials &credentials, DockerContainer container,
                                             const QString &path, ErrorCode &errorCode)
{
    // A read the server refused names the server's reason.
    QByteArray bytes;
    bool absent = false;
    const ErrorCode readError =
        tessaro::clients::readContainerFile({*m_sshSession, credentials, container}, path, bytes, absent);
    if (readError != ErrorCode::NoError) {
        errorCode = readError;
        return {};
    }
    QString key = QString::fromUtf8(bytes);
    // Key files commonly end with a line break; left in, it would split the line of the config
    // that the key is put into.
    key.remove(u'\n');
    if (!wireguard::isKey(key)) {
        // An empty or damaged key file would give a config that can never
        // connect, and its text would land in the client and server configs.
        logger.error() << "WireguardConfigurator: the server's key file" << path << "holds no WireGuard key";
        errorCode = ErrorCode::SshScpFailureError;
        return {};
    }
    return key;
}

// Does the server side of an issue and returns the material for the profile. The order matters:
// the claim comes before the read, the read before the choice of address, and both server keys are
// read before the append, so a missing key fails while the file is still unchanged. errorCode
// tells whether the data can be used; a failed call returns it partly filled.
WireguardConfigurator::ConnectionData WireguardConfigurator::prepareWireguardConfig(
    const ServerCredentials &credentials, DockerContainer container, const WireGuardServerConfig *wireGuardServerConfig,
    const TwgServerConfig *twgServerConfig, const DnsSettings &dns, ErrorCode &errorCode)
{
    ConnectionData data = generateKeyPair();
    data.host = credentials.hostName;
    // The port of the stored server config wins, WireGuard's before Twg's; without one the
    // constructor's default applies, 55424 for Twg and 51820 otherwise.
    if (wireGuardServerConfig && !wireGuardServerConfig->port.isEmpty())
        data.port = wireGuardServerConfig->port;
    else if (twgServerConfig && !twgServerConfig->port.isEmpty())
        data.port = twgServerConfig->port;
    else
        data.port = m_defaultPort;

    if (data.clientPrivKey.isEmpty() || data.clientPubKey.isEmpty()) {
        errorCode = ErrorCode::InternalError;
        return data;
    }
    SshSession::addSecretTexts({data.clientPrivKey});

    const QString configPath =
        wireguard::isWireGuardKind(container) ? wireguard::serverConfigPath(container) : m_serverConfigPath;
    // Becomes null when the session object is destroyed, which may happen while a server call is
    // waiting. That is why it is tested after each such call, before m_sshSession is used again.
    const QPointer<SshSession> session(m_sshSession);

    // From the read of the peers until the interface has the new one, the
    // server config is this issue's alone (a revocation rewrites the file).
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(credentials, container);
    if (!claim) {
        logger.error() << "WireguardConfigurator: the server config is held by another operation";
        errorCode = ErrorCode::InternalError;
        return data;
    }

    // What an earlier add on the container could not take back goes first.
    ErrorCode result = tessaro::wireguard::restorePending(*m_sshSession, credentials, container);
    if (!session)
        result = ErrorCode::SshInterruptedError;
    if (result != ErrorCode::NoError) {
        errorCode = result;
        return data;
    }

    // Declared after the claim and so destroyed before it: the registry forgets this issue while
    // the file is still held. The key has no SSH port, unlike the claim's, so two issues that
    // reach the same host name through different ports do not wait for each other but still get
    // different addresses.
    const IssueScope scope(credentials.hostName.toLower() + u'\n' + ContainerProps::containerToString(container));

    // The server config as it is (a missing one has no peers); a read the
    // server refused names the server's reason.
    QByteArray serverConfig;
    bool absent = false;
    result =
        tessaro::clients::readContainerFile({*m_sshSession, credentials, container}, configPath, serverConfig, absent);
    if (!session)
        result = ErrorCode::SshInterruptedError;
    if (result != ErrorCode::NoError) {
        errorCode = result;
        return data;
    }

    data.clientIP =
        IssueRegistry::instance()
            .handOut(scope.key(), parseAllowedIps(QString::fromUtf8(serverConfig)), wireGuardServerConfig,
                     twgServerConfig)
            .toString();

    data.serverPubKey = readServerKey(credentials, container, m_serverPublicKeyPath, errorCode);
    if (!session) {
        errorCode = ErrorCode::SshInterruptedError;
        return data;
    }
    if (errorCode != ErrorCode::NoError)
        return data;
    data.pskKey = readServerKey(credentials, container, m_serverPskKeyPath, errorCode);
    if (!session) {
        errorCode = ErrorCode::SshInterruptedError;
        return data;
    }
    if (errorCode != ErrorCode::NoError)
        return data;
    // Registered before the upload below, whose text contains this key.
    SshSession::addSecretTexts({data.pskKey});

    // The block starts on a line of its own, whatever the file ends with (a
    // hand edit may have left the last line without its line break).
    const bool joinsLastLine = !serverConfig.isEmpty() && !serverConfig.endsWith('\n');
    // The spacing of "AllowedIPs = " has to stay as parseAllowedIps expects it, or the next issue
    // would not see this address as used. The /32 gives the peer this single address.
    const QString peerBlock = (joinsLastLine ? QStringLiteral("\n") : QString()) +
                              QStringLiteral("[Peer]\nPublicKey = %1\nPresharedKey = %2\nAllowedIPs = %3/32\n\n")
                                  .arg(data.clientPubKey, data.pskKey, data.clientIP);
    // Records the path, the bytes from before the append, whether the file existed and the bytes
    // added. It is built before the upload because a failed upload needs it too.
    const tessaro::wireguard::ConfigChange change{configPath, serverConfig, !absent, peerBlock.toUtf8()};
    result = m_sshSession->uploadTextFileToContainer(container, credentials, peerBlock, configPath,
                                                     libssh::ScpOverwriteMode::Append);
    if (!session)
        result = ErrorCode::SshInterruptedError;
    if (result != ErrorCode::NoError) {
        // A failed upload may still have written part of the block, so it is rolled back as well.
        // resync is false because the interface has not been told to load the file yet.
        rollBackAdd(session.data(), credentials, container, change, result, false);
        errorCode = result;
        return data;
    }

    errorCode = applyNewPeer(credentials, container, configPath, data.clientPubKey, dns);
    if (!session)
        errorCode = ErrorCode::SshInterruptedError;
    // By now the interface may have loaded the new peer, so undoing the file is not enough and
    // resync is true.
    if (errorCode != ErrorCode::NoError)
        rollBackAdd(session.data(), credentials, container, change, errorCode, true);
    return data;
}

// Takes back an appended peer block, either at once or by leaving the change with keepForLater,
// whose entries prepareWireguardConfig has restorePending work off before it reads the file. It
// returns nothing: the caller reports the failure that led here, not the outcome of the rollback.
void WireguardConfigurator::rollBackAdd(SshSession *session, const ServerCredentials &credentials,
                                        DockerContainer container, const wireguard::ConfigChange &change,
                                        ErrorCode failure, bool resync)
{
    // A cancelled add (or one whose session is gone) does not wait for the
    // server again: the next operation on the container puts the file back.
    if (!session || failure == ErrorCode::SshInterruptedError) {
        logger.warning() << "WireguardConfigurator: the failed add is taken back at the next operation";
        wireguard::keepForLater(credentials, container, change, resync);
        return;
    }
    // These three failures lie in the connection rather than in the server's answer, and rollBack
    // is told so. With other errors the flag stays false.
    const bool connectionLost = failure == ErrorCode::SshConnectionLostError || failure == ErrorCode::SshTimeoutError ||
                                failure == ErrorCode::SshInternalError;
    wireguard::rollBack(session, connectionLost, credentials, container, change, resync);
}

// Loads the changed file into the running interface and decides whether the new client counts as
// issued. The peer list has the last word: a listed peer is a success even if the sync command
// complained. An unlisted one is accepted only when the interface is not running and the file can
// be stripped. Any other result is an error, on which the caller rolls back.
ErrorCode WireguardConfigurator::applyNewPeer(const ServerCredentials &credentials, DockerContainer container,
                                              const QString &configPath, const QString &publicKey,
                                              const DnsSettings &dns)
{
    const QPointer<SshSession> session(m_sshSession);
    const ScriptVars vars = genBaseVars(credentials, container, dns.primaryDns, dns.secondaryDns);
    // The first value that cannot be filled in stops the apply.
    ErrorCode substitution = ErrorCode::NoError;
    // Fills the variables of one command and keeps the first error in substitution. All four
    // commands are built before the first one runs, so a value that cannot be filled in stops the
    // method while the interface is untouched.
    const auto command = [&vars, &substitution](const QString &text) {
        ErrorCode error = ErrorCode::NoError;
        const QString filled = SshSession::replaceVars(text, vars, ScriptTarget::ShellCommands, &error);
        if (substitution == ErrorCode::NoError)
            substitution = error;
        return filled;
    };
    const QString tool = wireguard::tool(container);
    const QString interface = wireguard::interfaceName(container);
    // wg syncconf changes only what differs, so connected peers keep their sessions. It does not
    // understand wg-quick's own settings such as Address, hence the strip, and the <( ) form needs
    // bash rather than plain sh.
    const QString sync = command(
        wireguard::isWireGuardKind(container)
            ? wireguard::syncConfCommand(container)
            : QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c 'wg syncconf wg0 <(wg-quick strip %1)'")
                  .arg(configPath));
    const QString show = command(wireguard::showPeersCommand(container));
    const QString interfaces = command(wireguard::showInterfacesCommand(container));
    // Only success or failure of this command is used. Its output would be the whole config with
    // the server's private key, so it goes to /dev/null.
    const QString strip = command(
        QStringLiteral("sudo docker exec -i $CONTAINER_NAME %1-quick strip %2 >/dev/null").arg(tool, configPath));
    if (substitution != ErrorCode::NoError)
        return substitution;

    // The server's own answer to the apply names the reason when the
    // interface does not take the peer.
    const SshSession::CommandOutcome synced = m_sshSession->runCommand(credentials, sync);
    if (!session)
        return ErrorCode::SshInterruptedError;
    // This covers only a command that could not be run. A non-zero exit status is not judged here;
    // it is kept for the last line of the method, in case the peer turns out not to be listed.
    if (synced.error != ErrorCode::NoError)
        return synced.error;

    // The client exists once the running interface lists it, whatever the
    // apply printed.
    QString listing;
    const ErrorCode listed =
        runServerCommand("WireguardConfigurator::showPeers", *m_sshSession, credentials, show, &listing);
    if (!session)
        return ErrorCode::SshInterruptedError;
    if (listed != ErrorCode::NoError)
        return listed;
    if (wireguard::listsPeer(listing, publicKey))
        return ErrorCode::NoError;

    // Only the tool's own answer that the interface does not exist means
    // that it is not up; any other failure of the question is the server's
    // reason.
    QString names;
    const ErrorCode asked =
        runServerCommand("WireguardConfigurator::showInterfaces", *m_sshSession, credentials, interfaces, &names);
    if (!session)
        return ErrorCode::SshInterruptedError;
    if (asked != ErrorCode::NoError)
        return asked;
    // No value means that the answer could not be understood, which is an error. An empty list is
    // a proper answer: nothing is running, and the branch for an interface that is not up follows.
    const std::optional<QStringList> running = wireguard::runningInterfaces(names);
    if (!running) {
        logger.error() << "WireguardConfigurator: the tool did not name the running interfaces";
        return ErrorCode::ServerDockerFailedError;
    }
    if (!running->contains(interface)) {
        // An interface that is not up yet (a container whose start is still
        // under way) takes the new peer from the file when it comes up, so
        // the peer stays, as long as the file with it loads.
        const ErrorCode loads = runServerCommand("WireguardConfigurator::strip", *m_sshSession, credentials, strip);
        if (!session)
            return ErrorCode::SshInterruptedError;
        if (loads != ErrorCode::NoError) {
            logger.error() << "WireguardConfigurator: the interface is not up and its file with the new peer does "
                              "not load";
            return loads;
        }
        logger.warning() << "WireguardConfigurator: the interface is not up; the new peer takes effect when it starts";
        return ErrorCode::NoError;
    }

    logger.error() << "WireguardConfigurator: the running interface does not list the new peer";
    // An exit status of 0 leaves no message to explain the missing peer, so a general error is
    // returned; otherwise the text of the sync command is turned into the reason.
    return synced.exitStatus == 0 ? ErrorCode::ServerDockerFailedError
                                  : serverCommandFailure("WireguardConfigurator::syncconf", credentials, synced.text());
}

// Builds the complete client record. The template is filled in two passes: server and container
// variables first, which can fail without leaving a trace on the server, then the values that
// exist only after the peer was added. On any error an empty record comes back with errorCode set.
ProtocolConfig WireguardConfigurator::createConfig(const ServerCredentials &credentials, DockerContainer container,
                                                   const ContainerConfig &containerConfig, const DnsSettings &dns,
                                                   ErrorCode &errorCode)
{
    const WireGuardProtocolConfig *storedWireGuard = containerConfig.getWireGuardProtocolConfig();
    // At most one of the two pointers is set, and a WireGuard record wins, so the choices of port,
    // subnet and MTU below have a single source.
    const TwgProtocolConfig *storedTwg = storedWireGuard ? nullptr : containerConfig.getTwgProtocolConfig();
    if (!m_sshSession) {
        logger.error() << "WireguardConfigurator::createConfig(): no SSH session";
        errorCode = ErrorCode::InternalError;
        return WireGuardProtocolConfig{};
    }

    const ScriptVars vars = genBaseVars(credentials, container, dns.primaryDns, dns.secondaryDns) +
                            genContainerVars(container, containerConfig);
    const QString templateText = containerScript(m_configTemplate, container);
    ErrorCode substitution = ErrorCode::NoError;
    QString config = SshSession::replaceVars(templateText, vars, ScriptTarget::PlainText, &substitution);
    if (templateText.isEmpty() || substitution != ErrorCode::NoError) {
        // Nothing is changed on the server for a template that cannot be
        // filled.
        logger.error() << "WireguardConfigurator::createConfig(): the client template cannot be filled for"
                       << ContainerProps::containerToString(container);
        errorCode = ErrorCode::InternalError;
        return WireGuardProtocolConfig{};
    }

    const ConnectionData data =
        prepareWireguardConfig(credentials, container, storedWireGuard ? &storedWireGuard->serverConfig : nullptr,
                               storedTwg ? &storedTwg->serverConfig : nullptr, dns, errorCode);
    if (errorCode != ErrorCode::NoError)
        return WireGuardProtocolConfig{};

    // The order of these replacements does not matter: keys in base64 and an IPv4 address contain
    // no "$", so no inserted value can be taken for a later placeholder.
    config.replace(QStringLiteral("$WIREGUARD_CLIENT_PRIVATE_KEY"), data.clientPrivKey);
    config.replace(QStringLiteral("$WIREGUARD_CLIENT_IP"), data.clientIP);
    config.replace(QStringLiteral("$WIREGUARD_SERVER_PUBLIC_KEY"), data.serverPubKey);
    config.replace(QStringLiteral("$WIREGUARD_PSK"), data.pskKey);

    // An MTU from the stored client config is carried over to the new client, otherwise 1376 is
    // used. It goes into the record's field; the config text is not changed by it.
    QString mtu = kDefaultMtu;
    if (storedWireGuard && storedWireGuard->clientConfig && !storedWireGuard->clientConfig->mtu.isEmpty())
        mtu = storedWireGuard->clientConfig->mtu;
    else if (storedTwg && storedTwg->clientConfig && !storedTwg->clientConfig->mtu.isEmpty())
        mtu = storedTwg->clientConfig->mtu;

    WireGuardClientConfig client;
    client.config = config;
    client.hostName = data.host;
    // The port is text up to here; "51820" becomes 51820, and text that is not a number becomes 0.
    client.port = data.port.toInt();
    client.clientIp = data.clientIP;
    client.clientPrivKey = data.clientPrivKey;
    client.clientPubKey = data.clientPubKey;
    client.serverPubKey = data.serverPubKey;
    client.pskKey = data.pskKey;
    // The public key doubles as the client's id, which ties this record to its [Peer] block on the
    // server.
    client.clientId = data.clientPubKey;
    // Both default routes, so all IPv4 and IPv6 traffic belongs to the tunnel.
    client.allowedIps = {QStringLiteral("0.0.0.0/0"), QStringLiteral("::/0")};
    client.persistentKeepAlive = kPersistentKeepAlive;
    client.mtu = mtu;
    client.isObfuscationEnabled = false;

    // Only a stored WireGuard record passes its server config on. When a Twg record was stored
    // this part stays at its defaults, and TwgConfigurator::createConfig adds the right one.
    WireGuardProtocolConfig result;
    if (storedWireGuard)
        result.serverConfig = storedWireGuard->serverConfig;
    result.clientConfig = client;
    return result;
}

TwgConfigurator::TwgConfigurator(SshSession *sshSession, QObject *parent)
    : WireguardConfigurator(sshSession, true, parent)
{
}

// Lets the base class issue the client, then copies the result into a Twg record and adds the
// parameters that only Twg has. The server is changed in the base call alone; the rest is
// conversion in memory.
ProtocolConfig TwgConfigurator::createConfig(const ServerCredentials &credentials, DockerContainer container,
                                             const ContainerConfig &containerConfig, const DnsSettings &dns,
                                             ErrorCode &errorCode)
{
    const TwgProtocolConfig *stored = containerConfig.getTwgProtocolConfig();

    // Kept in a named variable because wireGuard and issued below point into it and are used to
    // the end of the method.
    const ProtocolConfig base =
        WireguardConfigurator::createConfig(credentials, container, containerConfig, dns, errorCode);
    if (errorCode != ErrorCode::NoError)
        return TwgProtocolConfig{};
    const auto *wireGuard = std::get_if<WireGuardProtocolConfig>(&base.variant());
    if (!wireGuard || !wireGuard->clientConfig) {
        errorCode = ErrorCode::InternalError;
        return TwgProtocolConfig{};
    }
    const WireGuardClientConfig &issued = *wireGuard->clientConfig;
    // The parameters are read back from the finished config text, not from the stored record, so
    // the fields agree with what the client will load.
    const QMap<QString, QString> values = parseKeyValueLines(issued.config);

    TwgClientConfig client;
    client.config = issued.config;
    client.hostName = issued.hostName;
    client.port = issued.port;
    client.clientIp = issued.clientIp;
    client.clientPrivKey = issued.clientPrivKey;
    client.clientPubKey = issued.clientPubKey;
    client.serverPubKey = issued.serverPubKey;
    client.pskKey = issued.pskKey;
    client.clientId = issued.clientId;
    client.allowedIps = issued.allowedIps;
    client.persistentKeepAlive = issued.persistentKeepAlive;
    client.mtu = stored && stored->clientConfig && !stored->clientConfig->mtu.isEmpty() ? stored->clientConfig->mtu
                                                                                        : kDefaultMtu;
    // value gives an empty string for a key that the text does not have, so a parameter absent
    // from the template shows up as an empty field and not as an error.
    client.jc = values.value(QStringLiteral("Jc"));
    client.jmin = values.value(QStringLiteral("Jmin"));
    client.jmax = values.value(QStringLiteral("Jmax"));
    client.s1 = values.value(QStringLiteral("S1"));
    client.s2 = values.value(QStringLiteral("S2"));
    client.h1 = values.value(QStringLiteral("H1"));
    client.h2 = values.value(QStringLiteral("H2"));
    client.h3 = values.value(QStringLiteral("H3"));
    client.h4 = values.value(QStringLiteral("H4"));
    client.i1 = values.value(QStringLiteral("I1"));
    client.i2 = values.value(QStringLiteral("I2"));
    client.i3 = values.value(QStringLiteral("I3"));
    client.i4 = values.value(QStringLiteral("I4"));
    client.i5 = values.value(QStringLiteral("I5"));
    // For other containers these two fields stay empty, even if the config text has such lines.
    if (container == DockerContainer::Twg2) {
        client.s3 = values.value(QStringLiteral("S3"));
        client.s4 = values.value(QStringLiteral("S4"));
    }

    // Without a stored record the server part keeps its defaults; the new client is set in either
    // case.
    TwgProtocolConfig result;
    if (stored)
        result.serverConfig = stored->serverConfig;
    result.clientConfig = client;
    return result;
}
