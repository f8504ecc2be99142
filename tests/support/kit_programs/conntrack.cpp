// conntrack of the test server (tools/conntrack). "-L" lists the lines of the
// kit's state file "conntrack.txt" (filtered by --dport); nothing is
// changed.

#include "kitprogram.h"

#include <algorithm>

namespace {

// The lines of text that hold more than blanks, without their line ends
// (which may be "\n", "\r\n" or "\r", as Python reads a text file).
std::vector<std::string> filledLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.find_first_not_of(" \t\v\f\x1c\x1d\x1e\x1f") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const std::vector<std::string> args(argv + 1, argv + argc);
    kit.journal("conntrack", args);
    if (kit::given(args, "--version") || kit::given(args, "-V")) {
        std::printf("conntrack v1.4.7 (conntrack-tools)\n");
        return 0;
    }
    if (!kit::given(args, "-L") && !kit::given(args, "--dump"))
        return 0;
    std::string dport;
    const auto option = std::find(args.begin(), args.end(), "--dport");
    if (option != args.end() && option + 1 != args.end())
        dport = *(option + 1);
    std::string text;
    kit::readWholeFile(kit.statePath("conntrack.txt"), text);
    size_t shown = 0;
    for (const std::string &line : filledLines(text)) {
        if (dport.empty() || (line + " ").find("dport=" + dport + " ") != std::string::npos) {
            std::printf("%s\n", line.c_str());
            ++shown;
        }
    }
    std::fprintf(stderr, "conntrack v1.4.7 (conntrack-tools): %zu flow entries have been shown.\n", shown);
    return 0;
}
