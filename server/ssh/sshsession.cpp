#include "server/ssh/sshsession.h"

#include "core/logging/logger.h"
#include "core/utils/utils.h"
#include "server/scripts/serverscripts.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTemporaryFile>

#include <cstring>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("SshSession"));

// How many secret texts the masking list keeps (the most recent ones).
constexpr qsizetype kMaxSecretTexts = 1024;

QMutex &secretsMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList &secretTexts()
{
    static QStringList texts;
    return texts;
}

QString containerName(DockerContainer container)
{
    return ContainerProps::containerToString(container);
}

// Writes data into a new owner-only local temporary file that is removed
// when the returned object is destroyed; null when it cannot be written.
std::unique_ptr<QTemporaryFile> writeLocalTemporaryFile(const QByteArray &data, ErrorCode &errorCode)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open()) {
        errorCode = libssh::Client::toFileErrorCode(file->error());
        if (errorCode == ErrorCode::NoError)
            errorCode = ErrorCode::OpenError;
        logger.warning() << "SshSession: the local temporary file cannot be made:" << file->errorString();
        return nullptr;
    }
    if (file->write(data) != data.size() || !file->flush()) {
        errorCode = libssh::Client::toFileErrorCode(file->error());
        if (errorCode == ErrorCode::NoError)
            errorCode = ErrorCode::UnspecifiedError;
        logger.warning() << "SshSession: the local temporary file cannot be written:" << file->errorString();
        return nullptr;
    }
    file->close();
    errorCode = ErrorCode::NoError;
    return file;
}

// What the read of a container file prints before the dump (whatever a
// login printed before it is not the file's), after a complete dump, and
// instead of one when the file does not exist.
constexpr const char *kFileStartMarker = "tessaro:file-start";
constexpr const char *kFileEndMarker = "tessaro:file-end";
constexpr const char *kFileAbsentMarker = "tessaro:file-absent";

// What every command starts with: the C locale for every tool, sudo's and
// the shell's own messages included.
constexpr const char *kLocalePrelude = "export LC_ALL=C LANGUAGE=C";
// For a login named root: a shell function in sudo's place that drops
// sudo's options (and the value of those that take one) and runs the command
// itself, as sudo would for root. Root needs no sudo, so whatever the
// server's sudo is (missing, asking for a password, "Defaults requiretty")
// it is never asked. The variable tells the Docker installation that sudo
// itself is not installed yet.
constexpr const char *kRootSudoPrelude =
    "tessaro_sudo_standin=; command -v sudo >/dev/null 2>&1 || tessaro_sudo_standin=1;"
    " sudo() { while [ $# -gt 0 ]; do case $1 in"
    " --) shift; break;; -u|-g|-p|-C|-D|-h|-r|-t|-T|-U|-*[ugpCDhrtTU]) shift 2;; -*) shift;; *) break;;"
    " esac; done; [ $# -eq 0 ] || \"$@\"; }";
// What a command whose exit status is read prints after its own output.
constexpr const char *kExitStatusMarker = "tessaro:exit-status=";

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

SshSession::SshSession(QObject *parent) : QObject(parent) {}

SshSession::~SshSession()
{
    m_client.disconnectFromHost();
}

ErrorCode SshSession::ensureConnected(const ServerCredentials &credentials)
{
    const QPointer<SshSession> self(this);
    const ErrorCode result = m_client.connectToHost(credentials);
    if (!self)
        return ErrorCode::SshInterruptedError;
    return result;
}

ErrorCode SshSession::execute(const ServerCredentials &credentials, const QString &command,
                              const OutputCallback &cbReadStdOut, const OutputCallback &cbReadStdErr)
{
    QString sent = QLatin1String(kLocalePrelude) + u'\n';
    if (credentials.userName == QLatin1String("root"))
        sent += QLatin1String(kRootSudoPrelude) + u'\n';
    return m_client.executeCommand(sent + command, cbReadStdOut, cbReadStdErr);
}

