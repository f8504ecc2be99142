#pragma once

// Another local user (the account "nobody") for tests that check that a
// channel refuses anyone but its own user and the service: small socket
// programs run as nobody and report what they saw, one line each.

#include <QByteArray>
#include <QProcess>
#include <QString>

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

} // namespace tessaro::test
