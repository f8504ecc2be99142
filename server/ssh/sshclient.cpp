#include "server/ssh/sshclient.h"

#include "core/logging/logger.h"
#include "core/utils/cryptoutils.h"
#include "server/ops/workerthread.h"
#include "server/ssh/knownhosts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

#include <libssh/libssh.h>
#include <libssh/server.h> // ssh_send_keepalive, which clients use too

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <memory>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using tessaro::ErrorCode;

namespace libssh {

namespace {

const Logger logger(QStringLiteral("libssh::Client"));

constexpr int kReadChunkSize = 2048;
constexpr qint64 kScpChunkSize = 16384;
// How long one wait for standard output lasts before the standard error that
// arrived meanwhile is taken in (which keeps the channel window open), and
// before a cancellation or the inactivity bound is looked at.
constexpr int kOutputPollMs = 50;
// Uploaded files are private to the login user: they often carry keys and
// configs, and the owner must be able to replace them by a later upload.
constexpr int kScpFileMode = 0600;
// How often the waiting thread checks whether the libssh call running on the
// pool has outlived its bound.
constexpr int kWatchdogIntervalMs = 20;
// libssh bounds the connection itself (and names the time-out in its error
// text); the watchdog only steps in when that bound did not end the call.
constexpr int kConnectGraceMs = 2000;
// How long a connection under way waits on its socket before it looks at a
// cancel or its bound again.
constexpr int kConnectPollMs = 50;

// The SSH clients' own pool: a server that never answers holds one of its
// threads for the bound of its wait, and only one; the global pool, whose
// size follows the number of cores, stays free for the window's work.
QMutex &workPoolMutex()
{
    static QMutex mutex;
    return mutex;
}

QThreadPool *&storedWorkPool()
{
    static QThreadPool *pool = nullptr;
    return pool;
}

int &storedMaxParallelOperations()
{
    static int count = Client::kDefaultMaxParallelOperations;
    return count;
}

QThreadPool *workPool()
{
    QMutexLocker locker(&workPoolMutex());
    QThreadPool *&pool = storedWorkPool();
    if (!pool) {
        pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("SshClient"));
        pool->setMaxThreadCount(storedMaxParallelOperations());
    }
    return pool;
}

// The pool threads that ran libssh (and so OpenSSL) are joined when the
// application object goes, before the exit handlers free OpenSSL's state: a
// pool thread that expired at that moment would run OpenSSL's per-thread
// cleanup on freed memory. Bounded, so that a stalled call cannot hold up the
// end of the process (the pool is then left to the operating system).
constexpr int kShutdownJoinMs = 10000;
void joinPoolThreads()
{
    QThreadPool *pool = nullptr;
    {
        QMutexLocker locker(&workPoolMutex());
        pool = std::exchange(storedWorkPool(), nullptr);
    }
    if (pool && pool->waitForDone(kShutdownJoinMs))
        delete pool;
}
void joinPoolThreadsAtShutdown()
{
    qAddPostRoutine(joinPoolThreads);
}
// libssh runs on OpenSSL: its state must outlive the pool threads' exit (see
// the crypto utilities). At program start.
[[maybe_unused]] const bool g_openSslKeptAtExit = CryptoUtils::keepOpenSslStateAtExit();
Q_COREAPP_STARTUP_FUNCTION(joinPoolThreadsAtShutdown)

// Why the running operation has to end before its work is done.
enum Abort : int { NotAborted = 0, TimedOut, Cancelled, ClientGone, ConnectionLost };

// Where the work of one operation stands: a job that has not started when
// its bound passes (or the operation is cancelled) is withdrawn and never
// runs.
enum WorkState : int { WorkQueued = 0, WorkRunning, WorkWithdrawn };

qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

QMutex &defaultTimeoutsMutex()
{
    static QMutex mutex;
    return mutex;
}

Client::Timeouts &storedDefaultTimeouts()
{
    static Client::Timeouts timeouts;
    return timeouts;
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

// The global request that OpenSSH's clients send as keepalive; servers
// refuse it, which is the answer looked for.
constexpr char kKeepaliveRequest[] = "keepalive@openssh.com";

// The operation whose work the current thread runs (set on the pool thread
// for the time of the work, output callbacks included).
thread_local const void *t_operationState = nullptr;

using KeyHandle = std::shared_ptr<ssh_key_struct>;

KeyHandle keyHandle(ssh_key key)
{
    return KeyHandle(key, [](ssh_key k) { ssh_key_free(k); });
}

} // namespace

struct Client::State
{
    ~State() { freeSession(); }

    // libssh objects: between operations they belong to the thread that owns
    // the client, during an operation to the pool thread that runs its work.
    ssh_session session = nullptr;
    ssh_channel channel = nullptr;
    ssh_scp scp = nullptr;
    bool authenticated = false;
    // The bounds of the running operation.
    Timeouts bounds;
    qint64 maxOutputBytes = Client::kDefaultMaxCommandOutputBytes;

    std::atomic<bool> busy = false;
    std::atomic<int> abort = NotAborted;
    std::atomic<bool> disconnectRequested = false;
    // When the libssh call that now waits for the server outlives its bound
    // (monotonic milliseconds), 0 while none waits, and what that means.
    std::atomic<qint64> stepDeadline = 0;
    std::atomic<int> stepAbortReason = TimedOut;
    // When the running operation was asked for (monotonic milliseconds).
    qint64 requestedAtMs = 0;

