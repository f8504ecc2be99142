// Runs the command of one SSH session of the test server in the server's own
// view of the file system: /opt, /tmp and the home folder are folders of the
// kit, so that nothing a test runs can change this machine's own. sshd runs
// it for every session (ForceCommand, and as the login shell of the kit's own
// account); it lies in <kit>/tools/_kit.
//
// Every command a client sends (file copies included) goes to
// <kit>/state/commands.log, one Base64 line each, written in one piece so
// that parallel sessions do not mix.
//
// Scenario "locale": the server's language for the session (LANG, as a
// server's own settings give it). Scenario "login-message": a text that the
// login prints on its error output before every command, as a broken login
// script does; "login-banner": one it prints on its standard output before
// every command, as an echoing ~/.bashrc does (not before a file copy, which
// such a banner would break on any server). Scenario "login-locale": a
// locale that the server's environment names for LC_ALL but that is not
// generated there: the shell warns about it ("setlocale: LC_ALL: cannot
// change locale") at every login. Scenario "copy-wait": a file copy ("scp
// -t ...") waits silently before it begins until the state file
// copy-release exists (at most a minute), with its process id in the state
// file copy-waiting, as docker-wait does for a Docker command; the test
// takes the switch away once it sees the copy waiting.

#include "kitprogram.h"

#include <sched.h>
#include <sys/mount.h>

namespace {

std::string base64(const std::string &data)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned long v = (static_cast<unsigned char>(data[i]) << 16) |
                                (static_cast<unsigned char>(data[i + 1]) << 8) | static_cast<unsigned char>(data[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    if (i < data.size()) {
        unsigned long v = static_cast<unsigned long>(static_cast<unsigned char>(data[i])) << 16;
        if (i + 1 < data.size())
            v |= static_cast<unsigned long>(static_cast<unsigned char>(data[i + 1])) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void say(int fd, const std::string &text)
{
    const std::string line = text + "\n";
    if (::write(fd, line.data(), line.size()) < 0) {
        // The client went; the command below finds that out as well.
    }
}

// This process's start time (the 22nd field of /proc/self/stat).
std::string startTime()
{
    std::string stat;
    if (!kit::readWholeFile("/proc/self/stat", stat))
        return {};
    const std::string::size_type name = stat.rfind(')');
    if (name == std::string::npos)
        return {};
    std::string::size_type at = name + 2;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = stat.find(' ', at);
        if (at != std::string::npos)
            ++at;
    }
    if (at == std::string::npos)
        return {};
    return stat.substr(at, stat.find(' ', at) - at);
}

bool fail(const std::string &what)
{
    say(STDERR_FILENO, "kit-session: " + what + ": " + std::strerror(errno));
    return false;
}

// The server's view of the file system, in a mount namespace of the session's
// own (and, for a user other than root, a user namespace where the user is
// itself): the kit's folders over /opt, /tmp and the home folder, and the
// home folder as the working folder. Mounts of this machine still reach the
// session; none of the session's reach this machine.
bool enterServerView(const kit::Kit &kit, const std::string &home)
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS | (uid != 0 ? CLONE_NEWUSER : 0)) != 0)
        return fail("cannot make the session's namespaces");
    if (uid != 0 && ((!kit::writeProcFile("/proc/self/setgroups", "deny") && errno != ENOENT) ||
                     !kit::writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
                     !kit::writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")))
        return fail("cannot map the session's user");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0)
        return fail("cannot make the session's mounts its own");
    for (const auto &[from, to] : {std::pair{kit.root() + "/host/opt", std::string("/opt")},
                                   {kit.root() + "/host/tmp", std::string("/tmp")},
                                   {kit.root() + "/host/home", home}}) {
        if (::mount(from.c_str(), to.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return fail("cannot mount " + from + " on " + to);
    }
    if (::chdir(home.c_str()) != 0)
        return fail("cannot enter " + home);
    return true;
}

// A file copy that waits, silent, while the test does something to the
// connection.
void waitForRelease(const kit::Kit &kit)
{
    const std::string waiting = kit.state("copy-waiting");
    const std::string release = kit.state("copy-release");
    const int fd = ::open(waiting.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        say(fd, std::to_string(::getpid()));
        ::close(fd);
    }
    for (int i = 0; i < 60 * 20 && !kit::exists(release); ++i)
        ::usleep(50 * 1000);
    ::unlink(waiting.c_str());
    ::unlink(release.c_str());
}

} // namespace

int main()
{
    // <kit>/tools/_kit/kit-session: the kit is two folders up.
    const std::string tools = kit::dirName(kit::programFolder());
    const kit::Kit kit(tools);
    const std::string pid = std::to_string(::getpid());
    {
        const int fd = ::open(kit.state("sessions/" + pid).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // The process's start time with its id: the kit ends what a
            // session left, and never a later process with the same id.
            say(fd, pid + " " + startTime());
            ::close(fd);
        }
    }
    const char *original = std::getenv("SSH_ORIGINAL_COMMAND");
    const std::string command = original ? original : "";
    if (original)
        kit::appendLocked(kit.state("commands.log"), base64(command) + "\n");

    std::string locale, message, banner, missingLocale;
    kit.scenario("locale", locale);
    kit.scenario("login-message", message);
    kit.scenario("login-banner", banner);
    kit.scenario("login-locale", missingLocale);
    if (!locale.empty())
        ::setenv("LANG", locale.c_str(), 1);
    if (!message.empty())
        say(STDERR_FILENO, message);
    const bool fileCopy = command.compare(0, 4, "scp ") == 0 || command.find("sftp") != std::string::npos;
    if (!fileCopy && !banner.empty())
        say(STDOUT_FILENO, banner);
    if (!missingLocale.empty())
        ::setenv("LC_ALL", missingLocale.c_str(), 1);
    std::string copyWait;
    if (command.compare(0, 4, "scp ") == 0 && kit.scenario("copy-wait", copyWait))
        waitForRelease(kit);

    // sshd may start this program as the login shell ("kit-session -c
    // <this program>"): the session's shell is bash all the same.
    if (const char *shell = std::getenv("SHELL"); shell && kit::baseName(shell) == "kit-session")
        ::setenv("SHELL", "/bin/bash", 1);
    const char *homeValue = std::getenv("HOME");
    const std::string home = homeValue ? homeValue : "/";
    if (!enterServerView(kit, home))
        return 127;
    if (original)
        ::execl("/bin/bash", "/bin/bash", "-c", original, static_cast<char *>(nullptr));
    else
        ::execl("/bin/bash", "/bin/bash", "-l", static_cast<char *>(nullptr));
    say(STDERR_FILENO, std::string("kit-session: cannot run /bin/bash: ") + std::strerror(errno));
    return 127;
}
