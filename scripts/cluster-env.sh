# Shared settings of the three-node Galera test cluster; sourced by the
# cluster scripts. Everything of the cluster lives in one folder that only its
# owner may enter (mode 0700): one sub-folder per node with its data, socket,
# option file and log, the generated password and the client option file.
cluster_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$cluster_here/db-env.sh"  # morv8_db_find

MORV8_CLUSTER_DIR=${MORV8_CLUSTER_DIR:-$(cd "$cluster_here/.." && pwd)/build/cluster}
MORV8_CLUSTER_NODES=3
MORV8_CLUSTER_NAME=morv8_test_cluster
# The project user of the cluster; its password is made on first start.
MORV8_CLUSTER_USER=morv8
MORV8_CLUSTER_PASSWORD_FILE=$MORV8_CLUSTER_DIR/password
# Client option files (mode 0600): the project user's credentials, and the
# server root's, so that no password is ever on a command line.
MORV8_CLUSTER_CLIENT_CNF=$MORV8_CLUSTER_DIR/client.cnf
MORV8_CLUSTER_ROOT_CNF=$MORV8_CLUSTER_DIR/root.cnf
# Ports chosen on first start and kept, since the nodes find each other by
# them: per node one line "client galera ist sst".
MORV8_CLUSTER_PORTS=$MORV8_CLUSTER_DIR/ports
MORV8_GALERA_PROVIDER=${MORV8_GALERA_PROVIDER:-/usr/lib/galera/libgalera_smm.so}

cluster_node_dir() { echo "$MORV8_CLUSTER_DIR/node$1"; }
cluster_socket() { echo "$MORV8_CLUSTER_DIR/node$1/mysqld.sock"; }
cluster_pidfile() { echo "$MORV8_CLUSTER_DIR/node$1/mysqld.pid"; }
# Field F (1 client, 2 galera, 3 ist, 4 sst) of node N's ports.
cluster_port() { sed -n "${1}p" "$MORV8_CLUSTER_PORTS" | cut -d' ' -f"$2"; }

cluster_node_alive() {
  local pidfile
  pidfile=$(cluster_pidfile "$1")
  [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null
}

# Runs the mariadb client as the project user against node N.
cluster_client() {
  local node=$1
  shift
  "$(morv8_db_find mariadb mysql)" --defaults-file="$MORV8_CLUSTER_CLIENT_CNF" --socket="$(cluster_socket "$node")" "$@"
}

# Runs the mariadb client as the server's root against node N.
cluster_root() {
  local node=$1
  shift
  "$(morv8_db_find mariadb mysql)" --defaults-file="$MORV8_CLUSTER_ROOT_CNF" --socket="$(cluster_socket "$node")" "$@"
}

# The node's replication state ("Synced" once it serves), or "".
cluster_node_state() {
  cluster_root "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2
}
