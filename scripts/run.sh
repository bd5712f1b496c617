#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the private MariaDB
# server (the embedded default) and runs a smoke session of the command-line
# tool: it loads the library, creates a database and prints the host-log
# lines the library sent.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_BUILD_DIR:-$top/build}

bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
eval "$(bash "$top/scripts/db-start.sh")"

name="morv8_quickstart_$(date +%Y%m%d_%H%M%S)"
echo "run.sh: creating the sequence database $name on the private server"
"$build/bin/morv8" --user "$MORV8_DB_USER" create-db "$name"
echo "run.sh: done; stop the server with scripts/db-stop.sh"
