// uname of the test server (tools/uname): this machine's answers, except the
// kernel release, which scenario "kernel-release" may set (for example
// "4.13.0-45-generic"). The clients ask it on every login.

#include "kitprogram.h"

#include <sys/utsname.h>

namespace {

// The fields in the order uname prints them, with their letters and long
// options.
struct Field
{
    char letter;
    const char *option;
    std::string value;
};

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("uname", args);
    utsname real{};
    ::uname(&real);
    Field fields[] = {{'s', "--kernel-name", real.sysname},
                      {'n', "--nodename", real.nodename},
                      {'r', "--kernel-release", kit.scenarioOr("kernel-release", real.release)},
                      {'v', "--kernel-version", real.version},
                      {'m', "--machine", real.machine},
                      {'p', "--processor", "unknown"},
                      {'i', "--hardware-platform", "unknown"},
                      {'o', "--operating-system", "GNU/Linux"}};
    std::string wanted;
    const auto want = [&](char letter) {
        if (wanted.find(letter) == std::string::npos)
            wanted += letter;
    };
    const auto wantAll = [&] {
        for (char letter : std::string("snrvmo"))
            want(letter);
    };
    for (const std::string &arg : args) {
        if (arg == "-a" || arg == "--all") {
            wantAll();
            continue;
        }
        bool known = false;
        for (const Field &field : fields) {
            if (arg == field.option) {
                want(field.letter);
                known = true;
            }
        }
        if (known)
            continue;
        if (!kit::startsWith(arg, "-") || kit::startsWith(arg, "--"))
            kit::fail("uname: extra operand '" + arg + "'");
        for (size_t at = 1; at < arg.size();) {
            // One character (all the bytes of a UTF-8 one) at a time.
            size_t length = 1;
            while (at + length < arg.size() && (static_cast<unsigned char>(arg[at + length]) & 0xC0) == 0x80)
                ++length;
            const std::string letter = arg.substr(at, length);
            at += length;
            if (letter == "a") {
                wantAll();
                continue;
            }
            bool letterKnown = false;
            for (const Field &field : fields)
                letterKnown = letterKnown || letter == std::string(1, field.letter);
            if (!letterKnown)
                kit::fail("uname: invalid option -- '" + letter + "'");
            want(letter[0]);
        }
    }
    if (wanted.empty())
        wanted = "s";
    std::string line;
    bool first = true;
    for (const Field &field : fields) {
        if (wanted.find(field.letter) != std::string::npos) {
            line += (first ? "" : " ") + field.value;
            first = false;
        }
    }
    std::printf("%s\n", line.c_str());
    return 0;
}
