#pragma once

// One SSH connection to one of the user's servers, for one server operation:
// password or private-key login with host keys trusted on first use, one
// command at a time with its output handed to callbacks, answers written to
// the running command, SCP upload, and decryption of private keys.
//
// Every call that can block on the network runs on the global thread pool
// while the calling thread waits in a local event loop that holds back user
// input; do not start a second operation on the same client from an event
// handled during such a wait.

#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QFileDevice>
#include <QObject>
#include <QString>

#include <functional>

struct ssh_session_struct;
struct ssh_channel_struct;
struct ssh_scp_struct;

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

    explicit Client(QObject *parent = nullptr);
    ~Client() override;

    tessaro::ErrorCode connectToHost(const tessaro::ServerCredentials &credentials);
    void disconnectFromHost();

    // Runs a command and hands its whole standard output to cbReadStdOut, then
    // its standard error to cbReadStdErr (either may be empty). The remote exit
    // status is not looked at.
    tessaro::ErrorCode executeCommand(const QString &command, const OutputCallback &cbReadStdOut,
                                      const OutputCallback &cbReadStdErr);
    // Only from inside an output callback: sends data and a line feed to the
    // running command's standard input.
    tessaro::ErrorCode writeToChannel(const QString &data);
    tessaro::ErrorCode closeChannel();

    tessaro::ErrorCode scpFileCopy(ScpOverwriteMode overwriteMode, const QString &localPath, const QString &remotePath,
                                   const QString &fileDesc);

    // Stores passphraseProvider for every later key import of every client and
    // returns the credentials' private key without encryption.
    tessaro::ErrorCode exportDecryptedPrivateKey(const tessaro::ServerCredentials &credentials,
                                                 QString &decryptedPrivateKey,
                                                 const PassphraseProvider &passphraseProvider);

    // The error code for the session's last libssh error.
    tessaro::ErrorCode toSshErrorCode();
    static tessaro::ErrorCode toFileErrorCode(QFileDevice::FileError fileError);
    // The mapping behind toSshErrorCode: libssh's error code and text.
    static tessaro::ErrorCode sshErrorCodeFor(int libsshErrorCode, const QString &libsshErrorText);

    // File of the accepted server keys (libssh's known-hosts format) in the
    // application's writable data location.
    static QString knownHostsFilePath();

signals:
    void writeToChannelFinished();
    void scpFileCopyFinished();

private:
    enum class HostKeyCheck { Accepted, Changed, StoreFailed };
    HostKeyCheck checkServerHostKey(const QString &hostName);
    tessaro::ErrorCode authenticateWithKey(const tessaro::ServerCredentials &credentials);
    tessaro::ErrorCode authenticateWithPassword(const tessaro::ServerCredentials &credentials);
    tessaro::ErrorCode readCommandOutput(const OutputCallback &cbReadStdOut, const OutputCallback &cbReadStdErr);
    void freeSession();

    static int passphraseCallback(const char *prompt, char *buf, size_t len, int echo, int verify, void *userdata);

    ssh_session_struct *m_session = nullptr;
    ssh_channel_struct *m_channel = nullptr;
    ssh_scp_struct *m_scpSession = nullptr;
    bool m_authenticated = false;
};

} // namespace libssh
