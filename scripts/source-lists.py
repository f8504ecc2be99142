#!/usr/bin/env python3
"""Keeps the explicit source lists of the CMake files in step with the tree.

Every library folder lists its .cpp and .h files between the markers
"# sources:begin" and "# sources:end" of its CMakeLists.txt (the lines in
between are nothing but file paths relative to that folder). With --check the
script only compares and exits with 1, naming what is missing or stale; with
no option it rewrites the lists in place.

  scripts/source-lists.py [--check]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "# sources:begin"
END = "# sources:end"

# folder -> (sub-folders or files that the list leaves out, pattern of listed files)
LISTS = {
    "core": ((), r".*\.(cpp|h)$"),
    "platform": (("service_standin/", "tunnel_standin/", "certimport/"), r".*\.(cpp|h)$"),
    "server": ((), r".*\.(cpp|h)$"),
    "transfer": ((), r".*\.(cpp|h)$"),
    "vpn": ((), r".*\.(cpp|h)$"),
    "gateway": ((), r".*\.(cpp|h)$"),
    "ui": (("main.cpp", "app/", "qml/", "sortfilter/"), r".*\.(cpp|h)$"),
    "ui/app": ((), r".*\.(cpp|h)$"),
    "ui/qml": ((), r".*\.(cpp|h)$"),
    "ui/sortfilter": ((), r".*\.(cpp|h)$"),
    "tests/support": (("kit_programs/", "parts/"), r".*\.(cpp|h)$"),
    "tests/ui/support": ((), r".*\.(cpp|h)$"),
    "fuzz": ((), r"fuzz_[^/]*\.cpp$"),
}


def wanted(folder, excluded, pattern):
    base = ROOT / folder
    files = []
    for path in base.rglob("*"):
        if not path.is_file():
            continue
        rel = path.relative_to(base).as_posix()
        if any(rel == ex or (ex.endswith("/") and rel.startswith(ex)) for ex in excluded):
            continue
        if re.fullmatch(pattern, rel):
            files.append(rel)
    return sorted(files)


def main():
    check = "--check" in sys.argv[1:]
    failed = False
    for folder, (excluded, pattern) in LISTS.items():
        cmake = ROOT / folder / "CMakeLists.txt"
        text = cmake.read_text()
        match = re.search(r"^([ \t]*)" + re.escape(BEGIN) + r"\n(.*?)^[ \t]*" + re.escape(END), text,
                          re.M | re.S)
        if not match:
            print(f"{cmake.relative_to(ROOT)}: no '{BEGIN}' ... '{END}' block", file=sys.stderr)
            failed = True
            continue
        indent = match.group(1)
        listed = [line.strip() for line in match.group(2).splitlines() if line.strip()]
        files = wanted(folder, excluded, pattern)
        if listed == files:
            continue
        if check:
            for name in sorted(set(files) - set(listed)):
                print(f"{folder}/{name}: not in {folder}/CMakeLists.txt", file=sys.stderr)
            for name in sorted(set(listed) - set(files)):
                print(f"{folder}/CMakeLists.txt lists {name}, which does not exist", file=sys.stderr)
            if sorted(listed) == files:
                print(f"{folder}/CMakeLists.txt: list not sorted", file=sys.stderr)
            failed = True
            continue
        block = "".join(f"{indent}{name}\n" for name in files)
        text = text[: match.start(2)] + block + text[match.end(2):]
        cmake.write_text(text)
        print(f"updated {cmake.relative_to(ROOT)}")
    if failed and check:
        print("run scripts/source-lists.py to update the lists", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
