// sysctl of the test server (tools/sysctl): writes are only remembered in the
// kit's state (sysctl.json of the host or of the stand-in container it runs
// in); a key this machine's kernel lacks fails as with sysctl; a read gives
// the remembered value or this machine's. It runs for every line of the
// servers' firewall scripts, so it starts as a plain program.

#include "kitjson.h"
#include "kitprogram.h"

#include <algorithm>

namespace {

// Maps a key to its file: "net.ipv4.ip_forward" gives "/proc/sys/net/ipv4/ip_forward". The key
// comes by value, so the caller keeps its dotted form.
std::string procPath(std::string key)
{
    std::replace(key.begin(), key.end(), '.', '/');
    return "/proc/sys/" + key;
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("sysctl", args);
    auto given = [&](const char *name, const char *longName) {
        return std::any_of(args.begin(), args.end(), [&](const std::string &a) { return a == name || a == longName; });
    };
    const bool quiet = given("-q", "--quiet");
    const bool valuesOnly = given("-n", "--values");
    const bool ignore = given("-e", "--ignore");

    std::vector<std::string> items;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A word after -p that does not start with a dash is its file and is taken here, so the
        // loop does not also count it as a key. With no such word, /etc/sysctl.conf is read.
        if (arg == "-p" || arg == "--load") {
            if (i + 1 < args.size() && !kit::startsWith(args[i + 1], "-"))
                files.push_back(args[++i]);
            else
                files.emplace_back("/etc/sysctl.conf");
        } else if (kit::startsWith(arg, "-p") && arg.size() > 2) {
            // The file may be joined to the option, as in "-p/tmp/a.conf".
            files.push_back(arg.substr(2));
        } else if (!kit::startsWith(arg, "-")) {
            items.push_back(arg);
        }
    }
    // Lines from files go behind the items of the command line, so for a key given in both, the
    // file's value is stored last and wins. A file that cannot be read ends the run before
    // sysctl.json is opened.
    for (const std::string &name : files) {
        std::string text;
        if (!kit::readWholeFile(name, text)) {
            std::fprintf(stderr, "sysctl: cannot open \"%s\": No such file or directory\n", name.c_str());
            return 255;
        }
        size_t start = 0;
        while (start < text.size()) {
            std::string::size_type end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = kit::strip(text.substr(start, end - start));
            start = end + 1;
            if (line.empty() || line[0] == '#' || line[0] == ';')
                continue;
            const std::string::size_type eq = line.find('=');
            // The "=" is put in for each line kept, so the loop below takes it as a write and not
            // as a read: "a.b = 1" becomes "a.b=1".
            items.push_back(kit::strip(line.substr(0, eq)) + "=" +
                            (eq == std::string::npos ? std::string() : kit::strip(line.substr(eq + 1))));
        }
    }

    int status = 0;
    std::string out;
    kit::LockedJson state(kit.statePath("sysctl.json"), kit::LockedJson::Missing::StartWithDefault);
    if (!state.read() || state.data.type != kit::Json::Type::Object) {
        std::fprintf(stderr, "sysctl: the kit's sysctl state cannot be read\n");
        return 1;
    }
    for (const std::string &item : items) {
        const std::string::size_type eq = item.find('=');
        std::string key = kit::strip(item.substr(0, eq));
        // Both spellings, "net/ipv4/ip_forward" and "net.ipv4.ip_forward", end up under one name
        // in the state.
        std::replace(key.begin(), key.end(), '/', '.');
        const std::string path = procPath(key);
        // The check comes before the state is looked at, so a remembered key also fails when
        // /proc/sys lacks it. The remaining items are still handled.
        if (!kit::exists(path)) {
            if (!ignore) {
                std::fprintf(stderr, "sysctl: cannot stat %s: No such file or directory\n", path.c_str());
                status = 255;
            }
            continue;
        }
        std::string value;
        if (eq != std::string::npos) {
            // Only the first "=" splits: "a=b=c" stores "b=c" under "a".
            value = kit::strip(item.substr(eq + 1));
            if (kit::Json *known = state.data.member(key))
                *known = kit::jsonString(value);
            else
                state.data.members.emplace_back(key, kit::jsonString(value));
            // Quiet hides the echo of writes only; a read is still printed.
            if (quiet)
                continue;
        } else if (const kit::Json *known = state.data.member(key); known && known->type == kit::Json::Type::String) {
            value = known->text;
        } else if (kit::readWholeFile(path, value)) {
            value = kit::strip(value);
            // Values of several numbers come from the kernel with tabs between them and are
            // printed with spaces.
            std::replace(value.begin(), value.end(), '\t', ' ');
        } else {
            value.clear();
        }
        out += valuesOnly ? value + "\n" : key + " = " + value + "\n";
    }
    state.save();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}