    // The session's socket, shut down to end a call that waits for a server
    // that went silent. Set to -1 before libssh closes it.
    QMutex socketMutex;
    int socket = -1;
    bool socketShut = false;

    // The client for the output callbacks; null once it is destroyed. Held
    // while a callback runs, so that the client cannot go away under it.
    QMutex callbackMutex;
    Client *client = nullptr;

    bool ownedByThisThread() const { return t_operationState == this || !busy.load(); }

    bool requestAbort(Abort reason)
    {
        int expected = NotAborted;
        return abort.compare_exchange_strong(expected, reason);
    }

    void publishSocket() { publishSocket(ssh_get_fd(session)); }

    void publishSocket(int fd)
    {
        QMutexLocker locker(&socketMutex);
        socket = fd;
    }

    void shutSocket()
    {
        QMutexLocker locker(&socketMutex);
        if (socket >= 0 && !socketShut) {
            ::shutdown(socket, SHUT_RDWR);
            socketShut = true;
        }
    }

    bool isSocketShut()
    {
        QMutexLocker locker(&socketMutex);
        return socketShut;
    }

    // Called on the waiting thread: ends a call that outlived its bound.
    void checkStepDeadline()
    {
        const qint64 deadline = stepDeadline.load();
        if (deadline == 0 || monotonicMs() <= deadline)
            return;
        requestAbort(static_cast<Abort>(stepAbortReason.load()));
        if (stepDeadline.load() == deadline) {
            logger.error() << "libssh::Client: the server did not answer in time; connection closed";
            shutSocket();
        }
    }

    // Runs one libssh call that waits for the server, bounded by boundMs. A
    // call made after the operation was told to end fails at once, unless it
    // is part of winding the operation down.
    template <typename Call>
    auto bounded(int boundMs, Call call, bool windingDown = false, Abort onExpiry = TimedOut)
    {
        return boundedUntil(monotonicMs() + boundMs, call, windingDown, onExpiry);
    }

    // The same with a fixed end (monotonic milliseconds); onExpiry is why the
    // operation ends when the call outlives it.
    template <typename Call>
    auto boundedUntil(qint64 deadline, Call call, bool windingDown = false, Abort onExpiry = TimedOut)
    {
        stepAbortReason.store(onExpiry);
        stepDeadline.store(deadline);
        if (!windingDown && abort.load() != NotAborted)
            shutSocket();
        auto result = call();
        stepDeadline.store(0);
        return result;
    }

    // How long a network stall is waited out: a silent interval and the
    // keepalive intervals that may go unanswered after it, as a running
    // command waits it out; never less than one step.
    int stallBoundMs() const
    {
        return std::max(bounds.stepMs, bounds.keepaliveMs * (std::max(1, bounds.keepaliveCountMax) + 1));
    }

    ErrorCode sessionErrorCode()
    {
        if (!session)
            return ErrorCode::NoError;
        const int code = ssh_get_error_code(session);
        if (code == SSH_NO_ERROR)
            return ErrorCode::NoError;
        const QString text = QString::fromUtf8(ssh_get_error(session));
        // The server's refusal of a keepalive is its answer, not a failure.
        if (text.contains(QLatin1String(kKeepaliveRequest)))
            return ErrorCode::NoError;
        logger.error() << "libssh::Client::toSshErrorCode:" << text;
        return Client::sshErrorCodeFor(code, text);
    }

    // The error of a step that just failed.
    ErrorCode failure(ErrorCode fallback)
    {
        switch (abort.load()) {
        case TimedOut:
            return ErrorCode::SshTimeoutError;
        case Cancelled:
        case ClientGone:
            return ErrorCode::SshInterruptedError;
        case ConnectionLost:
            return ErrorCode::SshConnectionLostError;
        default:
            return errorOr(sessionErrorCode(), fallback);
        }
    }

    // The error of a step that failed on a connection that was working: a
    // connection that broke meanwhile (reset, closed by the server) is lost.
    ErrorCode failureOfLiveConnection(ErrorCode fallback)
    {
        if (abort.load() == NotAborted && session && !ssh_is_connected(session)) {
            logger.error() << "libssh::Client: the connection to the server was lost:" << ssh_get_error(session);
            return ErrorCode::SshConnectionLostError;
        }
        return failure(fallback);
    }

    // Hands a chunk of output to a callback, unless the client is gone.
    ErrorCode deliver(const OutputCallback &callback, const char *data, int size)
    {
        if (!callback)
            return ErrorCode::NoError;
        QMutexLocker locker(&callbackMutex);
        if (!client)
            return ErrorCode::SshInterruptedError;
        return callback(chunkToText(data, size), *client);
    }

    // The result comes from the closing steps themselves: libssh keeps the
    // last error of the session, which may belong to an earlier operation.
    ErrorCode closeChannel()
    {
        if (!channel)
            return ErrorCode::NoError;
        const bool closed = bounded(
            bounds.stepMs,
            [this]() {
                bool ok = true;
                if (ssh_channel_is_eof(channel) && ssh_channel_send_eof(channel) != SSH_OK)
                    ok = false;
                if (ssh_channel_is_open(channel) && ssh_channel_close(channel) != SSH_OK)
                    ok = false;
                return ok;
            },
            true);
        ssh_channel_free(channel);
        channel = nullptr;
        return closed ? ErrorCode::NoError : failure(ErrorCode::SshInternalError);
    }

// libssh keeps its SCP functions but marks them deprecated in favour of SFTP;
// the server side here speaks SCP.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    void freeScp()
    {
        if (!scp)
            return;
        // Freeing an SCP handle waits for the server's last answer.
        bounded(
            bounds.stepMs,
            [this]() {
                ssh_scp_free(scp);
                return 0;
            },
            true);
        scp = nullptr;
    }
#pragma GCC diagnostic pop

