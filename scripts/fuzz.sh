#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (sanitizers on) into build-fuzz and
# runs each for MORV8_FUZZ_SECONDS seconds (default 5) from an empty corpus.
# Exits non-zero when a target fails to build or finds a crash.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${MORV8_FUZZ_SECONDS:-5}

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORV8_BUILD_FUZZERS=ON >/dev/null
fi
targets=$(cd "$top/fuzz" && ls fuzz_*.cc | sed 's/\.cc$//')
# shellcheck disable=SC2086
cmake --build "$build" -j "${MORV8_JOBS:-2}" --target $targets

mkdir -p "$build/fuzz-work"
for t in $targets; do
  corpus="$build/fuzz-work/$t"
  mkdir -p "$corpus"
  echo "fuzz.sh: $t for ${seconds}s"
  (cd "$build/fuzz-work" && "$build/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 "$corpus" \
    >"$build/fuzz-work/$t.log" 2>&1) || { tail -n 40 "$build/fuzz-work/$t.log"; echo "fuzz.sh: $t failed" >&2; exit 1; }
done
echo "fuzz.sh: every target ran without a finding"
