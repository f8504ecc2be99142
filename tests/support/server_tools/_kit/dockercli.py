"""Stand-in for the Docker command line on the test server.

It keeps networks, images, volumes and containers in the kit's state folder
(<kit>/state/docker): state.json, one folder per container with its root
folder, one folder per named volume. "docker exec" runs the command in a
sandbox (bubblewrap, in user, PID, IPC, UTS and network namespaces of its own)
where the container's root folder is mounted over /opt, /data, /tmp, /root,
/var and the container's own entries of /etc (/etc/ipsec.d to begin with),
its named volumes over their targets, and the rest of this machine's /usr and
/etc read-only. The stand-in tools are on the PATH inside as well, so that
iptables and sysctl of a container are remembered per container.

Messages and exit statuses follow Docker's own. Scenario switches:
  docker-daemon=down        every command fails as with a stopped daemon
  docker-daemon=service     the daemon runs while systemctl's "docker" unit
                            is active (with "docker-service=inactive":
                            Docker installed but stopped until it is started)
  docker-daemon=down-after:<n>
                            the daemon stops after n more commands (it goes
                            down in the middle of an operation)
  docker-build=cgroups-v2 | cgroup-mountpoint | pull-rate-limit | fail | stall
                            (stall: the build hangs, writing a dot now and then,
                            until nobody reads its output or ten minutes pass)
  docker-run=address-in-use | cgroups-v2 | cgroup-mountpoint
  docker-version=<text>     what "docker --version" prints
  docker-cgroup-version=1   what "docker info" reports
  docker-exec-fail=<text>   an exec whose command line holds the text fails
                            as with a daemon error, before it runs
  docker-exec-command-fail=<text>
                            the command of an exec whose command line holds
                            the text fails inside the container (exit status
                            1 and its own message), the container being fine
                            (for both: several texts separated by "|", any
                            of them)
  docker-exec-hold=<text>   an exec whose command line holds the text hangs
                            as docker-hold does
  docker-exec-wait=<text>   the next exec whose command line holds the text
                            waits as docker-wait does
  docker-cp=no-space        a copy into a container fails as on a full disk,
                            leaving the target as it was
  docker-rm-busy=<name>     the removal of that container fails, as when its
                            file system is still in use; it stays
  docker-fail=<command>     that docker command (its first word, e.g.
                            restart) fails as with a daemon error before it
                            does anything
  docker-wait=<command>     the next such docker command (its first word)
                            waits silently until the state file
                            docker-release exists (at most a minute), with
                            its process id in the state file docker-waiting,
                            then goes on as usual
  docker-hold=<command>     that docker command (its first word, e.g. rmi)
                            hangs before it does anything, writing a dot now
                            and then, with its process id in the state file
                            docker-held; once nobody reads its output (the
                            SSH channel went) it ends the whole command line
                            it was run from, so nothing after it runs
A container runs only the programs its image ships where the stand-in knows
the image's base: an image built FROM debian:12-slim (Debian's minimal base,
with the packages its RUN steps install with apt-get) finds on its PATH the
programs of those packages as this machine has them, and nothing else but
the stand-in tools (no xxd, for one). Other images find this machine's
programs.
A started container whose root holds /opt/tessaro/start.sh runs it in the
background, as the images' entry point does. The ENV values of an image's
Dockerfile reach every process of its containers. Nothing of a RUN step runs,
except that the absolute folders outside /etc its mkdir commands name exist
in every new container's root (the images' configure scripts work in them).
"""

import os
import posixpath
import sys
import time

import kitlib


class _OnFirstUse:
    """A module imported when the stand-in first uses it: most calls (an exec,
    a copy) need neither regular expressions nor dates, and loading them is
    much of a call's start."""

    def __init__(self, name):
        self._name = name

    def __getattr__(self, attribute):
        module = __import__(self._name)
        globals()[self._name] = module
        return getattr(module, attribute)


datetime = _OnFirstUse("datetime")
json = _OnFirstUse("json")
re = _OnFirstUse("re")
signal = _OnFirstUse("signal")

DOCKER_DIR = os.path.join(kitlib.STATE, "docker")
STATE_FILE = os.path.join(DOCKER_DIR, "state.json")
VERSION = "Docker version 20.10.24+dfsg1, build 297e128"
# Folders that every new container root has.
ROOT_SKELETON = ["opt/tessaro", "data", "etc/ipsec.d", "tmp", "root", "var/lib", "var/log", "var/tmp"]
# Top-level entries of a container root that are not mounted as they are.
NOT_MOUNTED = {"etc", "usr", "proc", "dev", "sys", "bin", "sbin", "lib", "lib32", "lib64", "libx32", "run"}
# Where the stand-in's own programs (bubblewrap, timeout) are found, whatever
# the PATH of a container.
HOST_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
# Where a container finds this machine's /etc (its entries are links into it).
HOST_ETC = "/run/kit-host-etc"
# The packages of the base images whose programs the stand-in knows: Debian's
# minimal base (debootstrap's minbase: the required packages and apt).
BASE_PACKAGES = {
    "debian:12-slim": ["base-files", "base-passwd", "bash", "bsdutils", "coreutils", "dash", "debconf",
                       "debianutils", "diffutils", "dpkg", "findutils", "grep", "gzip", "hostname",
                       "init-system-helpers", "libc-bin", "login", "mawk", "mount", "ncurses-bin", "passwd",
                       "perl-base", "sed", "sysvinit-utils", "tar", "util-linux", "apt", "gpgv"],
}
BASE_PACKAGES["debian:bookworm-slim"] = BASE_PACKAGES["debian:12-slim"]
# Longest time a background process of a container may live.
DETACHED_LIMIT_S = 1800

DEFAULT_STATE = {
    "containers": {},
    "images": {},
    "volumes": {},
    "networks": {
        "bridge": {"id": "", "driver": "bridge", "subnet": "172.17.0.0/16", "options": {}, "builtin": True},
        "host": {"id": "", "driver": "host", "subnet": "", "options": {}, "builtin": True},
        "none": {"id": "", "driver": "null", "subnet": "", "options": {}, "builtin": True},
    },
}

DAEMON_ERROR = "Error response from daemon: "
NO_SUCH_CONTAINER = DAEMON_ERROR + "No such container: {}"
CGROUPS_V2 = ("OCI runtime create failed: container_linux.go:380: starting container process caused: "
              "process_linux.go:385: applying cgroup configuration for process caused: "
              "this version of runc doesn't work on cgroups v2: unknown")
CGROUP_MOUNTPOINT = "OCI runtime create failed: cgroups: cgroup mountpoint does not exist: unknown"
PULL_RATE_LIMIT = ("toomanyrequests: You have reached your pull rate limit. You may increase the limit by "
                   "authenticating and upgrading: https://www.docker.com/increase-rate-limit")


class DockerError(Exception):
    def __init__(self, message, status=1):
        super().__init__(message)
        self.status = status


# ---------------------------------------------------------------- helpers


def new_id():
    return os.urandom(32).hex()


def now():
    return time.time()


def iso(t):
    return datetime.datetime.fromtimestamp(t, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%fZ")


def human_age(t):
    seconds = int(now() - t)
    if seconds < 1:
        return "Less than a second"
    if seconds < 60:
        return f"{seconds} seconds"
    if seconds < 3600:
        minutes = seconds // 60
        return "About a minute" if minutes == 1 else f"{minutes} minutes"
    hours = seconds // 3600
    return "About an hour" if hours == 1 else f"{hours} hours"


def gofmt(value):
    """A value printed the way Go's text/template prints it."""
    if value is None:
        return "<nil>"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, list):
        return "[" + " ".join(gofmt(v) for v in value) + "]"
    if isinstance(value, dict):
        return "map[" + " ".join(f"{k}:{gofmt(value[k])}" for k in sorted(value)) + "]"
    return str(value)


def render(template, obj):
    """Go-template placeholders {{.A.B}} and {{json .A}} filled from obj."""

    def replace(match):
        expression = match.group(1).strip()
        as_json = False
        if expression.startswith("json "):
            as_json = True
            expression = expression[5:].strip()
        value = obj
        if expression != ".":
            if not expression.startswith("."):
                raise DockerError(f'template: :1: function "{expression.split()[0]}" not defined')
            for part in expression[1:].split("."):
                if isinstance(value, dict) and part in value:
                    value = value[part]
                else:
                    raise DockerError(f'template: :1:{match.start() + 3}: executing "" at <{expression}>: '
                                      f'map has no entry for key "{part}"')
        return json.dumps(value) if as_json else gofmt(value)

    return re.sub(r"\{\{(.*?)\}\}", replace, template)


