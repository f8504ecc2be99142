#pragma once

// The texts of a server's output that select the error code of an
// installation step: one table of rules, read in order, the first rule of
// the step that matches giving the code.

#include "core/catalogue/containerprops.h"
#include "core/errorcodes.h"

#include <QString>

#include <optional>

namespace tessaro::installdetail {

// The steps of the installation whose output is read for a failure.
enum class OutputStep {
    // The login's sudo rights (the check-user-in-sudo host script).
    SudoCheck,
    // The package manager's lock; NoError selected means "free".
    BusyCheck,
    // The installation of Docker and the kernel version it prints.
    InstallDocker,
    BuildContainer,
    RunContainer,
    // The configure script that runs inside the new container.
    ConfigureContainer,
    // Any command run through sudo whose exit status said it failed
    // (removal, clearing, the scan, their listings): sudo's own refusals,
    // which never reach the command, and Docker's daemon out of reach. They
    // choose the message only; the failure is the status's.
    SudoCommand,
};

// What a step's output is read with besides its text.
struct OutputContext
{
    // The login is root (some sudo rules do not apply then).
    bool isRoot = false;
    DockerContainer container = DockerContainer::None;
};

// The code that the step's output selects; none when no rule matches.
std::optional<ErrorCode> errorFromOutput(OutputStep step, const QString &output, const OutputContext &context = {});

// The failure of a step that ran with the SSH result sshResult: that result
// first, whatever the output holds (a server that cannot be reached, a login
// refused, a connection lost or a cancel leaves no output a rule could
// read, and nothing of what came before it is the step's answer); then the
// code that the step's output selects; none when the step did not fail.
std::optional<ErrorCode> stepFailure(OutputStep step, ErrorCode sshResult, const QString &output,
                                     const OutputContext &context = {});

} // namespace tessaro::installdetail