    void freeSession()
    {
        bool shut = false;
        {
            QMutexLocker locker(&socketMutex);
            socket = -1;
            shut = socketShut;
            socketShut = false;
        }
        if (scp) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
            ssh_scp_free(scp);
#pragma GCC diagnostic pop
            scp = nullptr;
        }
        if (channel) {
            ssh_channel_free(channel);
            channel = nullptr;
        }
        if (session) {
            if (!shut && ssh_is_connected(session))
                ssh_disconnect(session);
            ssh_free(session);
            session = nullptr;
        }
        authenticated = false;
    }
};

Client::Client(QObject *parent) : QObject(parent), m_state(std::make_shared<State>()), m_timeouts(defaultTimeouts())
{
    m_state->client = this;
}

Client::~Client()
{
    // Owners disconnect explicitly; this only makes sure that a forgotten
    // connection does not outlive its client. Work still running for this
    // client is ended; it frees the session when it is done.
    const bool busy = m_state->busy.load();
    if (busy) {
        // First end any wait for the server, so that a callback that is
        // writing to the command returns soon.
        m_state->requestAbort(ClientGone);
        m_state->shutSocket();
    }
    {
        QMutexLocker locker(&m_state->callbackMutex);
        m_state->client = nullptr;
    }
    if (!busy)
        m_state->freeSession();
}

Client::Timeouts Client::defaultTimeouts()
{
    QMutexLocker locker(&defaultTimeoutsMutex());
    return storedDefaultTimeouts();
}

void Client::setDefaultTimeouts(const Timeouts &timeouts)
{
    QMutexLocker locker(&defaultTimeoutsMutex());
    storedDefaultTimeouts() = timeouts;
}

Client::Timeouts Client::timeouts() const
{
    return m_timeouts;
}

void Client::setTimeouts(const Timeouts &timeouts)
{
    m_timeouts = timeouts;
}

int Client::maxParallelOperations()
{
    QMutexLocker locker(&workPoolMutex());
    return storedMaxParallelOperations();
}

void Client::setMaxParallelOperations(int count)
{
    QMutexLocker locker(&workPoolMutex());
    storedMaxParallelOperations() = std::max(1, count);
    if (QThreadPool *pool = storedWorkPool())
        pool->setMaxThreadCount(storedMaxParallelOperations());
}

bool Client::isBusy() const
{
    return m_state->busy.load();
}

void Client::cancel()
{
    State &state = *m_state;
    if (!state.busy.load() || !state.requestAbort(Cancelled))
        return;
    logger.info() << "libssh::Client::cancel: the running operation is cancelled";
    // A call that waits for the server is ended at once; the reading of a
    // command's output looks at the request by itself and closes the channel.
    if (state.stepDeadline.load() != 0)
        state.shutSocket();
}

bool Client::beginOperation(const char *operation)
{
    if (tessaro::refuseBlockingOnGuiThread(QByteArray("libssh::Client::").append(operation).constData()))
        return false;
    bool idle = false;
    if (!m_state->busy.compare_exchange_strong(idle, true)) {
        logger.error() << QStringLiteral("libssh::Client::%1: another operation of this client is still running;"
                                         " refused")
                              .arg(QLatin1String(operation));
        return false;
    }
    m_state->abort.store(NotAborted);
    m_state->requestedAtMs = monotonicMs();
    m_state->bounds = m_timeouts;
    m_state->maxOutputBytes = m_maxCommandOutputBytes;
    return true;
}

namespace {

// The end of one operation's work, handed from the pool thread that ran it to
// the thread that waits for it.
struct Completion
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    ErrorCode result = ErrorCode::NoError;
};

} // namespace