SshSession::CommandOutcome SshSession::runCommand(const ServerCredentials &credentials, const QString &command)
{
    const QPointer<SshSession> self(this);
    CommandOutcome outcome;
    outcome.error = ensureConnected(credentials);
    if (outcome.error != ErrorCode::NoError)
        return outcome;
    logger.debug() << maskedForLog(command);
    // The command runs in a subshell of its own, so that an "exit" in it
    // still leaves the status to be printed.
    const QString wrapped =
        QStringLiteral("(\n%1\n); printf '\\n%s%s\\n' '%2' \"$?\"").arg(command, QLatin1String(kExitStatusMarker));
    outcome.error = execute(credentials, wrapped, rawCollector(outcome.output), rawCollector(outcome.errors));
    if (!self) {
        outcome.error = ErrorCode::SshInterruptedError;
        return outcome;
    }
    const qsizetype at = outcome.output.lastIndexOf(QLatin1String(kExitStatusMarker));
    if (at >= 0) {
        bool ok = false;
        const int status = outcome.output.mid(at + qsizetype(std::strlen(kExitStatusMarker))).trimmed().toInt(&ok);
        if (ok)
            outcome.exitStatus = status;
        // The line break printed before the marker is not the command's.
        outcome.output.truncate(at > 0 && outcome.output.at(at - 1) == u'\n' ? at - 1 : at);
    }
    return outcome;
}

ErrorCode SshSession::runScript(const ServerCredentials &credentials, const QString &script,
                                const OutputCallback &cbReadStdOut, const OutputCallback &cbReadStdErr)
{
    const QPointer<SshSession> self(this);
    if (const ErrorCode error = ensureConnected(credentials); error != ErrorCode::NoError)
        return error;

    QString text = script;
    text.remove(u'\r');
    logger.debug() << "SshSession::Run script";

    QString pending;
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        pending = pending.isEmpty() ? line : pending + u'\n' + line;
        if (line.endsWith(u'\\'))
            continue;
        const QString command = pending;
        pending.clear();
        if (command.startsWith(u'#'))
            continue;

        logger.debug() << maskedForLog(command);
        const ErrorCode result = execute(credentials, command, cbReadStdOut, cbReadStdErr);
        if (!self)
            return ErrorCode::SshInterruptedError;
        if (result != ErrorCode::NoError)
            return result;
    }
    logger.debug() << "SshSession::runScript finished\n";
    return ErrorCode::NoError;
}

ErrorCode SshSession::runContainerScript(const ServerCredentials &credentials, DockerContainer container,
                                         const QString &script, const OutputCallback &cbReadStdOut,
                                         const OutputCallback &cbReadStdErr)
{
    const QPointer<SshSession> self(this);
    const QString path = QStringLiteral("/opt/tessaro/") + Utils::randomString(16) + QStringLiteral(".sh");
    if (const ErrorCode error = uploadTextFileToContainer(container, credentials, script, path);
        error != ErrorCode::NoError)
        return error;
    if (!self)
        return ErrorCode::SshInterruptedError;

    const bool usesSh = container == DockerContainer::Socks5Proxy || container == DockerContainer::MtProxy ||
                        container == DockerContainer::Telemt;
    const QString shell = usesSh ? QStringLiteral("sh") : QStringLiteral("bash");
    const QString name = shellQuoted(containerName(container));
    const QString quotedPath = shellQuoted(path);

    const ErrorCode result =
        runScript(credentials, QStringLiteral("sudo docker exec -i %1 %2 %3 ").arg(name, shell, quotedPath),
                  cbReadStdOut, cbReadStdErr);
    if (!self)
        return ErrorCode::SshInterruptedError;

    // The script is removed whatever happened; this result does not count.
    runScript(credentials, QStringLiteral("sudo docker exec -i %1 rm %2 ").arg(name, quotedPath), cbReadStdOut,
              cbReadStdErr);
    if (!self)
        return ErrorCode::SshInterruptedError;
    return result;
}

