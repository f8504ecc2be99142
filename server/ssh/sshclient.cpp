#include "server/ssh/sshclient.h"

#include "core/logging/logger.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <libssh/libssh.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using tessaro::ErrorCode;

namespace libssh {

namespace {

const Logger logger(QStringLiteral("libssh::Client"));

constexpr int kReadChunkSize = 2048;
constexpr qint64 kScpChunkSize = 16384;
// How long one wait for standard output lasts before the standard error that
// arrived meanwhile is taken in (which keeps the channel window open).
constexpr int kOutputPollMs = 50;
// Uploaded files are private to the login user: they often carry keys and
// configs, and the owner must be able to replace them by a later upload.
constexpr int kScpFileMode = 0600;

QMutex &passphraseProviderMutex()
{
    static QMutex mutex;
    return mutex;
}

Client::PassphraseProvider &storedPassphraseProvider()
{
    static Client::PassphraseProvider provider;
    return provider;
}

bool isPrivateKeyText(const QString &secret)
{
    return secret.contains(QLatin1String("BEGIN")) && secret.contains(QLatin1String("PRIVATE KEY"));
}

QString chunkToText(const char *data, int size)
{
    const char *end = static_cast<const char *>(std::memchr(data, '\0', static_cast<size_t>(size)));
    return QString::fromUtf8(data, end ? static_cast<int>(end - data) : size);
}

// The error, or fallback where a step failed without leaving one.
ErrorCode errorOr(ErrorCode error, ErrorCode fallback)
{
    return error == ErrorCode::NoError ? fallback : error;
}

// Runs work on the global thread pool while the calling thread waits in a
// local event loop that holds back user input. When finishedSignal is given,
// the end of the work first raises that signal of the client, which ends the
// wait. A caller that is itself a pool thread lends its slot to the pool for
// the time of the wait, so that nested waits cannot starve the pool.
template <typename T>
T runOnPoolAndWait(Client *client, std::function<T()> work, void (Client::*finishedSignal)() = nullptr)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();

    QEventLoop loop;
    QFutureWatcher<T> watcher;
    if (finishedSignal) {
        QObject::connect(&watcher, &QFutureWatcherBase::finished, client, finishedSignal);
        QObject::connect(client, finishedSignal, &loop, &QEventLoop::quit);
    } else {
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    }
    watcher.setFuture(future);

    QThreadPool *pool = QThreadPool::globalInstance();
    pool->start([promise, work = std::move(work)]() {
        promise->addResult(work());
        promise->finish();
    });

    const bool onPoolThread = pool->contains(QThread::currentThread());
    if (onPoolThread)
        pool->releaseThread();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (onPoolThread)
        pool->reserveThread();

    future.waitForFinished();
    return future.result();
}

} // namespace

Client::Client(QObject *parent) : QObject(parent) {}

Client::~Client()
{
    // Owners disconnect explicitly; this only makes sure that a forgotten
    // connection does not outlive its client.
    disconnectFromHost();
}

QString Client::knownHostsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/known_hosts");
}

