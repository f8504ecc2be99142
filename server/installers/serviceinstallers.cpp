/*
 * Creates accounts for new SFTP and SOCKS5 containers and reads back what running Tor, SFTP and
 * SOCKS5 containers reveal. Each extraction fetches text over SSH, hands it to a parser that does
 * no I/O, and writes to the record only once the parser has accepted the text. Tor and SFTP report
 * unusable text as ServerContainerMissingError, while SOCKS5 returns NoError and leaves the record
 * alone. Without a session, all three return NoError at once.
 */
#include "server/installers/serviceinstallers.h"

#include "core/logging/logger.h"
#include "core/utils/utils.h"
#include "server/scripts/scriptvars.h"
#include "server/ssh/sshsession.h"

#include <QRegularExpression>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("ServiceInstallers"));

// Shared by the SFTP and SOCKS5 generators. It does not limit passwords read back from a server.
constexpr int kPasswordLength = 16;

// The last line of a command's output that is not blank: the command's own
// answer, after anything a login printed.
QString lastLine(const QString &output)
{
    // Searched from the end, so a banner line, then "abc", then a line of spaces gives "abc". The
    // line is returned untrimmed; a trailing carriage return is left for the parsers to strip.
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->trimmed().isEmpty())
            return *it;
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- Tor

QString TorInstaller::onionHostName(const QString &output)
{
    // Line breaks are removed wherever they stand, so a name split over two lines is joined. The
    // pattern has to cover the whole text: 62 characters for the long form, 56 plus the six of
    // ".onion", or 22 for the short one. Capital letters do not match.
    QString name = output;
    name.remove(u'\n');
    name.remove(u'\r');
    name = name.trimmed();
    // Version 3 names have 56 base32 characters, version 2 names 16.
    static const QRegularExpression onion(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:[a-z2-7]{56}|[a-z2-7]{16})\\.onion")));
    return onion.match(name).hasMatch() ? name : QString();
}

ErrorCode TorInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                   SshSession *session, ContainerConfig &config)
{
    if (!session)
        return ErrorCode::NoError;
    QString output;
    const ErrorCode result =
        session->runScript(credentials,
                           QStringLiteral("sudo docker exec -i %1 sh -c 'cat /var/lib/tor/hidden_service/hostname'")
                               .arg(shellQuoted(ContainerProps::containerToString(container))),
                           SshSession::lineCollector(output));
    if (result != ErrorCode::NoError)
        return result;
    const QString site = onionHostName(lastLine(output));
    // The pattern decides whether the command succeeded: an error message or no output in place of
    // the name is reported as a missing container, and config stays unchanged.
    if (site.isEmpty()) {
        logger.warning() << "TorInstaller::extractConfigFromContainer(): no onion host name in the container";
        return ErrorCode::ServerContainerMissingError;
    }
    if (TorProtocolConfig *record = config.getTorProtocolConfig())
        record->site = site;
    return ErrorCode::NoError;
}

// ---------------------------------------------------------------- SFTP

ContainerConfig SftpInstaller::generateConfig(DockerContainer container, int port, TransportProto transportProto)
{
    // The shared defaults choose the record and set its port; the account is added on top. Each
    // call makes a new password, so the config returned here has to be the one that the
    // installation uses.
    ContainerConfig config = defaultContainerConfig(container, port, transportProto);
    if (SftpProtocolConfig *record = config.getSftpProtocolConfig()) {
        record->userName = QStringLiteral("sftp_user");
        record->password = Utils::randomString(kPasswordLength);
    }
    return config;
}

bool SftpInstaller::parseAccount(const QString &output, QString &userName, QString &password)
{
    QString text = output.trimmed();
    // Docker prints the command as a list: "[name:password:::upload]".
    if (text.startsWith(u'['))
        text.remove(0, 1);
    if (text.endsWith(u']'))
        text.chop(1);
    // The example above splits into name, password, two empty pieces and upload, of which the
    // first two are used, so neither can contain a colon. With fewer than two pieces the output
    // arguments are not touched.
    const QStringList pieces = text.split(u':', Qt::KeepEmptyParts);
    if (pieces.size() < 2)
        return false;
    userName = pieces.at(0).trimmed();
    password = pieces.at(1).trimmed();
    return true;
}

ErrorCode SftpInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                    SshSession *session, ContainerConfig &config)
{
    if (!session)
        return ErrorCode::NoError;
    const SshSession::CommandOutcome inspected =
        session->runCommand(credentials, QStringLiteral("sudo docker inspect --format '{{.Config.Cmd}}' %1")
                                             .arg(shellQuoted(ContainerProps::containerToString(container))));
    // The SSH error and docker's exit status are separate results, and both need checking:
    // inspecting a container that does not exist ends with a nonzero status although the
    // connection worked.
    if (inspected.error != ErrorCode::NoError)
        return inspected.error;
    QString userName;
    QString password;
    // Docker's answer is the last line: a login may print before it.
    if (inspected.exitStatus != 0 || !parseAccount(lastLine(inspected.output), userName, password)) {
        // The message is fixed text because inspected.output can hold the account's password.
        logger.warning() << "SftpInstaller::extractConfigFromContainer(): no account in the container's command";
        return ErrorCode::ServerContainerMissingError;
    }
    if (SftpProtocolConfig *record = config.getSftpProtocolConfig()) {
        record->userName = userName;
        record->password = password;
    }
    return ErrorCode::NoError;
}

// ---------------------------------------------------------------- SOCKS5

ContainerConfig Socks5Installer::generateConfig(DockerContainer container, int port, TransportProto transportProto)
{
    ContainerConfig config = defaultContainerConfig(container, port, transportProto);
    // The pointer is null when the container's default protocol is not SOCKS5; the config is then
    // returned without an account.
    if (Socks5ProxyProtocolConfig *record = config.getSocks5ProxyProtocolConfig()) {
        record->userName = QStringLiteral("proxy_user");
        record->password = Utils::randomString(kPasswordLength);
    }
    return config;
}

bool Socks5Installer::parseAccount(const QByteArray &configText, QString &userName, QString &password)
{
    // CL marks a clear-text password in a 3proxy users line: "users proxy_user:CL:abc123" gives
    // proxy_user and abc123. The first match in the text is used, and without one the output
    // arguments are not touched.
    static const QRegularExpression usersLine(QStringLiteral("users (\\w+):CL:(\\w+)"));
    const QRegularExpressionMatch match = usersLine.match(QString::fromUtf8(configText));
    if (!match.hasMatch())
        return false;
    userName = match.captured(1);
    password = match.captured(2);
    return true;
}

ErrorCode Socks5Installer::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                      SshSession *session, ContainerConfig &config)
{
    Socks5ProxyProtocolConfig *record = config.getSocks5ProxyProtocolConfig();
    if (container != DockerContainer::Socks5Proxy || !session || !record)
        return ErrorCode::NoError;
    ErrorCode readError = ErrorCode::NoError;
    const QByteArray data = session->getTextFileFromContainer(
        DockerContainer::Socks5Proxy, credentials, QStringLiteral("/usr/local/3proxy/conf/3proxy.cfg"), readError);
    // An unreadable or blank file gives the same NoError as a successful read, so the caller
    // cannot tell from the result whether the account was updated.
    if (readError != ErrorCode::NoError || data.trimmed().isEmpty())
        return ErrorCode::NoError;
    QString userName;
    QString password;
    if (parseAccount(data, userName, password)) {
        record->userName = userName;
        record->password = password;
    }
    return ErrorCode::NoError;
}
