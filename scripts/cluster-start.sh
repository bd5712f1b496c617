#!/usr/bin/env bash
# Starts a three-node Galera cluster of MariaDB servers on 127.0.0.1 (or
# starts the nodes that are down and reuses the ones that are up) and prints
# the variables that point the tool and the tests at its first node, as
# export lines:
#   eval "$(scripts/cluster-start.sh)"
# Data under build/cluster, or MORV8_CLUSTER_DIR. Progress goes to standard
# error. Exits 2 when Galera is not installed or the first node cannot start.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/cluster-env.sh"

mysqld=$(morv8_db_find mariadbd mysqld) || { echo "cluster-start: no mariadbd; run scripts/install-deps.sh" >&2; exit 2; }
installdb=$(morv8_db_find mariadb-install-db mysql_install_db)
if [ ! -f "$MORV8_GALERA_PROVIDER" ]; then
  echo "cluster-start: no Galera provider at $MORV8_GALERA_PROVIDER (package galera-4)" >&2
  exit 2
fi
osuser=$(id -un)
umask 077
mkdir -p "$MORV8_CLUSTER_DIR"
chmod 700 "$MORV8_CLUSTER_DIR"

random_secret() { head -c 18 /dev/urandom | base64 | tr -d '/+='; }

# Credentials: made once, kept in owner-only files.
if [ ! -s "$MORV8_CLUSTER_PASSWORD_FILE" ]; then
  random_secret >"$MORV8_CLUSTER_PASSWORD_FILE"
  random_secret >"$MORV8_CLUSTER_DIR/root.password"
fi
password=$(head -n 1 "$MORV8_CLUSTER_PASSWORD_FILE")
rootpassword=$(head -n 1 "$MORV8_CLUSTER_DIR/root.password")
printf '[client]\nuser=%s\npassword=%s\n' "$MORV8_CLUSTER_USER" "$password" >"$MORV8_CLUSTER_CLIENT_CNF"
printf '[client]\nuser=root\npassword=%s\n' "$rootpassword" >"$MORV8_CLUSTER_ROOT_CNF"
chmod 600 "$MORV8_CLUSTER_PASSWORD_FILE" "$MORV8_CLUSTER_DIR/root.password" "$MORV8_CLUSTER_CLIENT_CNF" \
  "$MORV8_CLUSTER_ROOT_CNF"

# Ports: four per node, free when first chosen, then kept.
if [ ! -s "$MORV8_CLUSTER_PORTS" ]; then
  python3 - "$MORV8_CLUSTER_NODES" >"$MORV8_CLUSTER_PORTS" <<'EOF'
import socket, sys
held = []
def free():
    s = socket.socket(); s.bind(("127.0.0.1", 0)); held.append(s); return s.getsockname()[1]
for _ in range(int(sys.argv[1])):
    print(" ".join(str(free()) for _ in range(4)))
EOF
fi

gcomm=""
for n in $(seq 1 "$MORV8_CLUSTER_NODES"); do
  gcomm+="${gcomm:+,}127.0.0.1:$(cluster_port "$n" 2)"
done

write_options() {
  local n=$1 dir
  dir=$(cluster_node_dir "$n")
  cat >"$dir/my.cnf" <<EOF
[mysqld]
datadir=$dir/data
socket=$dir/mysqld.sock
pid-file=$dir/mysqld.pid
log-error=$dir/error.log
user=$osuser
bind-address=127.0.0.1
port=$(cluster_port "$n" 1)
character-set-server=utf8mb4
collation-server=utf8mb4_general_ci
max-allowed-packet=1G
innodb-buffer-pool-size=128M
innodb-log-file-size=64M
innodb-flush-log-at-trx-commit=2
binlog-format=ROW
default-storage-engine=InnoDB
innodb-autoinc-lock-mode=2
wsrep-on=ON
wsrep-provider=$MORV8_GALERA_PROVIDER
wsrep-cluster-name=$MORV8_CLUSTER_NAME
wsrep-cluster-address=gcomm://$gcomm
wsrep-node-name=node$n
wsrep-node-address=127.0.0.1
wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$(cluster_port "$n" 2);ist.recv_addr=127.0.0.1:$(cluster_port "$n" 3);gcache.size=128M"
wsrep-sst-method=mariabackup
wsrep-sst-auth=root:$rootpassword
wsrep-sst-receive-address=127.0.0.1:$(cluster_port "$n" 4)
EOF
  chmod 600 "$dir/my.cnf"
}