def tabulate(rows):
    widths = {}
    for row in rows:
        for i, cell in enumerate(row[:-1]):
            widths[i] = max(widths.get(i, 0), len(cell))
    return "\n".join("".join(cell.ljust(widths[i] + 3) if i < len(row) - 1 else cell
                             for i, cell in enumerate(row)).rstrip() for row in rows)


def print_formatted(objects, fmt, default_columns):
    """Prints objects with a --format value, "table ..." included."""
    fmt = (fmt or "table").replace("\\t", "\t").replace("\\n", "\n")
    if fmt.startswith("table"):
        columns = fmt[len("table"):].strip()
        if not columns:
            header = [h for h, _ in default_columns]
            rows = [header] + [[render(t, o) for _, t in default_columns] for o in objects]
        else:
            header = [re.sub(r"\{\{\s*(?:json\s+)?\.?([A-Za-z.]*)\s*\}\}",
                             lambda m: HEADERS.get(m.group(1), m.group(1).upper()), cell)
                      for cell in columns.split("\t")]
            rows = [header] + [render(columns, o).split("\t") for o in objects]
        print(tabulate(rows))
        return
    for o in objects:
        print(render(fmt, o))


HEADERS = {"ID": "CONTAINER ID", "Names": "NAMES", "Image": "IMAGE", "Command": "COMMAND", "CreatedAt": "CREATED AT",
           "RunningFor": "CREATED", "Ports": "PORTS", "Status": "STATUS", "State": "STATE", "Size": "SIZE",
           "Networks": "NETWORKS", "Repository": "REPOSITORY", "Tag": "TAG", "CreatedSince": "CREATED",
           "Name": "NAME", "Driver": "DRIVER", "Scope": "SCOPE"}


def load_state_locked():
    return kitlib.LockedJson(STATE_FILE, DEFAULT_STATE)


def read_state():
    with load_state_locked() as st:
        return st.data


def container_dir(name):
    return os.path.join(DOCKER_DIR, "containers", name)


def container_root(name):
    return os.path.join(container_dir(name), "root")


def volume_dir(name):
    return os.path.join(DOCKER_DIR, "volumes", name)


def find_container(state, ref):
    containers = state["containers"]
    if ref in containers:
        return containers[ref]
    ref = ref.lstrip("/")
    if ref in containers:
        return containers[ref]
    matches = [c for c in containers.values() if c["id"].startswith(ref)] if ref else []
    return matches[0] if len(matches) == 1 else None


def image_key(ref):
    if ref.startswith("sha256:"):
        return ref
    name, _, tag = ref.rpartition(":") if ":" in ref.rsplit("/", 1)[-1] else (ref, "", "")
    return f"{name}:{tag or 'latest'}"


def find_image(state, ref):
    images = state["images"]
    key = image_key(ref)
    if key in images:
        return key, images[key]
    bare = ref[len("sha256:"):] if ref.startswith("sha256:") else ref
    for k, img in images.items():
        if bare and img["id"].startswith(bare):
            return k, img
    return None, None


def find_network(state, ref):
    for name, net in state["networks"].items():
        if ref == name or (ref and net["id"].startswith(ref)):
            return name, net
    return None, None


def ensure_network_ids(state):
    for net in state["networks"].values():
        if not net["id"]:
            net["id"] = new_id()


