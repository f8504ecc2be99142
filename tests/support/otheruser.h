#pragma once

// Another local user (the account "nobody") for tests that check that a
// channel refuses anyone but its own user and the service: small socket
// programs run as nobody and report what they saw, one line each.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace tessaro::test {

struct OtherUser
{
    unsigned int uid = 0;
    unsigned int gid = 0;
};

// The account nobody; uid 0 when the system has none.
OtherUser otherUser();

// Listens on the local socket path (mode 0777), says "ready", takes one
// connection and reports "closed <bytes>" when the peer hung up or
// "open <bytes>" when it kept the connection without a word for 3 s.
void startListener(QProcess &process, const QString &path, bool asOtherUser);
// Connects to the local socket path and reports like the listener; "refused"
// when it cannot connect.
void startCaller(QProcess &process, const QString &path, bool asOtherUser);

// The next line of such a program's output (empty when none came within
// timeoutMs or it ended without one).
QByteArray nextLine(QProcess &process, int timeoutMs = 15000);

// A new folder under /tmp that every user may write to (removed by the
// caller, e.g. with QDir::removeRecursively).
QString makeSharedFolder();

// What a program run as the other user needs, in a folder under /tmp that
// the user can enter: the checkout and the build folder may lie where only
// their owner may go (a clone under a home of mode 0700), so the programs it
// runs are copied here, and it gets a home of its own (HOME, the XDG folders
// and TMPDIR, owned by it, mode 0700). The folder itself is root's and
// writable by no one else; it goes, with everything in it, with the object.
class OtherUserFolder
{
public:
    OtherUserFolder();
    OtherUserFolder(const OtherUserFolder &) = delete;
    OtherUserFolder &operator=(const OtherUserFolder &) = delete;

    // Empty when the folder and the home are ready; else what failed.
    QString error() const { return m_error; }
    // Copies the program here (mode 0755); the copy's path, or empty with
    // error() saying why.
    QString copyProgram(const QString &path);
    QString home() const;
    // HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME
    // and TMPDIR of the other user's process.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// In a child process before it runs its program: becomes the user for good
// (no supplementary groups kept); the child ends with status 126 when that
// fails. Takes the numbers (otherUser()) so that it looks nothing up there.
void becomeUser(const OtherUser &who);

} // namespace tessaro::test
