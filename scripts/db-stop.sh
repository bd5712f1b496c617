#!/usr/bin/env bash
# Stops the private MariaDB server by its PID and waits until it is gone.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/db-env.sh"
if ! morv8_db_alive; then
  echo "db-stop: no server running in $MORV8_DB_DIR" >&2
  exit 0
fi
pid=$(cat "$MORV8_DB_PIDFILE")
kill "$pid"
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || { echo "db-stop: stopped" >&2; exit 0; }
  sleep 0.5
done
echo "db-stop: the server did not stop; killing it" >&2
kill -9 "$pid" 2>/dev/null || true