// Runs work on the SSH clients' pool while the calling thread waits for its
// result in plain bounded waits (no event loop), checking between them the
// bound of the step that runs. Work that has not started startBoundMs after
// the operation was asked for (no thread was free), or when the operation is
// cancelled, is withdrawn: it never runs, and the operation ends with
// SshTimeoutError or SshInterruptedError. When finishedSignal is given, the
// end of the work raises that signal of the client. A caller that is itself a
// thread of that pool lends its slot to the pool for the time of the wait, so
// that nested waits cannot starve the pool.
ErrorCode Client::runAndWait(int startBoundMs, std::function<ErrorCode(State &)> work, void (Client::*finishedSignal)())
{
    const std::shared_ptr<State> state = m_state;
    const auto completion = std::make_shared<Completion>();
    const auto workState = std::make_shared<std::atomic<int>>(WorkQueued);
    const qint64 startDeadline = state->requestedAtMs + startBoundMs;

    QThreadPool *pool = workPool();
    pool->start([completion, state, workState, work = std::move(work)]() {
        int queued = WorkQueued;
        if (!workState->compare_exchange_strong(queued, WorkRunning))
            return;
        const void *outer = t_operationState;
        t_operationState = state.get();
        const ErrorCode result = work(*state);
        // A connection that was shut down to end a stalled call is of no
        // further use; the next connectToHost starts over.
        if (state->isSocketShut())
            state->freeSession();
        t_operationState = outer;
        std::lock_guard locker(completion->mutex);
        completion->result = result;
        completion->finished = true;
        completion->done.notify_all();
    });

    const bool onPoolThread = pool->contains(QThread::currentThread());
    if (onPoolThread)
        pool->releaseThread();
    ErrorCode result = ErrorCode::NoError;
    {
        std::unique_lock locker(completion->mutex);
        while (!completion->done.wait_for(locker, std::chrono::milliseconds(kWatchdogIntervalMs),
                                          [&completion]() { return completion->finished; })) {
            locker.unlock();
            if (workState->load() == WorkQueued &&
                (state->abort.load() != NotAborted || monotonicMs() >= startDeadline)) {
                int queued = WorkQueued;
                if (workState->compare_exchange_strong(queued, WorkWithdrawn)) {
                    const bool cancelled = state->abort.load() != NotAborted;
                    logger.error() << "libssh::Client: no thread was free for the operation"
                                   << (cancelled ? "before it was cancelled" : "within its bound") << "; not run";
                    result = cancelled ? ErrorCode::SshInterruptedError : ErrorCode::SshTimeoutError;
                    locker.lock();
                    break;
                }
            }
            state->checkStepDeadline();
            locker.lock();
        }
        if (completion->finished)
            result = completion->result;
    }
    if (onPoolThread)
        pool->reserveThread();

    // The client may be destroyed on another thread meanwhile: it is looked
    // at, and its signal raised, only under the lock that its destructor
    // takes. The operation still counts as running while the signal is
    // raised, so that a receiver cannot start another one on it.
    QMutexLocker locker(&state->callbackMutex);
    Client *client = state->client;
    if (client && state->disconnectRequested.exchange(false))
        state->freeSession();
    if (client && finishedSignal)
        emit(client->*finishedSignal)();
    state->busy.store(false);
    return client ? result : ErrorCode::SshInterruptedError;
}

QString Client::knownHostsFilePath()
{
    return knownhosts::filePath();
}

namespace {

void setLibsshTimeout(ssh_session session, int ms)
{
    const long seconds = ms / 1000;
    const long microseconds = (ms % 1000) * 1000L;
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &seconds);
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT_USEC, &microseconds);
}

} // namespace

namespace {

// The connection's own failures that mean the server cannot be reached:
// nothing listens on its port, or no way leads to it.
bool isUnreachable(int error)
{
    switch (error) {
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
    case ENETDOWN:
    case ETIMEDOUT:
        return true;
    default:
        return false;
    }
}

} // namespace

// The TCP connection to the server, made here rather than by libssh, so that
// its failure is known by its error number (libssh only keeps a text, in the
// desktop's language). The name is looked up, and each of its addresses is
// tried in turn without blocking; the socket is published while it connects,
// so that a cancel or the bound ends the wait. On success fd is a connected
// non-blocking socket for libssh to take over.
ErrorCode Client::openSocket(State &s, const QByteArray &host, int port, qint64 deadline, int &fd)
{
    fd = -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo *found = nullptr;
    const QByteArray service = QByteArray::number(port);
    const int lookup = ::getaddrinfo(host.constData(), service.constData(), &hints, &found);
    if (lookup != 0) {
        const int lookupErrno = errno;
        // A name that leads nowhere names a server that cannot be reached;
        // why it does not resolve goes to the log.
        logger.error() << "libssh::Client::connectToHost: the host name" << QString::fromUtf8(host)
                       << "does not resolve:"
                       << (lookup == EAI_SYSTEM ? std::strerror(lookupErrno) : ::gai_strerror(lookup));
        return lookup == EAI_MEMORY ? ErrorCode::InternalError : ErrorCode::SshTimeoutError;
    }
    const std::unique_ptr<addrinfo, void (*)(addrinfo *)> addresses(found, &::freeaddrinfo);

    int lastError = 0;
    for (const addrinfo *address = found; address; address = address->ai_next) {
        const int sock =
            ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (sock < 0) {
            lastError = errno;
            continue;
        }
        // Commands are short request-and-answer exchanges: without this,
        // small packets wait for the peer's delayed acknowledgement.
        const int noDelay = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        s.publishSocket(sock);
        int error = ::connect(sock, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
        bool timedOut = false;
        while (error == EINPROGRESS || error == EINTR) {
            const qint64 leftMs = deadline - monotonicMs();
            if (s.abort.load() != NotAborted)
                break;
            if (leftMs <= 0) {
                timedOut = true;
                break;
            }
            pollfd waiting{sock, POLLOUT, 0};
            const int ready = ::poll(&waiting, 1, static_cast<int>(std::min<qint64>(leftMs, kConnectPollMs)));
            if (ready > 0) {
                socklen_t length = sizeof error;
                if (::getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
            } else if (ready < 0 && errno != EINTR) {
                error = errno;
            }
        }
        const bool ended = s.abort.load() != NotAborted;
        if (error == 0 && !ended && !timedOut) {
            fd = sock;
            return ErrorCode::NoError;
        }
        s.publishSocket(-1);
        ::close(sock);
        if (ended)
            return s.failure(ErrorCode::SshInterruptedError);
        if (timedOut) {
            logger.error() << "libssh::Client::connectToHost: Timeout connecting to" << QString::fromUtf8(host);
            return ErrorCode::SshTimeoutError;
        }
        logger.error() << "libssh::Client::connectToHost: cannot connect to" << QString::fromUtf8(host) << "port"
                       << port << ":" << std::strerror(error);
        lastError = error;
    }
    return isUnreachable(lastError) ? ErrorCode::SshTimeoutError : ErrorCode::SshInternalError;
}

// ssh_connect in libssh's non-blocking mode, called again while it is under
// way: its socket is published as soon as it exists, and the calls stop when
// the operation is told to end (its socket, shut, makes the next call fail).
// The waits between the calls are on the socket, short and bounded; the
// session is blocking again afterwards.
int Client::connectUnblocked(State &s)
{
    ssh_set_blocking(s.session, 0);
    int result = SSH_AGAIN;
    for (;;) {
        result = ssh_connect(s.session);
        if (result != SSH_AGAIN)
            break;
        const int fd = ssh_get_fd(s.session);
        if (fd >= 0)
            s.publishSocket();
        if (s.abort.load() != NotAborted) {
            s.shutSocket();
            result = SSH_ERROR;
            break;
        }
        if (fd >= 0) {
            pollfd waiting{fd, POLLIN, 0};
            ::poll(&waiting, 1, kConnectPollMs);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectPollMs));
        }
    }
    ssh_set_blocking(s.session, 1);
    return result;
}

