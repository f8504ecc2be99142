#!/usr/bin/env bash
# Installs the dependencies, builds the client and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_TARGET=Quenvar bash scripts/build.sh
exec "${BUILD_DIR:-build}/ui/Quenvar" "$@"
