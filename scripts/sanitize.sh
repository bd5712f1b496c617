#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan and runs every test there against the private server. Slower
# than scripts/test.sh (a second full build), so it is not part of CI.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_ASAN_BUILD_DIR:-$top/build-asan}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"

bash "$top/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
fi
cmake --build "$build" -j "${MORV8_JOBS:-2}"

export MORV8_DB_DIR=${MORV8_DB_DIR:-$build/mariadb}
eval "$(bash "$top/scripts/db-start.sh")"
trap 'bash "$top/scripts/db-stop.sh" || true' EXIT
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/test-output"
cd "$build"
ctest --output-on-failure -j "${MORV8_TEST_JOBS:-2}" --timeout 900 "$@"
