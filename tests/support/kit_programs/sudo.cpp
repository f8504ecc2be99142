// Stand-in for sudo on the test server. It never gains privilege: the command
// runs as the login user, in a user namespace where that user appears as root
// (so that it may act on the user's own files whatever their mode bits, the
// way root could). Scenario "sudo" makes it refuse the way sudo does, with its
// exit status 1 and the text of its version:
//   password-required   sudo 1.9 without a terminal for the password
//   not-allowed         sudoers names the user, but not for this command
//   not-in-sudoers      sudoers does not name the user
//   not-allowed-host    sudo 1.9: no rule for the user on this host
//   no-askpass          sudo 1.8: a password is needed, but no terminal
//   requiretty          "Defaults requiretty" (older RHEL and CentOS)
// Scenario "sudo-allow" (a comma-separated list of command names, e.g.
// "docker") lets sudo run only those commands, as a sudoers rule naming them
// does; any other command is refused as not allowed. Scenario "sudo-deny"
// (the same kind of list, e.g. "fuser") refuses those commands as not
// allowed and runs every other, as "ALL, !/usr/bin/fuser" does. Scenario
// "sudo-password" (the same kind of list, e.g. "lsof") lists those commands
// as allowed ("sudo -l lsof" answers with the path) but asks a password to
// run them, as a rule without NOPASSWD next to one with it does: a run
// without a terminal is refused as password-required.
// "sudo -l <command>" answers as sudo does whether the command may run: it
// prints the command's path (status 0), or refuses as a run would.
// The refusals speak German where the caller's locale is German (LC_ALL, then
// LC_MESSAGES, then LANG), as a sudo with its translations does.

#include "kitprogram.h"

#include <pwd.h>
#include <sched.h>
#include <set>
#include <sys/stat.h>

namespace {

std::string userName()
{
    if (const passwd *entry = ::getpwuid(::getuid()))
        return entry->pw_name;
    return std::to_string(::getuid());
}

std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

bool isGerman()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return std::strncmp(value, "de", 2) == 0;
    }
    return false;
}

std::string refusalText(const std::string &refusal, const std::string &user, const std::string &shown)
{
    const bool german = isGerman();
    if (refusal == "password-required")
        return german ? "sudo: Ein Passwort ist notwendig" : "sudo: a password is required";
    if (refusal == "not-allowed")
        return german ? "Leider darf der Benutzer " + user + " \u00bb" + shown + "\u00ab als root auf " + hostName() +
                            " nicht ausf\u00fchren."
                      : "Sorry, user " + user + " is not allowed to execute '" + shown + "' as root on " + hostName() +
                            ".";
    if (refusal == "not-in-sudoers")
        return german ? user + " ist nicht in der sudoers-Datei.  Dieser Vorfall wird gemeldet."
                      : user + " is not in the sudoers file.  This incident will be reported.";
    if (refusal == "not-allowed-host")
        return german ? user + " darf sudo auf " + hostName() +
                            " nicht ausf\u00fchren.  Dieser Vorfall wurde dem Administrator gemeldet."
                      : user + " is not allowed to run sudo on " + hostName() +
                            ".  This incident has been reported to the administrator.";
    if (refusal == "no-askpass")
        return german ? "sudo: Kein Terminal vorhanden und kein \u00bbaskpass\u00ab-Programm angegeben"
                      : "sudo: no tty present and no askpass program specified";
    if (refusal == "requiretty")
        return german ? "sudo: Entschuldigung, Sie m\u00fcssen ein Terminal haben, um sudo auszuf\u00fchren"
                      : "sudo: sorry, you must have a tty to run sudo";
    return "sudo: " + refusal;
}

[[noreturn]] void fail(const std::string &message, int status = 1)
{
    const std::string line = message + "\n";
    if (::write(STDERR_FILENO, line.data(), line.size()) < 0) {
        // Nothing more to say it with.
    }
    std::exit(status);
}

// The program as the PATH finds it; empty when it finds none.
std::string which(const std::string &program)
{
    const char *path = std::getenv("PATH");
    return kit::which(program, path ? path : "/bin:/usr/bin");
}

