#!/usr/bin/env bash
# Installs what is missing, builds, starts the private MariaDB server and runs
# every test. Exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_BUILD_DIR:-$top/build}

bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"

# A data directory of the tests' own unless the caller chose one.
export MORV8_DB_DIR=${MORV8_DB_DIR:-$build/mariadb}
started=0
if ! bash -c ". '$top/scripts/db-env.sh'; morv8_db_alive"; then started=1; fi
eval "$(bash "$top/scripts/db-start.sh")"
stop_db() { if [ "$started" = 1 ]; then bash "$top/scripts/db-stop.sh" || true; fi; }
trap stop_db EXIT

export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/test-output"
cd "$build"
ctest --output-on-failure -j "${MORV8_TEST_JOBS:-2}" --timeout 600 "$@"
# The database tests and imports once more on a three-node Galera cluster
# (about three minutes; skipped with a message where it cannot start;
# MORV8_CLUSTER_TEST=0 leaves it out).
if [ "${MORV8_CLUSTER_TEST:-1}" != 0 ]; then
  bash "$top/scripts/cluster-test.sh"
fi
# The fuzz targets are built with clang and run briefly, so they keep
# building and a quick finding fails the run; MORV8_FUZZ_SECONDS=0 skips them.
if [ "${MORV8_FUZZ_SECONDS:-5}" != 0 ]; then
  bash "$top/scripts/fuzz.sh"
fi
echo "test.sh: all tests passed; pictures of dialogs and maps are in $build/test-output"