# Starts node N in the background; with "new" it founds a new cluster.
launch() {
  local n=$1 mode=${2:-join} dir
  dir=$(cluster_node_dir "$n")
  local extra=()
  if [ "$mode" = new ]; then
    extra=(--wsrep-new-cluster)
    # The node that founds the cluster must be marked safe to do so; the
    # stop script stops node 1 last, so it holds every committed write.
    [ -f "$dir/data/grastate.dat" ] && sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$dir/data/grastate.dat"
  fi
  rm -f "$dir/mysqld.sock"
  "$mysqld" --defaults-file="$dir/my.cnf" "${extra[@]}" >/dev/null 2>&1 &
  launched=$!
}

# Waits until node N serves as a synced member; false when the server it was
# started as (pid `launched`; the server does not fork) has ended, or after
# the time limit. The pid file is not asked: it may be read half written.
wait_synced() {
  local n=$1
  for _ in $(seq 1 240); do
    [ "$(cluster_node_state "$n")" = Synced ] && return 0
    kill -0 "$launched" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

any_alive=0
for n in $(seq 1 "$MORV8_CLUSTER_NODES"); do
  cluster_node_alive "$n" && any_alive=1
done

for n in $(seq 1 "$MORV8_CLUSTER_NODES"); do
  dir=$(cluster_node_dir "$n")
  mkdir -p "$dir/data"
  write_options "$n"
  if cluster_node_alive "$n"; then
    echo "cluster-start: node $n is running" >&2
    continue
  fi
  rm -f "$(cluster_pidfile "$n")"
  if [ "$n" = 1 ] && [ "$any_alive" = 0 ]; then
    fresh=0
    if [ ! -d "$dir/data/mysql" ]; then
      echo "cluster-start: initialising $dir/data" >&2
      "$installdb" --no-defaults --datadir="$dir/data" --user="$osuser" \
        --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 \
        || { cat "$dir/install.log" >&2; exit 2; }
      fresh=1
    fi
    echo "cluster-start: node 1 founds the cluster" >&2
    launch 1 new
    if [ "$fresh" = 1 ]; then
      # First start: root has no password yet; give it one and make the
      # project user. The statements replicate to every node that joins.
      for _ in $(seq 1 120); do
        [ -S "$dir/mysqld.sock" ] && "$(morv8_db_find mariadb mysql)" --no-defaults --socket="$dir/mysqld.sock" \
          -uroot -e 'SELECT 1' >/dev/null 2>&1 && break
        sleep 0.5
      done
      "$(morv8_db_find mariadb mysql)" --no-defaults --socket="$dir/mysqld.sock" -uroot <<EOF \
        || { echo "cluster-start: could not create the users" >&2; exit 2; }
ALTER USER 'root'@'localhost' IDENTIFIED BY '$rootpassword';
CREATE USER IF NOT EXISTS '$MORV8_CLUSTER_USER'@'localhost' IDENTIFIED BY '$password';
CREATE USER IF NOT EXISTS '$MORV8_CLUSTER_USER'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO '$MORV8_CLUSTER_USER'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$MORV8_CLUSTER_USER'@'127.0.0.1' WITH GRANT OPTION;
EOF
    fi
  else
    echo "cluster-start: node $n joins" >&2
    launch "$n" join
  fi
  if ! wait_synced "$n"; then
    echo "cluster-start: node $n did not join; see $dir/error.log" >&2
    tail -n 20 "$dir/error.log" >&2 || true
    exit 2
  fi
  echo "cluster-start: node $n synced (pid $(cat "$(cluster_pidfile "$n")"), port $(cluster_port "$n" 1))" >&2
done

cluster_client 1 -e 'SELECT 1' >/dev/null || { echo "cluster-start: node 1 does not answer" >&2; exit 2; }
size=$(cluster_client 1 -N -B -e "SHOW STATUS LIKE 'wsrep_cluster_size'" | cut -f2)
echo "cluster-start: cluster of $size nodes up in $MORV8_CLUSTER_DIR" >&2
echo "export MYSQL_UNIX_PORT='$(cluster_socket 1)'"
echo "export MYSQL_TCP_PORT='$(cluster_port 1 1)'"
echo "export MORV8_CLUSTER_DIR='$MORV8_CLUSTER_DIR'"
echo "export MORV8_DB_USER='$MORV8_CLUSTER_USER'"
echo "export MORV8_PASSWORD='$password'"
