#pragma once

// A real OpenSSH server on 127.0.0.1 that stands in for one of the user's
// Linux servers. Each kit runs Debian's sshd in the foreground on a free port
// with its own configuration, a fresh host key and its own authorized-keys
// file, in a folder of its own under /var/tmp. Its PATH begins with stand-in
// server tools (sudo, docker, iptables, sysctl, systemctl, apt-get, ...): the
// compiled programs of tests/support/kit_programs/ (the session wrapper and
// the tools the clients call most) and the Python ones of
// tests/support/server_tools/ (twg, twg-quick, curl, xray, and what docker
// hands on). They log every call to a journal, keep their state in the kit's
// folder and change nothing on this machine.
//
// Every session runs in the server's own view of the file system: /opt, /tmp
// and the login user's home are folders of the kit (serverPath() maps them),
// the rest of this machine is seen as it is, with the login user's rights.
//
// Password logins need root: when the tests run as root, the kit logs in as a
// test account ("tessaro-sshtest") with a random password made for each kit.
// The account is never added to this machine's user database: sshd runs in a
// mount namespace of its own where copies of /etc/passwd, /etc/group and
// /etc/shadow that also hold the account stand over the machine's, so only
// the kit's sshd knows it, and it is gone when that sshd ends. Its home folder
// is the kit's. Otherwise the kit logs in as the current user with keys only.

#include "core/configs/servercredentials.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace tessaro::test {

class SshServerKit
{
public:
    struct Options
    {
        // Run every session in the server's own view of the file system. Off,
        // sessions see this machine's /opt and /tmp (for measurements only).
        bool sandbox = true;
        // The name of the login account when the tests run as root; empty for
        // "tessaro-sshtest". "root" gives a login named root: its ids stay the
        // kit's own (it has no more rights than any other account of the kit),
        // only the name changes what the client and the server's scripts
        // decide, as they decide by the name.
        QString accountName;
        // Password logins only through keyboard-interactive, as on servers
        // with "PasswordAuthentication no": sshd asks for the password
        // through PAM, with a service file of the kit's own (standing over
        // /etc/pam.d/sshd in sshd's mount namespace) that checks the kit
        // account's password. Needs root, as password logins do.
        enum class KeyboardInteractive {
            Off,
            // One question: the password.
            Password,
            // After the password, further questions: the account's password
            // has expired and must be changed at this login (the current and
            // a new password), as on servers that ask for more than the
            // password (a one-time code, say).
            PasswordAndSecondQuestion,
        };
        KeyboardInteractive keyboardInteractive = KeyboardInteractive::Off;
    };

    enum class KeyType { Ed25519, Rsa, Ecdsa };
    enum class KeyFormat { OpenSsh, Pem };

    struct KeyPair
    {
        QString privateKey; // text of the private key file
        QString publicKey;  // one authorized_keys line
        QString privateKeyPath;
    };

    struct JournalEntry
    {
        QString tool;     // "docker", "sudo", ...
        QStringList args; // arguments without the tool's name
        QString where;    // "host", or the name of the stand-in container
    };

    struct CommandResult
    {
        int exitCode = -1; // -1 when ssh could not be run or timed out
        QByteArray out;
        QByteArray err;
    };

    SshServerKit();
    explicit SshServerKit(const Options &options);
    ~SshServerKit();
    SshServerKit(const SshServerKit &) = delete;
    SshServerKit &operator=(const SshServerKit &) = delete;

    // Starts sshd and waits until it accepts connections (at most ~15 s).
    bool start();
    // Stops sshd by its process id, ends the processes left by its sessions
    // and stand-in containers, and removes the kit's folder.
    void stop();
    // Restarts sshd on the same port, with a new host key when asked.
    bool restart(bool newHostKey);
    bool isRunning() const;
    QString errorString() const;
    // What sshd wrote (its log), for failure messages.
    QString sshdLog() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const;
    QString userName() const;
    // True when password logins work (the tests run as root).
    bool canUsePasswords() const;
    QString password() const;

    ServerCredentials passwordCredentials() const;
    ServerCredentials keyCredentials(const QString &privateKeyText) const;

    // A new key pair made by ssh-keygen; authorized for the login user unless
    // authorize is false. PEM is the classic "BEGIN RSA PRIVATE KEY" form.
    KeyPair makeKeyPair(KeyType type, KeyFormat format, const QString &passphrase = {}, bool authorize = true);
    bool authorizeKey(const QString &publicKeyLine);

    // Runs a command on the server as the login user. With the session
    // sandbox and sshd running, it is a session of the server without a
    // connection (the session wrapper as sshd starts it for a command);
    // otherwise it goes through the OpenSSH client with the kit's own key,
    // host key pinned.
    CommandResult runCommand(const QString &command, const QByteArray &standardInput = {}, int timeoutMs = 60000) const;
    // Arguments of the OpenSSH client that reach this server (before the
    // command): key, pinned host key, port, user@host.
    QStringList openSshArguments() const;

    // Folders of the kit.
    QString rootDir() const;
    QString stateDir() const;
    // Where a path of the server lives on this machine ("/tmp/x", "/opt/...",
    // "~/x" or the home folder; anything else is this machine's own path).
    QString serverPath(const QString &pathOnServer) const;
    // Where a path inside a stand-in docker container lives on this machine.
    QString containerPath(const QString &container, const QString &pathInContainer) const;

    // The calls of the stand-in tools, oldest first.
    QList<JournalEntry> journal() const;
    // The argument lists of one tool's calls.
    QList<QStringList> journalCalls(const QString &tool) const;
    void clearJournal();
    // The commands that SSH clients sent, oldest first (a file copy shows as
    // its "scp -t ..." command; only with the sandbox, which runs them).
    QStringList sessionCommands() const;
    void clearSessionCommands();

    // Scenario switches, read by the stand-in tools at every call (each
    // tool's comment lists its own).
    void setScenario(const QString &key, const QString &value = QStringLiteral("1"));
    void clearScenario(const QString &key);
    void clearScenarios();

    // Takes a stand-in tool off the server's PATH, as if it were not
    // installed, and puts it back (the stand-in apt-get also puts it back when
    // it "installs" the tool's package).
    bool removeTool(const QString &name);
    bool restoreTool(const QString &name);

    // Writes a file into the kit's state folder (for example "conntrack.txt")
    // readable by the server's tools.
    bool writeStateFile(const QString &name, const QByteArray &content);
    // Hands a file or folder made by the test (in a container's root, say)
    // to the server's login account; true without root, where the test's
    // own user is that account.
    bool giveToLoginUser(const QString &path) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessaro::test
