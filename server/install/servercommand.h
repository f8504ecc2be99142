#pragma once

// One server command judged by what the server did: the exit status of the
// command that decides is the answer; what sudo, Docker and the shells print
// only chooses the error's message (they speak many versions and
// languages). Every operation outside the installation pipeline that asks a
// server to change something runs its deciding command through here.

#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QString>

class SshSession;

namespace tessaro {

// The error of a server command that failed by its exit status or by what
// the server still has: the one that sudo's refusals, a missing sudo or
// Docker's daemon out of reach select from the text the server printed,
// else fallback. The text is logged (masked) under the operation's name.
ErrorCode serverCommandFailure(const char *operation, const ServerCredentials &credentials, const QString &text,
                               ErrorCode fallback = ErrorCode::ServerDockerFailedError);

// Runs one command (SshSession::runCommand) and judges it: NoError when it
// ran to its end with exit status 0; the SSH error when the command could
// not be run or its connection went; otherwise serverCommandFailure with
// fallback. What the command printed on its standard output goes to output
// when given (its error output only chooses the message).
ErrorCode runServerCommand(const char *operation, SshSession &session, const ServerCredentials &credentials,
                           const QString &command, QString *output = nullptr,
                           ErrorCode fallback = ErrorCode::ServerDockerFailedError);

} // namespace tessaro
