// apt-get of the test server (tools/apt-get): installs nothing on this
// machine. Installing a package whose tool the kit took off the PATH puts
// that tool back. Scenarios: "apt-get=locked" (another process holds the
// dpkg lock), "apt-get-docker=podman" (the Docker package resolves to
// podman), "apt-get-missing=<package> ..." (unknown packages).

#include "kitprogram.h"

#include <algorithm>

namespace {

// Packages that bring one of the stand-in tools.
const char *toolOfPackage(const std::string &package)
{
    // Several packages may lead to one tool, and the tool's name can differ from the package's:
    // "psmisc" brings "fuser". Names are compared whole.
    static const std::pair<const char *, const char *> tools[] = {
        {"docker.io", "docker"}, {"docker-ce", "docker"}, {"docker", "docker"},       {"sudo", "sudo"},
        {"psmisc", "fuser"},     {"lsof", "lsof"},        {"conntrack", "conntrack"}, {"curl", "curl"}};
    for (const auto &[name, tool] : tools) {
        if (package == name)
            return tool;
    }
    // Null is an ordinary answer: the package is reported as installed, but there is no tool to
    // put back.
    return nullptr;
}

const char *const kReadingLists =
    "Reading package lists...\nBuilding dependency tree...\nReading state information...\n";

} // namespace

// The order of the checks decides which answer wins: version, missing verb, lock, update, unknown
// verb, unknown package. Tools are put back only at the very end, after all of these.
int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Journaled before anything is decided, so calls that end in an error are recorded too.
    kit.journal("apt-get", args);
    if (kit::given(args, "--version") || kit::given(args, "-v")) {
        std::printf("apt 2.6.1 (amd64)\n");
        return 0;
    }

    // The verb and the packages: the words that are no option nor the value
    // of one.
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        // The value of these options is a word of its own and would otherwise pass for the verb.
        // From "-o Dpkg::Use-Pty=0 install curl" the words left are "install" and "curl".
        if (args[i] == "-o" || args[i] == "-c" || args[i] == "-t")
            ++i;
        else if (!kit::startsWith(args[i], "-"))
            words.push_back(args[i]);
    }
    const bool simulate = std::any_of(args.begin(), args.end(), [](const std::string &arg) {
        return arg == "-s" || arg == "--simulate" || arg == "--dry-run" || arg == "--just-print" || arg == "--no-act";
    });
    const std::string verb = words.empty() ? std::string() : words[0];
    // Without any words the range is empty at the end; begin() + 1 would lie past it.
    const std::vector<std::string> packages(words.empty() ? words.end() : words.begin() + 1, words.end());

    if (verb.empty())
        kit::fail("E: Invalid operation", 100);
    // A simulation takes no lock, so it gets its normal answer in this scenario. Standing ahead of
    // the verbs, the test covers "update" as well.
    if (kit.scenarioOr("apt-get", "") == "locked" && !simulate)
        kit::fail("E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)\n"
                  "N: Be aware that removing the lock file is not a solution and may break your system.\n"
                  "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), "
                  "is another process using it?",
                  100);
    // Answered here because the list of verbs below does not hold "update" and would refuse it.
    if (verb == "update") {
        std::printf("Hit:1 http://deb.debian.org/debian bookworm InRelease\nReading package lists...\n");
        return 0;
    }
    static const char *const verbs[] = {"install",      "reinstall",  "remove", "purge",     "upgrade", "dist-upgrade",
                                        "full-upgrade", "autoremove", "clean",  "autoclean", "check"};
    if (std::none_of(std::begin(verbs), std::end(verbs), [&](const char *known) { return verb == known; }))
        kit::fail("E: Invalid operation " + verb, 100);

    const std::vector<std::string> missing = kit::words(kit.scenarioOr("apt-get-missing", ""));
    // All packages are checked before the first tool is put back, for every verb of the list and
    // for simulations too.
    for (const std::string &package : packages) {
        if (std::find(missing.begin(), missing.end(), package) != missing.end()) {
            std::fputs(kReadingLists, stdout);
            kit::fail("E: Unable to locate package " + package, 100);
        }
    }

    std::fputs(kReadingLists, stdout);
    // The remaining verbs succeed without any effect; "remove" does not take a tool off the PATH.
    if (verb != "install" && verb != "reinstall")
        return 0;
    const bool podman = kit.scenarioOr("apt-get-docker", "") == "podman";
    // What each package installs: its name and version line.
    std::vector<std::pair<std::string, std::string>> installed;
    for (const std::string &package : packages) {
        // One request becomes two installed packages here. "docker-ce" is not redirected and is
        // reported under its own name.
        if (podman && (package == "docker.io" || package == "docker")) {
            installed.emplace_back("podman-docker", "podman-docker (4.3.1+ds1-8+b1 Debian:12/stable [amd64])");
            installed.emplace_back("podman", "podman (4.3.1+ds1-8+b1 Debian:12/stable [amd64])");
        } else {
            installed.emplace_back(package, package + " (1.0-1 Debian:12/stable [amd64])");
        }
    }
    // Leaves before the loop that puts tools back, so a simulation changes none.
    if (simulate) {
        std::printf("NOTE: This is only a simulation!\n      apt-get needs root privileges for real execution.\n");
        for (const auto &[name, line] : installed)
            std::printf("Inst %s\n", line.c_str());
        return 0;
    }
    for (const auto &[name, line] : installed)
        std::printf("Setting up %s ...\n", name.substr(0, name.find(" (")).c_str());
    // Goes through the packages asked for, not those reported as installed. With the podman
    // scenario "docker.io" therefore still brings back the "docker" tool, although the output
    // names "podman-docker" and "podman".
    for (const std::string &package : packages) {
        if (const char *tool = toolOfPackage(package))
            kit.restoreTool(tool);
    }
    return 0;
}
