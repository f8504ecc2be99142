#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into their own build folder
# and runs each for a short while (FUZZ_SECONDS, default 5) from its seed
# corpus. Fails when clang is not installed (install-deps.sh installs it): a
# run that built nothing must not pass for a clean one.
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
for target in "$FUZZ_DIR"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name="$(basename "$target")"
  seeds="fuzz/corpus/${name#fuzz_}"
  work="$FUZZ_DIR/corpus/${name#fuzz_}"
  mkdir -p "$work"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  echo "fuzz.sh: running $name for ${SECONDS_PER_TARGET}s"
  "$target" -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 \
    -artifact_prefix="$FUZZ_DIR/$name-" "$work" >"$FUZZ_DIR/$name.log" 2>&1 || {
    tail -n 60 "$FUZZ_DIR/$name.log"
    echo "fuzz.sh: $name found a fault (log: $FUZZ_DIR/$name.log)"
    exit 1
  }
done
echo "fuzz.sh: all fuzz targets ran clean"
