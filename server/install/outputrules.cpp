#include "server/install/outputrules.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace tessaro::installdetail {

namespace {

// A configure script's output below this length that says a container "is
// not running" is the daemon's answer, not a line of the script's own.
constexpr int kConfigureShortOutput = 700;

// One text to look for: plain text, a regular expression, or the name of
// the container the step works on.
class Needle
{
public:
    Needle(const char *text) : m_text(QString::fromLatin1(text)) {}
    static Needle pattern(const char *expression,
                          QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
    {
        Needle needle("");
        needle.m_expression = QRegularExpression(QString::fromLatin1(expression), options);
        needle.m_isPattern = true;
        return needle;
    }
    static Needle containerName()
    {
        Needle needle("");
        needle.m_isContainerName = true;
        return needle;
    }

    bool foundIn(const QString &output, const OutputContext &context, Qt::CaseSensitivity cs) const
    {
        if (m_isPattern)
            return output.contains(m_expression);
        if (m_isContainerName)
            return output.contains(ContainerProps::containerToString(context.container), cs);
        return output.contains(m_text, cs);
    }

private:
    QString m_text;
    QRegularExpression m_expression;
    bool m_isPattern = false;
    bool m_isContainerName = false;
};

struct Rule
{
    OutputStep step;
    ErrorCode code;
    // Every one of these must appear.
    QList<Needle> allOf;
    // At least one of these must appear (when any is given).
    QList<Needle> anyOf;
    // None of these may appear.
    QList<Needle> noneOf;
    // Only for a login other than root.
    bool nonRootOnly = false;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;
    // Only for output shorter than this many characters (0: any length).
    int shorterThan = 0;

    bool matches(const QString &output, const OutputContext &context) const
    {
        if (nonRootOnly && context.isRoot)
            return false;
        if (shorterThan > 0 && output.size() >= shorterThan)
            return false;
        const auto found = [&](const Needle &needle) { return needle.foundIn(output, context, caseSensitivity); };
        if (!std::all_of(allOf.cbegin(), allOf.cend(), found))
            return false;
        if (!anyOf.isEmpty() && std::none_of(anyOf.cbegin(), anyOf.cend(), found))
            return false;
        return std::none_of(noneOf.cbegin(), noneOf.cend(), found);
    }
};

using S = OutputStep;
using E = ErrorCode;

const QList<Rule> &rules()
{
    // In order: the first matching rule of a step wins.
    static const QList<Rule> table = {
        // sudo itself is missing (an error of sudo, not of the uname after it).
        {S::SudoCheck, E::ServerSudoPackageIsNotPreinstalled, {"sudo:", "not found"}, {}, {"uname:"}, true},
        // The login is in neither administrators' group.
        {S::SudoCheck, E::ServerUserNotInSudo, {}, {}, {"sudo", "wheel"}, true},
        {S::SudoCheck, E::ServerUserDirectoryNotAccessible, {},
         {"can't cd to", "Permission denied", "No such file or directory"}},
        {S::SudoCheck, E::ServerUserNotAllowedInSudoers, {},
         {Needle::pattern("\\bsudoers\\b"), "is not allowed to", "can't do that",
          "you must have a tty to run sudo"}},
        {S::SudoCheck, E::ServerUserPasswordRequired, {},
         {"password is required", "authentication is required", "no askpass program specified"}},

        // The shell cannot find sudo ("bash: sudo: command not found", "sh: 1:
        // sudo: not found", zsh's "command not found: sudo"); sudo's own
        // "sudo: docker: command not found" is not this.
        {S::SudoCommand, E::ServerSudoPackageIsNotPreinstalled, {},
         {Needle::pattern("(?:^|\\s)sudo: (?:command )?not found", QRegularExpression::MultilineOption),
          Needle::pattern("command not found: sudo$", QRegularExpression::MultilineOption)},
         {}, true},
        // sudoers refuses: the user, the command, the host, or any use
        // without a terminal ("Defaults requiretty").
        {S::SudoCommand, E::ServerUserNotAllowedInSudoers, {},
         {"is not in the sudoers file", "is not allowed to execute", "may not run sudo", "is not allowed to run sudo",
          "you must have a tty to run sudo"}},
        {S::SudoCommand, E::ServerUserPasswordRequired, {},
         {"sudo: a password is required", "sudo: a terminal is required", "authentication is required",
          "no askpass program specified"}},
        // Docker's command line cannot reach its daemon.
        {S::SudoCommand, E::ContainerRuntimeServiceNotRunning, {"Cannot connect to the Docker daemon"}},

        {S::BusyCheck, E::ServerPacketManagerError, {"Packet manager not found"}},
        // Without the tools the lock cannot be looked at: taken as free.
        {S::BusyCheck, E::NoError, {}, {"fuser not installed", "cat not installed"}},

        {S::InstallDocker, E::ServerPacketManagerError, {"lock"}},
        {S::InstallDocker, E::ServerContainerRuntimeNotSupported, {"Container runtime is not supported"}},
        {S::InstallDocker, E::ServerDockerFailedError,
         {Needle::pattern("^.*(?:sudo:|docker:).*not found.*$", QRegularExpression::MultilineOption)}},
        {S::InstallDocker, E::ContainerRuntimeServiceNotRunning, {"Container runtime service not running"}},

        {S::BuildContainer, E::ServerDockerOnCgroupsV2, {"doesn't work on cgroups v2"}},
        {S::BuildContainer, E::ServerCgroupMountpoint, {"cgroup mountpoint does not exist"}},
        {S::BuildContainer, E::DockerPullRateLimit, {"have reached", "pull rate limit"}},

        // Docker reports a refused start on its error output.
        {S::RunContainer, E::ServerPortAlreadyAllocatedError, {},
         {"address already in use", "is already in use by container"}},
        {S::RunContainer, E::ServerDockerFailedError, {"invalid publish"}},

        // The daemon says the new container is gone or stopped.
        {S::ConfigureContainer, E::ServerContainerMissingError,
         {"Error response from daemon", "No such container", Needle::containerName()}, {}, {}, false,
         Qt::CaseInsensitive},
        {S::ConfigureContainer, E::ServerContainerMissingError, {"Error response from daemon", "is not running"}, {},
         {}, false, Qt::CaseInsensitive, kConfigureShortOutput},
    };
    return table;
}

// The TessaroWG kind that needs a kernel of at least 4.14; the Docker
// installation prints the kernel's version.
bool kernelTooOld(const QString &output)
{
    static const QRegularExpression kernel(QStringLiteral("Linux\\s+(\\d+)\\.(\\d+)[^\\d]*"));
    const QRegularExpressionMatch match = kernel.match(output);
    if (!match.hasMatch())
        return false;
    const int major = match.captured(1).toInt();
    const int minor = match.captured(2).toInt();
    return major < 4 || (major == 4 && minor < 14);
}

} // namespace

std::optional<ErrorCode> errorFromOutput(OutputStep step, const QString &output, const OutputContext &context)
{
    if (step == OutputStep::InstallDocker && context.container == DockerContainer::Twg2 && kernelTooOld(output))
        return ErrorCode::ServerLinuxKernelTooOld;
    for (const Rule &rule : rules()) {
        if (rule.step == step && rule.matches(output, context))
            return rule.code;
    }
    return std::nullopt;
}

std::optional<ErrorCode> stepFailure(OutputStep step, ErrorCode sshResult, const QString &output,
                                     const OutputContext &context)
{
    if (sshResult != ErrorCode::NoError)
        return sshResult;
    return errorFromOutput(step, output, context);
}

} // namespace tessaro::installdetail
