# shellcheck shell=bash
# Sourced by the test runners (run-isolated.sh, run-qtest.sh).
#
# run_child <command> [arguments...]
# Runs the command as a child with this shell's standard input, hands a TERM,
# INT or HUP that stops this shell (a CTest timeout) on to it as a TERM, and
# returns its exit status once it has ended.
run_child() {
  "$@" <&0 &
  local child=$!
  # shellcheck disable=SC2064 # the child's pid, fixed now
  trap "kill -TERM $child 2>/dev/null" TERM INT HUP
  local status
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  trap - TERM INT HUP
  return "$status"
}
