// lsof of the test server (tools/lsof). -v prints its version (status 0, as
// lsof does). With -i it lists, as listening sockets, the host ports that
// running stand-in containers publish (the docker stand-in's state) and the
// ports of scenario "lsof-listen" ("tcp:443,udp:51820"). The clients ask it
// for every port they check.

#include "kitjson.h"
#include "kitprogram.h"

#include <algorithm>
#include <cctype>

namespace {

// One row of the listing. The two functions that add ports append to the same vector, container
// ports first, and main prints the rows in that order. The port stays text from its source to the
// output.
struct Listener
{
    std::string command;
    std::string proto;
    std::string port;
};

// A published host port: a number other than 0 (or a text), as the docker
// stand-in keeps it.
bool hostPort(const kit::Json *value, std::string &port)
{
    if (!value)
        return false;
    // The number is converted only to rule out zero; the caller gets its text as it was written,
    // so 8080 comes out as "8080".
    if (value->type == kit::Json::Type::Number && std::strtod(value->text.c_str(), nullptr) != 0) {
        port = value->text;
        return true;
    }
    if (value->type == kit::Json::Type::String && !value->text.empty()) {
        port = value->text;
        return true;
    }
    return false;
}

void addContainerPorts(const kit::Kit &kit, std::vector<Listener> &listeners)
{
    std::string text;
    kit::Json docker;
    // A state file that is absent or does not parse adds no rows, and main still goes on to the
    // scenario's ports.
    if (!kit::readWholeFile(kit.state("docker/state.json"), text) || !kit::JsonParser(text).parse(docker))
        return;
    const kit::Json *containers = docker.member("containers");
    if (!containers)
        return;
    for (const auto &[name, container] : containers->members) {
        if (container.string("status") != "running")
            continue;
        const kit::Json *ports = container.member("ports");
        // A container without a "ports" member loops over an empty list instead of following a
        // null pointer.
        for (const kit::Json &port : ports ? ports->items : std::vector<kit::Json>()) {
            std::string number;
            if (hostPort(port.member("host"), number))
                listeners.push_back({"docker-pr", port.string("proto"), number});
        }
    }
}

void addScenarioPorts(const kit::Kit &kit, std::vector<Listener> &listeners)
{
    const std::string items = kit.scenarioOr("lsof-listen", "");
    size_t start = 0;
    // The bound includes size() because start moves one past each comma or the end.
    // "tcp:443,udp:51820" has 17 characters: the first item ends at 7, the second runs from 8 to
    // 17, and start becomes 18, which ends the loop. An empty list takes one pass, whose item has
    // no colon and is skipped.
    while (start <= items.size()) {
        std::string::size_type end = items.find(',', start);
        if (end == std::string::npos)
            end = items.size();
        const std::string item = kit::strip(items.substr(start, end - start));
        start = end + 1;
        const std::string::size_type colon = item.find(':');
        // Both sides of the colon must have text: "443", ":443" and "tcp:" are passed over.
        if (colon == std::string::npos || colon == 0 || colon + 1 == item.size())
            continue;
        std::string proto = item.substr(0, colon);
        // main compares with lower-case "tcp", so "TCP:443" has to be lowered here to be listed as
        // TCP.
        std::transform(proto.begin(), proto.end(), proto.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        listeners.push_back({"server", proto, item.substr(colon + 1)});
    }
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("lsof", args);
    if (kit::given(args, "-v")) {
        std::fputs("lsof version information:\n    revision: 4.95.0\n", stderr);
        return 0;
    }
    // Only the start of the argument counts: "-i" and "-i:443" both pass, and what follows does
    // not narrow the list.
    if (std::none_of(args.begin(), args.end(), [](const std::string &arg) { return kit::startsWith(arg, "-i"); }))
        return 1;

    std::vector<Listener> listeners;
    addContainerPorts(kit, listeners);
    addScenarioPorts(kit, listeners);
    // With no listeners, not even the heading is printed; the status alone tells.
    if (listeners.empty())
        return 1;
    std::printf("COMMAND     PID USER   FD   TYPE DEVICE SIZE/OFF NODE NAME\n");
    for (size_t number = 0; number < listeners.size(); ++number) {
        const Listener &listener = listeners[number];
        const bool tcp = listener.proto == "tcp";
        // The process id and device come from the row's index, so the first row shows 1000 and
        // 20000 and no two rows share them.
        std::printf("%-9s %5zu root    4u  IPv4 %6zu      0t0  %s *:%s %s\n", listener.command.c_str(), 1000 + number,
                    20000 + number, tcp ? "TCP" : "UDP", listener.port.c_str(), tcp ? "(LISTEN)" : "");
    }
    return 0;
}
