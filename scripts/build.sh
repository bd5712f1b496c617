#!/usr/bin/env bash
# Configures and builds the project with Ninja into ${MORV8_BUILD_DIR:-build}.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_BUILD_DIR:-$top/build}
jobs=${MORV8_JOBS:-2}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${MORV8_BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
cmake --build "$build" -j "$jobs" "$@"
