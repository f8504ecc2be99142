#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Every source file is in its folder's list (the lists are explicit).
python3 scripts/source-lists.py --check
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"

# Runs ctest with the given arguments. A test that skipped a case and failed
# none is marked "Skipped" by CTest; in CI (CI=true) any skip fails the run, since every tool
# a test needs is installed by install-deps.sh.
run_ctest() {
  local log
  log="$(mktemp)"
  local status=0
  ctest "$@" 2>&1 | tee "$log" || status=$?
  if [ "${CI:-}" = "true" ] && grep -q '(Skipped)' "$log"; then
    echo "test.sh: tests were skipped; in CI a skipped test is a failure:" >&2
    grep '(Skipped)' "$log" >&2
    status=1
  fi
  rm -f "$log"
  return "$status"
}

# The SSH client's teardown and wait tests, and the VPN connection's
# disconnects and switches during service waits, once more under
# AddressSanitizer, in a build folder of their own (only those tests and what
# they link), built in one go and run side by side.
ASAN_BUILD_DIR="${ASAN_BUILD_DIR:-build-asan}"
cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_ASAN=ON -DTESSARO_BUILD_BENCH=OFF
cmake --build "$ASAN_BUILD_DIR" --parallel "$(nproc)" \
  --target tst_sshclientwaits tst_vpnconnectionwaits tessaro_service_standin
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}" \
  run_ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j 2 \
  -R '^(tst_sshclientwaits|tst_vpnconnectionwaits)$' --timeout 600
# Short runs of the fuzz targets (built with clang in their own folder).
bash scripts/fuzz.sh

# Every test of the main build last, so its summary closes the run.
run_ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
