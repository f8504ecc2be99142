#!/usr/bin/env bash
# Configures and builds the whole project (client, tests, benchmarks) into
# ./build with Ninja, using every core.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# In CI (CI=true) compiler warnings are errors.
werror=()
[ "${CI:-}" = "true" ] && werror=(-DTESSARO_WARNINGS_AS_ERRORS=ON)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${werror[@]}" "$@"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
