// groups of the test server (tools/groups). The user seems to be in the
// groups of scenario "groups" (blank-separated; default "sudo") besides
// their own. The clients ask it on every login.

#include "kitprogram.h"

#include <grp.h>
#include <pwd.h>

namespace {

// The user's own group, then the scenario's; false for an unknown user.
bool groupsOf(const kit::Kit &kit, const char *name, std::string &listed)
{
    const passwd *user = ::getpwnam(name);
    const group *primary = user ? ::getgrgid(user->pw_gid) : nullptr;
    if (!primary)
        return false;
    listed = primary->gr_name;
    for (const std::string &extra : kit::words(kit.scenarioOr("groups", "sudo"))) {
        if (extra != primary->gr_name)
            listed += " " + extra;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("groups", args);
    if (args.empty()) {
        const passwd *self = ::getpwuid(::getuid());
        const std::string name = self ? self->pw_name : std::to_string(::getuid());
        std::string listed;
        groupsOf(kit, name.c_str(), listed);
        std::printf("%s\n", listed.c_str());
        return 0;
    }
    int status = 0;
    for (const std::string &name : args) {
        std::string listed;
        if (!groupsOf(kit, name.c_str(), listed)) {
            std::fprintf(stderr, "groups: '%s': no such user\n", name.c_str());
            status = 1;
            continue;
        }
        std::printf("%s : %s\n", name.c_str(), listed.c_str());
    }
    return status;
}
