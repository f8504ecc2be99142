// Runs the command of one SSH session of the test server in the server's own
// view of the file system: /opt, /tmp and the home folder are folders of the
// kit, so that nothing a test runs can change this machine's own. sshd runs
// it for every session (ForceCommand); it lies in <kit>/tools/_kit.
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
// change locale") at every login.

#include "kitprogram.h"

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
            say(fd, pid);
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

    const char *homeValue = std::getenv("HOME");
    const std::string home = homeValue ? homeValue : "/";
    const std::string opt = kit.root() + "/host/opt";
    const std::string tmp = kit.root() + "/host/tmp";
    const std::string homeFolder = kit.root() + "/host/home";
    std::vector<const char *> argv = {"bwrap",      "--dev-bind",        "/",    "/",      "--bind",
                                      opt.c_str(),  "/opt",              "--bind", tmp.c_str(), "/tmp",
                                      "--bind",     homeFolder.c_str(),  home.c_str(), "--chdir", home.c_str(),
                                      "--",         "/bin/bash"};
    if (original) {
        argv.push_back("-c");
        argv.push_back(original);
    } else {
        argv.push_back("-l");
    }
    argv.push_back(nullptr);
    ::execvp("bwrap", const_cast<char *const *>(argv.data()));
    say(STDERR_FILENO, std::string("kit-session: cannot run bwrap: ") + std::strerror(errno));
    return 127;
}
