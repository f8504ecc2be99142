#!/usr/bin/env bash
# Runs one test executable with private HOME, XDG folders and TMPDIR, so that
# no test touches the real user's settings, logs or keyring, and removes them
# afterwards.
set -uo pipefail
root="$(mktemp -d "${TMPDIR:-/tmp}/tessaro-test.XXXXXX")"
chmod 700 "$root"
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$@"
rc=$?
rm -rf "$root"
exit $rc
