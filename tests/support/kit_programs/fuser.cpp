// fuser of the test server (tools/fuser); it never signals anything. -V
// prints its version (status 0, as fuser does). Scenario "dpkg-lock=<pid>"
// makes lock files (names containing "lock" or ending in ".lck") look held by
// that process; "dpkg-lock-count=<n>" ends that after n calls (counted in the
// kit's state, fuser.json). The clients ask it before every package install.

#include "kitjson.h"
#include "kitprogram.h"

namespace {

// A whole number as Python's int() reads one (blanks around it, a sign).
bool wholeNumber(const std::string &text, long &number)
{
    const std::vector<std::string> parts = kit::words(text);
    if (parts.size() != 1)
        return false;
    const char *start = parts[0].c_str();
    const char *digits = *start == '+' || *start == '-' ? start + 1 : start;
    if (*digits < '0' || *digits > '9')
        return false;
    char *end = nullptr;
    errno = 0;
    number = std::strtol(start, &end, 10);
    return errno == 0 && *end == '\0';
}

void say(int fd, const std::string &text)
{
    if (::write(fd, text.data(), text.size()) < 0) {
        // Nobody reads it.
    }
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("fuser", args);
    if (kit::given(args, "-V")) {
        say(STDERR_FILENO, "fuser (PSmisc) 23.6\n");
        return 0;
    }
    std::string holder = kit.scenarioOr("dpkg-lock", "");
    std::string limitText;
    if (!holder.empty() && kit.scenario("dpkg-lock-count", limitText)) {
        long limit = 0;
        if (!wholeNumber(limitText, limit))
            kit::fail("fuser: scenario dpkg-lock-count is not a number: " + limitText);
        kit::LockedJson state(kit.statePath("fuser.json"), kit::LockedJson::Missing::StartWithDefault,
                              "{\"calls\": 0}");
        kit::Json *calls = state.read() ? state.data.member("calls") : nullptr;
        bool ok = true;
        const double counted = kit::numberOf(calls, ok);
        if (!ok)
            kit::fail("fuser: the kit's fuser state cannot be read");
        *calls = kit::jsonOf(kit::Json::Type::Number);
        calls->text = std::to_string(static_cast<long>(counted) + 1);
        if (static_cast<long>(counted) + 1 > limit)
            holder.clear();
        state.save();
    }
    // The file names on stderr, the holders' ids on stdout, as fuser writes
    // them (in this order when both go to one place).
    int status = 1;
    for (const std::string &name : args) {
        if (kit::startsWith(name, "-"))
            continue;
        const bool lockFile = name.find("lock") != std::string::npos ||
                              (name.size() >= 4 && name.compare(name.size() - 4, 4, ".lck") == 0);
        if (!holder.empty() && lockFile) {
            say(STDERR_FILENO, name + ":");
            say(STDOUT_FILENO, " " + holder);
            status = 0;
        }
    }
    if (status == 0)
        say(STDERR_FILENO, "\n");
    return status;
}
