// iptables and ip6tables of the test server (tools/iptables; ip6tables is a
// link to it). Rules are only remembered in the kit's state (iptables.json of
// the host or of the stand-in container it runs in), per tool, table and
// chain, so that -C finds what -A added. The servers' firewall scripts run it
// for every rule, so it starts as a plain program.

#include "kitjson.h"
#include "kitprogram.h"

#include <algorithm>
#include <optional>

namespace {

using kit::Json;

// Both messages keep the "iptables:" prefix even when the program was called as ip6tables.
const char *const kNoChain = "iptables: No chain/target/match by that name.";
const char *const kBadRule = "iptables: Bad rule (does a matching rule exist in that chain?).";

// Lists the accepted tables with the chains each starts with. main rejects a table not found here,
// and seeds a new table's chains from it in this order.
const std::vector<std::pair<std::string, std::vector<std::string>>> &builtinChains()
{
    // Static and returned by reference, so the iterator main gets from one call can be compared
    // with end() from another.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
        {"filter", {"INPUT", "FORWARD", "OUTPUT"}},
        {"nat", {"PREROUTING", "INPUT", "OUTPUT", "POSTROUTING"}},
        {"mangle", {"PREROUTING", "INPUT", "FORWARD", "OUTPUT", "POSTROUTING"}},
        {"raw", {"PREROUTING", "OUTPUT"}},
        {"security", {"INPUT", "FORWARD", "OUTPUT"}}};
    return tables;
}

// Matches whole arguments only: "-A" gives "append", while "-AINPUT" gives nullptr and stays part
// of the rule. The result points to a string literal, so main can keep it for the whole run.
const char *commandOf(const std::string &arg)
{
    static const std::vector<std::pair<std::vector<std::string>, const char *>> commands = {
        {{"-A", "--append"}, "append"},         {{"-I", "--insert"}, "insert"},
        {{"-C", "--check"}, "check"},           {{"-D", "--delete"}, "delete"},
        {{"-P", "--policy"}, "policy"},         {{"-N", "--new-chain"}, "new"},
        {{"-X", "--delete-chain"}, "delete-chain"}, {{"-F", "--flush"}, "flush"},
        {{"-S", "--list-rules"}, "list-rules"}, {{"-L", "--list"}, "list"},
        {{"-Z", "--zero"}, "zero"}};
    for (const auto &[names, command] : commands) {
        if (std::find(names.begin(), names.end(), arg) != names.end())
            return command;
    }
    return nullptr;
}

// Callers check isDigits first, so there is no sign or stray text to handle. strtol stops at
// LONG_MAX for too many digits, which -I then cuts down to the end of the list and -D reports as
// too big.
long numberOf(const std::string &digits)
{
    return std::strtol(digits.c_str(), nullptr, 10);
}

// A new chain without rules. Built-in chains start with policy ACCEPT; for others the policy stays
// a JSON null, because only built-in chains can be given one.
Json chain(bool builtin)
{
    Json value = kit::jsonOf(Json::Type::Object);
    Json policy;
    if (builtin)
        policy = kit::jsonString("ACCEPT");
    value.members = {
        {"policy", policy}, {"rules", kit::jsonOf(Json::Type::Array)}, {"builtin", kit::jsonBool(builtin)}};
    return value;
}

// A missing flag, or one that is not a JSON true, makes the chain count as user-made: -X may
// remove it and -P refuses it.
bool isBuiltin(const Json &chainValue)
{
    const Json *flag = chainValue.member("builtin");
    return flag && flag->type == Json::Type::Bool && flag->text == "true";
}

