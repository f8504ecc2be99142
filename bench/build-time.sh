#!/usr/bin/env bash
# Measures a clean build of the whole project (client, tests, benchmarks) with
# ccache off: once on every core and once with two jobs, as on a small CI
# machine. Prints the lines of C++ code, the wall-clock time of each build and
# the time per thousand lines. The builds go to a temporary folder that is
# removed afterwards.
#
#   bench/build-time.sh [--jobs "N M ..."] [--keep]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc) 2"
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--jobs \"N M ...\"] [--keep]" >&2; exit 2 ;;
  esac
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tessaro-build-time.XXXXXX")"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

lines="$(cd "$src" && git ls-files '*.cpp' '*.h' '*.rep' 2>/dev/null | xargs cat | wc -l)"
echo "lines of C++ code (.cpp .h .rep): $lines"
echo "cores: $(nproc)"
for j in $jobs; do
  dir="$work/build-j$j"
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  start="$(date +%s.%N)"
  cpu0="$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$$/stat)"
  cmake --build "$dir" --parallel "$j" >"$work/build-j$j.log" 2>&1 || {
    tail -n 40 "$work/build-j$j.log" >&2
    exit 1
  }
  end="$(date +%s.%N)"
  # CPU time of the build's processes (user + system), which a busy machine
  # changes less than the wall-clock time.
  cpu1="$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$$/stat)"
  awk -v j="$j" -v s="$start" -v e="$end" -v l="$lines" -v c="$(( cpu1 - cpu0 ))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { t = e - s; printf "clean build -j%s: %.0f s (%.2f s per 1000 lines), CPU %.0f s\n", j, t, t * 1000 / l, c / hz }'
  # The slowest compile steps, from Ninja's log.
  awk 'NR > 1 { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$dir/.ninja_log" | sort -rn | head -n 5
  [ -n "$keep" ] || rm -rf "$dir"
done