ErrorCode Client::connectToHost(const tessaro::ServerCredentials &credentials)
{
    if (m_session) {
        if (m_authenticated && ssh_is_connected(m_session))
            return ErrorCode::NoError;
        freeSession();
    }

    m_session = ssh_new();
    if (!m_session) {
        logger.debug() << "libssh::Client::connectToHost: Failed to create ssh session";
        return ErrorCode::InternalError;
    }

    const QByteArray host = credentials.hostName.toUtf8();
    const QByteArray user = credentials.userName.toUtf8();
    const QByteArray knownHosts = QDir::toNativeSeparators(knownHostsFilePath()).toUtf8();
    const int port = credentials.port;
    const int verbosity = SSH_LOG_NOLOG;
    const bool processConfig = false;
    ssh_options_set(m_session, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(m_session, SSH_OPTIONS_PORT, &port);
    ssh_options_set(m_session, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(m_session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    ssh_options_set(m_session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    // The user's own ssh configuration must not redirect or alter the
    // connection that the credentials describe.
    ssh_options_set(m_session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    // Commands are short request-and-answer exchanges: without this, small
    // packets wait for the peer's delayed acknowledgement (about 40 ms each).
    const int noDelay = 1;
    ssh_options_set(m_session, SSH_OPTIONS_NODELAY, &noDelay);

    ssh_session session = m_session;
    const int connected = runOnPoolAndWait<int>(this, [session]() { return ssh_connect(session); });
    if (connected != SSH_OK) {
        const ErrorCode error = errorOr(toSshErrorCode(), ErrorCode::SshInternalError);
        freeSession();
        return error;
    }

    switch (checkServerHostKey(credentials.hostName)) {
    case HostKeyCheck::Accepted:
        break;
    case HostKeyCheck::Changed:
        freeSession();
        return ErrorCode::SshRequestDeniedError;
    case HostKeyCheck::StoreFailed:
        freeSession();
        return ErrorCode::SshInternalError;
    }

    const ErrorCode error = isPrivateKeyText(credentials.secretData) ? authenticateWithKey(credentials)
                                                                     : authenticateWithPassword(credentials);
    if (error != ErrorCode::NoError) {
        // A session that is connected but not logged in is of no use: the
        // next connectToHost starts over instead of reporting success.
        freeSession();
        return error;
    }
    m_authenticated = true;
    return ErrorCode::NoError;
}

Client::HostKeyCheck Client::checkServerHostKey(const QString &hostName)
{
    ssh_key serverKey = nullptr;
    if (ssh_get_server_publickey(m_session, &serverKey) != SSH_OK) {
        logger.error() << "libssh::Client::connectToHost: no host key from" << hostName << ssh_get_error(m_session);
        return HostKeyCheck::StoreFailed;
    }
    ssh_key_free(serverKey);

    switch (ssh_session_is_known_server(m_session)) {
    case SSH_KNOWN_HOSTS_OK:
        return HostKeyCheck::Accepted;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        logger.error() << "libssh::Client::connectToHost: the host key of" << hostName
                       << "differs from the accepted one; connection refused";
        return HostKeyCheck::Changed;
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        QDir().mkpath(QFileInfo(knownHostsFilePath()).absolutePath());
        if (ssh_session_update_known_hosts(m_session) == SSH_OK)
            return HostKeyCheck::Accepted;
        logger.error() << "libssh::Client::connectToHost: cannot record the host key:" << ssh_get_error(m_session);
        return HostKeyCheck::StoreFailed;
    case SSH_KNOWN_HOSTS_ERROR:
        break;
    }
    logger.error() << "libssh::Client::connectToHost: cannot read the known hosts:" << ssh_get_error(m_session);
    return HostKeyCheck::StoreFailed;
}

ErrorCode Client::authenticateWithKey(const tessaro::ServerCredentials &credentials)
{
    ssh_key privateKey = nullptr;
    ssh_key publicKey = nullptr;
    bool ok = ssh_pki_import_privkey_base64(credentials.secretData.toUtf8().constData(), nullptr,
                                            &Client::passphraseCallback, nullptr, &privateKey) == SSH_OK;
    ok = ok && ssh_pki_export_privkey_to_pubkey(privateKey, &publicKey) == SSH_OK;
    ok = ok && ssh_userauth_try_publickey(m_session, nullptr, publicKey) == SSH_AUTH_SUCCESS;
    ok = ok && ssh_userauth_publickey(m_session, nullptr, privateKey) == SSH_AUTH_SUCCESS;
    ssh_key_free(publicKey);
    ssh_key_free(privateKey);
    if (ok)
        return ErrorCode::NoError;

    logger.error() << "libssh::Client::connectToHost: key authentication failed:" << ssh_get_error(m_session);
    return errorOr(toSshErrorCode(), ErrorCode::SshPrivateKeyFormatError);
}

ErrorCode Client::authenticateWithPassword(const tessaro::ServerCredentials &credentials)
{
    const int result = ssh_userauth_password(m_session, nullptr, credentials.secretData.toUtf8().constData());
    if (result == SSH_AUTH_SUCCESS)
        return ErrorCode::NoError;
    return errorOr(toSshErrorCode(), ErrorCode::SshRequestDeniedError);
}

int Client::passphraseCallback(const char *, char *buf, size_t len, int, int, void *)
{
    PassphraseProvider provider;
    {
        QMutexLocker locker(&passphraseProviderMutex());
        provider = storedPassphraseProvider();
    }
    if (!provider || !buf || len == 0)
        return -1;

    QByteArray passphrase = provider().toUtf8();
    const size_t size = std::min(static_cast<size_t>(passphrase.size()), len - 1);
    std::memcpy(buf, passphrase.constData(), size);
    buf[size] = '\0';
    passphrase.fill('\0');
    return 0;
}

void Client::disconnectFromHost()
{
    freeSession();
}

void Client::freeSession()
{
    if (m_channel) {
        ssh_channel_free(m_channel);
        m_channel = nullptr;
    }
    if (m_session) {
        if (ssh_is_connected(m_session))
            ssh_disconnect(m_session);
        ssh_free(m_session);
        m_session = nullptr;
    }
    m_authenticated = false;
}

ErrorCode Client::executeCommand(const QString &command, const OutputCallback &cbReadStdOut,
                                 const OutputCallback &cbReadStdErr)
{
    if (!m_session) {
        logger.error() << "libssh::Client::executeCommand: not connected";
        return ErrorCode::SshInternalError;
    }

    m_channel = ssh_channel_new(m_session);
    if (!m_channel || ssh_channel_open_session(m_channel) != SSH_OK || !ssh_channel_is_open(m_channel))
        return errorOr(closeChannel(), ErrorCode::SshInternalError);
    logger.debug() << "libssh::Client::executeCommand: SSH chanel opened";

    const QByteArray commandBytes = command.toUtf8();
    return runOnPoolAndWait<ErrorCode>(
        this,
        [this, commandBytes, cbReadStdOut, cbReadStdErr]() {
            if (ssh_channel_request_exec(m_channel, commandBytes.constData()) != SSH_OK)
                return errorOr(closeChannel(), ErrorCode::SshInternalError);
            const ErrorCode callbackError = readCommandOutput(cbReadStdOut, cbReadStdErr);
            if (callbackError != ErrorCode::NoError) {
                closeChannel();
                return callbackError;
            }
            return closeChannel();
        },
        &Client::writeToChannelFinished);
}

// Hands the whole standard output to its callback, then the standard error.
// Standard error is taken from the channel while standard output is still
// running and kept until standard output has ended: a command that writes much
// to standard error before it closes standard output would otherwise fill the
// channel window and never finish.
ErrorCode Client::readCommandOutput(const OutputCallback &cbReadStdOut, const OutputCallback &cbReadStdErr)
{
    char buffer[kReadChunkSize];
    std::vector<QByteArray> pendingStdErr;

    const auto deliver = [this](const OutputCallback &callback, const char *data, int size) {
        return callback ? callback(chunkToText(data, size), *this) : ErrorCode::NoError;
    };
    const auto takeAvailableStdErr = [&]() {
        for (;;) {
            const int size = ssh_channel_read_nonblocking(m_channel, buffer, sizeof buffer, 1);
            if (size <= 0)
                return;
            pendingStdErr.emplace_back(buffer, size);
        }
    };

    for (;;) {
        const int available = ssh_channel_poll_timeout(m_channel, kOutputPollMs, 0);
        takeAvailableStdErr();
        if (available == 0)
            continue;
        if (available < 0)
            break;
        const int size = ssh_channel_read(m_channel, buffer, std::min<uint32_t>(available, sizeof buffer), 0);
        if (size <= 0)
            break;
        const ErrorCode error = deliver(cbReadStdOut, buffer, size);
        if (error != ErrorCode::NoError)
            return error;
    }

    for (const QByteArray &chunk : pendingStdErr) {
        const ErrorCode error = deliver(cbReadStdErr, chunk.constData(), static_cast<int>(chunk.size()));
        if (error != ErrorCode::NoError)
            return error;
    }
    for (;;) {
        const int size = ssh_channel_read(m_channel, buffer, sizeof buffer, 1);
        if (size <= 0)
            return ErrorCode::NoError;
        const ErrorCode error = deliver(cbReadStdErr, buffer, size);
        if (error != ErrorCode::NoError)
            return error;
    }
}

ErrorCode Client::writeToChannel(const QString &data)
{
    if (!m_channel) {
        logger.error() << "libssh::Client::writeToChannel: ssh channel not initialized";
        return toSshErrorCode();
    }
    const QByteArray bytes = data.toUtf8();
    const int written = ssh_channel_write(m_channel, bytes.constData(), static_cast<uint32_t>(bytes.size()));
    if (written == bytes.size())
        ssh_channel_write(m_channel, "\n", 1);
    return toSshErrorCode();
}

ErrorCode Client::closeChannel()
{
    if (m_channel) {
        if (ssh_channel_is_eof(m_channel))
            ssh_channel_send_eof(m_channel);
        if (ssh_channel_is_open(m_channel))
            ssh_channel_close(m_channel);
        ssh_channel_free(m_channel);
        m_channel = nullptr;
    }
    return toSshErrorCode();
}

// libssh keeps its SCP functions but marks them deprecated in favour of SFTP;
// the server side here speaks SCP.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

ErrorCode Client::scpFileCopy(ScpOverwriteMode overwriteMode, const QString &localPath, const QString &remotePath,
                              const QString &fileDesc)
{
    Q_UNUSED(overwriteMode)
    Q_UNUSED(fileDesc)
    if (!m_session) {
        logger.error() << "libssh::Client::scpFileCopy: not connected";
        return ErrorCode::SshInternalError;
    }

    m_scpSession = ssh_scp_new(m_session, SSH_SCP_WRITE, remotePath.toUtf8().constData());
    if (!m_scpSession)
        return errorOr(toSshErrorCode(), ErrorCode::SshScpFailureError);
    if (ssh_scp_init(m_scpSession) != SSH_OK) {
        const ErrorCode error = errorOr(toSshErrorCode(), ErrorCode::SshScpFailureError);
        ssh_scp_free(m_scpSession);
        m_scpSession = nullptr;
        return error;
    }

    const QByteArray remoteName = QFileInfo(remotePath).fileName().toUtf8();
    const ErrorCode result = runOnPoolAndWait<ErrorCode>(
        this,
        [this, localPath, remoteName]() {
            const auto sshFailure = [this]() { return errorOr(toSshErrorCode(), ErrorCode::SshScpFailureError); };

            // The local file is opened before anything is announced, so that
            // a missing file leaves nothing behind on the server.
            QFile file(localPath);
            if (!file.open(QIODevice::ReadOnly))
                return toFileErrorCode(file.error());
            const qint64 size = file.size();

            if (ssh_scp_push_file64(m_scpSession, remoteName.constData(), static_cast<uint64_t>(size), kScpFileMode) !=
                SSH_OK)
                return sshFailure();

            QByteArray chunk;
            qint64 sent = 0;
            do {
                const qint64 wanted = std::min(kScpChunkSize, size - sent);
                chunk.resize(wanted);
                if (file.read(chunk.data(), wanted) != wanted)
                    return errorOr(toFileErrorCode(file.error()), ErrorCode::ReadError);
                // An empty file still sends one empty write: it ends the
                // file's transfer on the wire.
                if (ssh_scp_write(m_scpSession, chunk.constData(), static_cast<size_t>(wanted)) != SSH_OK)
                    return sshFailure();
                sent += wanted;
            } while (sent < size);

            // Closing waits until the server has stored the whole file.
            if (ssh_scp_close(m_scpSession) != SSH_OK)
                return sshFailure();
            return ErrorCode::NoError;
        },
        &Client::scpFileCopyFinished);

    ssh_scp_free(m_scpSession);
    m_scpSession = nullptr;
    return result;
}

#pragma GCC diagnostic pop

ErrorCode Client::exportDecryptedPrivateKey(const tessaro::ServerCredentials &credentials, QString &decryptedPrivateKey,
                                            const PassphraseProvider &passphraseProvider)
{
    {
        QMutexLocker locker(&passphraseProviderMutex());
        storedPassphraseProvider() = passphraseProvider;
    }

    ssh_key key = nullptr;
    if (ssh_pki_import_privkey_base64(credentials.secretData.toUtf8().constData(), nullptr, &Client::passphraseCallback,
                                      nullptr, &key) != SSH_OK) {
        ssh_key_free(key);
        return ErrorCode::SshPrivateKeyError;
    }

    char *exported = nullptr;
    const int result = ssh_pki_export_privkey_base64(key, nullptr, nullptr, nullptr, &exported);
    ssh_key_free(key);
    if (result != SSH_OK || !exported) {
        logger.debug() << "libssh::Client::exportDecryptedPrivateKey: failed to export private key";
        return ErrorCode::InternalError;
    }
    decryptedPrivateKey = QString::fromUtf8(exported);
    std::memset(exported, 0, std::strlen(exported));
    ssh_string_free_char(exported);
    return ErrorCode::NoError;
}

ErrorCode Client::toSshErrorCode()
{
    if (!m_session)
        return ErrorCode::NoError;
    const int code = ssh_get_error_code(m_session);
    if (code == SSH_NO_ERROR)
        return ErrorCode::NoError;
    const QString text = QString::fromUtf8(ssh_get_error(m_session));
    logger.error() << "libssh::Client::toSshErrorCode:" << text;
    return sshErrorCodeFor(code, text);
}

ErrorCode Client::sshErrorCodeFor(int libsshErrorCode, const QString &libsshErrorText)
{
    if (libsshErrorCode == SSH_NO_ERROR)
        return ErrorCode::NoError;
    if (libsshErrorText.contains(QLatin1String("Timeout connecting to")))
        return ErrorCode::SshTimeoutError;
    switch (libsshErrorCode) {
    case SSH_REQUEST_DENIED:
        return ErrorCode::SshRequestDeniedError;
    case SSH_EINTR:
        return ErrorCode::SshInterruptedError;
    default:
        return ErrorCode::SshInternalError;
    }
}

ErrorCode Client::toFileErrorCode(QFileDevice::FileError fileError)
{
    switch (fileError) {
    case QFileDevice::NoError:
        return ErrorCode::NoError;
    case QFileDevice::ReadError:
        return ErrorCode::ReadError;
    case QFileDevice::FatalError:
        return ErrorCode::FatalError;
    case QFileDevice::OpenError:
        return ErrorCode::OpenError;
    case QFileDevice::AbortError:
        return ErrorCode::AbortError;
    case QFileDevice::PermissionsError:
        return ErrorCode::PermissionsError;
    default:
        return ErrorCode::UnspecifiedError;
    }
}

} // namespace libssh
