"""Shared helpers of the stand-in server tools of the SSH test server kit.

The tools live in <kit>/tools; their state, the journal of every call and the
scenario switches live in <kit>/state. Nothing here touches the machine
outside the kit's folder.
"""

import fcntl
import os
import sys
import time

TOOLS = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
KIT = os.path.dirname(TOOLS)
STATE = os.path.join(KIT, "state")
# Set inside a stand-in container: the container's name.
CONTAINER = os.environ.get("TESSARO_KIT_CONTAINER", "")


def json_text(text):
    """A JSON string as json.dumps writes it (ASCII only), without importing
    json: the module and the regular expressions it loads are most of the
    start of a stand-in that only writes its journal line."""
    out = ['"']
    for ch in text:
        code = ord(ch)
        if ch == '"':
            out.append('\\"')
        elif ch == "\\":
            out.append("\\\\")
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code > 0xFFFF:
            code -= 0x10000
            out.append("\\u%04x\\u%04x" % (0xD800 | (code >> 10), 0xDC00 | (code & 0x3FF)))
        else:
            out.append("\\u%04x" % code)
    out.append('"')
    return "".join(out)


def journal(tool, args):
    """Appends one call to the journal that the tests read."""
    line = '{"tool": %s, "args": [%s], "where": %s, "uid": %d, "time": %r}\n' % (
        json_text(tool), ", ".join(json_text(a) for a in args), json_text(CONTAINER or "host"), os.getuid(),
        time.time())
    path = os.path.join(STATE, "journal.jsonl")
    try:
        with open(path, "a", encoding="utf-8") as f:
            fcntl.flock(f, fcntl.LOCK_EX)
            f.write(line)
    except OSError:
        pass


def scenarios():
    """Scenario switches: lines "key=value" in <kit>/state/scenarios, and
    "key=value;key2=value2" in the environment variable TESSARO_KIT_SCENARIOS."""
    result = {}
    try:
        with open(os.path.join(STATE, "scenarios"), encoding="utf-8") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                if key.strip():
                    result[key.strip()] = value
    except OSError:
        pass
    for item in os.environ.get("TESSARO_KIT_SCENARIOS", "").split(";"):
        key, _, value = item.partition("=")
        if key.strip():
            result[key.strip()] = value
    return result


def scenario(key, default=None):
    return scenarios().get(key, default)


def clear_scenario(key):
    """Takes a scenario switch of the state file away (one that holds for
    one call only)."""
    path = os.path.join(STATE, "scenarios")
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    except OSError:
        return
    kept = [line for line in lines if line.partition("=")[0].strip() != key]
    tmp = path + ".new"
    with open(tmp, "w", encoding="utf-8") as f:
        f.writelines(kept)
    os.replace(tmp, path)


def fail(message, code=1):
    # UTF-8 whatever the caller's locale says (a translated message).
    sys.stderr.flush()
    sys.stderr.buffer.write((message + "\n").encode("utf-8"))
    sys.stderr.buffer.flush()
    sys.exit(code)


def state_path(name):
    """A state file of the host, or of the current stand-in container."""
    if CONTAINER:
        return os.path.join(STATE, "docker", "containers", CONTAINER, name)
    return os.path.join(STATE, name)


# JSON through the interpreter's own C parts (the _json module) rather than
# the json package, which loads the regular expression machinery first: most
# of a stand-in's start otherwise. The text is json.dumps's with sorted keys.
_scanner = None
_encoder = None


class _ScanContext:
    strict = True
    object_hook = None
    object_pairs_hook = None
    parse_float = float
    parse_int = int
    memo = {}

    @staticmethod
    def parse_constant(name):
        return float(name)


def loads(text):
    """json.loads for a document that is an object or an array."""
    global _scanner
    if _scanner is None:
        import _json
        _scanner = _json.make_scanner(_ScanContext())
    text = text.strip()
    try:
        value, end = _scanner(text, 0)
    except StopIteration:
        raise ValueError("not a JSON document") from None
    if end != len(text):
        raise ValueError("text after the JSON document")
    return value


def _unserialisable(value):
    raise TypeError(f"{type(value).__name__} is not JSON serialisable")


def dumps(value):
    """json.dumps(value, sort_keys=True), one line."""
    global _encoder
    if _encoder is None:
        import _json
        _encoder = _json.make_encoder(None, _unserialisable, _json.encode_basestring_ascii, None, ": ", ", ", True,
                                      False, True)
    return "".join(_encoder(value, 0)) + "\n"


class LockedJson:
    """A JSON state file read and written under an exclusive lock."""

    def __init__(self, path, default):
        self.path = path
        self.default = default
        self.data = None
        self._lock = None

    def __enter__(self):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        self._lock = open(self.path + ".lock", "a")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        self._text = None
        try:
            with open(self.path, encoding="utf-8") as f:
                self._text = f.read()
            self.data = loads(self._text)
        except (OSError, ValueError):
            self._text = None
            self.data = loads(dumps(self.default))
        return self

    def save(self):
        """Writes the data back, unless the file already holds it (most
        calls only read)."""
        text = dumps(self.data)
        if text == self._text:
            return
        tmp = self.path + ".new"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, self.path)
        self._text = text

    def __exit__(self, exc_type, exc, tb):
        try:
            if exc_type is None or exc_type is SystemExit:
                self.save()
        finally:
            fcntl.flock(self._lock, fcntl.LOCK_UN)
            self._lock.close()
        return False
