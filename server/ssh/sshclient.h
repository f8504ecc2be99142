#pragma once

// One SSH connection to one of the user's servers, for one server operation:
// password or private-key login with host keys trusted on first use, one
// command at a time with its output handed to callbacks, answers written to
// the running command, SCP upload, and decryption of private keys.
//
// Every call that can block on the network runs on the SSH clients' own
// thread pool (apart from the global pool, so that servers that do not answer
// hold up neither other servers nor the window's background work) while the
// calling thread waits for its result in plain bounded waits (no event loop);
// every wait for the server is bounded (see Timeouts; only the name lookup of
// the host takes the system resolver's own time), and each bound is counted
// from the moment the operation was asked for: work that finds no free thread
// before its bound ends with SshTimeoutError without having started.
//
// A password login answers the server's keyboard-interactive password prompt
// when the server offers that method and not the password method; any other
// question the server asks at login (a one-time code, a second prompt) ends
// the login with SshLoginPromptNotSupported.
//
// While a command runs and the server sends nothing, the connection is tested
// with SSH keepalives: a server that leaves one unanswered for several
// keepalive intervals, or a connection that breaks, ends the command with
// SshConnectionLostError; a shorter stall of the network is waited out. The calls
// block their caller, so they belong on a worker thread (a server queue's
// task, see tessaro::ServerQueue): on the GUI thread they are refused with
// InternalError. A client runs one operation at a time: a second one started
// meanwhile (from another thread, or from an output callback) returns
// InternalError at once. cancel() may be called from any thread and ends the
// running operation within about a second (a running command's channel is
// closed). The client may be destroyed from another thread during an
// operation: the operation then ends with SshInterruptedError and no output
// callback is called any more.

#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QFileDevice>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace libssh {

// How an uploaded file is meant to be combined with an existing target. The
// copy itself always transfers the whole file; replacing or appending is done
// by the caller's own commands on the server.
enum class ScpOverwriteMode : int {
    Replace = 0x200,
    Append = 0x8,
};

class Client : public QObject
{
    Q_OBJECT

public:
    // Receives one chunk of a command's output (at most 2048 bytes, cut at the
    // first NUL byte, decoded as UTF-8; a chunk may end inside a line or a
    // multi-byte character). A non-zero result stops the command.
    using OutputCallback = std::function<tessaro::ErrorCode(const QString &chunk, Client &client)>;
    using PassphraseProvider = std::function<QString()>;

    // Bounds of the waits for the server, in milliseconds. A connection or
    // an exchange that outlives its bound returns SshTimeoutError; after an
    // exchange the connection is closed (the next connectToHost starts over).
    struct Timeouts
    {
        // Connection, server greeting and key exchange.
        int connectMs = 15000;
        // Each later exchange that waits for an answer: login, opening a
        // channel, starting a command, sending input, closing a channel.
        // Each piece of an SCP copy waits at least this long, and as long as
        // a running command waits out a stall of the network (a keepalive
        // interval and the intervals that may go unanswered after it); a
        // piece that outlives that ends the copy with SshConnectionLostError.
        int stepMs = 30000;
        // A running command that neither writes output nor ends for this
        // long is stopped with SshTimeoutError and its channel closed.
        int commandInactivityMs = 300000;
        // While a command runs and nothing has come from the server for this
        // long, a keepalive asks the server for an answer.
        int keepaliveMs = 15000;
        // How many keepalive intervals the server may leave that question
        // unanswered (as OpenSSH's ServerAliveCountMax): a network that
        // stalls for less than this many intervals and recovers keeps the
        // command; no answer within them ends it with SshConnectionLostError.
        int keepaliveCountMax = 4;
    };

    // The most operations of all clients whose libssh calls run at the same
    // time; more wait for a thread, their bounds already running.
    static constexpr int kDefaultMaxParallelOperations = 256;
    static int maxParallelOperations();
    static void setMaxParallelOperations(int count);

    // The most bytes that one command may return on its two streams
    // together. A command that writes more is stopped: its channel is
    // closed and the command returns AbortError.
    static constexpr qint64 kDefaultMaxCommandOutputBytes = 16 * 1024 * 1024;

