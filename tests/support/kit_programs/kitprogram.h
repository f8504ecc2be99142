#pragma once

// What the compiled stand-in tools of the SSH test server kit share with the
// Python ones (server_tools/_kit/kitlib.py): the kit's folders found from the
// program's own path, the journal of every call, and the scenario switches.
// These programs start in a millisecond where a Python stand-in takes tens:
// the kit runs them for every command a client sends, so they keep to the C
// library (no Qt, no streams).

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kit {

inline std::string dirName(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

inline std::string baseName(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder the program lies in (<kit>/tools, or <kit>/tools/_kit).
inline std::string programFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    return dirName(std::string(buffer, static_cast<size_t>(n)));
}

inline bool readWholeFile(const std::string &path, std::string &out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Writes all of text at the end of path in one write, as the Python tools do
// under an exclusive lock (parallel sessions never mix their lines).
inline void appendLocked(const std::string &path, const std::string &text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    ::flock(fd, LOCK_EX);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

// The folders of a PATH value, in order (empty entries kept: they name the
// working folder).
inline std::vector<std::string> pathFolders(const std::string &path)
{
    std::vector<std::string> folders;
    size_t start = 0;
    while (start <= path.size()) {
        std::string::size_type end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        folders.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// Whether one of args is word.
inline bool given(const std::vector<std::string> &args, const char *word)
{
    for (const std::string &arg : args) {
        if (arg == word)
            return true;
    }
    return false;
}

// Python's str.strip() of ASCII text: the blanks and the separators
// 0x1c-0x1f.
inline std::string strip(const std::string &text)
{
    const char *blank = " \t\n\r\v\f\x1c\x1d\x1e\x1f";
    const std::string::size_type first = text.find_first_not_of(blank);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// Whether text is a decimal number of ASCII digits only.
inline bool isDigits(const std::string &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline bool startsWith(const std::string &text, const char *prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The words of text between blanks (Python's str.split()).
inline std::vector<std::string> words(const std::string &text)
{
    const char *blank = " \t\n\r\v\f\x1c\x1d\x1e\x1f";
    std::vector<std::string> found;
    std::string::size_type start = text.find_first_not_of(blank);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(blank, start);
        found.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(blank, end);
    }
    return found;
}

// Text on stderr and the end of the program with that status (kitlib.fail):
// what stdout holds so far follows it.
[[noreturn]] inline void fail(const std::string &message, int status = 1)
{
    std::fputs((message + "\n").c_str(), stderr);
    std::exit(status);
}

inline bool exists(const std::string &path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

inline bool executable(const std::string &path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program as a PATH value finds it; empty when it finds none.
inline std::string which(const std::string &program, const std::string &path)
{
    for (const std::string &folder : pathFolders(path)) {
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (executable(candidate))
            return candidate;
    }
    return {};
}

// Writes a file of /proc (a user namespace's maps) in one write.
inline bool writeProcFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Control characters as \uXXXX (kitlib.json_text, the journal's lines), or
// backspace, tab, newline, form feed and carriage return as json.dumps writes
// them (\b, \t, \n, \f, \r: kitlib.dumps, the state files).
enum class JsonEscapes { Journal, Dumps };

inline const char *shortEscape(unsigned long code)
{
    switch (code) {
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: return nullptr;
    }
}

// A JSON string as Python's json.dumps writes it (ASCII only): UTF-8 decoded
// to code points, escaped as \uXXXX (surrogate pairs above the BMP).
inline std::string jsonText(const std::string &text, JsonEscapes escapes = JsonEscapes::Journal)
{
    std::string out = "\"";
    char escape[16];
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned long code = c;
        size_t length = 1;
        if (c >= 0xF0 && i + 3 < text.size()) {
            code = ((c & 0x07UL) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3FUL) << 12) |
                   ((static_cast<unsigned char>(text[i + 2]) & 0x3FUL) << 6) |
                   (static_cast<unsigned char>(text[i + 3]) & 0x3FUL);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            code = ((c & 0x0FUL) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3FUL) << 6) |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3FUL);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            code = ((c & 0x1FUL) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3FUL);
            length = 2;
        }
        i += length;
        if (code == '"') {
            out += "\\\"";
        } else if (code == '\\') {
            out += "\\\\";
        } else if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
        } else if (const char *brief = escapes == JsonEscapes::Dumps ? shortEscape(code) : nullptr) {
            out += brief;
        } else if (code > 0xFFFF) {
            code -= 0x10000;
            std::snprintf(escape, sizeof escape, "\\u%04lx\\u%04lx", 0xD800 | (code >> 10), 0xDC00 | (code & 0x3FF));
            out += escape;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04lx", code);
            out += escape;
        }
    }
    out += '"';
    return out;
}

class Kit
{
public:
    // tools: the kit's tools folder (where the stand-ins lie).
    explicit Kit(const std::string &tools)
        : m_tools(tools)
        , m_root(dirName(tools))
    {
        const char *container = std::getenv("TESSARO_KIT_CONTAINER");
        m_container = container ? container : "";
    }

    const std::string &root() const { return m_root; }
    std::string state(const std::string &name) const { return m_root + "/state/" + name; }
    // Whether it runs in a stand-in container.
    bool inContainer() const { return !m_container.empty(); }
    // A state file of the host, or of the stand-in container it runs in.
    std::string statePath(const std::string &name) const
    {
        return m_container.empty() ? state(name) : state("docker/containers/" + m_container + "/" + name);
    }

    // Appends one call to the journal that the tests read.
    void journal(const std::string &tool, const std::vector<std::string> &args) const
    {
        std::string line = "{\"tool\": " + jsonText(tool) + ", \"args\": [";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i)
                line += ", ";
            line += jsonText(args[i]);
        }
        timeval now{};
        ::gettimeofday(&now, nullptr);
        char tail[96];
        std::snprintf(tail, sizeof tail, "], \"where\": %s, \"uid\": %u, \"time\": %ld.%06ld}\n",
                      jsonText(m_container.empty() ? "host" : m_container).c_str(), static_cast<unsigned>(::getuid()),
                      static_cast<long>(now.tv_sec), static_cast<long>(now.tv_usec));
        line += tail;
        appendLocked(state("journal.jsonl"), line);
    }

    // Puts a tool that the kit took off the PATH back (the stand-in package
    // managers "install" it this way); false when it was not taken off.
    bool restoreTool(const std::string &name) const
    {
        const std::string removed = m_tools + "/.removed/" + name;
        if (!exists(removed))
            return false;
        if (::rename(removed.c_str(), (m_tools + "/" + name).c_str()) != 0)
            fail("cannot put " + name + " back: " + std::strerror(errno));
        return true;
    }

    // A scenario's value, or fallback where it is not set.
    std::string scenarioOr(const std::string &key, const std::string &fallback) const
    {
        std::string value;
        return scenario(key, value) ? value : fallback;
    }

    // A scenario switch: lines "key=value" of <kit>/state/scenarios, then
    // "key=value;key2=value2" of TESSARO_KIT_SCENARIOS (the later wins).
    bool scenario(const std::string &key, std::string &value) const
    {
        loadScenarios();
        bool found = false;
        for (const auto &[k, v] : m_scenarios) {
            if (k == key) {
                value = v;
                found = true;
            }
        }
        return found;
    }

private:
    void addItem(const std::string &item) const
    {
        const std::string::size_type eq = item.find('=');
        const std::string key = strip(item.substr(0, eq));
        if (!key.empty())
            m_scenarios.emplace_back(key, eq == std::string::npos ? std::string() : item.substr(eq + 1));
    }

    void loadScenarios() const
    {
        if (m_loaded)
            return;
        m_loaded = true;
        std::string text;
        if (readWholeFile(state("scenarios"), text)) {
            size_t start = 0;
            while (start < text.size()) {
                std::string::size_type end = text.find('\n', start);
                if (end == std::string::npos)
                    end = text.size();
                addItem(text.substr(start, end - start));
                start = end + 1;
            }
        }
        if (const char *fromEnv = std::getenv("TESSARO_KIT_SCENARIOS")) {
            const std::string items = fromEnv;
            size_t start = 0;
            while (start <= items.size()) {
                std::string::size_type end = items.find(';', start);
                if (end == std::string::npos)
                    end = items.size();
                addItem(items.substr(start, end - start));
                start = end + 1;
            }
        }
    }

    std::string m_tools;
    std::string m_root;
    std::string m_container;
    mutable bool m_loaded = false;
    mutable std::vector<std::pair<std::string, std::string>> m_scenarios;
};

} // namespace kit
