// systemctl of the test server (tools/systemctl). Units are active unless
// scenario "<unit>-service" says "inactive" (for example
// "docker-service=inactive"); start, restart and enable --now make a unit
// active unless that scenario says "stuck". What start and stop did is kept
// in the kit's state (systemctl.json of the host or of the stand-in container
// it runs in), which the docker stand-in reads as well. The clients ask it
// before nearly every Docker command.

#include "kitjson.h"
#include "kitprogram.h"

#include <algorithm>

namespace {

bool isOneOf(const std::string &word, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *name) { return word == name; });
}

class Units
{
public:
    Units(const kit::Kit &kit, kit::LockedJson &state) : m_kit(kit), m_state(state) {}

    bool active(const std::string &unit) const
    {
        const std::string wanted = m_kit.scenarioOr(unit + "-service", "");
        if (wanted == "stuck")
            return false;
        if (const kit::Json *known = m_state.data.member(unit))
            return known->type == kit::Json::Type::String && known->text == "active";
        return wanted != "inactive";
    }

    void set(const std::string &unit, const char *value)
    {
        if (kit::Json *known = m_state.data.member(unit))
            *known = kit::jsonString(value);
        else
            m_state.data.members.emplace_back(unit, kit::jsonString(value));
    }

private:
    const kit::Kit &m_kit;
    kit::LockedJson &m_state;
};

int run(const std::vector<std::string> &args, const std::vector<std::string> &words, Units &units)
{
    const std::string verb = words.empty() ? "list-units" : words[0];
    std::vector<std::string> names;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string &word = words[i];
        const bool service = word.size() >= 8 && word.compare(word.size() - 8, 8, ".service") == 0;
        names.push_back(service ? word.substr(0, word.size() - 8) : word);
    }
    const bool allActive =
        std::all_of(names.begin(), names.end(), [&](const std::string &name) { return units.active(name); });
    std::string out;
    if (verb == "is-active" || verb == "is-enabled") {
        for (size_t i = 0; i < names.size(); ++i) {
            const char *answer = "enabled";
            if (verb == "is-active")
                answer = units.active(names[i]) ? "active" : "inactive";
            out += std::string(i ? "\n" : "") + answer;
        }
        std::printf("%s\n", out.c_str());
        return verb == "is-enabled" || allActive ? 0 : 3;
    }
    const bool now = kit::given(args, "--now");
    if (isOneOf(verb, {"start", "restart", "reload", "try-restart", "reload-or-restart"}) ||
        (verb == "enable" && now)) {
        for (const std::string &name : names)
            units.set(name, "active");
        return 0;
    }
    if (verb == "stop" || (verb == "disable" && now)) {
        for (const std::string &name : names)
            units.set(name, "inactive");
        return 0;
    }
    if (verb == "status") {
        for (const std::string &name : names)
            std::printf("* %s.service\n     Loaded: loaded (/lib/systemd/system/%s.service; enabled)\n"
                        "     Active: %s\n",
                        name.c_str(), name.c_str(), units.active(name) ? "active (running)" : "inactive (dead)");
        return allActive ? 0 : 3;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("systemctl", args);
    std::vector<std::string> words;
    std::copy_if(args.begin(), args.end(), std::back_inserter(words),
                 [](const std::string &arg) { return !kit::startsWith(arg, "-"); });

    // The state file is written on every call (as a new file when it was
    // missing), as the stand-ins' locked state files are.
    kit::LockedJson state(kit.statePath("systemctl.json"), kit::LockedJson::Missing::StartWithDefault);
    if (!state.read() || state.data.type != kit::Json::Type::Object)
        kit::fail("systemctl: the kit's systemctl state cannot be read");
    Units units(kit, state);
    const int status = run(args, words, units);
    state.save();
    return status;
}