    explicit Client(QObject *parent = nullptr);
    ~Client() override;

    // The bounds new clients start with, and this client's own.
    static Timeouts defaultTimeouts();
    static void setDefaultTimeouts(const Timeouts &timeouts);
    Timeouts timeouts() const;
    void setTimeouts(const Timeouts &timeouts);
    qint64 maxCommandOutputBytes() const { return m_maxCommandOutputBytes; }
    void setMaxCommandOutputBytes(qint64 bytes) { m_maxCommandOutputBytes = bytes; }

    tessaro::ErrorCode connectToHost(const tessaro::ServerCredentials &credentials);
    void disconnectFromHost();

    // Runs a command and hands its whole standard output to cbReadStdOut, then
    // its standard error to cbReadStdErr (either may be empty). The remote exit
    // status is not looked at. The callbacks run on a pool thread; they must
    // not wait for the thread that owns the client.
    tessaro::ErrorCode executeCommand(const QString &command, const OutputCallback &cbReadStdOut,
                                      const OutputCallback &cbReadStdErr);
    // Only from inside an output callback: sends data and a line feed to the
    // running command's standard input.
    tessaro::ErrorCode writeToChannel(const QString &data);
    tessaro::ErrorCode closeChannel();

    // Ends the running operation (connect, command or copy) from any thread:
    // it returns SshInterruptedError, a running command's channel is closed.
    // Does nothing when no operation runs.
    void cancel();
    // True while an operation runs.
    bool isBusy() const;

    tessaro::ErrorCode scpFileCopy(ScpOverwriteMode overwriteMode, const QString &localPath, const QString &remotePath,
                                   const QString &fileDesc);

    // Stores passphraseProvider for every later key import of every client and
    // returns the credentials' private key without encryption.
    tessaro::ErrorCode exportDecryptedPrivateKey(const tessaro::ServerCredentials &credentials,
                                                 QString &decryptedPrivateKey,
                                                 const PassphraseProvider &passphraseProvider);

    // The error code for the session's last libssh error (NoError while an
    // operation runs on another thread).
    tessaro::ErrorCode toSshErrorCode();
    static tessaro::ErrorCode toFileErrorCode(QFileDevice::FileError fileError);
    // The mapping behind toSshErrorCode: libssh's error code and text. A
    // server that cannot be reached (libssh's time-out, a refused port, no
    // route) is SshTimeoutError, whatever libssh's code.
    static tessaro::ErrorCode sshErrorCodeFor(int libsshErrorCode, const QString &libsshErrorText);

    // File of the accepted server keys (libssh's known-hosts format) in the
    // application's writable data location. The file is kept owner-only
    // (0600, its folder 0700). A file with a line that is no host key entry
    // is never trusted or extended: connections are refused until it is
    // mended.
    static QString knownHostsFilePath();

signals:
    // Raised on the thread that waited, at the end of a command or a copy; a
    // receiver cannot start another operation on this client from there.
    void writeToChannelFinished();
    void scpFileCopyFinished();

private:
    // The libssh session and everything an operation shares with the pool
    // thread that runs it; outlives the client while such work still runs.
    struct State;

    bool beginOperation(const char *operation);
    // startBoundMs: how long after the request the work may still start.
    tessaro::ErrorCode runAndWait(int startBoundMs, std::function<tessaro::ErrorCode(State &)> work,
                                  void (Client::*finishedSignal)() = nullptr);

    static int connectUnblocked(State &state);
    static tessaro::ErrorCode openSocket(State &state, const QByteArray &host, int port, qint64 deadline, int &fd);
    static tessaro::ErrorCode authenticateWithPassword(State &state, const QByteArray &password);
    static int passphraseCallback(const char *prompt, char *buf, size_t len, int echo, int verify, void *userdata);

    std::shared_ptr<State> m_state;
    Timeouts m_timeouts;
    qint64 m_maxCommandOutputBytes = kDefaultMaxCommandOutputBytes;
};

} // namespace libssh
