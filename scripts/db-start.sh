#!/usr/bin/env bash
# Starts the private MariaDB server (or reuses it when it is already up) and
# prints the variables the client library and the tests read, as export lines:
#   eval "$(scripts/db-start.sh)"
# Progress goes to standard error.
#
# The server is private to the OS user who starts it: its folder is mode 0700
# (so no other account reaches the socket), the project user has a random
# password kept in an owner-only file of that folder, root logs in only as the
# OS root through socket authentication, no anonymous account exists, and the
# server reads and writes files only inside its own folder. No password is
# ever put on a command line: clients read option files of mode 0600 and
# account statements go through standard input.
#
# A folder made by an older version of this script (fixed password, root
# accounts without a password, GRANT OPTION) is upgraded on its first start.
#
# Optional: MORV8_DB_TCP=1 listens on 127.0.0.1 too; MORV8_DB_SSL_CERT and
# MORV8_DB_SSL_KEY (PEM files) let the server offer TLS;
# MORV8_DB_MAX_ALLOWED_PACKET (default 1G) is the server's largest packet. The
# project user may not set server variables itself.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/db-env.sh"

mysqld=$(morv8_db_find mariadbd mysqld) || { echo "db-start: no mariadbd; run scripts/install-deps.sh" >&2; exit 1; }
client=$(morv8_db_find mariadb mysql)
admin=$(morv8_db_find mariadb-admin mysqladmin)
installdb=$(morv8_db_find mariadb-install-db mysql_install_db)
osuser=$(id -un)
admin_cnf=$MORV8_DB_DIR/admin.cnf
# Written once the accounts are set up as below; a folder without it is fresh
# or from the older setup.
accounts_done=$MORV8_DB_DIR/accounts.done

# Root is the OS root's, by socket only; a MORV8_DB_USER of root (as exported
# for an OS root by the older setup) becomes the project user morv8.
if [ "$MORV8_DB_USER" = root ]; then
  echo "db-start: the server's root is left to the OS root; the project user is morv8" >&2
  MORV8_DB_USER=morv8
fi

print_env() {
  echo "export MYSQL_UNIX_PORT='$MORV8_DB_SOCKET'"
  if [ "$MORV8_DB_TCP" = 1 ] && [ -f "$MORV8_DB_PORTFILE" ]; then
    echo "export MYSQL_TCP_PORT='$(cat "$MORV8_DB_PORTFILE")'"
  fi
  echo "export MORV8_DB_DIR='$MORV8_DB_DIR'"
  echo "export MORV8_DB_USER='$MORV8_DB_USER'"
  echo "export MORV8_PASSWORD='$MORV8_PASSWORD'"
}

