#!/usr/bin/env python3
"""Checks the translation files of translations/ against the sources.

Fails when a file
  - lacks a text of the program, or keeps one the program no longer has
    (lupdate, run on a copy, would change what the file holds);
  - has an unfinished or obsolete message;
  - has a translation whose placeholders (%1..%99, %n) differ from its source.

Usage: scripts/check-translations.py [lupdate]
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LUPDATE = sys.argv[1] if len(sys.argv) > 1 else "/usr/lib/qt6/bin/lupdate"
# The folders whose sources hold translatable texts (as ui/qml/translations.cmake).
SOURCE_FOLDERS = ["ui", "core", "server", "transfer", "vpn", "gateway", "platform"]
PLACEHOLDER = re.compile(r"%(?:n|[1-9][0-9]?)")


def sources():
    found = glob.glob(os.path.join(ROOT, "ui", "**", "*.qml"), recursive=True)
    for folder in SOURCE_FOLDERS:
        for ext in ("cpp", "h"):
            found += glob.glob(os.path.join(ROOT, folder, "**", "*." + ext), recursive=True)
    return sorted(found)


def messages(path):
    """{(context, source): (state, translation texts)} of a .ts file."""
    result = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            state = translation.get("type", "") if translation is not None else "unfinished"
            forms = [f.text or "" for f in translation.iter("numerusform")] if translation is not None else []
            if translation is not None and not forms:
                forms = [translation.text or ""]
            result[(name, message.findtext("source", ""))] = (state, forms)
    return result


def main():
    files = sorted(glob.glob(os.path.join(ROOT, "translations", "*.ts")))
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        copies = []
        for f in files:
            copies.append(os.path.join(tmp, os.path.basename(f)))
            shutil.copy(f, copies[-1])
        listing = os.path.join(tmp, "sources.lst")
        with open(listing, "w", encoding="utf-8") as out:
            out.write("\n".join(sources()) + "\n")
        run = subprocess.run([LUPDATE, "-no-obsolete", "-locations", "none", "@" + listing, "-ts", *copies],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        for original, copy in zip(files, copies):
            name = os.path.relpath(original, ROOT)
            have, want = messages(original), messages(copy)
            for key in sorted(want.keys() - have.keys()):
                failures.append(f"{name}: missing text [{key[0]}] {key[1][:80]!r}")
            for key in sorted(have.keys() - want.keys()):
                failures.append(f"{name}: text the program no longer has [{key[0]}] {key[1][:80]!r}")
            for key, (state, forms) in sorted(have.items()):
                if state in ("unfinished", "obsolete", "vanished"):
                    failures.append(f"{name}: {state} [{key[0]}] {key[1][:80]!r}")
                    continue
                expected = sorted(PLACEHOLDER.findall(key[1]))
                for form in forms:
                    got = sorted(PLACEHOLDER.findall(form))
                    # A plural form may leave out %n; every other placeholder stays.
                    if got != expected and [p for p in got if p != "%n"] != [p for p in expected if p != "%n"]:
                        failures.append(f"{name}: placeholders {got} differ from the source's {expected} "
                                        f"[{key[0]}] {key[1][:80]!r}")
    for line in failures:
        print(line)
    if failures:
        print(f"{len(failures)} translation problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