// Joins the words from index from onwards with single blanks; from past the end gives an empty
// text. joined({"2", "-j", "DROP"}, 1) gives "-j DROP".
std::string joined(const std::vector<std::string> &words, size_t from = 0)
{
    std::string out;
    for (size_t i = from; i < words.size(); ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    // The name comes from argv[0], which keeps the name of the link used, whereas programFolder()
    // asks /proc for the real executable. It becomes part of the state key below, which keeps the
    // two tools' rules apart.
    const std::string tool = kit::baseName(argc > 0 ? argv[0] : "iptables");
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal(tool, args);
    // Wins wherever it stands among the arguments, and before the state is opened, so the call is
    // journalled but takes no lock.
    if (std::find(args.begin(), args.end(), "--version") != args.end() ||
        std::find(args.begin(), args.end(), "-V") != args.end()) {
        std::printf("%s v1.8.9 (nf_tables)\n", tool.c_str());
        return 0;
    }
    // Splits the arguments into table, command, chain and the remaining rule words. "-t nat -A
    // POSTROUTING -j MASQUERADE" gives table nat, command append, chain POSTROUTING and rest "-j
    // MASQUERADE".
    std::string table = "filter";
    const char *command = nullptr;
    std::optional<std::string> chainName;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "-t" || arg == "--table") {
            ++i;
            // A -t with nothing after it leaves the table name empty, which the table check below
            // rejects.
            table = i < args.size() ? args[i] : std::string();
        } else if (arg.compare(0, 2, "-t") == 0 && arg.size() > 2 && arg.compare(0, 2, "--") != 0) {
            // The attached form: "-tnat" gives "nat".
            table = arg.substr(2);
        } else if (arg == "-w" || arg == "--wait") {
            // The waiting time is optional: in "-w 5 -A" the 5 is skipped, in "-w -A" the command
            // must stay for the next round.
            if (i + 1 < args.size() && kit::isDigits(args[i + 1]))
                ++i;
        } else if (arg == "-n" || arg == "--numeric" || arg == "-v" || arg == "--verbose" || arg == "--line-numbers" ||
                   arg == "-x" || arg == "--exact") {
        } else if (commandOf(arg) && !command) {
            // Only the first command counts; a later word that looks like one goes into the rule
            // text. The next argument is taken as the chain unless it starts with a dash, so "-S"
            // followed by "-t" names no chain.
            command = commandOf(arg);
            if (i + 1 < args.size() && args[i + 1].compare(0, 1, "-") != 0)
                chainName = args[++i];
        } else {
            rest.push_back(arg);
        }
    }
    // Table and command are checked before the state file is opened, so a malformed call neither
    // waits for the lock nor creates a file.
    const auto builtin = std::find_if(builtinChains().begin(), builtinChains().end(),
                                      [&](const auto &entry) { return entry.first == table; });
    if (builtin == builtinChains().end()) {
        std::fprintf(stderr, "%s v1.8.9 (nf_tables): table '%s' does not exist\n", tool.c_str(), table.c_str());
        return 1;
    }
    if (!command) {
        std::fprintf(stderr, "%s v1.8.9 (nf_tables): no command specified\nTry `%s -h' for more information.\n",
                     tool.c_str(), tool.c_str());
        return 2;
    }

    // Holds the lock until main returns, so reading, changing and saving are one step for parallel
    // calls.
    kit::LockedJson state(kit.statePath("iptables.json"), kit::LockedJson::Missing::StartWithDefault);
    if (!state.read() || state.data.type != Json::Type::Object) {
        std::fprintf(stderr, "%s: the kit's rule state cannot be read\n", tool.c_str());
        return 1;
    }
    // For example "iptables.filter" or "ip6tables.nat". The table is seeded on its first use,
    // whatever the command.
    const std::string key = tool + "." + table;
    if (!state.data.member(key)) {
        Json newTable = kit::jsonOf(Json::Type::Object);
        Json chains = kit::jsonOf(Json::Type::Object);
        for (const std::string &name : builtin->second)
            chains.members.emplace_back(name, chain(true));
        if (!kit.inContainer() && table == "filter" && tool == "iptables") {
            // Chains that a running Docker daemon keeps in the host's filter table.
            for (const char *name : {"DOCKER", "DOCKER-ISOLATION-STAGE-1", "DOCKER-ISOLATION-STAGE-2", "DOCKER-USER"})
                chains.members.emplace_back(name, chain(false));
        }
        newTable.members.emplace_back("chains", std::move(chains));
        state.data.members.emplace_back(key, std::move(newTable));
    }
    // Taken only after the table was added, because adding to members can move its elements. The
    // same holds for target and rules below: they must not be used after a chain is added or
    // removed.
    Json *chains = state.data.member(key)->member("chains");
    if (!chains || chains->type != Json::Type::Object) {
        std::fprintf(stderr, "%s: the kit's rule state cannot be read\n", tool.c_str());
        return 1;
    }
    std::string out;
    // A failure ends the call as the stand-in's did: what is printed so far
    // and the state so far are kept.
    auto fail = [&](const char *message) {
        state.save();
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fprintf(stderr, "%s\n", message);
        return 1;
    };
    // Null when the chain has no rules array, which the callers treat like a missing chain.
    auto rulesOf = [](Json &target) -> std::vector<Json> * {
        Json *rules = target.member("rules");
        return rules && rules->type == Json::Type::Array ? &rules->items : nullptr;
    };
    // A chain given as an empty string counts as not named, so -F, -X, -S and -L then work on the
    // whole table.
    const bool named = chainName && !chainName->empty();
    Json *target = chainName ? chains->member(*chainName) : nullptr;
    std::vector<Json> *rules = target ? rulesOf(*target) : nullptr;
    // Rules are compared as text, so -C and -D need the same words in the same order as -A; "-p
    // tcp -j DROP" does not match "-j DROP -p tcp".
    std::string rule = joined(rest);
    // Dereferences rules, so it may only be called for commands that needsChain covers. It finds
    // the first of several equal rules.
    auto findRule = [&](const std::string &text) {
        return std::find_if(rules->begin(), rules->end(), [&](const Json &r) { return r.text == text; });
    };
    const std::string what = command;
    // -N is left out because it wants the chain to be absent, and listing checks each chain
    // itself. -Z is accepted but matches no branch below, as no counters are kept.
    const bool needsChain = what == "append" || what == "insert" || what == "check" || what == "delete" ||
                            what == "policy" || (what == "delete-chain" && named) || (what == "flush" && named);
    if (needsChain && !rules)
        return fail(kNoChain);

    if (what == "append") {
        // Duplicates are kept: adding a rule twice stores it twice, and -D by text then removes
        // one of them.
        rules->push_back(kit::jsonString(rule));
    } else if (what == "insert") {
        long position = 1;
        // A leading number is the 1-based position and not part of the rule. With rules a, b, c,
        // "-I INPUT 2 -j DROP" gives index 1 and the order a, "-j DROP", b, c.
        if (!rest.empty() && kit::isDigits(rest[0])) {
            position = numberOf(rest[0]);
            rule = joined(rest, 1);
        }
        // As Python's list.insert: an index past the end appends, -1 is
        // before the last rule.
        long index = position - 1;
        const long size = static_cast<long>(rules->size());
        if (index < 0)
            index = std::max(0L, index + size);
        index = std::min(index, size);
        rules->insert(rules->begin() + index, kit::jsonString(rule));
    } else if (what == "check") {
        if (findRule(rule) == rules->end())
            return fail(kBadRule);
    } else if (what == "delete") {
        // A single number deletes by position; anything else is looked up as rule text.
        if (rest.size() == 1 && kit::isDigits(rest[0])) {
            long index = numberOf(rest[0]) - 1;
            const long size = static_cast<long>(rules->size());
            if (index >= size || (index < 0 && size == 0))
                return fail("iptables: Index of deletion too big.");
            // Position 0 gives index -1 and means the last rule: with three rules it becomes index
            // 2. The check above has already ruled out an empty list.
            if (index < 0)
                index += size;
            rules->erase(rules->begin() + index);
        } else if (const auto found = findRule(rule); found != rules->end()) {
            rules->erase(found);
        } else {
            return fail(kBadRule);
        }
    } else if (what == "policy") {
        if (!isBuiltin(*target))
            return fail("iptables: Bad built-in chain name.");
        *target->member("policy") = kit::jsonString(rest.empty() ? std::string("ACCEPT") : rest[0]);
    } else if (what == "new") {
        if (!chainName)
            return fail(kNoChain);
        // Past this point target is null, so no pointer into members is left for the new chain to
        // invalidate.
        if (target)
            return fail("iptables: Chain already exists.");
        chains->members.emplace_back(*chainName, chain(false));
    } else if (what == "delete-chain") {
        if (named) {
            if (isBuiltin(*target))
                return fail("iptables: Invalid argument. Run `dmesg' for more information.");
            chains->erase(*chainName);
        } else {
            // Removes the user-made chains together with any rules they hold; the built-in ones
            // keep their order.
            chains->members.erase(std::remove_if(chains->members.begin(), chains->members.end(),
                                                 [](const auto &member) { return !isBuiltin(member.second); }),
                                  chains->members.end());
        }
    } else if (what == "flush") {
        if (named) {
            rules->clear();
        } else {
            // Only the rules go; the chains and their policies stay.
            for (auto &[name, value] : chains->members) {
                if (Json *list = value.member("rules"))
                    *list = kit::jsonOf(Json::Type::Array);
            }
        }
    } else if (what == "list-rules" || what == "list") {
        std::vector<std::string> names;
        if (named) {
            names.push_back(*chainName);
        } else {
            // Chains are listed in stored order: as seeded on a table's first call, sorted by name
            // once the state has been saved and read again.
            for (const auto &member : chains->members)
                names.push_back(member.first);
        }
        for (const std::string &name : names) {
            Json *listed = chains->member(name);
            std::vector<Json> *listedRules = listed ? rulesOf(*listed) : nullptr;
            // Chains listed before the failing one are still printed, since fail() writes out what
            // has been collected.
            if (!listedRules)
                return fail(kNoChain);
            const Json *policy = listed->member("policy");
            const std::string policyText = policy && policy->type == Json::Type::String ? policy->text : "None";
            if (what == "list-rules") {
                out += isBuiltin(*listed) ? "-P " + name + " " + policyText + "\n" : "-N " + name + "\n";
                for (const Json &r : *listedRules)
                    out += "-A " + name + " " + r.text + "\n";
            } else {
                out += "Chain " + name + " " +
                       (isBuiltin(*listed) ? "(policy " + policyText + ")" : std::string("(0 references)")) + "\n";
                out += "target     prot opt source               destination\n";
                for (const Json &r : *listedRules)
                    out += r.text + "\n";
                out += "\n";
            }
        }
    }
    // Runs for checks and listings too, so a newly seeded table is kept; when nothing changed,
    // save() leaves the file alone.
    state.save();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
