// The Docker command of the test server (tools/docker). Most of what a client
// or a test asks of Docker is "docker exec", "ps", "rm", "pull", "stop",
// "inspect", "cp" of a file, "run -d", "network ls" and "--version": this
// program serves the plain forms of those itself, exactly as the Python
// stand-in does (_kit/dockercli.py: its journal line, its sandbox, the
// container's environment, the state file, the folders of a new container,
// the files it copies and what it prints), without starting an interpreter.
// Everything else (other commands, global options, an option, container,
// image, network or format it does not know, a detached exec, an attached
// run, a name or port in use, a command it cannot find, a folder to copy, a
// scenario switch that changes this call) goes to the Python stand-in, before
// anything is written, so that there is one place for the rest of Docker's
// behaviour and messages.

#include "kitjson.h"
#include "kitprogram.h"

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <ftw.h>
#include <set>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using kit::Json;
using kit::jsonBool;
using kit::jsonInteger;
using kit::jsonNumber;
using kit::jsonOf;
using kit::JsonParser;
using kit::jsonString;
using kit::numberOf;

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

// Where the stand-in's own programs are found, and a container's PATH where
// the stand-in does not know what its image ships.
constexpr const char *kHostPath = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";
// Where a container finds this machine's /etc (its entries are links into it).
constexpr const char *kHostEtc = "/run/kit-host-etc";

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

using Options = std::vector<std::pair<std::string, std::string>>;

// Docker-style options, as the stand-in splits them (up to the first
// positional argument); false for anything it would answer with an error.
bool parseOptions(const std::vector<std::string> &args, const std::set<std::string> &withValue,
                  const std::set<std::string> &flags, Options &options, std::vector<std::string> &rest)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--") {
            rest.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            return true;
        }
        if (arg.empty() || arg[0] != '-' || arg == "-") {
            rest.assign(args.begin() + static_cast<long>(i), args.end());
            return true;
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
    rest.clear();
    return true;
}

bool hasOption(const Options &options, const char *name, const char *longName)
{
    return std::any_of(options.begin(), options.end(),
                       [&](const auto &option) { return option.first == name || option.first == longName; });
}

struct Exec
{
    std::vector<std::string> environmentItems; // -e / --env
    std::string workdir = "/";
    bool interactive = false;
    std::string ref;
    std::vector<std::string> command;
};