namespace {

// Rounds of keyboard-interactive questions a login goes through at most (the
// password prompt, and the empty rounds some servers send around it).
constexpr int kMaxKeyboardInteractiveRounds = 8;

} // namespace

// Logs in with the password: by the password method when the server offers
// it, else by its keyboard-interactive password prompt. Only one question is
// answered, one that does not echo its answer (a password prompt); a server
// that asks anything else gets no answer and the login ends.
ErrorCode Client::authenticateWithPassword(State &s, const QByteArray &password)
{
    // "none" asks the server which methods it offers.
    const int none = s.bounded(s.bounds.stepMs, [&s]() { return ssh_userauth_none(s.session, nullptr); });
    if (none == SSH_AUTH_SUCCESS)
        return ErrorCode::NoError;
    if (none == SSH_AUTH_ERROR)
        return s.failure(ErrorCode::SshRequestDeniedError);
    const int methods = ssh_userauth_list(s.session, nullptr);
    if ((methods & SSH_AUTH_METHOD_PASSWORD) || !(methods & SSH_AUTH_METHOD_INTERACTIVE)) {
        const int result = s.bounded(s.bounds.stepMs,
                                     [&]() { return ssh_userauth_password(s.session, nullptr, password.constData()); });
        return result == SSH_AUTH_SUCCESS ? ErrorCode::NoError : s.failure(ErrorCode::SshRequestDeniedError);
    }

    bool answered = false;
    for (int round = 0; round < kMaxKeyboardInteractiveRounds; ++round) {
        const int result =
            s.bounded(s.bounds.stepMs, [&s]() { return ssh_userauth_kbdint(s.session, nullptr, nullptr); });
        if (result == SSH_AUTH_SUCCESS)
            return ErrorCode::NoError;
        if (result != SSH_AUTH_INFO)
            return s.failure(ErrorCode::SshRequestDeniedError);
        const int prompts = ssh_userauth_kbdint_getnprompts(s.session);
        if (prompts == 0)
            continue; // a round that only informs
        char echo = 0;
        const char *prompt = ssh_userauth_kbdint_getprompt(s.session, 0, &echo);
        if (prompts != 1 || echo || answered) {
            // The prompt is the server's text: bounded in the log.
            logger.error() << "libssh::Client::connectToHost: the server asks at login for more than the password"
                           << "(" << prompts << "question(s), the first"
                           << QString::fromUtf8(prompt ? prompt : "").left(80) << "); not answered";
            return ErrorCode::SshLoginPromptNotSupported;
        }
        if (ssh_userauth_kbdint_setanswer(s.session, 0, password.constData()) < 0)
            return s.failure(ErrorCode::SshInternalError);
        answered = true;
    }
    logger.error() << "libssh::Client::connectToHost: the server's login questions did not end";
    return ErrorCode::SshRequestDeniedError;
}