def pid_alive(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return kitlib.KIT.encode() in f.read()
    except OSError:
        return False


def kill_processes(container):
    for pid in container.get("pids", []):
        if pid_alive(pid):
            try:
                os.killpg(pid, signal.SIGKILL)
            except OSError:
                pass
    container["pids"] = []


def split_command(parts):
    return parts[0] if parts else "", parts[1:]


# ----------------------------------------------------------- the sandbox


def sandbox_argv(container, command, env, workdir="/"):
    """bubblewrap arguments that run command inside the container."""
    name = container["name"]
    root = container_root(name)
    argv = [host_program("bwrap"), "--unshare-user", "--uid", "0", "--gid", "0", "--unshare-ipc", "--unshare-pid", "--unshare-uts",
            "--unshare-net", "--hostname", container["id"][:12], "--die-with-parent", "--ro-bind", "/usr", "/usr"]
    for top in ("bin", "sbin", "lib", "lib32", "lib64", "libx32"):
        path = "/" + top
        if os.path.islink(path):
            argv += ["--symlink", os.readlink(path), path]
        elif os.path.isdir(path):
            argv += ["--ro-bind", path, path]
    # This machine's /etc once, out of the way, and a link into it for each
    # entry the container has none of (a bind mount per entry costs bwrap a
    # pass over the mount table for each).
    argv += ["--dev", "/dev", "--proc", "/proc", "--tmpfs", "/run", "--ro-bind", "/etc", HOST_ETC, "--dir", "/etc"]
    own_etc = set(os.listdir(os.path.join(root, "etc"))) if os.path.isdir(os.path.join(root, "etc")) else set()
    for entry in sorted(os.listdir("/etc")):
        if entry in own_etc:
            continue
        path = "/etc/" + entry
        if os.path.islink(path):
            argv += ["--symlink", os.readlink(path), path]
        else:
            argv += ["--symlink", os.path.join(HOST_ETC, entry), path]
    for entry in sorted(own_etc):
        argv += ["--bind", os.path.join(root, "etc", entry), "/etc/" + entry]
    for entry in sorted(os.listdir(root)):
        if entry not in NOT_MOUNTED:
            argv += ["--bind", os.path.join(root, entry), "/" + entry]
    if os.path.isdir(os.path.join(root, "usr", "local")):
        argv += ["--bind", os.path.join(root, "usr", "local"), "/usr/local"]
    for mount in container.get("mounts", []):
        if mount["type"] == "volume":
            argv += ["--bind", volume_dir(mount["source"]), mount["target"]]
    argv += ["--ro-bind", kitlib.TOOLS, kitlib.TOOLS, "--bind", kitlib.STATE, kitlib.STATE]
    argv += ["--chdir", workdir or "/", "--"] + command
    base_env = {
        "PATH": kitlib.TOOLS + ":" + (container.get("tools_path") or HOST_PATH),
        "HOME": "/root",
        "HOSTNAME": container["id"][:12],
        "LANG": "C.UTF-8",
        "TESSARO_KIT_CONTAINER": name,
    }
    for item in container.get("image_env", []):
        key, _, value = item.partition("=")
        base_env[key] = expand_env(value, base_env)
    for item in container.get("env", []) + env:
        key, _, value = item.partition("=")
        base_env[key] = value
    if "TESSARO_KIT_SCENARIOS" in os.environ:
        base_env["TESSARO_KIT_SCENARIOS"] = os.environ["TESSARO_KIT_SCENARIOS"]
    return argv, base_env


def host_program(name):
    """A program of this machine, found on its own PATH."""
    for folder in HOST_PATH.split(":"):
        candidate = os.path.join(folder, name)
        if os.access(candidate, os.X_OK):
            return candidate
    return name


def package_files(package):
    """The paths of an installed package of this machine, as "dpkg -L" lists
    them, read from dpkg's own list (a package of several architectures has
    one per architecture); none for a name dpkg does not know."""
    if not re.fullmatch(r"[a-z0-9][a-z0-9+.-]*(:[a-z0-9-]+)?", package):
        return []
    info = "/var/lib/dpkg/info"
    name = package.partition(":")[0]
    candidates = [package + ".list", name + ".list"]
    if ":" not in package:
        candidates += sorted(entry for entry in os.listdir(info)
                             if entry.startswith(name + ":") and entry.endswith(".list"))
    for candidate in candidates:
        try:
            with open(os.path.join(info, candidate), encoding="utf-8", errors="surrogateescape") as f:
                return f.read().splitlines()
        except OSError:
            continue
    return []


def image_tools(base, steps):
    """The folder of the programs an image ships (links to this machine's),
    made when the stand-in knows the image's base; None otherwise."""
    packages = list(BASE_PACKAGES.get(image_key(base)) or [])
    if not packages:
        return None
    for step in steps:
        instruction, _, command = step.partition(" ")
        if instruction.upper() != "RUN":
            continue
        for part in re.split(r"&&|;|\|\|", command):
            words = part.split()
            if len(words) >= 2 and words[0] in ("apt-get", "apt") and "install" in words:
                packages += [w for w in words[words.index("install") + 1:] if not w.startswith("-")]
    folder = os.path.join(DOCKER_DIR, "tools", new_id())
    os.makedirs(folder)
    for package in packages:
        for path in package_files(package):
            name = os.path.basename(path)
            if (posixpath.dirname(path) in ("/bin", "/sbin", "/usr/bin", "/usr/sbin") and os.path.isfile(path)
                    and os.access(path, os.X_OK) and not os.path.lexists(os.path.join(folder, name))):
                os.symlink(path, os.path.join(folder, name))
    # The names Debian gives by its alternatives (and dash as sh).
    for name, program in (("sh", "dash"), ("awk", "mawk"), ("which", "which.debianutils")):
        if not os.path.lexists(os.path.join(folder, name)) and os.path.lexists(os.path.join(folder, program)):
            os.symlink(os.readlink(os.path.join(folder, program)), os.path.join(folder, name))
    return folder


def host_path(container, path):
    """Where a path of the container lives on the server."""
    path = posixpath.normpath("/" + path.lstrip("/"))
    best = None
    for mount in container.get("mounts", []):
        target = mount["target"]
        if mount["type"] == "volume" and (path == target or path.startswith(target.rstrip("/") + "/")):
            if best is None or len(target) > len(best["target"]):
                best = mount
    if best:
        rest = path[len(best["target"]):].lstrip("/")
        return os.path.join(volume_dir(best["source"]), rest) if rest else volume_dir(best["source"])
    return os.path.join(container_root(container["name"]), path.lstrip("/")) if path != "/" else container_root(
        container["name"])


def resolve_program(container, program, env_path):
    if "/" in program:
        return os.path.exists(host_path(container, program)) or os.path.exists(program)
    for folder in env_path.split(":"):
        if folder and os.access(os.path.join(folder, program), os.X_OK):
            return True
        if folder and os.access(host_path(container, os.path.join(folder, program)), os.X_OK):
            return True
    return False


def start_detached(container, command, env=(), workdir="/"):
    import subprocess

    argv, environment = sandbox_argv(container, command, list(env), workdir)
    log = open(os.path.join(container_dir(container["name"]), "log"), "ab")
    process = subprocess.Popen([host_program("timeout"), "-k", "5", str(DETACHED_LIMIT_S)] + argv, stdin=subprocess.DEVNULL,
                               stdout=log, stderr=log, env=environment, start_new_session=True)
    log.close()
    container.setdefault("pids", []).append(process.pid)


def start_entry_point(container):
    if os.path.isfile(os.path.join(container_root(container["name"]), "opt/tessaro/start.sh")):
        start_detached(container, ["bash", "/opt/tessaro/start.sh"])


# ------------------------------------------------------------ formatting


def port_text(container):
    if container["status"] != "running":
        return ""
    parts = []
    for p in container.get("ports", []):
        if p.get("host"):
            ip = p.get("ip") or "0.0.0.0"
            parts.append(f"{ip}:{p['host']}->{p['container']}/{p['proto']}")
            if not p.get("ip"):
                parts.append(f":::{p['host']}->{p['container']}/{p['proto']}")
        else:
            parts.append(f"{p['container']}/{p['proto']}")
    return ", ".join(parts)


def status_text(container):
    if container["status"] == "running":
        return "Up " + human_age(container.get("started", container["created"]))
    if container["status"] == "paused":
        return "Up " + human_age(container.get("started", container["created"])) + " (Paused)"
    if container["status"] == "exited":
        return f"Exited ({container.get('exit_code', 0)}) {human_age(container.get('finished', now()))} ago"
    return "Created"


def command_of(state, container):
    _, image = find_image(state, container["image"])
    entry = (image or {}).get("entrypoint") or []
    cmd = container.get("args") or (image or {}).get("cmd") or []
    return entry + cmd, entry, cmd


def ps_object(state, c):
    full, _, _ = command_of(state, c)
    text = " ".join(full)
    return {
        "ID": c["id"][:12],
        "Image": c["image"],
        "Command": '"' + (text if len(text) <= 20 else text[:19] + "…") + '"',
        "CreatedAt": datetime.datetime.fromtimestamp(c["created"], datetime.timezone.utc).strftime(
            "%Y-%m-%d %H:%M:%S +0000 UTC"),
        "RunningFor": human_age(c["created"]) + " ago",
        "Ports": port_text(c),
        "State": c["status"],
        "Status": status_text(c),
        "Size": "0B",
        "Names": c["name"],
        "Labels": "",
        "Mounts": ",".join(m["source"] for m in c.get("mounts", [])),
        "Networks": ",".join(c.get("networks", {})),
    }


def inspect_container(state, c):
    full, entry, cmd = command_of(state, c)
    _, image = find_image(state, c["image"])
    port_bindings = {}
    exposed = {}
    for p in c.get("ports", []):
        key = f"{p['container']}/{p['proto']}"
        exposed[key] = {}
        if p.get("host"):
            port_bindings.setdefault(key, []).append({"HostIp": p.get("ip", ""), "HostPort": str(p["host"])})
    running = c["status"] in ("running", "paused")
    return {
        "Id": c["id"],
        "Created": iso(c["created"]),
        "Path": full[0] if full else "",
        "Args": full[1:],
        "State": {
            "Status": c["status"],
            "Running": running,
            "Paused": c["status"] == "paused",
            "Restarting": False,
            "OOMKilled": False,
            "Dead": False,
            "Pid": (c.get("pids") or [0])[0] if running else 0,
            "ExitCode": c.get("exit_code", 0),
            "Error": "",
            "StartedAt": iso(c.get("started", 0)),
            "FinishedAt": iso(c.get("finished", 0)),
        },
        "Image": "sha256:" + (image or {}).get("id", ""),
        "Name": "/" + c["name"],
        "RestartCount": 0,
        "HostConfig": {
            "Privileged": c.get("privileged", False),
            "RestartPolicy": {"Name": c.get("restart", "no"), "MaximumRetryCount": 0},
            "LogConfig": {"Type": c.get("log_driver", "json-file"), "Config": {}},
            "PortBindings": port_bindings,
            "CapAdd": c.get("cap_add", []),
            "Sysctls": c.get("sysctls", {}),
            "Binds": [f"{m['source']}:{m['target']}" for m in c.get("mounts", [])],
            "NetworkMode": c.get("network_mode", "default"),
        },
        "Mounts": [{"Type": m["type"], "Name": m["source"] if m["type"] == "volume" else "", "Source": m["source"],
                    "Destination": m["target"], "RW": True} for m in c.get("mounts", [])],
        "Config": {
            "Hostname": c["id"][:12],
            "Image": c["image"],
            "Cmd": cmd,
            "Entrypoint": entry or None,
            "Env": c.get("env", []),
            "ExposedPorts": exposed,
            "Labels": (image or {}).get("labels", {}),
        },
        "NetworkSettings": {
            "Ports": {k: v for k, v in port_bindings.items()},
            "Networks": {n: {"IPAddress": ip, "NetworkID": find_network(state, n)[1]["id"] if find_network(
                state, n)[1] else ""} for n, ip in c.get("networks", {}).items()},
        },
    }


def image_object(key, img):
    name, _, tag = key.rpartition(":")
    return {"ID": img["id"][:12], "Repository": name, "Tag": tag, "Digest": "<none>",
            "CreatedSince": human_age(img["created"]) + " ago",
            "CreatedAt": datetime.datetime.fromtimestamp(img["created"], datetime.timezone.utc).strftime(
                "%Y-%m-%d %H:%M:%S +0000 UTC"), "Size": "7.5MB"}


def inspect_image(key, img):
    return {"Id": "sha256:" + img["id"], "RepoTags": [key], "Created": iso(img["created"]),
            "Config": {"Cmd": img.get("cmd") or None, "Entrypoint": img.get("entrypoint") or None,
                       "ExposedPorts": {p: {} for p in img.get("exposed", [])}, "Labels": img.get("labels", {})},
            "Size": 7500000}


def inspect_network(state, name, net):
    members = {c["id"]: {"Name": c["name"], "IPv4Address": ip + "/" + net["subnet"].split("/")[-1] if ip else ""}
               for c in state["containers"].values() for n, ip in c.get("networks", {}).items() if n == name}
    return {"Name": name, "Id": net["id"], "Driver": net["driver"], "Scope": "local",
            "IPAM": {"Driver": "default", "Config": [{"Subnet": net["subnet"]}] if net["subnet"] else []},
            "Options": net.get("options", {}), "Containers": members}


# ------------------------------------------------------- option parsing


def parse_options(args, with_value, flags, stop_at_positional=True):
    """Splits docker-style options. Returns (options list of (name, value),
    positional arguments)."""
    options = []
    i = 0
    while i < len(args):
        arg = args[i]
        if arg == "--":
            return options, args[i + 1:]
        if not arg.startswith("-") or arg == "-":
            if stop_at_positional:
                return options, args[i:]
            i += 1
            continue
        name, eq, value = arg.partition("=")
        if name.startswith("--"):
            if name in with_value:
                if not eq:
                    i += 1
                    if i >= len(args):
                        raise DockerError(f"flag needs an argument: {name}", 125)
                    value = args[i]
                options.append((name, value))
            elif name in flags:
                options.append((name, "true" if not eq else value))
            else:
                raise DockerError(f"unknown flag: {name}\nSee 'docker --help'.", 125)
        else:
            letters = arg[1:]
            j = 0
            while j < len(letters):
                short = "-" + letters[j]
                if short in with_value:
                    value = letters[j + 1:].lstrip("=")
                    if not value:
                        i += 1
                        if i >= len(args):
                            raise DockerError(f"flag needs an argument: '{letters[j]}' in {short}", 125)
                        value = args[i]
                    options.append((short, value))
                    break
                if short in flags:
                    options.append((short, "true"))
                    j += 1
                    continue
                raise DockerError(f"unknown shorthand flag: '{letters[j]}' in {arg}\nSee 'docker --help'.", 125)
        i += 1
    return options, []


def option_values(options, *names):
    return [v for n, v in options if n in names]


def option_last(options, *names, default=None):
    values = option_values(options, *names)
    return values[-1] if values else default


# ------------------------------------------------------------- commands


def cmd_version(args):
    print(kitlib.scenario("docker-version", VERSION))


def cmd_info(args):
    print("Client:\n Context:    default\n\nServer:\n Containers: {}\n Server Version: 20.10.24+dfsg1\n"
          " Storage Driver: overlay2\n Cgroup Driver: systemd\n Cgroup Version: {}".format(
              len(read_state()["containers"]), kitlib.scenario("docker-cgroup-version", "2")))


def unquote(value):
    if len(value) >= 2 and value[0] == value[-1] and value[0] in "\"'":
        return value[1:-1]
    return value


def expand_env(value, env):
    """$NAME and ${NAME} of an image's ENV value, from the variables so far."""
    return re.sub(r"\$\{(\w+)\}|\$(\w+)", lambda m: env.get(m.group(1) or m.group(2), ""), value)


def parse_dockerfile(text):
    lines = []
    pending = ""
    for raw in text.splitlines():
        line = raw.rstrip()
        if not pending and (not line.strip() or line.lstrip().startswith("#")):
            continue
        if line.endswith("\\"):
            pending += line[:-1] + " "
            continue
        lines.append((pending + line).strip())
        pending = ""
    if pending.strip():
        lines.append(pending.strip())
    info = {"from": "", "exposed": [], "cmd": [], "entrypoint": [], "labels": {}, "env": [], "steps": lines,
            "folders": []}

    def command_form(value):
        value = value.strip()
        if value.startswith("["):
            try:
                return json.loads(value)
            except ValueError:
                pass
        return ["/bin/sh", "-c", value]

    for line in lines:
        instruction, _, value = line.partition(" ")
        instruction = instruction.upper()
        if instruction == "FROM":
            info["from"] = value.split()[0] if value.split() else ""
        elif instruction == "EXPOSE":
            for port in value.split():
                info["exposed"].append(port if "/" in port else port + "/tcp")
        elif instruction == "CMD":
            info["cmd"] = command_form(value)
        elif instruction == "ENTRYPOINT":
            info["entrypoint"] = command_form(value)
        elif instruction == "ENV":
            import shlex

            words = shlex.split(value, posix=False)
            if words and "=" in words[0]:
                for word in words:
                    key, _, val = word.partition("=")
                    info["env"].append(key + "=" + unquote(val))
            elif words:
                key, _, val = value.strip().partition(" ")
                info["env"].append(key + "=" + unquote(val.strip()))
        elif instruction == "LABEL":
            for key, val in re.findall(r'(\S+?)=("[^"]*"|\S+)', value):
                info["labels"][key] = val.strip('"')
        elif instruction == "RUN":
            info["folders"] += run_step_folders(value)
    return info


def run_step_folders(command):
    """The absolute folders a RUN step makes with mkdir: the one effect of an
    image's RUN steps that the containers of this stand-in keep (nothing
    else of a RUN step runs here)."""
    folders = []
    for part in re.split(r"&&|;|\|\|", command):
        words = part.split()
        if not words or words[0] != "mkdir":
            continue
        for word in words[1:]:
            # Folders of /etc would become the container's own entries of
            # /etc in the sandbox; the images' own files there are not kept.
            if word.startswith("/") and ".." not in word.split("/") and not word.startswith("/etc"):
                folders.append(word)
    return folders


def scenario_failure(kind):
    if kind == "cgroups-v2":
        raise DockerError("docker: " + DAEMON_ERROR + CGROUPS_V2 + ".", 125)
    if kind == "cgroup-mountpoint":
        raise DockerError("docker: " + DAEMON_ERROR + CGROUP_MOUNTPOINT + ".", 125)
    if kind == "pull-rate-limit":
        raise DockerError(PULL_RATE_LIMIT, 1)
    if kind == "address-in-use":
        return
    if kind:
        raise DockerError("The command '/bin/sh -c false' returned a non-zero code: 1", 1)


def stall_build():
    """A build that hangs. The dots make it end as soon as its output pipe is
    closed (the SSH channel went), so that nothing outlives the test."""
    deadline = time.monotonic() + 600
    try:
        while time.monotonic() < deadline:
            sys.stdout.write(".")
            sys.stdout.flush()
            time.sleep(0.2)
    except BrokenPipeError:
        os._exit(1)
    raise DockerError("The build did not finish", 1)


def hold_command_line():
    """Hangs until the output pipe is closed or ten minutes pass, then ends
    every process of the command line (its process group: the session's
    shell and what it runs), as a server command whose connection went."""
    with open(kitlib.state_path("docker-held"), "w", encoding="utf-8") as f:
        f.write(f"{os.getpid()}\n")
    deadline = time.monotonic() + 600
    try:
        while time.monotonic() < deadline:
            sys.stdout.write(".")
            sys.stdout.flush()
            time.sleep(0.2)
    except BrokenPipeError:
        pass
    os.killpg(os.getpgrp(), signal.SIGKILL)


def wait_for_release():
    """Waits quietly until the state file docker-release exists (at most a
    minute), with the process id in the state file docker-waiting, then
    removes both and goes on: a command that is still running, silently,
    while the test does something to the connection."""
    waiting = os.path.join(kitlib.STATE, "docker-waiting")
    release = os.path.join(kitlib.STATE, "docker-release")
    with open(waiting, "w", encoding="utf-8") as f:
        f.write(f"{os.getpid()}\n")
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and not os.path.exists(release):
        time.sleep(0.05)
    for path in (waiting, release):
        try:
            os.remove(path)
        except OSError:
            pass


def cmd_build(args):
    options, rest = parse_options(args, {"-t", "--tag", "-f", "--file", "--build-arg", "--label", "--network",
                                         "--platform", "--target", "--progress"},
                                  {"--no-cache", "--pull", "-q", "--quiet", "--rm", "--force-rm"})
    if len(rest) != 1:
        raise DockerError('"docker build" requires exactly 1 argument.\nSee \'docker build --help\'.', 1)
    context = rest[0]
    if not os.path.isdir(context):
        raise DockerError(f'unable to prepare context: path "{context}" not found', 1)
    dockerfile = option_last(options, "-f", "--file", default=os.path.join(context, "Dockerfile"))
    try:
        with open(dockerfile, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        raise DockerError(f"unable to prepare context: unable to evaluate symlinks in Dockerfile path: "
                          f"lstat {os.path.abspath(dockerfile)}: no such file or directory", 1)
    info = parse_dockerfile(text)
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(context) for f in fs
               if os.path.isfile(os.path.join(d, f)))
    print(f"Sending build context to Docker daemon  {max(size, 1) / 1000:.3f}kB")
    steps = info["steps"]
    failure = kitlib.scenario("docker-build")
    if failure == "stall":
        stall_build()
    for number, step in enumerate(steps, 1):
        print(f"Step {number}/{len(steps)} : {step}")
        if number == 1 and failure == "pull-rate-limit":
            raise DockerError(PULL_RATE_LIMIT, 1)
        if step.upper().startswith("RUN ") and failure:
            print(f" ---> Running in {new_id()[:12]}")
            scenario_failure(failure)
        print(f" ---> {new_id()[:12]}")
    image_id = new_id()
    tags = option_values(options, "-t", "--tag")
    tools = image_tools(info["from"], steps)
    with load_state_locked() as st:
        for tag in tags:
            st.data["images"][image_key(tag)] = {"id": image_id, "created": now(), "from": info["from"],
                                                 "exposed": info["exposed"], "cmd": info["cmd"],
                                                 "env": info["env"],
                                                 "entrypoint": info["entrypoint"], "labels": info["labels"],
                                                 "folders": info["folders"], "dockerfile": text}
            if tools:
                st.data["images"][image_key(tag)]["tools_path"] = tools
    print(f"Successfully built {image_id[:12]}")
    for tag in tags:
        print(f"Successfully tagged {image_key(tag)}")


def cmd_pull(args):
    _, rest = parse_options(args, {"--platform"}, {"-q", "--quiet", "-a", "--all-tags"})
    if len(rest) != 1:
        raise DockerError('"docker pull" requires exactly 1 argument.', 1)
    if kitlib.scenario("docker-build") == "pull-rate-limit":
        raise DockerError("Error response from daemon: " + PULL_RATE_LIMIT, 1)
    key = image_key(rest[0])
    with load_state_locked() as st:
        if key not in st.data["images"]:
            st.data["images"][key] = {"id": new_id(), "created": now(), "from": "", "exposed": [], "cmd": [],
                                      "entrypoint": [], "labels": {}, "dockerfile": ""}
            tools = image_tools(key, [])
            if tools:
                st.data["images"][key]["tools_path"] = tools
    print(f"{key.rpartition(':')[2]}: Pulling from library/{key.rpartition(':')[0]}\nStatus: Downloaded newer "
          f"image for {key}")


def parse_port(spec):
    """[ip:][hostPort:]containerPort[/proto] -> dict."""
    proto = "tcp"
    if "/" in spec:
        spec, proto = spec.rsplit("/", 1)
    parts = spec.split(":")
    ip = ""
    if len(parts) == 3:
        ip, host, container = parts
    elif len(parts) == 2:
        host, container = parts
    else:
        host, container = "", parts[0]
    valid = proto in ("tcp", "udp", "sctp") and container.isdigit() and 0 < int(container) < 65536 and (
        host == "" or (host.isdigit() and 0 < int(host) < 65536))
    if not valid:
        raise DockerError(f"docker: invalid publish opts format (should be name=value but got '{spec}').\n"
                          "See 'docker run --help'.", 125)
    return {"ip": ip, "host": int(host) if host else None, "container": int(container), "proto": proto}


RUN_VALUE_OPTIONS = {"--name", "-p", "--publish", "-v", "--volume", "--restart", "--log-driver", "--log-opt",
                     "--cap-add", "--cap-drop", "--sysctl", "--network", "--net", "--ip", "--ulimit", "-e", "--env",
                     "--device", "--entrypoint", "-h", "--hostname", "-l", "--label", "--mount", "--dns", "-w",
                     "--workdir", "-u", "--user", "-m", "--memory", "--cpus", "--add-host", "--security-opt",
                     "--tmpfs", "--env-file", "--platform", "--pull", "--shm-size", "--expose"}
RUN_FLAGS = {"-d", "--detach", "--privileged", "-i", "--interactive", "-t", "--tty", "--rm", "--init",
             "-P", "--publish-all", "--read-only"}


def allocate_ip(state, network_name, wanted=None):
    import ipaddress

    _, net = find_network(state, network_name)
    if not net or not net["subnet"]:
        return ""
    subnet = ipaddress.ip_network(net["subnet"], strict=False)
    used = {ip for c in state["containers"].values() for n, ip in c.get("networks", {}).items() if n == network_name}
    if wanted:
        if ipaddress.ip_address(wanted) not in subnet:
            raise DockerError(DAEMON_ERROR + f"Invalid address {wanted}: It does not belong to any of this "
                                             "network's subnets.", 125)
        if wanted in used:
            raise DockerError(DAEMON_ERROR + "Address already in use.", 125)
        return wanted
    for host in list(subnet.hosts())[1:]:
        if str(host) not in used:
            return str(host)
    raise DockerError(DAEMON_ERROR + "no available IPv4 addresses on this network's address pools", 125)


def start_failure(state, container, failure):
    """Why a new container cannot start, as a DockerError, or None."""
    try:
        if failure in ("cgroups-v2", "cgroup-mountpoint"):
            scenario_failure(failure)
        for port in container["ports"]:
            if not port["host"]:
                continue
            if failure == "address-in-use":
                raise DockerError(f"docker: {DAEMON_ERROR}driver failed programming external connectivity on endpoint "
                                  f"{container['name']} ({container['id']}): Error starting userland proxy: listen "
                                  f"{port['proto']}4 0.0.0.0:{port['host']}: bind: address already in use.", 125)
            for other in state["containers"].values():
                if other is container or other["status"] != "running":
                    continue
                if any(o.get("host") == port["host"] and o["proto"] == port["proto"] for o in other["ports"]):
                    raise DockerError(f"docker: {DAEMON_ERROR}driver failed programming external connectivity on "
                                      f"endpoint {container['name']} ({container['id']}): Bind for "
                                      f"0.0.0.0:{port['host']} failed: port is already allocated.", 125)
    except DockerError as e:
        return e
    return None


def cmd_run(args):
    import shutil
    import subprocess

    options, rest = parse_options(args, RUN_VALUE_OPTIONS, RUN_FLAGS)
    if not rest:
        raise DockerError('"docker run" requires at least 1 argument.\nSee \'docker run --help\'.', 125)
    image_ref, command = rest[0], rest[1:]
    detach = bool(option_values(options, "-d", "--detach"))
    name = option_last(options, "--name")
    ports = [parse_port(p) for p in option_values(options, "-p", "--publish")]
    failure = kitlib.scenario("docker-run")
    with load_state_locked() as st:
        state = st.data
        ensure_network_ids(state)
        key, image = find_image(state, image_ref)
        if not image:
            sys.stderr.write(f"Unable to find image '{image_key(image_ref)}' locally\n")
            if kitlib.scenario("docker-build") == "pull-rate-limit":
                raise DockerError("docker: " + DAEMON_ERROR + PULL_RATE_LIMIT + ".", 125)
            raise DockerError(f"docker: {DAEMON_ERROR}pull access denied for {image_key(image_ref).rpartition(':')[0]}"
                              ", repository does not exist or may require 'docker login': denied: requested access "
                              "to the resource is denied.\nSee 'docker run --help'.", 125)
        if name is None:
            name = "tessaro_" + os.urandom(4).hex()
        if not re.fullmatch(r"[a-zA-Z0-9][a-zA-Z0-9_.-]*", name):
            raise DockerError(f'docker: {DAEMON_ERROR}Invalid container name ({name}), only [a-zA-Z0-9][a-zA-Z0-9_.-] '
                              'are allowed.', 125)
        if name in state["containers"]:
            other = state["containers"][name]["id"]
            raise DockerError(f'docker: {DAEMON_ERROR}Conflict. The container name "/{name}" is already in use by '
                              f'container "{other}". You have to remove (or rename) that container to be able to '
                              "reuse that name.\nSee 'docker run --help'.", 125)
        network = option_last(options, "--network", "--net", default="bridge")
        if network not in ("bridge", "host", "none") and not find_network(state, network)[1]:
            raise DockerError(f"docker: {DAEMON_ERROR}network {network} not found.", 125)
        for port in image.get("exposed", []):
            number, _, proto = port.partition("/")
            if not any(p["container"] == int(number) and p["proto"] == proto for p in ports):
                ports.append({"ip": "", "host": None, "container": int(number), "proto": proto})
        mounts = []
        for spec in option_values(options, "-v", "--volume"):
            source, _, target = spec.partition(":")
            target = target.split(":")[0]
            volume = not source.startswith("/")
            mounts.append({"type": "volume" if volume else "bind", "source": source, "target": target})
            if volume:
                os.makedirs(volume_dir(source), exist_ok=True)
                state["volumes"].setdefault(source, {"created": now()})
        container = {
            "id": new_id(), "name": name, "image": image_ref, "args": command, "ports": ports, "mounts": mounts,
            "status": "created", "created": now(), "restart": option_last(options, "--restart", default="no"),
            "log_driver": option_last(options, "--log-driver", default="json-file"),
            "privileged": bool(option_values(options, "--privileged")),
            "cap_add": option_values(options, "--cap-add"),
            "sysctls": dict(s.partition("=")[::2] for s in option_values(options, "--sysctl")),
            "env": option_values(options, "-e", "--env"), "network_mode": network, "networks": {},
            "options": args, "pids": [], "image_env": image.get("env", []),
        }
        if image.get("tools_path"):
            container["tools_path"] = image["tools_path"]
        if network != "none" and network != "host":
            container["networks"][network] = allocate_ip(state, network, option_last(options, "--ip"))
        root = container_root(name)
        for folder in ROOT_SKELETON + [f.lstrip("/") for f in image.get("folders", [])]:
            os.makedirs(os.path.join(root, folder), exist_ok=True)
        os.chmod(os.path.join(root, "tmp"), 0o1777)
        state["containers"][name] = container
        # A container that cannot start stays behind as "created", as with Docker.
        start_error = start_failure(state, container, failure)
        if start_error:
            startup_failed = start_error
        else:
            startup_failed = None
            container["status"] = "running"
            container["started"] = now()
            if detach:
                start_entry_point(container)
                print(container["id"])
                return 0
    if startup_failed:
        raise startup_failed
    # Attached run: the command runs in the foreground, then the container ends.
    full, _, _ = command_of(read_state(), container)
    status = 0
    if full:
        argv, environment = sandbox_argv(container, full, [])
        status = subprocess.run(argv, env=environment, stdin=subprocess.DEVNULL).returncode
    with load_state_locked() as st:
        c = st.data["containers"].get(name)
        if c:
            if option_values(options, "--rm"):
                del st.data["containers"][name]
                shutil.rmtree(container_dir(name), ignore_errors=True)
            else:
                c.update(status="exited", exit_code=status, finished=now())
    return status


def for_each_container(refs, action):
    """Applies action(state, container) to each named container; unknown
    names are reported as Docker does."""
    status = 0
    if not refs:
        raise DockerError("requires at least 1 argument.", 1)
    for ref in refs:
        with load_state_locked() as st:
            container = find_container(st.data, ref)
            if not container:
                sys.stderr.write(NO_SUCH_CONTAINER.format(ref) + "\n")
                status = 1
                continue
            try:
                action(st.data, container)
            except DockerError as e:
                sys.stderr.write(str(e) + "\n")
                status = e.status
                continue
        print(ref)
    return status


def stop_container(container):
    kill_processes(container)
    if container["status"] in ("running", "paused"):
        container.update(status="exited", exit_code=0, finished=now())


def start_container(container):
    if container["status"] != "running":
        container.update(status="running", started=now())
        start_entry_point(container)


def cmd_start(args):
    _, rest = parse_options(args, set(), {"-a", "--attach", "-i", "--interactive"})
    return for_each_container(rest, lambda s, c: start_container(c))


def cmd_stop(args):
    _, rest = parse_options(args, {"-t", "--time"}, set())
    return for_each_container(rest, lambda s, c: stop_container(c))


def cmd_restart(args):
    _, rest = parse_options(args, {"-t", "--time"}, set())

    def restart(state, container):
        stop_container(container)
        start_container(container)

    return for_each_container(rest, restart)


def cmd_pause(args):
    def pause(state, container):
        if container["status"] != "running":
            raise DockerError(DAEMON_ERROR + f"Container {container['id']} is not running")
        container["status"] = "paused"

    return for_each_container(args, pause)


def cmd_unpause(args):
    def unpause(state, container):
        if container["status"] != "paused":
            raise DockerError(DAEMON_ERROR + f"Container {container['id']} is not paused")
        container["status"] = "running"

    return for_each_container(args, unpause)


def cmd_rm(args):
    import shutil

    options, rest = parse_options(args, set(), {"-f", "--force", "-v", "--volumes", "-l", "--link"})
    force = bool(option_values(options, "-f", "--force"))

    def remove(state, container):
        if kitlib.scenario("docker-rm-busy") == container["name"]:
            raise DockerError(DAEMON_ERROR + f'driver "overlay2" failed to remove root filesystem for '
                                             f'{container["id"]}: unlinkat /var/lib/docker/overlay2/'
                                             f'{container["id"][:12]}/merged: device or resource busy')
        if container["status"] in ("running", "paused") and not force:
            raise DockerError(DAEMON_ERROR + f"You cannot remove a running container {container['id']}. Stop the "
                                             "container before attempting removal or force remove")
        kill_processes(container)
        del state["containers"][container["name"]]
        shutil.rmtree(container_dir(container["name"]), ignore_errors=True)

    return for_each_container(rest, remove)


def cmd_rmi(args):
    options, rest = parse_options(args, set(), {"-f", "--force", "--no-prune"})
    status = 0
    for ref in rest:
        with load_state_locked() as st:
            key, image = find_image(st.data, ref)
            if not image:
                sys.stderr.write(DAEMON_ERROR + f"No such image: {image_key(ref)}\n")
                status = 1
                continue
            users = [c for c in st.data["containers"].values() if find_image(st.data, c["image"])[0] == key]
            if users and not option_values(options, "-f", "--force"):
                sys.stderr.write(DAEMON_ERROR + f'conflict: unable to remove repository reference "{ref}" (must '
                                                f"force) - container {users[0]['id'][:12]} is using its referenced "
                                                f"image {image['id'][:12]}\n")
                status = 1
                continue
            del st.data["images"][key]
        print(f"Untagged: {key}\nDeleted: sha256:{image['id']}")
    return status


def cmd_ps(args):
    options, rest = parse_options(args, {"--format", "-f", "--filter", "-n", "--last"},
                                  {"-a", "--all", "-q", "--quiet", "--no-trunc", "-s", "--size", "-l", "--latest"})
    state = read_state()
    containers = sorted(state["containers"].values(), key=lambda c: -c["created"])
    if not option_values(options, "-a", "--all"):
        containers = [c for c in containers if c["status"] in ("running", "paused")]
    for flt in option_values(options, "-f", "--filter"):
        key, _, value = flt.partition("=")
        if key == "name":
            containers = [c for c in containers if value in c["name"]]
        elif key == "status":
            containers = [c for c in containers if c["status"] == value]
    if option_values(options, "-q", "--quiet"):
        for c in containers:
            print(c["id"][:12])
        return 0
    objects = [ps_object(state, c) for c in containers]
    print_formatted(objects, option_last(options, "--format"),
                    [("CONTAINER ID", "{{.ID}}"), ("IMAGE", "{{.Image}}"), ("COMMAND", "{{.Command}}"),
                     ("CREATED", "{{.RunningFor}}"), ("STATUS", "{{.Status}}"), ("PORTS", "{{.Ports}}"),
                     ("NAMES", "{{.Names}}")])
    return 0


def cmd_images(args):
    options, rest = parse_options(args, {"--format", "-f", "--filter"},
                                  {"-a", "--all", "-q", "--quiet", "--no-trunc", "--digests"})
    state = read_state()
    items = sorted(state["images"].items(), key=lambda kv: -kv[1]["created"])
    if rest:
        items = [(k, v) for k, v in items if k.rpartition(":")[0] == rest[0] or k == image_key(rest[0])]
    if option_values(options, "-q", "--quiet"):
        for _, img in items:
            print(img["id"][:12])
        return 0
    print_formatted([image_object(k, v) for k, v in items], option_last(options, "--format"),
                    [("REPOSITORY", "{{.Repository}}"), ("TAG", "{{.Tag}}"), ("IMAGE ID", "{{.ID}}"),
                     ("CREATED", "{{.CreatedSince}}"), ("SIZE", "{{.Size}}")])
    return 0


def cmd_inspect(args):
    options, rest = parse_options(args, {"--format", "-f", "--type"}, {"-s", "--size"})
    if not rest:
        raise DockerError('"docker inspect" requires at least 1 argument.', 1)
    fmt = option_last(options, "--format", "-f")
    wanted_type = option_last(options, "--type")
    state = read_state()
    found = []
    status = 0
    for ref in rest:
        obj = None
        container = find_container(state, ref) if wanted_type in (None, "container") else None
        if container:
            obj = inspect_container(state, container)
        if obj is None and wanted_type in (None, "image"):
            key, image = find_image(state, ref)
            if image:
                obj = inspect_image(key, image)
        if obj is None and wanted_type in (None, "network"):
            name, net = find_network(state, ref)
            if net:
                obj = inspect_network(state, name, net)
        if obj is None:
            sys.stderr.write(f"Error: No such object: {ref}\n")
            status = 1
            continue
        found.append(obj)
    if fmt:
        for obj in found:
            print(render(fmt.replace("\\t", "\t").replace("\\n", "\n"), obj))
    else:
        print(json.dumps(found, indent=4))
    return status


def exec_matches(key, line):
    """Whether the exec's command line holds the text of the scenario switch
    (or one of its texts separated by "|")."""
    texts = kitlib.scenario(key)
    return bool(texts) and any(text and text in line for text in texts.split("|"))


def cmd_exec(args):
    options, rest = parse_options(args, {"-u", "--user", "-w", "--workdir", "-e", "--env", "--env-file"},
                                  {"-i", "--interactive", "-t", "--tty", "-d", "--detach", "--privileged"})
    if len(rest) < 2:
        raise DockerError('"docker exec" requires at least 2 arguments.\nSee \'docker exec --help\'.', 1)
    ref, command = rest[0], rest[1:]
    line = " ".join(command)
    if exec_matches("docker-exec-fail", line):
        raise DockerError(DAEMON_ERROR + "exec failed: the container did not answer", 1)
    if exec_matches("docker-exec-command-fail", line):
        sys.stderr.write(f"{os.path.basename(command[0])}: cannot access the container's files: Input/output error\n")
        return 1
    if exec_matches("docker-exec-hold", line):
        hold_command_line()
    if exec_matches("docker-exec-wait", line):
        kitlib.clear_scenario("docker-exec-wait")
        wait_for_release()
    env = option_values(options, "-e", "--env")
    workdir = option_last(options, "-w", "--workdir", default="/")
    with load_state_locked() as st:
        container = find_container(st.data, ref)
        if not container:
            raise DockerError(NO_SUCH_CONTAINER.format(ref), 1)
        if container["status"] == "paused":
            raise DockerError(DAEMON_ERROR + f"Container {container['id']} is paused, unpause the container before "
                                             "exec", 1)
        if container["status"] != "running":
            raise DockerError(DAEMON_ERROR + f"Container {container['id']} is not running", 1)
        argv, environment = sandbox_argv(container, command, env, workdir)
        if not resolve_program(container, command[0], environment["PATH"]):
            raise DockerError(f'OCI runtime exec failed: exec failed: unable to start container process: exec: '
                              f'"{command[0]}": executable file not found in $PATH: unknown', 126)
        if option_values(options, "-d", "--detach"):
            start_detached(container, command, env, workdir)
            return 0
    # The sandbox takes this process's place (its exit status is the exec's),
    # as one process less for every exec.
    if not option_values(options, "-i", "--interactive"):
        devnull = os.open(os.devnull, os.O_RDONLY)
        os.dup2(devnull, 0)
        os.close(devnull)
    sys.stdout.flush()
    sys.stderr.flush()
    os.execvpe(argv[0], argv, environment)


def split_cp_path(arg):
    head = arg.split("/", 1)[0]
    if ":" in head:
        name, _, path = arg.partition(":")
        return name, path
    return None, arg


def copy_any(source, target):
    import shutil

    if os.path.isdir(source):
        shutil.copytree(source, target, dirs_exist_ok=True, symlinks=True)
    else:
        shutil.copy2(source, target)


def cmd_cp(args):
    _, rest = parse_options(args, set(), {"-a", "--archive", "-L", "--follow-link", "-q", "--quiet"})
    if len(rest) != 2:
        raise DockerError('"docker cp" requires exactly 2 arguments.\nSee \'docker cp --help\'.', 1)
    (src_name, src_path), (dst_name, dst_path) = split_cp_path(rest[0]), split_cp_path(rest[1])
    if bool(src_name) == bool(dst_name):
        raise DockerError("copying between containers is not supported" if src_name else
                          "must specify at least one container source", 1)
    state = read_state()
    name = src_name or dst_name
    container = find_container(state, name)
    if not container:
        raise DockerError(NO_SUCH_CONTAINER.format(name), 1)
    if dst_name:
        source = src_path
        if not os.path.exists(source):
            raise DockerError(f"lstat {os.path.abspath(source)}: no such file or directory", 1)
        if kitlib.scenario("docker-cp") == "no-space":
            raise DockerError(DAEMON_ERROR + "failed to copy files: copy file range failed: no space left on device",
                              1)
        target = host_path(container, dst_path)
        if dst_path.endswith("/") or os.path.isdir(target):
            if not os.path.isdir(target):
                raise DockerError(DAEMON_ERROR + f"Could not find the file {dst_path} in container {name}", 1)
            target = os.path.join(target, os.path.basename(source.rstrip("/")))
        elif not os.path.isdir(os.path.dirname(target)):
            raise DockerError(DAEMON_ERROR + f"Could not find the file {posixpath.dirname(dst_path) or '/'} in "
                                             f"container {name}", 1)
        copy_any(source, target)
    else:
        source = host_path(container, src_path)
        if not os.path.exists(source):
            raise DockerError(f"Error: No such container:path: {name}:{src_path}", 1)
        target = dst_path
        if os.path.isdir(target):
            target = os.path.join(target, os.path.basename(source.rstrip("/")))
        copy_any(source, target)
    return 0


def cmd_logs(args):
    _, rest = parse_options(args, {"--tail", "-n", "--since", "--until"}, {"-f", "--follow", "-t", "--timestamps"})
    state = read_state()
    if not rest or not find_container(state, rest[0]):
        raise DockerError(NO_SUCH_CONTAINER.format(rest[0] if rest else ""), 1)
    container = find_container(state, rest[0])
    try:
        with open(os.path.join(container_dir(container["name"]), "log"), "rb") as f:
            sys.stdout.buffer.write(f.read())
    except OSError:
        pass
    return 0


def cmd_volume(args):
    if not args:
        raise DockerError("Usage:  docker volume COMMAND", 1)
    verb, args = args[0], args[1:]
    if verb in ("ls", "list"):
        options, _ = parse_options(args, {"--format", "-f", "--filter"}, {"-q", "--quiet"})
        volumes = sorted(read_state()["volumes"])
        if option_values(options, "-q", "--quiet"):
            for name in volumes:
                print(name)
            return 0
        print_formatted([{"Driver": "local", "Name": n} for n in volumes], option_last(options, "--format"),
                        [("DRIVER", "{{.Driver}}"), ("VOLUME NAME", "{{.Name}}")])
        return 0
    if verb == "create":
        _, rest = parse_options(args, {"-d", "--driver", "-o", "--opt", "--label"}, set())
        name = rest[0] if rest else new_id()
        with load_state_locked() as st:
            st.data["volumes"].setdefault(name, {"created": now()})
        os.makedirs(volume_dir(name), exist_ok=True)
        print(name)
        return 0
    if verb == "rm":
        import shutil

        options, rest = parse_options(args, set(), {"-f", "--force"})
        force = bool(option_values(options, "-f", "--force"))
        status = 0
        for name in rest:
            with load_state_locked() as st:
                if name not in st.data["volumes"]:
                    if not force:
                        sys.stderr.write(DAEMON_ERROR + f"get {name}: no such volume\n")
                        status = 1
                    continue
                users = [c["id"] for c in st.data["containers"].values()
                         if any(m["type"] == "volume" and m["source"] == name for m in c.get("mounts", []))]
                if users:
                    sys.stderr.write(DAEMON_ERROR + f"remove {name}: volume is in use - [{', '.join(users)}]\n")
                    status = 1
                    continue
                del st.data["volumes"][name]
            shutil.rmtree(volume_dir(name), ignore_errors=True)
            print(name)
        return status
    if verb == "inspect":
        state = read_state()
        options, rest = parse_options(args, {"--format", "-f"}, set())
        found = [{"Name": n, "Driver": "local", "Mountpoint": volume_dir(n)} for n in rest if n in state["volumes"]]
        for n in rest:
            if n not in state["volumes"]:
                sys.stderr.write(f"Error: No such volume: {n}\n")
        fmt = option_last(options, "--format", "-f")
        print("\n".join(render(fmt, o) for o in found) if fmt else json.dumps(found, indent=4))
        return 0 if len(found) == len(rest) else 1
    raise DockerError(f"docker: 'volume {verb}' is not a docker command.", 1)


def cmd_network(args):
    if not args:
        raise DockerError("Usage:  docker network COMMAND", 1)
    verb, args = args[0], args[1:]
    if verb in ("ls", "list"):
        options, _ = parse_options(args, {"--format", "-f", "--filter"}, {"-q", "--quiet", "--no-trunc"})
        with load_state_locked() as st:
            ensure_network_ids(st.data)
            networks = dict(st.data["networks"])
        for flt in option_values(options, "-f", "--filter"):
            key, _, value = flt.partition("=")
            if key == "name":
                networks = {n: v for n, v in networks.items() if value in n}
        if option_values(options, "-q", "--quiet"):
            for net in networks.values():
                print(net["id"][:12])
            return 0
        print_formatted([{"ID": v["id"][:12], "Name": n, "Driver": v["driver"], "Scope": "local"}
                         for n, v in networks.items()], option_last(options, "--format"),
                        [("NETWORK ID", "{{.ID}}"), ("NAME", "{{.Name}}"), ("DRIVER", "{{.Driver}}"),
                         ("SCOPE", "{{.Scope}}")])
        return 0
    if verb == "create":
        import ipaddress

        options, rest = parse_options(args, {"-d", "--driver", "--subnet", "--gateway", "-o", "--opt", "--ip-range",
                                             "--label"}, {"--internal", "--attachable", "--ipv6"})
        if len(rest) != 1:
            raise DockerError('"docker network create" requires exactly 1 argument.', 1)
        name = rest[0]
        subnet = option_last(options, "--subnet", default="")
        with load_state_locked() as st:
            ensure_network_ids(st.data)
            if name in st.data["networks"]:
                raise DockerError(DAEMON_ERROR + f"network with name {name} already exists", 1)
            if subnet:
                try:
                    wanted = ipaddress.ip_network(subnet, strict=False)
                except ValueError:
                    raise DockerError(f"invalid CIDR address: {subnet}", 1)
                for other in st.data["networks"].values():
                    if other["subnet"] and ipaddress.ip_network(other["subnet"]).overlaps(wanted):
                        raise DockerError(DAEMON_ERROR + "Pool overlaps with other one on this address space", 1)
            else:
                used = len([n for n in st.data["networks"].values() if n["subnet"]])
                subnet = f"172.{17 + used}.0.0/16"
            net_id = new_id()
            st.data["networks"][name] = {
                "id": net_id, "driver": option_last(options, "-d", "--driver", default="bridge"), "subnet": subnet,
                "options": dict(o.partition("=")[::2] for o in option_values(options, "-o", "--opt")),
                "builtin": False}
        print(net_id)
        return 0
    if verb == "connect":
        options, rest = parse_options(args, {"--ip", "--alias", "--ip6"}, set())
        if len(rest) != 2:
            raise DockerError('"docker network connect" requires exactly 2 arguments.', 1)
        with load_state_locked() as st:
            name, net = find_network(st.data, rest[0])
            if not net:
                raise DockerError(DAEMON_ERROR + f"network {rest[0]} not found", 1)
            container = find_container(st.data, rest[1])
            if not container:
                raise DockerError(NO_SUCH_CONTAINER.format(rest[1]), 1)
            if name in container["networks"]:
                raise DockerError(DAEMON_ERROR + f"endpoint with name {container['name']} already exists in "
                                                 f"network {name}", 1)
            container["networks"][name] = allocate_ip(st.data, name, option_last(options, "--ip"))
        return 0
    if verb == "disconnect":
        _, rest = parse_options(args, set(), {"-f", "--force"})
        with load_state_locked() as st:
            name, net = find_network(st.data, rest[0] if rest else "")
            if not net:
                raise DockerError(DAEMON_ERROR + f"network {rest[0] if rest else ''} not found", 1)
            container = find_container(st.data, rest[1] if len(rest) > 1 else "")
            if not container:
                raise DockerError(NO_SUCH_CONTAINER.format(rest[1] if len(rest) > 1 else ""), 1)
            if name not in container["networks"]:
                raise DockerError(DAEMON_ERROR + f"container {container['id']} is not connected to network {name}", 1)
            del container["networks"][name]
        return 0
    if verb in ("rm", "remove"):
        status = 0
        for ref in args:
            with load_state_locked() as st:
                name, net = find_network(st.data, ref)
                if not net:
                    sys.stderr.write(f"Error: No such network: {ref}\n")
                    status = 1
                    continue
                if net.get("builtin"):
                    sys.stderr.write(DAEMON_ERROR + f"{name} is a pre-defined network and cannot be removed\n")
                    status = 1
                    continue
                if any(name in c["networks"] for c in st.data["containers"].values()):
                    sys.stderr.write(DAEMON_ERROR + f"error while removing network: network {name} id {net['id']} "
                                                    "has active endpoints\n")
                    status = 1
                    continue
                del st.data["networks"][name]
            print(ref)
        return status
    if verb == "inspect":
        options, rest = parse_options(args, {"--format", "-f"}, {"-v", "--verbose"})
        with load_state_locked() as st:
            ensure_network_ids(st.data)
            state = st.data
        found = []
        status = 0
        for ref in rest:
            name, net = find_network(state, ref)
            if not net:
                sys.stderr.write(f"Error: No such network: {ref}\n")
                status = 1
                continue
            found.append(inspect_network(state, name, net))
        fmt = option_last(options, "--format", "-f")
        print("\n".join(render(fmt, o) for o in found) if fmt else json.dumps(found, indent=4))
        return status
    raise DockerError(f"docker: 'network {verb}' is not a docker command.", 1)


def cmd_container(args):
    aliases = {"ls": cmd_ps, "list": cmd_ps, "ps": cmd_ps, "rm": cmd_rm, "start": cmd_start, "stop": cmd_stop,
               "restart": cmd_restart, "inspect": cmd_inspect, "exec": cmd_exec, "run": cmd_run, "cp": cmd_cp,
               "logs": cmd_logs}
    if not args or args[0] not in aliases:
        raise DockerError(f"docker: 'container {args[0] if args else ''}' is not a docker command.", 1)
    return aliases[args[0]](args[1:])


def cmd_image(args):
    aliases = {"ls": cmd_images, "list": cmd_images, "rm": cmd_rmi, "build": cmd_build, "pull": cmd_pull,
               "inspect": cmd_inspect}
    if not args or args[0] not in aliases:
        raise DockerError(f"docker: 'image {args[0] if args else ''}' is not a docker command.", 1)
    return aliases[args[0]](args[1:])


COMMANDS = {"version": cmd_version, "info": cmd_info, "build": cmd_build, "pull": cmd_pull, "run": cmd_run,
            "start": cmd_start, "stop": cmd_stop, "restart": cmd_restart, "pause": cmd_pause, "unpause": cmd_unpause,
            "rm": cmd_rm, "rmi": cmd_rmi, "ps": cmd_ps, "images": cmd_images, "inspect": cmd_inspect,
            "exec": cmd_exec, "cp": cmd_cp, "logs": cmd_logs, "volume": cmd_volume, "network": cmd_network,
            "container": cmd_container, "image": cmd_image}


def daemon_running():
    """Whether the daemon answers, as scenario "docker-daemon" says."""
    daemon = kitlib.scenario("docker-daemon", "")
    if daemon == "down":
        return False
    if daemon == "service":
        wanted = kitlib.scenario("docker-service")
        if wanted == "stuck":
            return False
        with kitlib.LockedJson(os.path.join(kitlib.STATE, "systemctl.json"), {}) as units:
            return units.data.get("docker", "inactive" if wanted == "inactive" else "active") == "active"
    if daemon.startswith("down-after:"):
        with kitlib.LockedJson(os.path.join(kitlib.STATE, "docker-daemon-calls.json"), {"calls": 0}) as counter:
            counter.data["calls"] = counter.data.get("calls", 0) + 1
            counter.save()
            return counter.data["calls"] <= int(daemon.partition(":")[2] or "0")
    return True


def main():
    args = sys.argv[1:]
    kitlib.journal("docker", args)
    while args and args[0] in ("-D", "--debug", "-l", "--log-level", "-H", "--host", "--context", "-c"):
        args = args[2:] if args[0] in ("-l", "--log-level", "-H", "--host", "--context", "-c") else args[1:]
    if not args or args[0] in ("-h", "--help", "help"):
        print("Usage:  docker [OPTIONS] COMMAND")
        return 0
    if args[0] in ("-v", "--version"):
        print(kitlib.scenario("docker-version", VERSION))
        return 0
    if not daemon_running():
        kitlib.fail("Cannot connect to the Docker daemon at unix:///var/run/docker.sock. Is the docker daemon "
                    "running?", 1)
    if kitlib.scenario("docker-fail") == args[0]:
        kitlib.fail(DAEMON_ERROR + f"Cannot {args[0]} container: the daemon refused the request", 1)
    if kitlib.scenario("docker-hold") == args[0]:
        hold_command_line()
    if kitlib.scenario("docker-wait") == args[0]:
        kitlib.clear_scenario("docker-wait")
        wait_for_release()
    handler = COMMANDS.get(args[0])
    if not handler:
        kitlib.fail(f"docker: '{args[0]}' is not a docker command.\nSee 'docker --help'", 1)
    try:
        return handler(args[1:]) or 0
    except DockerError as e:
        sys.stderr.write(str(e) + "\n")
        return e.status

