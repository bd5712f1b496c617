#!/usr/bin/env bash
# Stops the nodes of the Galera test cluster by their PIDs, the last node
# first, so that node 1, which founds the cluster on the next start, is the
# last to leave and holds every committed write.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/cluster-env.sh"

stop_node() {
  local n=$1 pid
  if ! cluster_node_alive "$n"; then return 0; fi
  pid=$(cat "$(cluster_pidfile "$n")")
  kill "$pid"
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { echo "cluster-stop: node $n stopped" >&2; return 0; }
    sleep 0.5
  done
  echo "cluster-stop: node $n did not stop; killing it" >&2
  kill -9 "$pid" 2>/dev/null || true
}

[ -d "$MORV8_CLUSTER_DIR" ] || { echo "cluster-stop: no cluster in $MORV8_CLUSTER_DIR" >&2; exit 0; }
for n in $(seq "$MORV8_CLUSTER_NODES" -1 1); do
  stop_node "$n"
done
