#pragma once

// The one object through which a server operation talks to a user's server.
// It owns one SSH client and adds what every caller needs on top of single
// commands: a multi-line script run command by command, a script run as a
// file inside a Docker container, text copied into a container file, a file
// read back out of a container, bytes copied to a host path, and the
// connection check.
//
// The connection is opened lazily by the first operation and kept until the
// session is destroyed. Every operation is synchronous: the SSH work runs on
// the thread pool while the calling thread waits in bounded waits (see
// libssh::Client), so a session is used on a worker thread, normally inside
// a task of the server's queue (tessaro::ServerQueue); on the GUI thread its
// operations are refused. A session runs one operation at a time; cancel()
// may be called from any thread and reaches the running command.
//
// Every command runs in the C locale, so that the server's tools answer in
// the words the client knows, whatever the server's language. A login named
// root needs no sudo: for it the commands' "sudo" runs the command itself,
// whether the server's sudo is missing, asks for a password or wants a
// terminal (scripts say sudo wherever a login other than root needs it).
//
// Logging: every command that is sent is logged at debug level with the
// secret values of the server-scripts variables masked. Secrets enter the
// masking list when replaceVars substitutes a secret variable, or through
// addSecretTexts for texts that a caller puts into commands itself.

#include "core/catalogue/containerprops.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "server/scripts/scriptvars.h"
#include "server/ssh/sshclient.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class SshSession : public QObject
{
    Q_OBJECT

public:
    using OutputCallback = libssh::Client::OutputCallback;
    using PassphraseCallback = std::function<QString()>;

    explicit SshSession(QObject *parent = nullptr);
    // Disconnects from the host.
    ~SshSession() override;

    // Runs a script on the host, command by command: "\r" is removed, empty
    // lines are dropped, a line ending in "\" continues on the next line (the
    // lines are sent joined by line breaks, backslashes kept), a command
    // whose first character is "#" is a comment and not sent, and a final
    // command that still ends in "\" is dropped. Stops at the first command
    // that fails at SSH level (or whose callback returns an error) and
    // returns that error; a command that merely fails on the server is no
    // error here. The connection error comes first, before anything is sent.
    tessaro::ErrorCode runScript(const tessaro::ServerCredentials &credentials, const QString &script,
                                 const OutputCallback &cbReadStdOut = {}, const OutputCallback &cbReadStdErr = {});

    // What one command did: its exit status (-1 when it is not known) and
    // what it wrote on each stream.
    struct CommandOutcome
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        int exitStatus = -1;
        QString output;
        QString errors;
        // Ran to its end with exit status 0.
        bool succeeded() const { return error == tessaro::ErrorCode::NoError && exitStatus == 0; }
        // Both streams, for the message that explains a failure.
        QString text() const { return output + errors; }
    };

    // Runs one command (a line, or lines joined by line breaks) as a whole
    // and reads its exit status: for commands whose status decides what
    // the client reports. The command may end early with "exit".
    CommandOutcome runCommand(const tessaro::ServerCredentials &credentials, const QString &command);

    // Copies the script into the container ("/opt/tessaro/<random>.sh"),
    // runs it there with "sh" (SOCKS5 proxy, MTProxy, Telemt) or "bash"
    // (every other container), and removes it again whatever happened. The
    // output of both commands reaches the callbacks.
    tessaro::ErrorCode runContainerScript(const tessaro::ServerCredentials &credentials,
                                          tessaro::DockerContainer container, const QString &script,
                                          const OutputCallback &cbReadStdOut = {},
                                          const OutputCallback &cbReadStdErr = {});

    // Writes the text (UTF-8) to path inside the container, replacing the
    // file or appending to it without a separator; a relative path lies
    // under the container's root. The host's temporary copy is shredded and
    // the container's temporary copy of an append removed, whatever
    // happened. The copy counts by the exit status of Docker's commands:
    // ServerContainerMissingError when Docker reports that the container
    // does not exist or is stopped, ServerDockerFailedError when it failed otherwise (a
    // full disk, say); NotImplementedError for another mode.
    tessaro::ErrorCode
    uploadTextFileToContainer(tessaro::DockerContainer container, const tessaro::ServerCredentials &credentials,
                              const QString &file, const QString &path,
                              libssh::ScpOverwriteMode overwriteMode = libssh::ScpOverwriteMode::Replace);

    // The largest file that is read back out of a container.
    static constexpr qsizetype kMaxFileBytes = 4 * 1024 * 1024;

    // Reads a file inside the container (as hexadecimal text, so any byte
    // survives). NoError with exists set and the bytes in content when the
    // file was read whole; NoError with exists clear and empty content when
    // the file does not exist; otherwise an error and nothing: the SSH error,
    // ServerContainerMissingError when the container does not exist,
    // ReadError when the file exists but the read failed on the server, or
    // AbortError when the file is larger than kMaxFileBytes.
    tessaro::ErrorCode getTextFileFromContainer(tessaro::DockerContainer container,
                                                const tessaro::ServerCredentials &credentials, const QString &path,
                                                QByteArray &content, bool &exists);
    // The same read for callers that take a missing file for an empty one:
    // the bytes, empty when the file is missing or the read failed; errorCode
    // receives the result of the read above.
    QByteArray getTextFileFromContainer(tessaro::DockerContainer container,
                                        const tessaro::ServerCredentials &credentials, const QString &path,
                                        tessaro::ErrorCode &errorCode);

    // Copies bytes to a path on the host.
    tessaro::ErrorCode uploadFileToHost(const tessaro::ServerCredentials &credentials, const QByteArray &data,
                                        const QString &remotePath,
                                        libssh::ScpOverwriteMode overwriteMode = libssh::ScpOverwriteMode::Replace);

    // Connects and runs the connection-check host script; returns what it
    // printed on both streams (each chunk followed by a line feed).
    QString checkSshConnection(const tessaro::ServerCredentials &credentials, tessaro::ErrorCode &errorCode);

    // The credentials' private key without its passphrase, as base64 text.
    // SshPrivateKeyError when the key cannot be opened, InternalError when
    // it cannot be exported. passphraseCallback stays in use for every
    // later key import of the process.
    tessaro::ErrorCode decryptPrivateKey(const tessaro::ServerCredentials &credentials, QString &decryptedPrivateKey,
                                         const PassphraseCallback &passphraseCallback);

    // The script with the variables filled in, in one pass and each value in
    // the safe form for its place (see substituteScriptVars). target says
    // how the text will be used: ShellCommands for scripts sent through
    // runScript, Shell for a script run as one file (runContainerScript),
    // PlainText for client config templates. The inserted secret texts join
    // the masking list. A value that cannot be inserted safely gives an
    // empty text, a logged warning (naming the variable, never the value)
    // and InternalError in errorCode (when given).
    static QString replaceVars(const QString &script, const tessaro::ScriptVars &vars,
                               tessaro::ScriptTarget target = tessaro::ScriptTarget::ShellCommands,
                               tessaro::ErrorCode *errorCode = nullptr);

    // Adds texts that must never appear in a logged command (process-wide;
    // the list keeps the most recent texts).
    static void addSecretTexts(const QStringList &secretTexts);
    // The line with every listed secret text masked.
    static QString maskedForLog(const QString &line);

    // The two standard collectors: each chunk followed by "\n", or each
    // chunk as it is, appended to target (which must outlive the command).
    static OutputCallback lineCollector(QString &target);
    static OutputCallback rawCollector(QString &target);

    // Ends the running operation (from any thread); it returns
    // SshInterruptedError. Does nothing when none runs.
    void cancel();

    // The session's SSH client (for the bounds of its waits).
    libssh::Client &client() { return m_client; }

private:
    // Connects unless connected; SshInterruptedError when the session was
    // destroyed meanwhile (guard is then null).
    tessaro::ErrorCode ensureConnected(const tessaro::ServerCredentials &credentials);
    // Sends one command as it is, after the lines every command starts with
    // (the C locale; for a root login, sudo's stand-in).
    tessaro::ErrorCode execute(const tessaro::ServerCredentials &credentials, const QString &command,
                               const OutputCallback &cbReadStdOut, const OutputCallback &cbReadStdErr);

    libssh::Client m_client;
};
