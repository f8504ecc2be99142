#!/usr/bin/env bash
# Runs one Qt Test program through its runner (run-isolated.sh or
# run-with-keyring.sh) and tells CTest how it went by its exit status:
#   0   every case ran and passed, and Qt Test reported its totals;
#   77  (the entries' SKIP_RETURN_CODE) the program passed and skipped a case;
#   any other status: the run failed.
# A program that exits with 0 but reported no totals, or totals with a
# failure, fails: a program that printed nothing, or ended before Qt Test
# closed its run, has tested nothing that can be trusted.
# A skipped case never hides a failed one: a run that skipped one case and
# failed another fails (CTest's check of the output for a skip would mark it
# skipped whatever the exit status). The program writes its usual output and
# a copy of it to a private file, which is read for the skips.
#
#   run-qtest.sh <runner> <program> [arguments...]
set -uo pipefail
skipped=77
if [ $# -lt 2 ]; then
  echo "usage: run-qtest.sh <runner> <program> [arguments...]" >&2
  exit 2
fi
dir="$(mktemp -d "${TMPDIR:-/tmp}/tessaro-qtest.XXXXXX")"
case "$dir" in
  # Qt Test's -o takes the file name up to the first comma.
  *,*) rm -rf "$dir"; dir="$(mktemp -d /tmp/tessaro-qtest.XXXXXX)" ;;
esac
log="$dir/output.txt"
# Stopped from outside (a CTest timeout), the runner ends the test's processes.
# shellcheck source=SCRIPTDIR/run-child.sh
. "$(dirname "$0")/run-child.sh"
run_child "$@" -o "$log,txt" -o -,txt
rc=$?
if [ "$rc" -eq 0 ]; then
  if ! grep -Eq '^Totals: [0-9]+ passed, 0 failed, ' "$log" 2>/dev/null; then
    echo "run-qtest.sh: the program exited with 0 but reported no totals without a failure" >&2
    rc=1
  elif grep -q '^SKIP   : ' "$log" 2>/dev/null; then
    echo "run-qtest.sh: the program passed and skipped cases (SKIP above)" >&2
    rc=$skipped
  fi
elif [ "$rc" -eq "$skipped" ]; then
  # Qt Test's status is the number of failed cases; this one must not read
  # as a skip.
  echo "run-qtest.sh: the program failed with status $rc" >&2
  rc=1
fi
rm -rf "$dir"
exit "$rc"
