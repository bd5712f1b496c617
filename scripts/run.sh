#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the private MariaDB
# server, makes the demo database from samples/ (or reuses it), then
#  - with a display: starts the reference host, morv8-host, logged in to it;
#  - without one (no DISPLAY or WAYLAND_DISPLAY), or with --headless: runs
#    the same host offscreen and writes what a person would look at into
#    build/demo/, printing each path with a line on what it shows.
#   bash scripts/run.sh [--headless]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_BUILD_DIR:-$top/build}
db=${MORV8_DEMO_DATABASE:-morv8_demo}

headless=0
for arg in "$@"; do
  case "$arg" in
    --headless) headless=1 ;;
    *) echo "usage: bash scripts/run.sh [--headless]" >&2; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi

bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" --target morv8_tool morv8-host morv8-demo
eval "$(bash "$top/scripts/db-start.sh")"
bash "$top/scripts/demo-db.sh" "$db"

if [ "$headless" = 0 ]; then
  echo "run.sh: starting morv8-host on $db; stop the server afterwards with scripts/db-stop.sh" >&2
  exec "$build/bin/morv8-host" --database "$db" --connect "$top/samples/pMRV5.dmp" "$top/samples/frag8.dmp"
fi
echo "run.sh: no display; running the demo offscreen into $build/demo" >&2
QT_QPA_PLATFORM=offscreen "$build/bin/morv8-demo" --database "$db" --samples "$top/samples" --out "$build/demo"
echo "run.sh: done; stop the server with scripts/db-stop.sh" >&2