ErrorCode SshSession::uploadTextFileToContainer(DockerContainer container, const ServerCredentials &credentials,
                                                const QString &file, const QString &path,
                                                libssh::ScpOverwriteMode overwriteMode)
{
    const QPointer<SshSession> self(this);
    // A mode that cannot be carried out sends nothing.
    if (overwriteMode != libssh::ScpOverwriteMode::Replace && overwriteMode != libssh::ScpOverwriteMode::Append)
        return ErrorCode::NotImplementedError;
    const QString hostTemporaryPath = QStringLiteral("/tmp/%1.tmp").arg(Utils::randomString(16));

    if (const ErrorCode error = ensureConnected(credentials); error != ErrorCode::NoError)
        return error;

    {
        ErrorCode localError = ErrorCode::NoError;
        const std::unique_ptr<QTemporaryFile> local = writeLocalTemporaryFile(file.toUtf8(), localError);
        if (!local)
            return localError;
        // The copy to the host always replaces.
        const ErrorCode copied = m_client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local->fileName(),
                                                      hostTemporaryPath, QStringLiteral("non_desc"));
        if (!self)
            return ErrorCode::SshInterruptedError;
        if (copied != ErrorCode::NoError) {
            // A copy that broke off may have left a part of the file.
            runScript(credentials, QStringLiteral("sudo shred -u %1").arg(shellQuoted(hostTemporaryPath)));
            return self ? copied : ErrorCode::SshInterruptedError;
        }
    }

    const QString name = containerName(container);
    const QString quotedName = shellQuoted(name);
    const QString quotedHostPath = shellQuoted(hostTemporaryPath);
    const QString quotedPath = shellQuoted(path);

    // Each step counts by its exit status: the file is written when Docker
    // says so, whatever it printed.
    CommandOutcome step = runCommand(
        credentials, QStringLiteral("sudo docker exec -i %1 mkdir -p  \"$(dirname %2)\"").arg(quotedName, quotedPath));
    if (!self)
        return ErrorCode::SshInterruptedError;
    QString failure;
    const auto judge = [&step, &failure]() {
        if (step.error != ErrorCode::NoError)
            return step.error;
        if (step.exitStatus == 0)
            return ErrorCode::NoError;
        failure = step.text();
        // The daemon went away under the write.
        if (failure.contains(QLatin1String("Cannot connect to the Docker daemon")))
            return ErrorCode::ContainerRuntimeServiceNotRunning;
        // The container is gone, or stopped (exec needs it running).
        const bool missing = failure.contains(QLatin1String("No such container")) ||
                             (failure.contains(QLatin1String("Error response from daemon")) &&
                              failure.contains(QLatin1String("is not running")));
        return missing ? ErrorCode::ServerContainerMissingError : ErrorCode::ServerDockerFailedError;
    };
    ErrorCode result = judge();

    if (result == ErrorCode::NoError) {
        switch (overwriteMode) {
        case libssh::ScpOverwriteMode::Replace:
            step = runCommand(credentials, QStringLiteral("sudo docker cp %1 %2")
                                               .arg(quotedHostPath, shellQuoted(name + QStringLiteral(":/") + path)));
            if (!self)
                return ErrorCode::SshInterruptedError;
            result = judge();
            break;
        case libssh::ScpOverwriteMode::Append:
            step = runCommand(credentials,
                              QStringLiteral("sudo docker cp %1 %2")
                                  .arg(quotedHostPath, shellQuoted(name + QStringLiteral(":/") + hostTemporaryPath)));
            if (!self)
                return ErrorCode::SshInterruptedError;
            result = judge();
            if (result == ErrorCode::NoError) {
                step = runCommand(credentials,
                                  QStringLiteral("sudo docker exec -i %1 sh -c 'cat \"$1\" >> \"$2\"' sh %2 %3")
                                      .arg(quotedName, quotedHostPath, quotedPath));
                if (!self)
                    return ErrorCode::SshInterruptedError;
                result = judge();
                // The copy inside the container goes as well; its result does
                // not count.
                runScript(credentials,
                          QStringLiteral("sudo docker exec -i %1 rm -f %2").arg(quotedName, quotedHostPath));
            }
            break;
        default:
            result = ErrorCode::NotImplementedError;
            break;
        }
        if (!self)
            return ErrorCode::SshInterruptedError;
    }

    // The host copy goes whatever happened; this result does not count.
    runScript(credentials, QStringLiteral("sudo shred -u %1").arg(quotedHostPath));
    if (!self)
        return ErrorCode::SshInterruptedError;

    if (!failure.isEmpty())
        logger.error() << "SshSession::uploadTextFileToContainer: cannot write" << path << "in" << name << ":"
                       << maskedForLog(failure.left(300).trimmed());
    return result;
}

