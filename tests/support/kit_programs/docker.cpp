// The Docker command of the test server (tools/docker). Most of what a client
// asks of Docker is "docker exec": this program serves a plain one itself,
// exactly as the Python stand-in does (_kit/dockercli.py: its journal line,
// its sandbox, the container's environment), without starting an
// interpreter. Everything else (other commands, global options, an option or
// container it does not know, a detached exec, a command it cannot find, a
// scenario switch of the Docker stand-in that an exec heeds) goes to the
// Python stand-in, before anything is written, so that there is one place
// for Docker's own behaviour and messages.

#include "kitprogram.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

// ------------------------------------------------------------------ JSON

// A JSON value of the stand-in's state file (which kitlib.dumps writes).
struct Json
{
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    std::string text; // a string's value, a number's or true/false as written
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    const Json *member(const std::string &name) const
    {
        for (const auto &[key, value] : members) {
            if (key == name)
                return &value;
        }
        return nullptr;
    }
    std::string string(const std::string &name) const
    {
        const Json *value = member(name);
        return value && value->type == Type::String ? value->text : std::string();
    }
};

class JsonParser
{
public:
    explicit JsonParser(const std::string &text) : m_text(text) {}

    bool parse(Json &value)
    {
        if (!parseValue(value, 0))
            return false;
        skipBlanks();
        return m_at == m_text.size();
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && std::strchr(" \t\r\n", m_text[m_at]) && m_text[m_at] != '\0')
            ++m_at;
    }

    bool literal(const char *word)
    {
        const size_t length = std::strlen(word);
        if (m_text.compare(m_at, length, word) != 0)
            return false;
        m_at += length;
        return true;
    }

    static void appendUtf8(std::string &out, unsigned long code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool hex4(unsigned long &code)
    {
        if (m_at + 4 > m_text.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned long>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned long>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned long>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool parseString(std::string &out)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned long code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00 && m_text.compare(m_at, 2, "\\u") == 0) {
                    m_at += 2;
                    unsigned long low = 0;
                    if (!hex4(low) || low < 0xDC00 || low >= 0xE000)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xD800 && code < 0xE000) {
                    return false; // a lone surrogate: not text this program passes on
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // After an element of an object or array: true with more set when a
    // comma follows, true at the closing character, false otherwise.
    bool afterElement(char close, bool &more)
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c != ',' && c != close)
            return false;
        ++m_at;
        more = c == ',';
        return true;
    }

    bool parseValue(Json &value, int depth)
    {
        if (depth > 64)
            return false;
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{') {
            value.type = Json::Type::Object;
            ++m_at;
            skipBlanks();
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            for (;;) {
                skipBlanks();
                std::string key;
                if (!parseString(key))
                    return false;
                skipBlanks();
                if (m_at >= m_text.size() || m_text[m_at++] != ':')
                    return false;
                Json member;
                if (!parseValue(member, depth + 1))
                    return false;
                value.members.emplace_back(std::move(key), std::move(member));
                bool more = false;
                if (!afterElement('}', more))
                    return false;
                if (!more)
                    return true;
            }
        }
        if (c == '[') {
            value.type = Json::Type::Array;
            ++m_at;
            skipBlanks();
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            for (;;) {
                Json item;
                if (!parseValue(item, depth + 1))
                    return false;
                value.items.push_back(std::move(item));
                bool more = false;
                if (!afterElement(']', more))
                    return false;
                if (!more)
                    return true;
            }
        }
        if (c == '"') {
            value.type = Json::Type::String;
            return parseString(value.text);
        }
        for (const char *word : {"true", "false"}) {
            if (literal(word)) {
                value.type = Json::Type::Bool;
                value.text = word;
                return true;
            }
        }
        if (literal("null"))
            return true;
        const size_t start = m_at;
        while (m_at < m_text.size() && std::strchr("+-0123456789.eE", m_text[m_at]) && m_text[m_at] != '\0')
            ++m_at;
        if (m_at == start)
            return false;
        value.type = Json::Type::Number;
        value.text = m_text.substr(start, m_at - start);
        return true;
    }

    const std::string &m_text;
    size_t m_at = 0;
};