ErrorCode Client::connectToHost(const tessaro::ServerCredentials &credentials)
{
    if (!beginOperation("connectToHost"))
        return ErrorCode::InternalError;
    State &state = *m_state;
    const auto endEarly = [&state](ErrorCode error) {
        state.busy.store(false);
        return error;
    };

    if (state.session) {
        if (state.authenticated && ssh_is_connected(state.session))
            return endEarly(ErrorCode::NoError);
        state.freeSession();
    }

    state.session = ssh_new();
    if (!state.session) {
        logger.debug() << "libssh::Client::connectToHost: Failed to create ssh session";
        return endEarly(ErrorCode::InternalError);
    }

    const QByteArray host = credentials.hostName.toUtf8();
    const QByteArray user = credentials.userName.toUtf8();
    const QByteArray knownHosts = QDir::toNativeSeparators(knownHostsFilePath()).toUtf8();
    const int port = credentials.port;
    const int verbosity = SSH_LOG_NOLOG;
    const bool processConfig = false;
    ssh_options_set(state.session, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(state.session, SSH_OPTIONS_PORT, &port);
    ssh_options_set(state.session, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(state.session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    ssh_options_set(state.session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    // The user's own ssh configuration must not redirect or alter the
    // connection that the credentials describe.
    ssh_options_set(state.session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    // Commands are short request-and-answer exchanges: without this, small
    // packets wait for the peer's delayed acknowledgement (about 40 ms each).
    const int noDelay = 1;
    ssh_options_set(state.session, SSH_OPTIONS_NODELAY, &noDelay);
    setLibsshTimeout(state.session, state.bounds.connectMs);

    // The key is opened here, so that a passphrase provider is asked on the
    // caller's thread; nothing of this waits for the network.
    const bool byKey = isPrivateKeyText(credentials.secretData);
    KeyHandle privateKey;
    KeyHandle publicKey;
    if (byKey) {
        ssh_key imported = nullptr;
        if (ssh_pki_import_privkey_base64(credentials.secretData.toUtf8().constData(), nullptr,
                                          &Client::passphraseCallback, nullptr, &imported) == SSH_OK) {
            privateKey = keyHandle(imported);
            ssh_key derived = nullptr;
            if (ssh_pki_export_privkey_to_pubkey(imported, &derived) == SSH_OK)
                publicKey = keyHandle(derived);
            else
                ssh_key_free(derived);
        } else {
            ssh_key_free(imported);
        }
    }
    const QByteArray password = byKey ? QByteArray() : credentials.secretData.toUtf8();
    const QString hostName = credentials.hostName;

    return runAndWait(state.bounds.connectMs, [hostName, port, byKey, privateKey, publicKey, password](State &s) {
        const auto fail = [&s](ErrorCode error) {
            s.freeSession();
            return error;
        };
        // The bound of the connection runs from the request, not from the
        // moment a thread took the work up.
        const qint64 connectDeadline = s.requestedAtMs + s.bounds.connectMs;
        const qint64 remainingMs = connectDeadline - monotonicMs();
        if (remainingMs <= 0) {
            logger.error() << "libssh::Client::connectToHost: the bound passed before the connection could start";
            return fail(ErrorCode::SshTimeoutError);
        }
        setLibsshTimeout(s.session, static_cast<int>(remainingMs));
        // The connection is made without blocking, so that its socket is
        // known from the start: a cancel or the bound then ends the wait for
        // a server that takes the connection and never answers, as it ends
        // every later wait.
        int fd = -1;
        const ErrorCode opened = s.boundedUntil(connectDeadline + kConnectGraceMs, [&]() {
            return openSocket(s, hostName.toUtf8(), port, connectDeadline, fd);
        });
        if (opened != ErrorCode::NoError)
            return fail(opened);
        // libssh takes the socket over (and closes it) from its first
        // ssh_connect on.
        ssh_options_set(s.session, SSH_OPTIONS_FD, &fd);
        const int connected = s.boundedUntil(connectDeadline + kConnectGraceMs, [&s]() { return connectUnblocked(s); });
        if (connected != SSH_OK)
            return fail(s.failure(ErrorCode::SshInternalError));
        s.publishSocket();
        // From here on the watchdog bounds each wait; libssh's own bound is
        // kept out of its way.
        setLibsshTimeout(s.session, s.bounds.stepMs + kConnectGraceMs);
        if (s.abort.load() != NotAborted)
            return fail(s.failure(ErrorCode::SshInterruptedError));

        switch (knownhosts::checkServerHostKey(s.session, hostName, port)) {
        case knownhosts::HostKeyCheck::Accepted:
            break;
        case knownhosts::HostKeyCheck::Changed:
            return fail(ErrorCode::SshRequestDeniedError);
        case knownhosts::HostKeyCheck::StoreFailed:
            return fail(ErrorCode::SshInternalError);
        }

        if (byKey) {
            bool ok = privateKey && publicKey;
            ok = ok && s.bounded(s.bounds.stepMs, [&]() {
                return ssh_userauth_try_publickey(s.session, nullptr, publicKey.get());
            }) == SSH_AUTH_SUCCESS;
            ok = ok && s.bounded(s.bounds.stepMs, [&]() {
                return ssh_userauth_publickey(s.session, nullptr, privateKey.get());
            }) == SSH_AUTH_SUCCESS;
            if (!ok) {
                logger.error() << "libssh::Client::connectToHost: key authentication failed:"
                               << ssh_get_error(s.session);
                // A session that is connected but not logged in is of no
                // use: the next connectToHost starts over.
                return fail(s.failure(ErrorCode::SshPrivateKeyFormatError));
            }
        } else {
            const ErrorCode error = authenticateWithPassword(s, password);
            if (error != ErrorCode::NoError)
                return fail(error);
        }
        // A cancel that came while the last step of the login was finishing
        // may have shut the socket already: the login is not kept.
        if (s.abort.load() != NotAborted)
            return fail(s.failure(ErrorCode::SshInterruptedError));
        s.authenticated = true;
        return ErrorCode::NoError;
    });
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
    State &state = *m_state;
    if (state.busy.load()) {
        // The work in progress owns the session: it is ended, and the
        // session is freed as soon as it has stopped.
        state.disconnectRequested.store(true);
        state.requestAbort(Cancelled);
        state.shutSocket();
        return;
    }
    state.freeSession();
}

namespace {

// Hands the whole standard output to its callback, then the standard error.
// Standard error is taken from the channel while standard output is still
// running and kept until standard output has ended: a command that writes much
// to standard error before it closes standard output would otherwise fill the
// channel window and never finish. A command that neither writes nor ends for
// the inactivity bound is stopped. While nothing comes, keepalives make sure
// that the server is still there.
template <typename State, typename Callback>
ErrorCode readCommandOutput(State &s, const Callback &cbReadStdOut, const Callback &cbReadStdErr)
{
    char buffer[kReadChunkSize];
    std::vector<QByteArray> pendingStdErr;
    qint64 lastActivity = monotonicMs();
    // When the server was last heard from: output, or the answer to a
    // keepalive.
    qint64 lastHeard = lastActivity;
    qint64 received = 0;
    // True when the command has returned more than it may.
    const auto overCap = [&](int size) {
        received += size;
        if (received <= s.maxOutputBytes)
            return false;
        logger.error() << "libssh::Client::executeCommand: the command returned more than" << s.maxOutputBytes
                       << "bytes; stopped";
        return true;
    };

    bool overflow = false;
    const auto takeAvailableStdErr = [&]() {
        for (;;) {
            const int size = ssh_channel_read_nonblocking(s.channel, buffer, sizeof buffer, 1);
            if (size <= 0 || overflow)
                return;
            overflow = overCap(size);
            pendingStdErr.emplace_back(buffer, size);
            lastActivity = monotonicMs();
            lastHeard = lastActivity;
        }
    };
    // Sends a keepalive and waits for the server's answer, for as many
    // keepalive intervals as may go unanswered; true when the server
    // answered. A stalled network holds the question back; once it recovers,
    // the question and its answer pass.
    const auto serverAnswers = [&s]() {
        const int bound = s.bounds.keepaliveMs * std::max(1, s.bounds.keepaliveCountMax);
        // libssh's own wait for the answer outlasts this bound, so that only
        // the bound ends it.
        setLibsshTimeout(s.session, bound + kConnectGraceMs);
        s.bounded(
            bound, [&s]() { return ssh_send_keepalive(s.session); }, false, ConnectionLost);
        setLibsshTimeout(s.session, s.bounds.stepMs + kConnectGraceMs);
        if (s.abort.load() != NotAborted)
            return false;
        return ssh_is_connected(s.session) != 0;
    };

    for (;;) {
        if (s.abort.load() != NotAborted)
            return s.failure(ErrorCode::SshInterruptedError);
        if (!s.channel) // closed by a callback
            return ErrorCode::NoError;
        const int available = ssh_channel_poll_timeout(s.channel, kOutputPollMs, 0);
        takeAvailableStdErr();
        if (overflow)
            return ErrorCode::AbortError;
        if (available == SSH_ERROR)
            return s.failureOfLiveConnection(ErrorCode::SshInternalError);
        if (available == 0) {
            const qint64 now = monotonicMs();
            if (now - lastActivity >= s.bounds.commandInactivityMs) {
                logger.error() << "libssh::Client::executeCommand: no output and no end of the command for"
                               << s.bounds.commandInactivityMs << "ms; stopped";
                return ErrorCode::SshTimeoutError;
            }
            if (now - lastHeard >= s.bounds.keepaliveMs) {
                if (!serverAnswers()) {
                    logger.error() << "libssh::Client::executeCommand: the server did not answer a keepalive;"
                                   << "the connection is lost";
                    return s.abort.load() == NotAborted ? ErrorCode::SshConnectionLostError
                                                        : s.failure(ErrorCode::SshConnectionLostError);
                }
                lastHeard = monotonicMs();
            }
            continue;
        }
        if (available < 0)
            break;
        const int size = s.bounded(s.bounds.stepMs, [&]() {
            return ssh_channel_read(s.channel, buffer, std::min<uint32_t>(available, sizeof buffer), 0);
        });
        if (size == SSH_ERROR)
            return s.failureOfLiveConnection(ErrorCode::SshInternalError);
        if (size <= 0)
            break;
        if (overCap(size))
            return ErrorCode::AbortError;
        const ErrorCode error = s.deliver(cbReadStdOut, buffer, size);
        if (error != ErrorCode::NoError)
            return error;
        lastActivity = monotonicMs();
        lastHeard = lastActivity;
    }

    for (const QByteArray &chunk : pendingStdErr) {
        const ErrorCode error = s.deliver(cbReadStdErr, chunk.constData(), static_cast<int>(chunk.size()));
        if (error != ErrorCode::NoError)
            return error;
    }
    for (;;) {
        if (s.abort.load() != NotAborted)
            return s.failure(ErrorCode::SshInterruptedError);
        if (!s.channel)
            return ErrorCode::NoError;
        const int size =
            s.bounded(s.bounds.stepMs, [&]() { return ssh_channel_read(s.channel, buffer, sizeof buffer, 1); });
        if (size <= 0)
            return ErrorCode::NoError;
        if (overCap(size))
            return ErrorCode::AbortError;
        const ErrorCode error = s.deliver(cbReadStdErr, buffer, size);
        if (error != ErrorCode::NoError)
            return error;
    }
}

} // namespace

ErrorCode Client::executeCommand(const QString &command, const OutputCallback &cbReadStdOut,
                                 const OutputCallback &cbReadStdErr)
{
    if (!beginOperation("executeCommand"))
        return ErrorCode::InternalError;
    if (!m_state->session) {
        logger.error() << "libssh::Client::executeCommand: not connected";
        m_state->busy.store(false);
        return ErrorCode::SshInternalError;
    }

    const QByteArray commandBytes = command.toUtf8();
    return runAndWait(
        m_timeouts.stepMs,
        [commandBytes, cbReadStdOut, cbReadStdErr](State &s) {
            s.channel = ssh_channel_new(s.session);
            if (!s.channel)
                return s.failure(ErrorCode::SshInternalError);
            const auto fail = [&s]() {
                const ErrorCode error = s.failure(ErrorCode::SshInternalError);
                s.closeChannel();
                return error;
            };
            if (s.bounded(s.bounds.stepMs, [&s]() { return ssh_channel_open_session(s.channel); }) != SSH_OK ||
                !ssh_channel_is_open(s.channel))
                return fail();
            logger.debug() << "libssh::Client::executeCommand: SSH chanel opened";

            if (s.bounded(s.bounds.stepMs,
                          [&]() { return ssh_channel_request_exec(s.channel, commandBytes.constData()); }) != SSH_OK)
                return fail();
            const ErrorCode readError = readCommandOutput(s, cbReadStdOut, cbReadStdErr);
            const ErrorCode closeError = s.closeChannel();
            return readError != ErrorCode::NoError ? readError : closeError;
        },
        &Client::writeToChannelFinished);
}

ErrorCode Client::writeToChannel(const QString &data)
{
    State &state = *m_state;
    if (!state.ownedByThisThread() || !state.channel) {
        logger.error() << "libssh::Client::writeToChannel: ssh channel not initialized";
        return toSshErrorCode();
    }
    const QByteArray bytes = data.toUtf8();
    bool written = state.bounded(state.bounds.stepMs, [&]() {
        return ssh_channel_write(state.channel, bytes.constData(), static_cast<uint32_t>(bytes.size()));
    }) == bytes.size();
    written =
        written && state.bounded(state.bounds.stepMs, [&]() { return ssh_channel_write(state.channel, "\n", 1); }) == 1;
    return written ? ErrorCode::NoError : state.failure(ErrorCode::SshInternalError);
}

ErrorCode Client::closeChannel()
{
    State &state = *m_state;
    if (!state.ownedByThisThread()) {
        logger.error() << "libssh::Client::closeChannel: a command of this client runs on another thread";
        return ErrorCode::InternalError;
    }
    return state.closeChannel();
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
    if (!beginOperation("scpFileCopy"))
        return ErrorCode::InternalError;
    if (!m_state->session) {
        logger.error() << "libssh::Client::scpFileCopy: not connected";
        m_state->busy.store(false);
        return ErrorCode::SshInternalError;
    }

    logger.debug() << "libssh::Client::scpFileCopy: SCP copy to" << remotePath;
    const QByteArray remote = remotePath.toUtf8();
    const QByteArray remoteName = QFileInfo(remotePath).fileName().toUtf8();
    return runAndWait(
        m_timeouts.stepMs,
        [localPath, remote, remoteName](State &s) {
            const auto sshFailure = [&s]() { return s.failure(ErrorCode::SshScpFailureError); };
            // Each exchange of the copy waits out a stall of the network as
            // a running command does; one that outlives it has lost the
            // connection.
            const int stallMs = s.stallBoundMs();
            const auto waitedOut = [&s, stallMs](auto call) {
                setLibsshTimeout(s.session, stallMs + kConnectGraceMs);
                const auto result = s.bounded(stallMs, call, false, ConnectionLost);
                setLibsshTimeout(s.session, s.bounds.stepMs + kConnectGraceMs);
                return result;
            };
            s.scp = ssh_scp_new(s.session, SSH_SCP_WRITE, remote.constData());
            if (!s.scp)
                return sshFailure();
            if (waitedOut([&s]() { return ssh_scp_init(s.scp); }) != SSH_OK) {
                const ErrorCode error = sshFailure();
                s.freeScp();
                return error;
            }

            const auto copy = [&]() {
                // The local file is opened before anything is announced, so
                // that a missing file leaves nothing behind on the server.
                QFile file(localPath);
                if (!file.open(QIODevice::ReadOnly))
                    return toFileErrorCode(file.error());
                const qint64 size = file.size();

                if (waitedOut([&]() {
                        return ssh_scp_push_file64(s.scp, remoteName.constData(), static_cast<uint64_t>(size),
                                                   kScpFileMode);
                    }) != SSH_OK)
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
                    if (waitedOut([&]() {
                            return ssh_scp_write(s.scp, chunk.constData(), static_cast<size_t>(wanted));
                        }) != SSH_OK)
                        return sshFailure();
                    sent += wanted;
                } while (sent < size);

                // Closing waits until the server has stored the whole file.
                if (waitedOut([&s]() { return ssh_scp_close(s.scp); }) != SSH_OK)
                    return sshFailure();
                return ErrorCode::NoError;
            };
            const ErrorCode result = copy();
            s.freeScp();
            return result;
        },
        &Client::scpFileCopyFinished);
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
    if (!m_state->ownedByThisThread())
        return ErrorCode::NoError;
    return m_state->sessionErrorCode();
}

ErrorCode Client::sshErrorCodeFor(int libsshErrorCode, const QString &libsshErrorText)
{
    if (libsshErrorCode == SSH_NO_ERROR)
        return ErrorCode::NoError;
    // A server that cannot be reached at all is known by the error number
    // of the connection itself (openSocket), whatever language libssh's
    // texts are in.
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