// docker exec's options; false for anything the stand-in would answer with
// an error or serve otherwise (a detached exec).
bool parseExec(const std::vector<std::string> &args, Exec &exec)
{
    Options options;
    std::vector<std::string> rest;
    if (!parseOptions(args, {"-u", "--user", "-w", "--workdir", "-e", "--env", "--env-file"},
                      {"-i", "--interactive", "-t", "--tty", "-d", "--detach", "--privileged"}, options, rest) ||
        rest.size() < 2 || hasOption(options, "-d", "--detach"))
        return false;
    for (const auto &[name, value] : options) {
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

Json *findContainer(Json &state, const std::string &ref)
{
    return const_cast<Json *>(findContainer(std::as_const(state), ref));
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
            return kit::exists(hostPath(program)) || kit::exists(program);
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
        // This machine's /etc is mounted once, out of the way, and each of its
        // entries the container has no own one of is a link into it: a bind
        // mount per entry would cost bubblewrap a pass over the mount table
        // for each of some two hundred mounts, at every exec.
        argv.insert(argv.end(), {"--dev", "/dev", "--proc", "/proc", "--tmpfs", "/run", "--ro-bind", "/etc",
                                 kHostEtc, "--dir", "/etc"});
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
                argv.insert(argv.end(), {"--symlink", joinPath(kHostEtc, entry), path});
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
        // An image whose programs the stand-in knows has only those on its
        // PATH (the Python stand-in makes the folder when it builds it).
        const Json *toolsPath = m_container.member("tools_path");
        if (toolsPath && toolsPath->type != Json::Type::String && toolsPath->type != Json::Type::Null)
            return false;
        const std::string imageTools =
            toolsPath && toolsPath->type == Json::Type::String ? toolsPath->text : std::string();
        env = {{"PATH", m_tools + ":" + (imageTools.empty() ? std::string(kHostPath) : imageTools)},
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

// Whether a scenario switch changes how the daemon answers this call
// (command is the call's first word): the stand-in plays those. A switch
// aimed at another command, or a daemon that answers as usual, leaves the
// call to this program.
bool daemonScenarioFor(const kit::Kit &kit, const std::string &command)
{
    std::string value;
    if (kit.scenario("docker-daemon", value) &&
        (value == "down" || value == "service" || value.compare(0, 11, "down-after:") == 0))
        return true;
    for (const char *key : {"docker-fail", "docker-hold", "docker-wait"}) {
        if (kit.scenario(key, value) && value == command)
            return true;
    }
    return false;
}

// Whether an exec scenario switch holds text of this exec's command line
// (its words joined by blanks; a switch may list texts apart by "|").
bool execScenarioFor(const kit::Kit &kit, const std::vector<std::string> &command)
{
    std::string line;
    for (size_t i = 0; i < command.size(); ++i)
        line += (i ? " " : "") + command[i];
    std::string value;
    for (const char *key : {"docker-exec-fail", "docker-exec-command-fail", "docker-exec-hold", "docker-exec-wait"}) {
        if (!kit.scenario(key, value))
            continue;
        for (size_t start = 0; start <= value.size();) {
            std::string::size_type end = value.find('|', start);
            if (end == std::string::npos)
                end = value.size();
            const std::string text = value.substr(start, end - start);
            if (!text.empty() && line.find(text) != std::string::npos)
                return true;
            start = end + 1;
        }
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

// What the stand-in starts its state file with (dumps of its DEFAULT_STATE).
constexpr const char *kNewState =
    R"({"containers": {}, "images": {}, "networks": {"bridge": {"builtin": true, "driver": "bridge", "id": "", )"
    R"("options": {}, "subnet": "172.17.0.0/16"}, "host": {"builtin": true, "driver": "host", "id": "", )"
    R"("options": {}, "subnet": ""}, "none": {"builtin": true, "driver": "null", "id": "", "options": {}, )"
    R"("subnet": ""}}, "volumes": {}})";

// Docker's state file (containers, images, networks, volumes) under its lock.
// One the stand-in has not written yet is left to it, or started as it
// starts one (StartWithDefault: the first call on a new server, written
// back by save()).
class LockedState : public kit::LockedJson
{
public:
    explicit LockedState(const kit::Kit &kit, Missing missing = Missing::LeaveAlone)
        : LockedJson(kit.state("docker/state.json"), missing, kNewState)
    {
        for (const char *part : {"containers", "images"}) {
            const Json *member = data.member(part);
            m_complete = m_complete && member && member->type == Json::Type::Object;
        }
    }
    bool read() const { return LockedJson::read() && m_complete; }
    Json &containers() { return *data.member("containers"); }
    const Json &containers() const { return *data.member("containers"); }

private:
    bool m_complete = true;
};

// A container's name as the stand-in uses it for its folder.
bool plainName(const std::string &name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Serves a plain docker exec; returns only when the Python stand-in is to
// serve the call instead (nothing has been written then).
void serveExec(const kit::Kit &kit, const std::string &tools, const std::vector<std::string> &args)
{
    Exec exec;
    if (!parseExec(std::vector<std::string>(args.begin() + 1, args.end()), exec) ||
        execScenarioFor(kit, exec.command))
        return;

    std::vector<std::string> sandbox;
    Environment env;
    {
        const LockedState state(kit);
        const Json *container = state.read() ? findContainer(state.data, exec.ref) : nullptr;
        const std::string name = container ? container->string("name") : std::string();
        const bool ready = container && container->string("status") == "running" && !name.empty() &&
                           name.find('/') == std::string::npos && name != "." && name != ".." && [&] {
                               const Sandbox box(kit, tools, *container, name);
                               return box.arguments(exec, sandbox) && box.environment(exec, env) &&
                                      box.findsProgram(exec.command[0], variable(env, "PATH"));
                           }();
        if (!ready)
            return;
    }
    // bubblewrap as this machine's PATH finds it, whatever the container's.
    const std::string bwrap = kit::which("bwrap", kHostPath);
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


// ------------------------------------------------------------- docker ps

// "docker ps"'s Ports column of a container (empty unless it runs); false
// when a port is not as the stand-in writes it.
bool portText(const Json &container, std::string &out)
{
    out.clear();
    if (container.string("status") != "running")
        return true;
    const Json *ports = container.member("ports");
    if (!ports)
        return true;
    if (ports->type != Json::Type::Array)
        return false;
    std::vector<std::string> parts;
    for (const Json &port : ports->items) {
        const Json *host = port.member("host");
        const Json *inside = port.member("container");
        if (port.type != Json::Type::Object || !inside || inside->type != Json::Type::Number ||
            (host && host->type != Json::Type::Number && host->type != Json::Type::Null))
            return false;
        const std::string suffix = inside->text + "/" + port.string("proto");
        if (host && host->type == Json::Type::Number && host->text != "0") {
            const std::string ip = port.string("ip");
            parts.push_back((ip.empty() ? std::string("0.0.0.0") : ip) + ":" + host->text + "->" + suffix);
            if (ip.empty())
                parts.push_back(":::" + host->text + "->" + suffix);
        } else {
            parts.push_back(suffix);
        }
    }
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? ", " : "") + parts[i];
    return true;
}

// A --format template filled from the fields of one line ({{.Name}} only);
// false for anything else (json, nested fields, fields it does not know).
bool render(const std::string &format, const std::vector<std::pair<std::string, std::string>> &fields,
            std::string &out)
{
    size_t at = 0;
    for (;;) {
        const std::string::size_type open = format.find("{{", at);
        const std::string::size_type close = open == std::string::npos ? open : format.find("}}", open + 2);
        if (close == std::string::npos)
            break;
        std::string expression = format.substr(open + 2, close - open - 2);
        if (expression.find('\n') != std::string::npos)
            return false;
        const char *blank = " \t\r\v\f";
        expression.erase(0, expression.find_first_not_of(blank));
        expression.erase(expression.find_last_not_of(blank) + 1);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto &item) { return "." + item.first == expression; });
        if (field == fields.end())
            return false;
        out += format.substr(at, open - at) + field->second;
        at = close + 2;
    }
    out += format.substr(at);
    return true;
}

// One line of a --format answer appended to out; false as render.
bool renderLine(const std::string &format, const std::vector<std::pair<std::string, std::string>> &fields,
                std::string &out)
{
    std::string line;
    if (!render(format, fields, line))
        return false;
    out += line + "\n";
    return true;
}

bool isAscii(const std::string &text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
}

// Ends a call that only reads by journaling it and printing its answer;
// returns when the answer is not ASCII (what the stand-in prints of other
// text depends on its locale: it serves the call then).
void answer(const kit::Kit &kit, const std::vector<std::string> &args, const std::string &out)
{
    if (!isAscii(out))
        return;
    kit.journal("docker", args);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::exit(0);
}

std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (std::string::size_type at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "docker ps" with -a, -q, --filter name=/status= and a --format of plain
// fields; returns only when the stand-in is to serve the call.
void servePs(const kit::Kit &kit, const std::vector<std::string> &args)
{
    Options options;
    std::vector<std::string> rest;
    if (!parseOptions(std::vector<std::string>(args.begin() + 1, args.end()),
                      {"--format", "-f", "--filter", "-n", "--last"},
                      {"-a", "--all", "-q", "--quiet", "--no-trunc", "-s", "--size", "-l", "--latest"}, options,
                      rest))
        return;
    std::string format;
    for (const auto &[name, value] : options) {
        if (name == "--format")
            format = value;
    }
    const bool quiet = hasOption(options, "-q", "--quiet");
    // The table (the default, an empty --format too) has columns of ages and
    // commands: the stand-in's.
    if (!quiet && (format.empty() || format.compare(0, 5, "table") == 0))
        return;
    format = replaceAll(replaceAll(format, "\\t", "\t"), "\\n", "\n");

    std::string out;
    {
        LockedState state(kit, LockedState::Missing::StartWithDefault);
        if (!state.read())
            return;
        std::vector<std::pair<double, const Json *>> listed;
        for (const auto &[key, container] : state.containers().members) {
            bool ok = container.type == Json::Type::Object;
            const double created = numberOf(container.member("created"), ok);
            if (!ok)
                return;
            const std::string status = container.string("status");
            if (!hasOption(options, "-a", "--all") && status != "running" && status != "paused")
                continue;
            bool kept = true;
            for (const auto &[name, value] : options) {
                if (name != "-f" && name != "--filter")
                    continue;
                const std::string::size_type eq = value.find('=');
                const std::string what = value.substr(0, eq);
                const std::string wanted = eq == std::string::npos ? std::string() : value.substr(eq + 1);
                if (what == "name")
                    kept = kept && container.string("name").find(wanted) != std::string::npos;
                else if (what == "status")
                    kept = kept && status == wanted;
            }
            if (kept)
                listed.emplace_back(created, &container);
        }
        std::stable_sort(listed.begin(), listed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &[created, container] : listed) {
            if (quiet) {
                out += container->string("id").substr(0, 12) + "\n";
                continue;
            }
            const Json *image = container->member("image");
            std::string ports;
            if (!image || image->type != Json::Type::String || !portText(*container, ports))
                return;
            const std::vector<std::pair<std::string, std::string>> fields = {
                {"ID", container->string("id").substr(0, 12)},
                {"Image", image->text},
                {"State", container->string("status")},
                {"Names", container->string("name")},
                {"Ports", ports}};
            if (!renderLine(format, fields, out))
                return;
        }
        // The stand-in writes back what it read: a new server's first state.
        if (!isAscii(out) || !state.save())
            return;
    }
    answer(kit, args, out);
}

// ------------------------------------------------------------- docker rm

// Whether a process of a container still runs (one of this kit's).
bool kitProcessAlive(long pid, const kit::Kit &kit)
{
    std::string commandLine;
    return pid > 0 && kit::readWholeFile("/proc/" + std::to_string(pid) + "/cmdline", commandLine) &&
           commandLine.find(kit.root()) != std::string::npos;
}

// Ends the processes a container started (their process groups).
void endProcesses(const Json &container, const kit::Kit &kit)
{
    const Json *pids = container.member("pids");
    if (!pids || pids->type != Json::Type::Array)
        return;
    for (const Json &pid : pids->items) {
        const long number = pid.type == Json::Type::Number ? std::strtol(pid.text.c_str(), nullptr, 10) : 0;
        if (kitProcessAlive(number, kit))
            ::killpg(static_cast<pid_t>(number), SIGKILL);
    }
}

int removeEntry(const char *path, const struct stat *, int, FTW *)
{
    ::remove(path); // as shutil.rmtree(ignore_errors=True): what cannot go stays
    return 0;
}

// "docker rm" of containers by name or id (with -f, running ones too);
// returns only when the stand-in is to serve the call.
void serveRm(const kit::Kit &kit, const std::vector<std::string> &args)
{
    std::string ignored;
    Options options;
    std::vector<std::string> refs;
    if (kit.scenario("docker-rm-busy", ignored) ||
        !parseOptions(std::vector<std::string>(args.begin() + 1, args.end()), {},
                      {"-f", "--force", "-v", "--volumes", "-l", "--link"}, options, refs) ||
        refs.empty())
        return;
    const bool force = hasOption(options, "-f", "--force");

    LockedState state(kit);
    if (!state.read())
        return;
    for (const std::string &ref : refs) {
        const Json *container = findContainer(state.data, ref);
        if (container && (container->type != Json::Type::Object || !plainName(container->string("name")) ||
                          state.containers().member(container->string("name")) != container))
            return;
    }
    kit.journal("docker", args);
    int status = 0;
    for (const std::string &ref : refs) {
        const Json *container = findContainer(state.data, ref);
        if (!container) {
            std::fprintf(stderr, "Error response from daemon: No such container: %s\n", ref.c_str());
            status = 1;
            continue;
        }
        const std::string runState = container->string("status");
        if ((runState == "running" || runState == "paused") && !force) {
            std::fprintf(stderr,
                         "Error response from daemon: You cannot remove a running container %s. Stop the container "
                         "before attempting removal or force remove\n",
                         container->string("id").c_str());
            status = 1;
            continue;
        }
        endProcesses(*container, kit);
        const std::string name = container->string("name");
        state.containers().erase(name);
        ::nftw(kit.state("docker/containers/" + name).c_str(), removeEntry, 32, FTW_DEPTH | FTW_PHYS);
        state.save();
        std::printf("%s\n", ref.c_str());
    }
    std::fflush(stdout);
    std::exit(status);
}

// ------------------------------------------------------------ docker stop

double secondsNow()
{
    timeval now{};
    ::gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6;
}

void setMember(Json &object, const std::string &name, Json value)
{
    if (Json *known = object.member(name))
        *known = std::move(value);
    else
        object.members.emplace_back(name, std::move(value));
}

// "docker stop" of containers by name or id: their processes end, a running
// or paused one has exited (status 0); returns only when the stand-in is to
// serve the call.
void serveStop(const kit::Kit &kit, const std::vector<std::string> &args)
{
    Options options;
    std::vector<std::string> refs;
    if (!parseOptions(std::vector<std::string>(args.begin() + 1, args.end()), {"-t", "--time"}, {}, options, refs) ||
        refs.empty())
        return;
    LockedState state(kit);
    if (!state.read())
        return;
    for (const std::string &ref : refs) {
        const Json *container = findContainer(state.data, ref);
        if (container && container->type != Json::Type::Object)
            return;
    }
    kit.journal("docker", args);
    int status = 0;
    for (const std::string &ref : refs) {
        Json *container = findContainer(state.data, ref);
        if (!container) {
            std::fprintf(stderr, "Error response from daemon: No such container: %s\n", ref.c_str());
            status = 1;
            continue;
        }
        endProcesses(*container, kit);
        setMember(*container, "pids", kit::jsonOf(Json::Type::Array));
        const std::string runState = container->string("status");
        if (runState == "running" || runState == "paused") {
            setMember(*container, "status", kit::jsonString("exited"));
            setMember(*container, "exit_code", jsonInteger(0));
            setMember(*container, "finished", jsonNumber(secondsNow()));
        }
        state.save();
        std::printf("%s\n", ref.c_str());
    }
    std::fflush(stdout);
    std::exit(status);
}

// --------------------------------------------------------- docker inspect

// "docker inspect --format" of containers with their state, name, id or
// image; returns only when the stand-in is to serve the call (a whole
// description, images, networks, other fields, an unknown name).
void serveInspect(const kit::Kit &kit, const std::vector<std::string> &args)
{
    Options options;
    std::vector<std::string> refs;
    if (!parseOptions(std::vector<std::string>(args.begin() + 1, args.end()), {"--format", "-f", "--type"},
                      {"-s", "--size"}, options, refs) ||
        refs.empty())
        return;
    std::string format;
    bool containersOnly = true; // no --type, or --type container
    for (const auto &[name, value] : options) {
        if (name == "--format" || name == "-f")
            format = value;
        else if (name == "--type")
            containersOnly = value == "container";
    }
    if (format.empty() || !containersOnly)
        return;
    format = replaceAll(replaceAll(format, "\\t", "\t"), "\\n", "\n");
    std::string out;
    {
        const LockedState state(kit);
        if (!state.read())
            return;
        for (const std::string &ref : refs) {
            const Json *container = findContainer(state.data, ref);
            const Json *image = container ? container->member("image") : nullptr;
            if (!image || image->type != Json::Type::String)
                return;
            const std::string status = container->string("status");
            const Json *exitCode = container->member("exit_code");
            if (exitCode && exitCode->type != Json::Type::Number)
                return;
            const std::vector<std::pair<std::string, std::string>> fields = {
                {"State.Status", status},
                {"State.Running", status == "running" || status == "paused" ? "true" : "false"},
                {"State.Paused", status == "paused" ? "true" : "false"},
                {"State.ExitCode", exitCode ? exitCode->text : std::string("0")},
                {"Name", "/" + container->string("name")},
                {"Id", container->string("id")},
                {"Config.Image", image->text}};
            if (!renderLine(format, fields, out))
                return;
        }
    }
    answer(kit, args, out);
}

// ----------------------------------------------------------- docker pull

// The state's key of an image reference: name:tag (latest when none).
std::string imageKey(const std::string &ref)
{
    if (ref.compare(0, 7, "sha256:") == 0)
        return ref;
    const std::string::size_type slash = ref.rfind('/');
    const std::string last = slash == std::string::npos ? ref : ref.substr(slash + 1);
    if (last.find(':') == std::string::npos)
        return ref + ":latest";
    const std::string::size_type colon = ref.rfind(':');
    const std::string tag = ref.substr(colon + 1);
    return ref.substr(0, colon) + ":" + (tag.empty() ? std::string("latest") : tag);
}

std::string newId()
{
    unsigned char bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (errno != EINTR)
            std::exit(1);
    }
    std::string id;
    char hex[3];
    for (const unsigned char byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        id += hex;
    }
    return id;
}

// "docker pull" of one image: known at once, or added as an empty image;
// returns only when the stand-in is to serve the call.
void servePull(const kit::Kit &kit, const std::vector<std::string> &args)
{
    std::string ignored;
    Options options;
    std::vector<std::string> rest;
    if (kit.scenario("docker-build", ignored) ||
        !parseOptions(std::vector<std::string>(args.begin() + 1, args.end()), {"--platform"},
                      {"-q", "--quiet", "-a", "--all-tags"}, options, rest) ||
        rest.size() != 1)
        return;
    const std::string key = imageKey(rest[0]);
    // An image whose programs the stand-in knows gets their folder there.
    if (key.compare(0, 7, "debian:") == 0)
        return;
    const std::string::size_type colon = key.rfind(':');
    const std::string out = key.substr(colon + 1) + ": Pulling from library/" + key.substr(0, colon) +
                            "\nStatus: Downloaded newer image for " + key + "\n";
    if (!isAscii(out))
        return;
    LockedState state(kit);
    if (!state.read())
        return;
    kit.journal("docker", args);
    Json &images = *state.data.member("images");
    if (!images.member(key)) {
        Json image = jsonOf(Json::Type::Object);
        image.members = {{"id", jsonString(newId())},
                         {"created", jsonNumber(secondsNow())},
                         {"from", jsonString("")},
                         {"exposed", jsonOf(Json::Type::Array)},
                         {"cmd", jsonOf(Json::Type::Array)},
                         {"entrypoint", jsonOf(Json::Type::Array)},
                         {"labels", jsonOf(Json::Type::Object)},
                         {"dockerfile", jsonString("")}};
        images.members.emplace_back(key, std::move(image));
        if (!state.save()) {
            std::fprintf(stderr, "Error response from daemon: cannot write the image store\n");
            std::exit(1);
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::exit(0);
}


// ------------------------------------------------------------ docker run

// A decimal number of ASCII digits (int() of str.isdigit text); false for
// anything else. Values past a million are as good as too big here.
bool digitsValue(const std::string &text, long &value)
{
    if (!kit::isDigits(text))
        return false;
    value = 0;
    for (const char c : text)
        value = std::min(value * 10 + (c - '0'), 1000000L);
    return true;
}

Json jsonStrings(const std::vector<std::string> &texts)
{
    Json list = jsonOf(Json::Type::Array);
    for (const std::string &text : texts)
        list.items.push_back(jsonString(text));
    return list;
}

// A published port ([ip:][host:]container[/proto]) as the stand-in keeps it;
// false for one it refuses.
bool parsePort(std::string spec, Json &port)
{
    std::string proto = "tcp";
    if (const std::string::size_type slash = spec.rfind('/'); slash != std::string::npos) {
        proto = spec.substr(slash + 1);
        spec.erase(slash);
    }
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const std::string::size_type colon = spec.find(':', start);
        parts.push_back(spec.substr(start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    std::string ip, host, inside;
    if (parts.size() == 3) {
        ip = parts[0];
        host = parts[1];
        inside = parts[2];
    } else if (parts.size() == 2) {
        host = parts[0];
        inside = parts[1];
    } else {
        inside = parts[0];
    }
    long insideNumber = 0;
    long hostNumber = 0;
    if ((proto != "tcp" && proto != "udp" && proto != "sctp") || !digitsValue(inside, insideNumber) ||
        insideNumber <= 0 || insideNumber >= 65536 ||
        (!host.empty() && (!digitsValue(host, hostNumber) || hostNumber <= 0 || hostNumber >= 65536)))
        return false;
    port = jsonOf(Json::Type::Object);
    port.members = {{"ip", jsonString(ip)},
                    {"host", host.empty() ? jsonOf(Json::Type::Null) : jsonInteger(hostNumber)},
                    {"container", jsonInteger(insideNumber)},
                    {"proto", jsonString(proto)}};
    return true;
}

// An IPv4 address as Python's ipaddress reads it (four decimal parts, no
// leading zeros); false for anything else.
bool parseIpv4(const std::string &text, uint32_t &address)
{
    address = 0;
    size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        const std::string::size_type dot = text.find('.', start);
        if ((part < 3) == (dot == std::string::npos))
            return false;
        const std::string digits = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long value = 0;
        if (!digitsValue(digits, value) || digits.size() > 3 || value > 255 || (digits.size() > 1 && digits[0] == '0'))
            return false;
        address = address << 8 | static_cast<uint32_t>(value);
        start = dot + 1;
    }
    return true;
}

std::string ipv4Text(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 255) + "." +
           std::to_string(address >> 8 & 255) + "." + std::to_string(address & 255);
}

// The network of a reference (its name, or a prefix of its id), as the
// stand-in finds it.
const Json *findNetwork(const Json &networks, const std::string &ref)
{
    for (const auto &[name, network] : networks.members) {
        if (ref == name || (!ref.empty() && network.string("id").compare(0, ref.size(), ref) == 0))
            return &network;
    }
    return nullptr;
}

// The address of a new container on a network: the one asked for, or the
// first free one after the gateway, of a plain IPv4 subnet (an empty one
// where the network has no subnet); false where the stand-in answers with an
// error or reads the subnet otherwise.
bool allocateAddress(const Json &state, const Json &networks, const std::string &networkRef, const std::string &wanted,
                     std::string &address)
{
    address.clear();
    const Json *network = findNetwork(networks, networkRef);
    const Json *subnet = network ? network->member("subnet") : nullptr;
    if (!network || (subnet && subnet->type == Json::Type::String && subnet->text.empty()))
        return true;
    if (!subnet || subnet->type != Json::Type::String)
        return false;
    const std::string::size_type slash = subnet->text.find('/');
    uint32_t base = 0;
    long prefix = 0;
    if (slash == std::string::npos || !parseIpv4(subnet->text.substr(0, slash), base) ||
        !digitsValue(subnet->text.substr(slash + 1), prefix) || prefix > 30 ||
        (subnet->text.size() - slash - 1 > 1 && subnet->text[slash + 1] == '0'))
        return false;
    const uint32_t mask = prefix == 0 ? 0 : ~uint32_t(0) << (32 - prefix);
    const uint32_t first = base & mask;
    const uint32_t broadcast = first | ~mask;
    std::set<std::string> used;
    for (const auto &[name, container] : state.member("containers")->members) {
        const Json *attached = container.member("networks");
        if (!attached)
            continue;
        if (attached->type != Json::Type::Object)
            return false;
        for (const auto &[key, ip] : attached->members) {
            if (key == networkRef && ip.type == Json::Type::String)
                used.insert(ip.text);
        }
    }
    if (!wanted.empty()) {
        uint32_t asked = 0;
        if (!parseIpv4(wanted, asked) || (asked & mask) != first || used.count(wanted))
            return false;
        address = wanted;
        return true;
    }
    for (uint64_t host = uint64_t(first) + 2; host < broadcast; ++host) {
        if (!used.count(ipv4Text(static_cast<uint32_t>(host)))) {
            address = ipv4Text(static_cast<uint32_t>(host));
            return true;
        }
    }
    return false;
}

// A name of Docker's for a container or a volume.
bool dockerName(const std::string &name)
{
    const auto allowed = [](char c) { return isWordByte(c) || c == '.' || c == '-'; };
    return !name.empty() && isWordByte(name[0]) && name[0] != '_' && std::all_of(name.begin(), name.end(), allowed);
}

// Whether every folder on the way to path is a folder or not there yet (the
// stand-in's makedirs fails otherwise).
bool foldersCanBeMade(const std::string &path)
{
    for (std::string::size_type slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        struct stat info {};
        const std::string head = path.substr(0, slash);
        if (::stat(head.c_str(), &info) == 0 ? !S_ISDIR(info.st_mode) : errno != ENOENT)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// os.makedirs(path, exist_ok=True), of a path foldersCanBeMade allowed.
bool makeFolders(const std::string &path)
{
    for (std::string::size_type slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// A folder of an image (made in each new container's root): plain parts
// only.
bool plainFolder(std::string folder)
{
    folder.erase(0, folder.find_first_not_of('/'));
    if (folder.empty())
        return false;
    for (size_t start = 0; start <= folder.size();) {
        std::string::size_type end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        const std::string part = folder.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

const std::set<std::string> kRunValueOptions = {
    "--name", "-p", "--publish", "-v", "--volume", "--restart", "--log-driver", "--log-opt", "--cap-add",
    "--cap-drop", "--sysctl", "--network", "--net", "--ip", "--ulimit", "-e", "--env", "--device", "--entrypoint",
    "-h", "--hostname", "-l", "--label", "--mount", "--dns", "-w", "--workdir", "-u", "--user", "-m", "--memory",
    "--cpus", "--add-host", "--security-opt", "--tmpfs", "--env-file", "--platform", "--pull", "--shm-size",
    "--expose"};
const std::set<std::string> kRunFlags = {"-d",    "--detach", "--privileged", "-i", "--interactive", "-t",
                                         "--tty", "--rm",     "--init",       "-P", "--publish-all", "--read-only"};

// "docker run -d" of a known image: the new container runs (its root made,
// its volumes too) and its id is printed; returns only when the stand-in is
// to serve the call (an attached run, a "docker-run" scenario, an unknown
// image, network or option, a name or port in use, an address it does not
// allocate, a root that is already there and would start its entry point).
void serveRun(const kit::Kit &kit, const std::vector<std::string> &args)
{
    std::string ignored;
    Options options;
    std::vector<std::string> rest;
    const std::vector<std::string> runArgs(args.begin() + 1, args.end());
    if (kit.scenario("docker-run", ignored) || !parseOptions(runArgs, kRunValueOptions, kRunFlags, options, rest) ||
        rest.empty() || !hasOption(options, "-d", "--detach"))
        return;
    const auto values = [&](const char *name, const char *other = "") {
        std::vector<std::string> found;
        for (const auto &[option, value] : options) {
            if (option == name || option == other)
                found.push_back(value);
        }
        return found;
    };
    const auto last = [&](const char *name, const char *other, const std::string &fallback) {
        const std::vector<std::string> found = values(name, other);
        return found.empty() ? fallback : found.back();
    };
    const std::string imageRef = rest[0];
    Json ports = jsonOf(Json::Type::Array);
    for (const std::string &spec : values("-p", "--publish")) {
        Json port;
        if (!parsePort(spec, port))
            return;
        ports.items.push_back(std::move(port));
    }

    LockedState state(kit);
    if (!state.read())
        return;
    Json *networks = state.data.member("networks");
    Json *volumes = state.data.member("volumes");
    Json *images = state.data.member("images");
    if (!networks || networks->type != Json::Type::Object)
        return;
    for (auto &[name, network] : networks->members) {
        const Json *id = network.member("id");
        if (network.type != Json::Type::Object || !id || id->type != Json::Type::String)
            return;
        if (id->text.empty())
            setMember(network, "id", jsonString(newId()));
    }
    // The image: by its key, or by a prefix of its id.
    const Json *image = images->member(imageKey(imageRef));
    const std::string bare = imageRef.compare(0, 7, "sha256:") == 0 ? imageRef.substr(7) : imageRef;
    for (auto it = images->members.begin(); !image && it != images->members.end(); ++it) {
        if (!bare.empty() && it->second.string("id").compare(0, bare.size(), bare) == 0)
            image = &it->second;
    }
    if (!image || image->type != Json::Type::Object)
        return;

    const std::string name = last("--name", "", "tessaro_" + newId().substr(0, 8));
    const std::string docker = kit.state("docker");
    const std::string folder = docker + "/containers/" + name;
    if (!dockerName(name) || state.containers().member(name) || kit::exists(folder) || isLink(folder))
        return;
    const std::string network = last("--network", "--net", "bridge");
    if (network != "bridge" && network != "host" && network != "none" && !findNetwork(*networks, network))
        return;
    if (const Json *exposed = image->member("exposed")) {
        if (exposed->type != Json::Type::Array)
            return;
        for (const Json &item : exposed->items) {
            if (item.type != Json::Type::String)
                return;
            const std::string::size_type slash = item.text.find('/');
            const std::string proto = slash == std::string::npos ? std::string() : item.text.substr(slash + 1);
            long number = 0;
            if (!digitsValue(item.text.substr(0, slash), number) || number >= 1000000)
                return;
            const bool published = std::any_of(ports.items.begin(), ports.items.end(), [&](const Json &port) {
                return port.member("container")->text == std::to_string(number) && port.string("proto") == proto;
            });
            if (!published) {
                Json port = jsonOf(Json::Type::Object);
                port.members = {{"ip", jsonString("")},
                                {"host", jsonOf(Json::Type::Null)},
                                {"container", jsonInteger(number)},
                                {"proto", jsonString(proto)}};
                ports.items.push_back(std::move(port));
            }
        }
    }
    // A port another running container has: the stand-in's message.
    for (const Json &port : ports.items) {
        const Json *host = port.member("host");
        if (host->type == Json::Type::Null)
            continue;
        for (const auto &[other, container] : state.containers().members) {
            if (container.type != Json::Type::Object)
                return;
            if (!container.member("status"))
                return;
            if (container.string("status") != "running")
                continue;
            const Json *theirs = container.member("ports");
            if (!theirs || theirs->type != Json::Type::Array)
                return;
            for (const Json &item : theirs->items) {
                const Json *theirHost = item.member("host");
                const Json *theirProto = item.member("proto");
                if (!theirProto ||
                    (theirHost && theirHost->type != Json::Type::Null && theirHost->type != Json::Type::Number))
                    return;
                if (theirHost && theirHost->type == Json::Type::Number && theirHost->text == host->text &&
                    theirProto->type == Json::Type::String && theirProto->text == port.string("proto"))
                    return;
            }
        }
    }
    Json mounts = jsonOf(Json::Type::Array);
    std::vector<std::string> newVolumes;
    for (const std::string &spec : values("-v", "--volume")) {
        const std::string::size_type colon = spec.find(':');
        const std::string source = spec.substr(0, colon);
        std::string target = colon == std::string::npos ? std::string() : spec.substr(colon + 1);
        target = target.substr(0, target.find(':'));
        const bool volume = source.empty() || source[0] != '/';
        if (volume && (!dockerName(source) || !volumes || volumes->type != Json::Type::Object ||
                       !foldersCanBeMade(docker + "/volumes/" + source)))
            return;
        Json mount = jsonOf(Json::Type::Object);
        mount.members = {{"type", jsonString(volume ? "volume" : "bind")},
                         {"source", jsonString(source)},
                         {"target", jsonString(target)}};
        mounts.items.push_back(std::move(mount));
        if (volume)
            newVolumes.push_back(source);
    }
    std::string address;
    if (network != "none" && network != "host" &&
        !allocateAddress(state.data, *networks, network, last("--ip", "", ""), address))
        return;
    std::vector<std::string> folders = {"opt/tessaro", "data",    "etc/ipsec.d", "tmp",
                                        "root",        "var/lib", "var/log",     "var/tmp"};
    if (const Json *imageFolders = image->member("folders")) {
        if (imageFolders->type != Json::Type::Array)
            return;
        for (const Json &item : imageFolders->items) {
            if (item.type != Json::Type::String || !plainFolder(item.text))
                return;
            folders.push_back(item.text.substr(item.text.find_first_not_of('/')));
        }
    }
    if (!foldersCanBeMade(docker + "/containers"))
        return;
    const Json *toolsPath = image->member("tools_path");
    if (toolsPath && toolsPath->type != Json::Type::String && toolsPath->type != Json::Type::Null)
        return;
    Json sysctls = jsonOf(Json::Type::Object);
    for (const std::string &item : values("--sysctl")) {
        const std::string::size_type eq = item.find('=');
        setMember(sysctls, item.substr(0, eq),
                  jsonString(eq == std::string::npos ? std::string() : item.substr(eq + 1)));
    }

    // Everything is known: from here on the call is this program's.
    kit.journal("docker", args);
    const auto failed = [](const std::string &what) {
        std::fprintf(stderr, "docker: cannot %s: %s\n", what.c_str(), std::strerror(errno));
        std::exit(1);
    };
    for (const std::string &volume : newVolumes) {
        if (!makeFolders(docker + "/volumes/" + volume))
            failed("make the volume " + volume);
        const double created = secondsNow();
        if (!volumes->member(volume)) {
            Json entry = jsonOf(Json::Type::Object);
            entry.members = {{"created", jsonNumber(created)}};
            volumes->members.emplace_back(volume, std::move(entry));
        }
    }
    Json networksOfContainer = jsonOf(Json::Type::Object);
    if (network != "none" && network != "host")
        networksOfContainer.members = {{network, jsonString(address)}};
    const Json *imageEnv = image->member("env");
    Json container = jsonOf(Json::Type::Object);
    container.members = {{"id", jsonString(newId())},
                         {"name", jsonString(name)},
                         {"image", jsonString(imageRef)},
                         {"args", jsonStrings(std::vector<std::string>(rest.begin() + 1, rest.end()))},
                         {"ports", std::move(ports)},
                         {"mounts", std::move(mounts)},
                         {"status", jsonString("created")},
                         {"created", jsonNumber(secondsNow())},
                         {"restart", jsonString(last("--restart", "", "no"))},
                         {"log_driver", jsonString(last("--log-driver", "", "json-file"))},
                         {"privileged", jsonBool(!values("--privileged").empty())},
                         {"cap_add", jsonStrings(values("--cap-add"))},
                         {"sysctls", std::move(sysctls)},
                         {"env", jsonStrings(values("-e", "--env"))},
                         {"network_mode", jsonString(network)},
                         {"networks", std::move(networksOfContainer)},
                         {"options", jsonStrings(runArgs)},
                         {"pids", jsonOf(Json::Type::Array)},
                         {"image_env", imageEnv ? *imageEnv : jsonOf(Json::Type::Array)}};
    if (toolsPath && toolsPath->type == Json::Type::String && !toolsPath->text.empty())
        container.members.emplace_back("tools_path", *toolsPath);
    const std::string root = folder + "/root";
    for (const std::string &inside : folders) {
        if (!makeFolders(root + "/" + inside))
            failed("make " + root + "/" + inside);
    }
    if (::chmod((root + "/tmp").c_str(), 01777) != 0)
        failed("change the mode of " + root + "/tmp");
    setMember(container, "status", jsonString("running"));
    container.members.emplace_back("started", jsonNumber(secondsNow()));
    const std::string id = container.string("id");
    state.containers().members.emplace_back(name, std::move(container));
    if (!state.save())
        failed("write the state");
    std::printf("%s\n", id.c_str());
    std::fflush(stdout);
    std::exit(0);
}


// ------------------------------------------------------ docker --version

// "docker --version" and "docker version": what the docker-version scenario
// says, or the version of Debian's docker.io.
void serveVersion(const kit::Kit &kit, const std::vector<std::string> &args)
{
    std::string version = "Docker version 20.10.24+dfsg1, build 297e128";
    kit.scenario("docker-version", version);
    answer(kit, args, version + "\n");
}

// ------------------------------------------------------- docker network ls

// What str.strip takes away of ASCII text.
constexpr const char *kPythonBlanks = " \t\n\r\v\f\x1c\x1d\x1e\x1f";

// Rows as the stand-in prints a table: every column but the last as wide as
// its widest cell and three blanks more, no blanks at the end of a line.
std::string tabulate(const std::vector<std::vector<std::string>> &rows)
{
    std::vector<size_t> widths;
    for (const auto &row : rows) {
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            widths.resize(std::max(widths.size(), i + 1));
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::string out;
    for (const auto &row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i] + std::string(widths[i] + 3 - row[i].size(), ' ') : row[i];
        const std::string::size_type last = line.find_last_not_of(kPythonBlanks);
        out += (last == std::string::npos ? std::string() : line.substr(0, last + 1)) + "\n";
    }
    return out;
}

// "docker network ls" with -q, --filter name=, and the default table or a
// --format of plain fields; a network without an id yet gets one, as the
// stand-in gives it. Returns only when the stand-in is to serve the call.
void serveNetworkLs(const kit::Kit &kit, const std::vector<std::string> &args)
{
    Options options;
    std::vector<std::string> rest;
    if (!parseOptions(std::vector<std::string>(args.begin() + 2, args.end()), {"--format", "-f", "--filter"},
                      {"-q", "--quiet", "--no-trunc"}, options, rest))
        return;
    std::string format;
    for (const auto &[name, value] : options) {
        if (name == "--format")
            format = value;
    }
    format = replaceAll(replaceAll(format.empty() ? "table" : format, "\\t", "\t"), "\\n", "\n");
    const bool table = format.compare(0, 5, "table") == 0;
    // A table of columns of its own has headers the stand-in makes.
    if (table && format.find_first_not_of(kPythonBlanks, 5) != std::string::npos)
        return;

    LockedState state(kit, LockedState::Missing::StartWithDefault);
    Json *networks = state.read() ? state.data.member("networks") : nullptr;
    if (!networks || networks->type != Json::Type::Object)
        return;
    std::vector<std::vector<std::string>> rows = {{"NETWORK ID", "NAME", "DRIVER", "SCOPE"}};
    std::string out;
    for (auto &[name, network] : networks->members) {
        const Json *id = network.member("id");
        const Json *driver = network.member("driver");
        if (network.type != Json::Type::Object || !id || id->type != Json::Type::String || !driver ||
            driver->type != Json::Type::String)
            return;
        if (id->text.empty())
            setMember(network, "id", jsonString(newId()));
        bool kept = true;
        for (const auto &[option, value] : options) {
            const std::string::size_type eq = value.find('=');
            if ((option == "-f" || option == "--filter") && value.substr(0, eq) == "name")
                kept = kept && name.find(eq == std::string::npos ? std::string() : value.substr(eq + 1)) !=
                                   std::string::npos;
        }
        if (!kept)
            continue;
        const std::string shortId = network.string("id").substr(0, 12);
        if (hasOption(options, "-q", "--quiet"))
            out += shortId + "\n";
        else if (table)
            rows.push_back({shortId, name, network.string("driver"), "local"});
        else if (!renderLine(format, {{"ID", shortId}, {"Name", name}, {"Driver", network.string("driver")},
                                      {"Scope", "local"}},
                             out))
            return;
    }
    if (table && !hasOption(options, "-q", "--quiet"))
        out = tabulate(rows);
    if (isAscii(out) && state.save())
        answer(kit, args, out);
}

// ------------------------------------------------------------- docker cp

// One side of "docker cp": "name:path" of a container (a colon before the
// first slash), or a path of this machine.
struct CopyEnd
{
    bool inContainer = false;
    std::string name;
    std::string path;
};

CopyEnd copyEnd(const std::string &arg)
{
    const std::string::size_type colon = arg.find(':');
    if (colon == std::string::npos || colon > arg.find('/'))
        return {false, {}, arg};
    return {true, arg.substr(0, colon), arg.substr(colon + 1)};
}

std::string withoutTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// os.path.dirname: the path up to its last slash, without the slashes that
// end it (unless it is nothing but slashes).
std::string pythonDirName(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string head = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return head.find_first_not_of('/') == std::string::npos ? head : withoutTrailingSlashes(head);
}

// os.path.abspath of a path of this machine; false where posixpath keeps a
// leading "//" (the stand-in serves the call then).
bool absolutePath(const std::string &path, std::string &absolute)
{
    std::string full = path;
    if (path.empty() || path[0] != '/') {
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder))
            return false;
        full = joinPath(folder, path);
    }
    if (full.compare(0, 2, "//") == 0 && full.compare(0, 3, "///") != 0)
        return false;
    absolute = normalPath(full);
    return true;
}

// Ends a call with an error of Docker's (journaled first, as every call);
// returns when the message is not ASCII (the stand-in's locale decides how
// it prints such text: it serves the call then).
void failCall(const kit::Kit &kit, const std::vector<std::string> &args, const std::string &message)
{
    if (!isAscii(message))
        return;
    kit.journal("docker", args);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

// A failure after the copy began: the stand-in would fail there as well,
// with Python's own account of it.
[[noreturn]] void copyFailed(const std::string &what, const std::string &path)
{
    std::fprintf(stderr, "docker: cannot %s %s: %s\n", what.c_str(), path.c_str(), std::strerror(errno));
    std::exit(1);
}

// Whether shutil.copystat has extended attributes of the file to copy (the
// stand-in copies them then).
bool hasExtendedAttributes(const std::string &path)
{
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    return size > 0 || (size < 0 && errno != ENOTSUP && errno != ENODATA && errno != EINVAL);
}

// Copies a regular file as shutil.copy2 does (its contents, then the
// source's times and mode) and ends the call; returns, with nothing
// written, when the stand-in is to serve it (a source or target that is no
// plain file, both the same file, one that does not open).
void copyFileAndEnd(const kit::Kit &kit, const std::vector<std::string> &args, const std::string &source,
                    const std::string &target)
{
    struct stat from {};
    struct stat to {};
    if (::stat(source.c_str(), &from) != 0 || !S_ISREG(from.st_mode) || hasExtendedAttributes(source))
        return;
    if (::lstat(target.c_str(), &to) == 0 &&
        (!S_ISREG(to.st_mode) || (to.st_dev == from.st_dev && to.st_ino == from.st_ino)))
        return;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0)
        return;
    kit.journal("docker", args);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            copyFailed("read", source);
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (written < 0 && errno != EINTR)
                copyFailed("write", target);
            done += std::max<ssize_t>(written, 0);
        }
    }
    // The source's times as they are once it has been read (reading may move
    // its access time), then its mode.
    ::fstat(in, &from);
    const timespec times[2] = {from.st_atim, from.st_mtim};
    if (::futimens(out, times) != 0 || ::fchmod(out, from.st_mode & 07777) != 0 || ::close(out) != 0)
        copyFailed("finish", target);
    ::close(in);
    std::exit(0);
}

// "docker cp" of a regular file of this machine into a container (every
// upload of the client) or of a container's file out to this machine;
// returns only when the stand-in is to serve the call (folders, a copy
// between containers, an unknown container, the "docker-cp" scenario of an
// upload).
void serveCp(const kit::Kit &kit, const std::string &tools, const std::vector<std::string> &args)
{
    Options options;
    std::vector<std::string> rest;
    if (!parseOptions(std::vector<std::string>(args.begin() + 1, args.end()), {},
                      {"-a", "--archive", "-L", "--follow-link", "-q", "--quiet"}, options, rest) ||
        rest.size() != 2)
        return;
    const CopyEnd from = copyEnd(rest[0]);
    const CopyEnd to = copyEnd(rest[1]);
    const CopyEnd &inside = from.inContainer ? from : to;
    std::string ignored;
    if (from.inContainer == to.inContainer || inside.name.empty() ||
        (to.inContainer && kit.scenario("docker-cp", ignored)))
        return;

    std::string insidePath; // where the container's path lies on the server
    {
        LockedState state(kit);
        if (!state.read())
            return;
        const Json *container = findContainer(state.data, inside.name);
        const std::string name = container ? container->string("name") : std::string();
        if (!container || container->type != Json::Type::Object || !plainName(name) ||
            state.containers().member(name) != container)
            return;
        insidePath = Sandbox(kit, tools, *container, name).hostPath(inside.path);
        // The stand-in writes back what it read (the same text but for a
        // file another program wrote).
        if (!state.save())
            return;
    }

    if (to.inContainer) {
        const std::string &source = from.path;
        std::string absolute;
        if (!kit::exists(source)) {
            if (absolutePath(source, absolute))
                failCall(kit, args, "lstat " + absolute + ": no such file or directory");
            return;
        }
        std::string target = insidePath;
        if ((!to.path.empty() && to.path.back() == '/') || isFolder(target)) {
            if (!isFolder(target)) {
                failCall(kit, args,
                         "Error response from daemon: Could not find the file " + to.path + " in container " +
                             to.name);
                return;
            }
            target = joinPath(target, kit::baseName(withoutTrailingSlashes(source)));
        } else if (!isFolder(pythonDirName(target))) {
            const std::string folder = pythonDirName(to.path);
            failCall(kit, args,
                     "Error response from daemon: Could not find the file " + (folder.empty() ? "/" : folder) +
                         " in container " + to.name);
            return;
        }
        copyFileAndEnd(kit, args, source, target);
        return;
    }
    const std::string &source = insidePath;
    if (!kit::exists(source)) {
        failCall(kit, args, "Error: No such container:path: " + from.name + ":" + from.path);
        return;
    }
    std::string target = to.path;
    if (isFolder(target))
        target = joinPath(target, kit::baseName(withoutTrailingSlashes(source)));
    copyFileAndEnd(kit, args, source, target);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string tools = kit::programFolder();
    const kit::Kit kit(tools);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The version is printed before the daemon is asked anything.
    if (!args.empty() && (args[0] == "--version" || args[0] == "-v"))
        serveVersion(kit, args);
    if (!args.empty() && !daemonScenarioFor(kit, args[0])) {
        if (args[0] == "exec")
            serveExec(kit, tools, args);
        else if (args[0] == "ps")
            servePs(kit, args);
        else if (args[0] == "rm")
            serveRm(kit, args);
        else if (args[0] == "pull")
            servePull(kit, args);
        else if (args[0] == "run")
            serveRun(kit, args);
        else if (args[0] == "stop")
            serveStop(kit, args);
        else if (args[0] == "inspect")
            serveInspect(kit, args);
        else if (args[0] == "cp")
            serveCp(kit, tools, args);
        else if (args[0] == "version")
            serveVersion(kit, args);
        else if (args[0] == "network" && args.size() > 1 && (args[1] == "ls" || args[1] == "list"))
            serveNetworkLs(kit, args);
    }
    runPythonStandIn(tools, argc, argv);
}
