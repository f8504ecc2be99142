#!/usr/bin/env python3
"""Runs one test command and fails it when it leaves anything behind.

The runner is a child subreaper: every process the test starts stays below
it, also one that started a session of its own or whose parent ended. When
the test's own process has ended (and a short grace for processes that are
already on their way out), every process still below the runner is a
leftover: it is listed, killed and the run fails. So are folders of the SSH
server kit that the test did not remove (the kit marks its folder with the
run's id, TESSARO_TEST_RUN_ID).

    reap-run.py <command> [arguments...]
"""
import ctypes
import glob
import os
import shutil
import signal
import stat
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
GRACE_SECONDS = 5.0
KIT_FOLDERS = "/var/tmp/tessaro-sshd-*"


def children_map():
    """Parent pid -> child pids of every process this runner can see."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                fields = f.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if fields[0] == b"Z":
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    return children


def descendants():
    children = children_map()
    found, todo = [], [os.getpid()]
    while todo:
        for pid in children.get(todo.pop(), []):
            found.append(pid)
            todo.append(pid)
    return found


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def reap_ended():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def kill_all(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def end_leftovers():
    """Kills every process below the runner; returns the ones found first."""
    deadline = time.monotonic() + GRACE_SECONDS
    left = descendants()
    while left and time.monotonic() < deadline:
        time.sleep(0.05)
        reap_ended()
        left = descendants()
    first = [(pid, command_line(pid)) for pid in left]
    for _ in range(100):
        if not left:
            break
        kill_all(left)
        time.sleep(0.02)
        reap_ended()
        left = descendants()
    return first


def remove_tree(path):
    # Folders made read-only inside the test server must not keep their content.
    for root, dirs, _ in os.walk(path):
        for d in dirs:
            p = os.path.join(root, d)
            try:
                if not os.path.islink(p):
                    os.chmod(p, os.stat(p).st_mode | stat.S_IRWXU)
            except OSError:
                pass
    shutil.rmtree(path, ignore_errors=True)


def leftover_kit_folders(run_id):
    found = []
    for folder in glob.glob(KIT_FOLDERS):
        try:
            with open(os.path.join(folder, "run"), encoding="ascii") as f:
                if f.read().strip() != run_id:
                    continue
        except OSError:
            continue
        found.append(folder)
        remove_tree(folder)
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("reap-run.py: cannot become a child subreaper", file=sys.stderr)
        return 1
    run_id = os.urandom(12).hex()
    os.environ["TESSARO_TEST_RUN_ID"] = run_id

    stopping = []

    def on_signal(signum, _frame):
        stopping.append(signum)
        kill_all(descendants())

    test = os.fork()
    if test == 0:
        # Python ignores SIGPIPE and SIGXFSZ, and a shell's background job
        # SIGINT: the test gets the usual dispositions.
        for signum in (signal.SIGPIPE, signal.SIGXFSZ, signal.SIGINT, signal.SIGQUIT):
            signal.signal(signum, signal.SIG_DFL)
        try:
            os.execvp(sys.argv[1], sys.argv[1:])
        except OSError as error:
            print(f"reap-run.py: cannot run {sys.argv[1]}: {error}", file=sys.stderr)
        os._exit(127)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, on_signal)

    while True:
        try:
            pid, status = os.waitpid(-1, 0)
        except ChildProcessError:
            status = 1 << 8
            break
        except InterruptedError:
            continue
        if pid == test:
            break
    rc = os.waitstatus_to_exitcode(status)
    if rc < 0:
        rc = 128 - rc

    leftovers = end_leftovers()
    folders = leftover_kit_folders(run_id)
    if stopping:
        return 128 + stopping[0]
    for pid, cmd in leftovers:
        print(f"reap-run.py: the test left process {pid} running: {cmd}", file=sys.stderr)
    for folder in folders:
        print(f"reap-run.py: the test left {folder}", file=sys.stderr)
    if (leftovers or folders) and rc == 0:
        print("reap-run.py: FAIL: the test left things behind (ended and removed now)", file=sys.stderr)
        rc = 1
    return rc


if __name__ == "__main__":
    sys.exit(main())