// ----------------------------------------------------------- the machine

bool isLink(const std::string &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isFolder(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool readLink(const std::string &path, std::string &target)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0)
        return false;
    target.assign(buffer, static_cast<size_t>(n));
    return true;
}

// The entries of a folder, sorted (os.listdir, then sorted()); false when it
// cannot be read.
bool sortedEntries(const std::string &path, std::vector<std::string> &entries)
{
    DIR *dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    entries.clear();
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back(name);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    return true;
}

// posixpath.normpath of an absolute path.
std::string normalPath(const std::string &path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string &part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool isWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// ---------------------------------------------------------------- docker exec

using Environment = std::vector<std::pair<std::string, std::string>>;

void setVariable(Environment &env, const std::string &key, const std::string &value)
{
    for (auto &[k, v] : env) {
        if (k == key) {
            v = value;
            return;
        }
    }
    env.emplace_back(key, value);
}

std::string variable(const Environment &env, const std::string &key)
{
    for (const auto &[k, v] : env) {
        if (k == key)
            return v;
    }
    return {};
}

// $NAME and ${NAME} of an image's ENV value, from the variables so far.
std::string expandVariables(const std::string &value, const Environment &env)
{
    std::string out;
    for (size_t i = 0; i < value.size();) {
        if (value[i] == '$' && i + 1 < value.size()) {
            if (value[i + 1] == '{') {
                size_t end = i + 2;
                while (end < value.size() && isWordByte(value[end]))
                    ++end;
                if (end > i + 2 && end < value.size() && value[end] == '}') {
                    out += variable(env, value.substr(i + 2, end - i - 2));
                    i = end + 1;
                    continue;
                }
            } else if (isWordByte(value[i + 1])) {
                size_t end = i + 1;
                while (end < value.size() && isWordByte(value[end]))
                    ++end;
                out += variable(env, value.substr(i + 1, end - i - 1));
                i = end;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

struct Exec
{
    std::vector<std::string> environmentItems; // -e / --env
    std::string workdir = "/";
    bool interactive = false;
    std::string ref;
    std::vector<std::string> command;
};

// docker exec's options, as the stand-in parses them; false for anything it
// would answer with an error or serve otherwise (a detached exec).
bool parseExec(const std::vector<std::string> &args, Exec &exec)
{
    static const std::set<std::string> withValue = {"-u", "--user", "-w", "--workdir", "-e", "--env", "--env-file"};
    static const std::set<std::string> flags = {"-i", "--interactive", "-t", "--tty", "-d", "--detach",
                                                "--privileged"};
    std::vector<std::pair<std::string, std::string>> options;
    size_t i = 0;
    std::vector<std::string> rest;
    for (; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--") {
            rest.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        if (arg.empty() || arg[0] != '-' || arg == "-") {
            rest.assign(args.begin() + static_cast<long>(i), args.end());
            break;
        }
        const std::string::size_type eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (name.compare(0, 2, "--") == 0) {
            if (withValue.count(name)) {
                std::string value;
                if (eq == std::string::npos) {
                    if (++i >= args.size())
                        return false;
                    value = args[i];
                } else {
                    value = arg.substr(eq + 1);
                }
                options.emplace_back(name, value);
            } else if (flags.count(name)) {
                options.emplace_back(name, eq == std::string::npos ? "true" : arg.substr(eq + 1));
            } else {
                return false;
            }
            continue;
        }
        const std::string letters = arg.substr(1);
        for (size_t j = 0; j < letters.size(); ++j) {
            const std::string shortName = std::string("-") + letters[j];
            if (withValue.count(shortName)) {
                std::string value = letters.substr(j + 1);
                value.erase(0, value.find_first_not_of('='));
                if (value.empty()) {
                    if (++i >= args.size())
                        return false;
                    value = args[i];
                }
                options.emplace_back(shortName, value);
                break;
            }
            if (!flags.count(shortName))
                return false;
            options.emplace_back(shortName, "true");
        }
    }
    if (rest.size() < 2)
        return false;
    for (const auto &[name, value] : options) {
        if (name == "-d" || name == "--detach")
            return false;
        if (name == "-e" || name == "--env")
            exec.environmentItems.push_back(value);
        else if (name == "-w" || name == "--workdir")
            exec.workdir = value;
        else if (name == "-i" || name == "--interactive")
            exec.interactive = true;
    }
    exec.ref = rest[0];
    exec.command.assign(rest.begin() + 1, rest.end());
    return true;
}

// The container of a reference (name, /name or a unique id prefix).
const Json *findContainer(const Json &state, std::string ref)
{
    const Json *containers = state.member("containers");
    if (!containers || containers->type != Json::Type::Object)
        return nullptr;
    if (const Json *byName = containers->member(ref))
        return byName;
    ref.erase(0, ref.find_first_not_of('/'));
    if (const Json *byName = containers->member(ref))
        return byName;
    if (ref.empty())
        return nullptr;
    const Json *match = nullptr;
    for (const auto &[name, container] : containers->members) {
        if (container.string("id").compare(0, ref.size(), ref) == 0) {
            if (match)
                return nullptr;
            match = &container;
        }
    }
    return match;
}

class Sandbox
{
public:
    Sandbox(const kit::Kit &kit, const std::string &tools, const Json &container, const std::string &name)
        : m_tools(tools)
        , m_docker(kit.state("docker"))
        , m_container(container)
        , m_name(name)
        , m_root(m_docker + "/containers/" + name + "/root")
    {
    }

    const Json *mounts() const
    {
        const Json *list = m_container.member("mounts");
        return list && list->type == Json::Type::Array ? list : nullptr;
    }

    std::string volumeFolder(const std::string &volume) const { return m_docker + "/volumes/" + volume; }

    // Where a path of the container lies on the server.
    std::string hostPath(const std::string &path) const
    {
        std::string trimmed = path;
        trimmed.erase(0, trimmed.find_first_not_of('/'));
        const std::string normal = normalPath("/" + trimmed);
        const Json *best = nullptr;
        if (const Json *list = mounts()) {
            for (const Json &mount : list->items) {
                const std::string target = mount.string("target");
                std::string stem = target;
                while (!stem.empty() && stem.back() == '/')
                    stem.pop_back();
                if (mount.string("type") == "volume" &&
                    (normal == target || normal.compare(0, stem.size() + 1, stem + "/") == 0)) {
                    if (!best || target.size() > best->string("target").size())
                        best = &mount;
                }
            }
        }
        if (best) {
            std::string rest = normal.substr(best->string("target").size());
            rest.erase(0, rest.find_first_not_of('/'));
            return rest.empty() ? volumeFolder(best->string("source"))
                                : joinPath(volumeFolder(best->string("source")), rest);
        }
        std::string inside = normal;
        inside.erase(0, inside.find_first_not_of('/'));
        return normal == "/" ? m_root : joinPath(m_root, inside);
    }

    bool findsProgram(const std::string &program, const std::string &path) const
    {
        if (program.find('/') != std::string::npos)
            return exists(hostPath(program)) || exists(program);
        for (const std::string &folder : kit::pathFolders(path)) {
            if (!folder.empty() && (::access(joinPath(folder, program).c_str(), X_OK) == 0 ||
                                    ::access(hostPath(joinPath(folder, program)).c_str(), X_OK) == 0))
                return true;
        }
        return false;
    }

    // bubblewrap's arguments that run the command inside the container.
    bool arguments(const Exec &exec, std::vector<std::string> &argv) const
    {
        const std::string id = m_container.string("id").substr(0, 12);
        argv = {"bwrap",         "--unshare-user", "--uid",         "0",          "--gid",
                "0",             "--unshare-ipc",  "--unshare-pid", "--unshare-uts", "--unshare-net",
                "--hostname",    id,               "--die-with-parent", "--ro-bind", "/usr",
                "/usr"};
        for (const char *top : {"bin", "sbin", "lib", "lib32", "lib64", "libx32"}) {
            const std::string path = std::string("/") + top;
            std::string target;
            if (isLink(path) && readLink(path, target))
                argv.insert(argv.end(), {"--symlink", target, path});
            else if (!isLink(path) && isFolder(path))
                argv.insert(argv.end(), {"--ro-bind", path, path});
            else if (isLink(path))
                return false;
        }
        argv.insert(argv.end(), {"--dev", "/dev", "--proc", "/proc", "--tmpfs", "/run", "--dir", "/etc"});
        std::vector<std::string> ownEtc;
        if (isFolder(m_root + "/etc") && !sortedEntries(m_root + "/etc", ownEtc))
            return false;
        std::vector<std::string> etc;
        if (!sortedEntries("/etc", etc))
            return false;
        for (const std::string &entry : etc) {
            if (std::binary_search(ownEtc.begin(), ownEtc.end(), entry))
                continue;
            const std::string path = "/etc/" + entry;
            std::string target;
            if (isLink(path)) {
                if (!readLink(path, target))
                    return false;
                argv.insert(argv.end(), {"--symlink", target, path});
            } else {
                argv.insert(argv.end(), {"--ro-bind", path, path});
            }
        }
        for (const std::string &entry : ownEtc)
            argv.insert(argv.end(), {"--bind", m_root + "/etc/" + entry, "/etc/" + entry});
        static const std::set<std::string> notMounted = {"etc",   "usr",   "proc",  "dev",  "sys",    "bin",
                                                         "sbin",  "lib",   "lib32", "lib64", "libx32", "run"};
        std::vector<std::string> top;
        if (!sortedEntries(m_root, top))
            return false;
        for (const std::string &entry : top) {
            if (!notMounted.count(entry))
                argv.insert(argv.end(), {"--bind", m_root + "/" + entry, "/" + entry});
        }
        if (isFolder(m_root + "/usr/local"))
            argv.insert(argv.end(), {"--bind", m_root + "/usr/local", "/usr/local"});
        if (const Json *list = mounts()) {
            for (const Json &mount : list->items) {
                if (mount.string("type") == "volume")
                    argv.insert(argv.end(), {"--bind", volumeFolder(mount.string("source")), mount.string("target")});
            }
        }
        const std::string state = kit::dirName(m_docker);
        argv.insert(argv.end(), {"--ro-bind", m_tools, m_tools, "--bind", state, state, "--chdir",
                                 exec.workdir.empty() ? "/" : exec.workdir, "--"});
        argv.insert(argv.end(), exec.command.begin(), exec.command.end());
        return true;
    }

    // The environment of the command: the container's, then the exec's own.
    bool environment(const Exec &exec, Environment &env) const
    {
        const std::string id = m_container.string("id").substr(0, 12);
        env = {{"PATH", m_tools + ":/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"},
               {"HOME", "/root"},
               {"HOSTNAME", id},
               {"LANG", "C.UTF-8"},
               {"TESSARO_KIT_CONTAINER", m_name}};
        auto split = [](const std::string &item) {
            const std::string::size_type eq = item.find('=');
            return eq == std::string::npos ? std::pair{item, std::string()}
                                           : std::pair{item.substr(0, eq), item.substr(eq + 1)};
        };
        for (const char *list : {"image_env", "env"}) {
            const Json *items = m_container.member(list);
            if (!items)
                continue;
            if (items->type != Json::Type::Array)
                return false;
            for (const Json &item : items->items) {
                if (item.type != Json::Type::String)
                    return false;
                const auto [key, value] = split(item.text);
                if (std::string(list) == "image_env") {
                    // Only ASCII: the stand-in's $NAME knows letters of every script.
                    if (std::any_of(value.begin(), value.end(), [](char c) { return c & 0x80; }))
                        return false;
                    setVariable(env, key, expandVariables(value, env));
                } else {
                    setVariable(env, key, value);
                }
            }
        }
        for (const std::string &item : exec.environmentItems) {
            const auto [key, value] = split(item);
            setVariable(env, key, value);
        }
        if (const char *scenarios = std::getenv("TESSARO_KIT_SCENARIOS"))
            setVariable(env, "TESSARO_KIT_SCENARIOS", scenarios);
        return true;
    }

private:
    std::string m_tools;
    std::string m_docker;
    const Json &m_container;
    std::string m_name;
    std::string m_root;
};

bool hasDockerScenario(const kit::Kit &kit)
{
    std::string ignored;
    for (const char *key : {"docker-daemon", "docker-service", "docker-fail", "docker-hold", "docker-wait",
                            "docker-exec-fail", "docker-exec-command-fail"}) {
        if (kit.scenario(key, ignored))
            return true;
    }
    return false;
}

[[noreturn]] void runPythonStandIn(const std::string &tools, int argc, char **argv)
{
    const std::string script = tools + "/_kit/docker.py";
    std::vector<const char *> args = {"/usr/bin/python3", "-IS", script.c_str()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv("/usr/bin/python3", const_cast<char *const *>(args.data()));
    std::fprintf(stderr, "docker: cannot run /usr/bin/python3: %s\n", std::strerror(errno));
    std::exit(127);
}

// Serves a plain docker exec; returns only when the Python stand-in is to
// serve the call instead (nothing has been written then).
void serveExec(const kit::Kit &kit, const std::string &tools, const std::vector<std::string> &args)
{
    if (args.empty() || args[0] != "exec" || hasDockerScenario(kit))
        return;
    Exec exec;
    if (!parseExec(std::vector<std::string>(args.begin() + 1, args.end()), exec))
        return;

    std::vector<std::string> sandbox;
    Environment env;
    {
        // Read under the state file's lock, as the stand-in reads it.
        const int lock = ::open(kit.state("docker/state.json.lock").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (lock < 0)
            return;
        ::flock(lock, LOCK_EX);
        std::string text;
        Json state;
        const bool read = kit::readWholeFile(kit.state("docker/state.json"), text) && JsonParser(text).parse(state);
        const Json *container = read ? findContainer(state, exec.ref) : nullptr;
        const std::string name = container ? container->string("name") : std::string();
        const bool ready = container && container->string("status") == "running" && !name.empty() &&
                           name.find('/') == std::string::npos && name != "." && name != ".." && [&] {
                               const Sandbox box(kit, tools, *container, name);
                               return box.arguments(exec, sandbox) && box.environment(exec, env) &&
                                      box.findsProgram(exec.command[0], variable(env, "PATH"));
                           }();
        ::close(lock);
        if (!ready)
            return;
    }
    // bubblewrap as the command's PATH finds it (as os.execvpe finds it).
    const std::string bwrap = kit::which("bwrap", variable(env, "PATH"));
    if (bwrap.empty())
        return;

    kit.journal("docker", args);
    if (!exec.interactive) {
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::close(devnull);
        }
    }
    std::vector<std::string> variables;
    for (const auto &[key, value] : env)
        variables.push_back(key + "=" + value);
    std::vector<char *> argvOut, envOut;
    for (std::string &word : sandbox)
        argvOut.push_back(word.data());
    argvOut.push_back(nullptr);
    for (std::string &item : variables)
        envOut.push_back(item.data());
    envOut.push_back(nullptr);
    ::execve(bwrap.c_str(), argvOut.data(), envOut.data());
    std::fprintf(stderr, "docker: cannot run %s: %s\n", bwrap.c_str(), std::strerror(errno));
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string tools = kit::programFolder();
    const kit::Kit kit(tools);
    serveExec(kit, tools, std::vector<std::string>(argv + 1, argv + argc));
    runPythonStandIn(tools, argc, argv);
}
