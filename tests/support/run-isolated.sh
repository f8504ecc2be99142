#!/usr/bin/env bash
# Runs one test executable with private HOME, XDG folders and TMPDIR, so that
# no test touches the real user's settings, logs or keyring, and removes them
# afterwards. The test runs below reap-run.py, which fails it when it leaves a
# process (or a test server folder) behind and ends what it left.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(mktemp -d "${TMPDIR:-/tmp}/tessaro-test.XXXXXX")"
chmod 700 "$root"
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
# Stopped from outside (a CTest timeout), the runner ends the test's processes.
# shellcheck source=SCRIPTDIR/run-child.sh
. "$here/run-child.sh"
run_child "$python" "$here/reap-run.py" "$@"
rc=$?
rm -rf "$root"
exit $rc