# An option-file value in double quotes, with backslash and quote escaped.
cnf_quote() {
  local v=${1//\\/\\\\}
  v=${v//\"/\\\"}
  printf '"%s"' "$v"
}

# write_cnf FILE USER PASSWORD: a [client] option file of mode 0600. printf is
# a shell builtin, so the password shows in no process list.
write_cnf() {
  (umask 077 && printf '[client]\nuser=%s\npassword=%s\nsocket=%s\n' \
    "$(cnf_quote "$2")" "$(cnf_quote "$3")" "$(cnf_quote "$MORV8_DB_SOCKET")" >"$1")
}

# An SQL string literal.
sql_quote() {
  local v=${1//\\/\\\\}
  printf "'%s'" "${v//\'/\'\'}"
}

as_user() { "$client" --defaults-file="$MORV8_DB_CLIENT_CNF" "$@"; }
as_admin() { "$client" --defaults-file="$admin_cnf" "$@"; }
user_works() { [ -f "$MORV8_DB_CLIENT_CNF" ] && as_user -e 'SELECT 1' >/dev/null 2>&1; }
# The server of this script's current setup confines file access to its folder.
server_hardened() { [ "$(as_user -N -B -e 'SELECT @@secure_file_priv' 2>/dev/null)" = "$MORV8_DB_FILES_DIR/" ]; }

mkdir -p "$MORV8_DB_DIR"
chmod 700 "$MORV8_DB_DIR"

# The project user's password: made once, 192 random bits as 32 characters of
# base64url; the login dialogs take at most 32 characters.
if [ ! -s "$MORV8_DB_PASSWORD_FILE" ]; then
  old_password=${MORV8_PASSWORD:-}
  MORV8_PASSWORD=$(head -c 24 /dev/urandom | base64 | tr '+/' '-_')
  (umask 077 && printf '%s\n' "$MORV8_PASSWORD" >"$MORV8_DB_PASSWORD_FILE.new")
  mv "$MORV8_DB_PASSWORD_FILE.new" "$MORV8_DB_PASSWORD_FILE"
else
  old_password=
  MORV8_PASSWORD=$(head -n 1 "$MORV8_DB_PASSWORD_FILE")
fi
chmod 600 "$MORV8_DB_PASSWORD_FILE"
write_cnf "$MORV8_DB_CLIENT_CNF" "$MORV8_DB_USER" "$MORV8_PASSWORD"

if morv8_db_alive; then
  if [ -f "$accounts_done" ] && user_works && server_hardened; then
    echo "db-start: reusing the server at $MORV8_DB_SOCKET" >&2
    print_env
    exit 0
  fi
  echo "db-start: restarting the server of an older setup to secure it" >&2
  bash "$here/db-stop.sh"
fi

# The server's temporary files stay in its own folder: servers of other
# checkouts and tests share /tmp, and a cleaner there must not touch them.
mkdir -p -m 700 "$MORV8_DB_DIR/tmp"
fresh=0
if [ ! -d "$MORV8_DB_DIR/data/mysql" ]; then
  echo "db-start: initialising $MORV8_DB_DIR/data" >&2
  # Root and the OS user get socket authentication only; the project user is
  # made below.
  "$installdb" --no-defaults --datadir="$MORV8_DB_DIR/data" --user="$osuser" \
    --auth-root-authentication-method=socket --skip-test-db --tmpdir="$MORV8_DB_DIR/tmp" >"$MORV8_DB_DIR/install.log" 2>&1 \
    || { cat "$MORV8_DB_DIR/install.log" >&2; exit 1; }
  fresh=1
fi

net=(--skip-networking)
if [ "$MORV8_DB_TCP" = 1 ]; then
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  echo "$port" >"$MORV8_DB_PORTFILE"
  net=(--bind-address=127.0.0.1 --port="$port")
fi
tls=()
if [ -n "${MORV8_DB_SSL_CERT:-}" ] && [ -n "${MORV8_DB_SSL_KEY:-}" ]; then
  tls=(--ssl-cert="$MORV8_DB_SSL_CERT" --ssl-key="$MORV8_DB_SSL_KEY")
fi

mkdir -p -m 700 "$MORV8_DB_FILES_DIR"
rm -f "$MORV8_DB_SOCKET"
"$mysqld" --no-defaults --datadir="$MORV8_DB_DIR/data" --socket="$MORV8_DB_SOCKET" \
  --pid-file="$MORV8_DB_PIDFILE" --user="$osuser" "${net[@]}" "${tls[@]}" \
  --secure-file-priv="$MORV8_DB_FILES_DIR" --tmpdir="$MORV8_DB_DIR/tmp" \
  --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
  --max-allowed-packet="${MORV8_DB_MAX_ALLOWED_PACKET:-1G}" --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 \
  --log-error="$MORV8_DB_DIR/error.log" >/dev/null 2>&1 &

# ping answers as soon as the server listens, even when the login is refused.
for _ in $(seq 1 120); do
  if [ -S "$MORV8_DB_SOCKET" ] && "$admin" --no-defaults --socket="$MORV8_DB_SOCKET" -u"$MORV8_DB_USER" \
       --connect-timeout=2 ping >/dev/null 2>&1; then
    break
  fi
  sleep 0.5
done
if ! [ -S "$MORV8_DB_SOCKET" ]; then
  echo "db-start: the server did not start; see $MORV8_DB_DIR/error.log" >&2
  tail -n 20 "$MORV8_DB_DIR/error.log" >&2 || true
  exit 1
fi

# Finds an account that may manage users, writing its option file: the OS
# root or the OS user through socket authentication (a fresh folder), or, in
# a folder of the older setup, root without a password or the project user
# with the old fixed password.
find_admin() {
  local legacy_user=$osuser
  local candidates=("root:" "$osuser:")
  [ -n "$old_password" ] && candidates+=("$legacy_user:$old_password")
  candidates+=("$legacy_user:morv8-local" "$MORV8_DB_USER:morv8-local")
  local c
  for c in "${candidates[@]}"; do
    write_cnf "$admin_cnf" "${c%%:*}" "${c#*:}"
    if as_admin -N -B -e 'SELECT 1 FROM mysql.global_priv LIMIT 1' >/dev/null 2>&1; then return 0; fi
  done
  rm -f "$admin_cnf"
  return 1
}

# The account statements, read by the client from standard input.
account_sql() {
  local u pw
  u=$(sql_quote "$MORV8_DB_USER")
  pw=$(sql_quote "$MORV8_PASSWORD")
  local rights="SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, CREATE TEMPORARY TABLES,
    LOCK TABLES, CREATE VIEW, SHOW VIEW, REFERENCES"
  for h in localhost 127.0.0.1; do
    echo "CREATE USER IF NOT EXISTS $u@'$h' IDENTIFIED BY $pw;"
    echo "ALTER USER $u@'$h' IDENTIFIED BY $pw;"
    echo "REVOKE ALL PRIVILEGES, GRANT OPTION FROM $u@'$h';"
    echo "GRANT $rights ON *.* TO $u@'$h';"
  done
  echo "CREATE USER IF NOT EXISTS 'root'@'localhost' IDENTIFIED VIA unix_socket;"
  echo "ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket;"
  echo "GRANT ALL PRIVILEGES ON *.* TO 'root'@'localhost' WITH GRANT OPTION;"
  # Every other root account, every anonymous one, and the OS user's
  # all-powerful account of a fresh folder when it is not the project user.
  local os
  os=$(sql_quote "$osuser")
  as_admin -N -B -e "SELECT CONCAT('DROP USER ', QUOTE(User), '@', QUOTE(Host), ';') FROM mysql.user
    WHERE (User = 'root' AND Host <> 'localhost') OR User = ''
       OR (User = $os AND User NOT IN ('root', $u))"
}

# On a fresh folder the OS user's own account answers by socket
# authentication whatever the password, so the marker decides, not a login.
if [ ! -f "$accounts_done" ] || ! user_works; then
  if [ "$fresh" = 1 ]; then
    echo "db-start: making the project user $MORV8_DB_USER" >&2
  else
    echo "db-start: securing the accounts of $MORV8_DB_DIR (password in $MORV8_DB_PASSWORD_FILE)" >&2
  fi
  find_admin || {
    echo "db-start: no account may set up the users of $MORV8_DB_DIR; as the OS root run this script," >&2
    echo "  or move the folder away to start afresh" >&2
    exit 1
  }
  sql=$(account_sql) || { rm -f "$admin_cnf"; echo "db-start: could not list the accounts" >&2; exit 1; }
  as_admin <<<"$sql" || { rm -f "$admin_cnf"; echo "db-start: could not set up the accounts" >&2; exit 1; }
  rm -f "$admin_cnf"
  : >"$accounts_done"
fi
user_works || { echo "db-start: the server does not answer the project user $MORV8_DB_USER" >&2; exit 1; }
echo "db-start: server up at $MORV8_DB_SOCKET (pid $(cat "$MORV8_DB_PIDFILE"))" >&2
print_env