ErrorCode SshSession::getTextFileFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                               const QString &path, QByteArray &content, bool &exists)
{
    content.clear();
    exists = false;
    // The dump is od's, as POSIX words it: coreutils and busybox both have
    // it, so it works in every image the client installs (Debian slim and
    // Alpine alike; xxd is in neither of them by default). The markers hold
    // letters that are no hexadecimal digits, so the dump can never be taken
    // for one; the end marker comes only when the whole file was read.
    const QString command =
        QStringLiteral("sudo docker exec -i %1 sh -c 'if [ -e \"$1\" ] || [ -L \"$1\" ]; then echo %5; "
                       "od -A n -t x1 -v \"$1\""
                       " && echo %3; else echo %4; fi' sh %2")
            .arg(shellQuoted(containerName(container)), shellQuoted(path), QLatin1String(kFileEndMarker),
                 QLatin1String(kFileAbsentMarker), QLatin1String(kFileStartMarker));
    QString output;
    QString errors;
    // Three characters a byte, a line break every sixteen bytes.
    const qsizetype maxOutput = 3 * kMaxFileBytes + kMaxFileBytes / 16 + 64;
    const OutputCallback collect = [&output, maxOutput](const QString &chunk, libssh::Client &) {
        output += chunk;
        return output.size() > maxOutput ? ErrorCode::AbortError : ErrorCode::NoError;
    };
    const ErrorCode result = runScript(credentials, command, collect, rawCollector(errors));
    const auto tooLarge = [&path]() {
        logger.error() << "SshSession::getTextFileFromContainer: the file" << path << "is larger than" << kMaxFileBytes
                       << "bytes; not read";
        return ErrorCode::AbortError;
    };
    if (result == ErrorCode::AbortError)
        return tooLarge();
    if (result != ErrorCode::NoError)
        return result;

    // A login may print anything before the command's own output.
    const QString text = output.trimmed();
    if (text.endsWith(QLatin1String(kFileAbsentMarker)) &&
        (text.size() == qsizetype(std::strlen(kFileAbsentMarker)) ||
         text.at(text.size() - qsizetype(std::strlen(kFileAbsentMarker)) - 1) == u'\n'))
        return ErrorCode::NoError;
    const qsizetype start = text.lastIndexOf(QLatin1String(kFileStartMarker));
    if (start < 0 || !text.endsWith(QLatin1String(kFileEndMarker))) {
        const QString reason = maskedForLog(errors.left(300).trimmed());
        if (errors.contains(QLatin1String("No such container"))) {
            logger.error() << "SshSession::getTextFileFromContainer: no container" << containerName(container);
            return ErrorCode::ServerContainerMissingError;
        }
        logger.error() << "SshSession::getTextFileFromContainer: cannot read" << path << "in"
                       << containerName(container) << ":" << reason;
        return ErrorCode::ReadError;
    }

    // Only the hexadecimal digits count (od parts the bytes and breaks its
    // lines).
    const QStringView dump = QStringView(text)
                                 .chopped(qsizetype(std::strlen(kFileEndMarker)))
                                 .mid(start + qsizetype(std::strlen(kFileStartMarker)));
    QByteArray hex;
    hex.reserve(dump.size());
    for (const QChar c : dump) {
        if (c.unicode() < 0x80 && isHexDigit(char(c.unicode())))
            hex.append(char(c.unicode()));
    }
    if (hex.size() % 2 != 0) {
        logger.error() << "SshSession::getTextFileFromContainer: the dump of" << path << "is damaged";
        return ErrorCode::ReadError;
    }
    if (hex.size() / 2 > kMaxFileBytes)
        return tooLarge();
    content = QByteArray::fromHex(hex);
    exists = true;
    return ErrorCode::NoError;
}

