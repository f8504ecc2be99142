/*
 * Runs a command over SSH and turns its outcome into one ErrorCode. The transport error is checked
 * first, then the exit status, and a non-zero status goes on to the failure function, which logs
 * the text and picks the code. No state is kept between calls.
 */
#include "server/install/servercommand.h"

#include "core/logging/logger.h"
#include "server/install/installhelpers.h"
#include "server/install/outputrules.h"
#include "server/ssh/sshsession.h"

namespace tessaro {

namespace {

const Logger logger(QStringLiteral("ServerCommand"));

} // namespace

ErrorCode serverCommandFailure(const char *operation, const ServerCredentials &credentials, const QString &text,
                               ErrorCode fallback)
{
    // Trimming comes before the cut, so blank lines at the start do not use up the 500 characters;
    // the rules below still get the whole text.
    logger.warning() << QString::fromLatin1(operation) + QStringLiteral(": the server says:")
                     << SshSession::maskedForLog(text.trimmed().left(500));
    installdetail::OutputContext context;
    context.isRoot = installdetail::isRootLogin(credentials);
    return installdetail::errorFromOutput(installdetail::OutputStep::SudoCommand, text, context).value_or(fallback);
}

ErrorCode runServerCommand(const char *operation, SshSession &session, const ServerCredentials &credentials,
                           const QString &command, QString *output, ErrorCode fallback)
{
    const SshSession::CommandOutcome outcome = session.runCommand(credentials, command);
    if (output)
        *output = outcome.output;
    if (outcome.error != ErrorCode::NoError)
        return outcome.error;
    if (outcome.exitStatus == 0)
        return ErrorCode::NoError;
    return serverCommandFailure(operation, credentials, outcome.text(), fallback);
}

} // namespace tessaro
