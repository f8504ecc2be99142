#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into their own build folder
# and runs each for a short while (FUZZ_SECONDS, default 5) from its seed
# corpus, as many at a time as there are cores (FUZZ_BUILD_JOBS). Fails when
# clang is not installed (install-deps.sh installs it): a run that built
# nothing must not pass for a clean one.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found; fuzz targets not built (run scripts/install-deps.sh)" >&2
  exit 1
fi
FUZZ_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
SECONDS_PER_TARGET="${FUZZ_SECONDS:-5}"
JOBS="${FUZZ_BUILD_JOBS:-$(nproc)}"
# The instrumented build uses its own compiler flags (no shared precompiled
# headers). Warnings are gated by the main gcc build; clang's extra ones in
# system macros (netlink's NLMSG_OK) do not stop the fuzz run.
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARO_BUILD_FUZZ=ON -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_BENCH=OFF \
  -DTESSARO_PRECOMPILED_HEADERS=OFF -DTESSARO_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$FUZZ_DIR" -j "$JOBS" --target tessaro_fuzz
# The targets run side by side, at most JOBS at a time (each is one process
# on one core, for its own SECONDS_PER_TARGET); a fault is reported when its
# target ends.
pids=()
names=()
waited=0
failed=0
wait_for_next() {
  local name="${names[$waited]}"
  if ! wait "${pids[$waited]}"; then
    tail -n 60 "$FUZZ_DIR/$name.log"
    echo "fuzz.sh: $name found a fault (log: $FUZZ_DIR/$name.log)"
    failed=1
  fi
  waited=$((waited + 1))
}
for target in "$FUZZ_DIR"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name="$(basename "$target")"
  seeds="fuzz/corpus/${name#fuzz_}"
  work="$FUZZ_DIR/corpus/${name#fuzz_}"
  mkdir -p "$work"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  [ "$((${#pids[@]} - waited))" -lt "$JOBS" ] || wait_for_next
  echo "fuzz.sh: running $name for ${SECONDS_PER_TARGET}s"
  "$target" -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 \
    -artifact_prefix="$FUZZ_DIR/$name-" "$work" >"$FUZZ_DIR/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done
while [ "$waited" -lt "${#pids[@]}" ]; do
  wait_for_next
done
if [ "${#pids[@]}" -eq 0 ]; then
  echo "fuzz.sh: no fuzz target was built" >&2
  exit 1
fi
[ "$failed" -eq 0 ] || exit 1
echo "fuzz.sh: all fuzz targets ran clean"