QByteArray SshSession::getTextFileFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                const QString &path, ErrorCode &errorCode)
{
    QByteArray content;
    bool exists = false;
    errorCode = getTextFileFromContainer(container, credentials, path, content, exists);
    return content;
}

ErrorCode SshSession::uploadFileToHost(const ServerCredentials &credentials, const QByteArray &data,
                                       const QString &remotePath, libssh::ScpOverwriteMode overwriteMode)
{
    const QPointer<SshSession> self(this);
    if (const ErrorCode error = ensureConnected(credentials); error != ErrorCode::NoError)
        return error;
    ErrorCode localError = ErrorCode::NoError;
    const std::unique_ptr<QTemporaryFile> local = writeLocalTemporaryFile(data, localError);
    if (!local)
        return localError;
    const ErrorCode result =
        m_client.scpFileCopy(overwriteMode, local->fileName(), remotePath, QStringLiteral("non_desc"));
    if (!self)
        return ErrorCode::SshInterruptedError;
    return result;
}

QString SshSession::checkSshConnection(const ServerCredentials &credentials, ErrorCode &errorCode)
{
    QString output;
    const OutputCallback collect = lineCollector(output);
    errorCode = runScript(credentials, hostScript(HostScriptType::CheckConnection), collect, collect);
    return output;
}

ErrorCode SshSession::decryptPrivateKey(const ServerCredentials &credentials, QString &decryptedPrivateKey,
                                        const PassphraseCallback &passphraseCallback)
{
    return m_client.exportDecryptedPrivateKey(credentials, decryptedPrivateKey, passphraseCallback);
}

QString SshSession::replaceVars(const QString &script, const ScriptVars &vars, ScriptTarget target,
                                ErrorCode *errorCode)
{
    // Raw values join the list too, for texts built from them elsewhere.
    addSecretTexts(secretValues(vars));
    const ScriptSubstitution result = substituteScriptVars(script, vars, target);
    if (errorCode)
        *errorCode = result.errorCode;
    if (!result.ok()) {
        logger.warning() << "SshSession::replaceVars(): refused:" << result.errorMessage;
        return {};
    }
    addSecretTexts(result.secretTexts);
    return result.text;
}

void SshSession::addSecretTexts(const QStringList &texts)
{
    const QMutexLocker locker(&secretsMutex());
    QStringList &list = secretTexts();
    for (const QString &text : texts) {
        if (text.isEmpty())
            continue;
        list.removeAll(text);
        list.append(text);
    }
    if (list.size() > kMaxSecretTexts)
        list.remove(0, list.size() - kMaxSecretTexts);
}

QString SshSession::maskedForLog(const QString &line)
{
    QStringList texts;
    {
        const QMutexLocker locker(&secretsMutex());
        texts = secretTexts();
    }
    return maskSecrets(line, texts);
}

SshSession::OutputCallback SshSession::lineCollector(QString &target)
{
    return [&target](const QString &chunk, libssh::Client &) {
        target += chunk;
        target += u'\n';
        return ErrorCode::NoError;
    };
}

SshSession::OutputCallback SshSession::rawCollector(QString &target)
{
    return [&target](const QString &chunk, libssh::Client &) {
        target += chunk;
        return ErrorCode::NoError;
    };
}

void SshSession::cancel()
{
    m_client.cancel();
}
