#!/usr/bin/env bash
# Starts the private MariaDB server (or reuses it when it is already up) and
# prints the variables the client library and the tests read, as export lines:
#   eval "$(scripts/db-start.sh)"
# Progress goes to standard error.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/db-env.sh"

mysqld=$(morv8_db_find mariadbd mysqld) || { echo "db-start: no mariadbd; run scripts/install-deps.sh" >&2; exit 1; }
client=$(morv8_db_find mariadb mysql)
admin=$(morv8_db_find mariadb-admin mysqladmin)
installdb=$(morv8_db_find mariadb-install-db mysql_install_db)
osuser=$(id -un)

print_env() {
  echo "export MYSQL_UNIX_PORT='$MORV8_DB_SOCKET'"
  if [ "$MORV8_DB_TCP" = 1 ] && [ -f "$MORV8_DB_PORTFILE" ]; then
    echo "export MYSQL_TCP_PORT='$(cat "$MORV8_DB_PORTFILE")'"
  fi
  echo "export MORV8_DB_DIR='$MORV8_DB_DIR'"
  echo "export MORV8_DB_USER='$MORV8_DB_USER'"
  echo "export MORV8_PASSWORD='$MORV8_PASSWORD'"
}

as_user() { "$client" --no-defaults --socket="$MORV8_DB_SOCKET" -u"$MORV8_DB_USER" -p"$MORV8_PASSWORD" "$@"; }

if morv8_db_alive && as_user -e 'SELECT 1' >/dev/null 2>&1; then
  echo "db-start: reusing the server at $MORV8_DB_SOCKET" >&2
  print_env
  exit 0
fi

mkdir -p "$MORV8_DB_DIR"
fresh=0
if [ ! -d "$MORV8_DB_DIR/data/mysql" ]; then
  echo "db-start: initialising $MORV8_DB_DIR/data" >&2
  "$installdb" --no-defaults --datadir="$MORV8_DB_DIR/data" --user="$osuser" \
    --auth-root-authentication-method=normal --skip-test-db >"$MORV8_DB_DIR/install.log" 2>&1 \
    || { cat "$MORV8_DB_DIR/install.log" >&2; exit 1; }
  fresh=1
fi

net=(--skip-networking)
if [ "$MORV8_DB_TCP" = 1 ]; then
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  echo "$port" >"$MORV8_DB_PORTFILE"
  net=(--bind-address=127.0.0.1 --port="$port")
fi

rm -f "$MORV8_DB_SOCKET"
"$mysqld" --no-defaults --datadir="$MORV8_DB_DIR/data" --socket="$MORV8_DB_SOCKET" \
  --pid-file="$MORV8_DB_PIDFILE" --user="$osuser" "${net[@]}" \
  --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
  --max-allowed-packet=1G --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 \
  --log-error="$MORV8_DB_DIR/error.log" >/dev/null 2>&1 &

for _ in $(seq 1 120); do
  if "$admin" --no-defaults --socket="$MORV8_DB_SOCKET" -uroot ping >/dev/null 2>&1 \
     || as_user -e 'SELECT 1' >/dev/null 2>&1; then
    break
  fi
  sleep 0.5
done
if ! [ -S "$MORV8_DB_SOCKET" ]; then
  echo "db-start: the server did not start; see $MORV8_DB_DIR/error.log" >&2
  tail -n 20 "$MORV8_DB_DIR/error.log" >&2 || true
  exit 1
fi

if ! as_user -e 'SELECT 1' >/dev/null 2>&1; then
  # First start: root has no password yet; give our user one with every right.
  sql="CREATE USER IF NOT EXISTS '$MORV8_DB_USER'@'localhost' IDENTIFIED BY '$MORV8_PASSWORD';
       ALTER USER '$MORV8_DB_USER'@'localhost' IDENTIFIED BY '$MORV8_PASSWORD';
       CREATE USER IF NOT EXISTS '$MORV8_DB_USER'@'127.0.0.1' IDENTIFIED BY '$MORV8_PASSWORD';
       GRANT ALL PRIVILEGES ON *.* TO '$MORV8_DB_USER'@'localhost' WITH GRANT OPTION;
       GRANT ALL PRIVILEGES ON *.* TO '$MORV8_DB_USER'@'127.0.0.1' WITH GRANT OPTION;
       FLUSH PRIVILEGES;"
  "$client" --no-defaults --socket="$MORV8_DB_SOCKET" -uroot -e "$sql" \
    || { echo "db-start: could not create the user $MORV8_DB_USER" >&2; exit 1; }
fi
as_user -e 'SELECT 1' >/dev/null || { echo "db-start: the server does not answer" >&2; exit 1; }
echo "db-start: server up at $MORV8_DB_SOCKET (pid $(cat "$MORV8_DB_PIDFILE"))" >&2
print_env