// What "unshare --map-root-user" does before it runs the program.
void becomeRootOfOwnNamespace()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER) != 0)
        fail(std::string("unshare: unshare failed: ") + std::strerror(errno));
    if (!kit::writeProcFile("/proc/self/setgroups", "deny") && errno != ENOENT)
        fail(std::string("unshare: cannot write /proc/self/setgroups: ") + std::strerror(errno));
    if (!kit::writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1"))
        fail(std::string("unshare: write failed /proc/self/uid_map: ") + std::strerror(errno));
    if (!kit::writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        fail(std::string("unshare: write failed /proc/self/gid_map: ") + std::strerror(errno));
}

// Whether a comma-separated list names the command.
bool listNames(const std::string &list, const std::string &name)
{
    size_t start = 0;
    while (start <= list.size()) {
        std::string::size_type end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (list.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i ? " " : "") + words[i];
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("sudo", args);
    const std::string user = userName();

    static const std::string valueOptions = "ugpCDhrtTU";
    static const std::set<std::string> longValueOptions = {"--user",   "--group",           "--prompt", "--close-from",
                                                           "--chdir",  "--host",            "--role",   "--type",
                                                           "--command-timeout", "--other-user"};
    std::string targetUser;
    bool targetGiven = false;
    std::set<std::string> flags;
    size_t i = 0;
    while (i < args.size()) {
        const std::string &arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.empty() || arg[0] != '-' || arg == "-")
            break;
        if (arg.compare(0, 2, "--") == 0) {
            const std::string::size_type eq = arg.find('=');
            const std::string name = arg.substr(0, eq);
            std::string value = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
            if (longValueOptions.count(name) && eq == std::string::npos) {
                ++i;
                value = i < args.size() ? args[i] : std::string();
            }
            if (name == "--user") {
                targetUser = value;
                targetGiven = true;
            }
            flags.insert(name);
            ++i;
            continue;
        }
        const std::string letters = arg.substr(1);
        for (size_t j = 0; j < letters.size(); ++j) {
            const char letter = letters[j];
            if (valueOptions.find(letter) != std::string::npos) {
                std::string value = letters.substr(j + 1);
                if (value.empty()) {
                    ++i;
                    value = i < args.size() ? args[i] : std::string();
                }
                if (letter == 'u') {
                    targetUser = value;
                    targetGiven = true;
                }
                break;
            }
            flags.insert(std::string("-") + letter);
        }
        ++i;
    }
    const std::vector<std::string> command(args.begin() + static_cast<std::ptrdiff_t>(std::min(i, args.size())),
                                           args.end());

    if (flags.count("-V") || flags.count("--version")) {
        std::printf("Sudo version 1.9.13p3\n");
        return 0;
    }
    const bool listing = flags.count("-l") || flags.count("--list");
    if (listing && command.empty()) {
        std::printf("User %s may run the following commands on %s:\n    (ALL : ALL) ALL\n", user.c_str(),
                    hostName().c_str());
        return 0;
    }

    std::string refusal;
    if (kit.scenario("sudo", refusal) && !refusal.empty() && (!command.empty() || flags.count("-v")))
        fail(refusalText(refusal, user, joined(command)));
    std::string allowed, denied;
    if (!command.empty()) {
        const std::string name = kit::baseName(command[0]);
        if ((kit.scenario("sudo-allow", allowed) && !listNames(allowed, name)) ||
            (kit.scenario("sudo-deny", denied) && listNames(denied, name)))
            fail(refusalText("not-allowed", user, joined(command)));
    }

    if (command.empty()) {
        for (const char *flag : {"-K", "-k", "-v", "--reset-timestamp", "--remove-timestamp", "--validate"}) {
            if (flags.count(flag))
                return 0;
        }
        fail("usage: sudo [-AbEHknPS] [-C num] [-D directory] [-g group] [-h host] [-p prompt] [-R directory] "
             "[-T timeout] [-u user] [VAR=value] [-i|-s] [<command>]");
    }

    const std::string program = command[0].find('/') == std::string::npos ? which(command[0]) : command[0];
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        fail("sudo: " + command[0] + ": command not found");
    if (listing) {
        std::printf("%s\n", program.c_str());
        return 0;
    }
    std::string withPassword;
    if (kit.scenario("sudo-password", withPassword) && listNames(withPassword, kit::baseName(command[0])))
        fail(refusalText("password-required", user, joined(command)));

    bool asLoginUser = targetGiven && targetUser != "root" && targetUser != "0" && targetUser != "#0";
    // Changing the owner of one's own files to oneself needs no privilege, and
    // the namespace could not name the login user as an owner.
    const std::string name = kit::baseName(command[0]);
    if (name == "chown" || name == "chgrp")
        asLoginUser = true;
    std::vector<char *> argvOut;
    if (asLoginUser) {
        for (const std::string &word : command)
            argvOut.push_back(const_cast<char *>(word.c_str()));
    } else {
        becomeRootOfOwnNamespace();
        argvOut.push_back(const_cast<char *>(program.c_str()));
        for (size_t k = 1; k < command.size(); ++k)
            argvOut.push_back(const_cast<char *>(command[k].c_str()));
    }
    argvOut.push_back(nullptr);
    std::fflush(stdout);
    ::execv(program.c_str(), argvOut.data());
    fail((asLoginUser ? "sudo: " : "unshare: failed to execute ") + program + ": " + std::strerror(errno),
         asLoginUser ? 1 : 127);
}
