#!/usr/bin/env bash
# The private server, probed from outside: starts servers of its own with
# scripts/db-start.sh (a fresh folder offering TCP and TLS, and a folder of the
# older setup with the fixed password) and checks that another local account
# gets nowhere, that no password shows in the process list, that the server
# writes files only into its own folder, and that TLS is used and verified.
#   private_server_test.sh SOURCE_DIR TOOL SECURITY_TESTS
# Exits 0 when every check passed, 1 otherwise.
set -uo pipefail
top=$1
tool=$2
gtests=$3
. "$top/scripts/db-env.sh" # for morv8_db_find only
client=$(morv8_db_find mariadb mysql)
mysqld=$(morv8_db_find mariadbd mysqld)
installdb=$(morv8_db_find mariadb-install-db mysql_install_db)
osuser=$(id -un)
probe=morv8probe

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
expect() { # expect DESCRIPTION COMMAND...: the command succeeds
  local d=$1; shift
  if "$@"; then pass "$d"; else fail "$d"; fi
}
refuse() { # refuse DESCRIPTION COMMAND...: the command fails
  local d=$1; shift
  if "$@"; then fail "$d"; else pass "$d"; fi
}

# In /tmp, readable by all, so that only the server folder's own mode keeps
# another account out.
work=$(mktemp -d /tmp/morv8-security.XXXXXX)
chmod 755 "$work"
fresh=$work/fresh
old=$work/old
stop_all() {
  for d in "$fresh" "$old"; do
    [ -d "$d" ] && MORV8_DB_DIR=$d bash "$top/scripts/db-stop.sh" >/dev/null 2>&1
  done
  rm -rf "$work"
}
trap stop_all EXIT
# Another folder's settings must not leak into the servers started here.
unset MORV8_PASSWORD MORV8_DB_USER MYSQL_UNIX_PORT MYSQL_TCP_PORT MORV8_SSL_CA

# --- certificates: a CA, a server certificate it signs, and a stranger CA ---
tls=$work/tls
mkdir -p "$tls"
ossl() { openssl "$@" >/dev/null 2>&1; }
ossl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=morv8 test CA" -keyout "$tls/ca-key.pem" -out "$tls/ca.pem"
ossl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$tls/server-key.pem" -out "$tls/server.csr"
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' >"$tls/ext.cnf"
ossl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca-key.pem" -CAcreateserial -days 2 \
  -extfile "$tls/ext.cnf" -out "$tls/server-cert.pem"
ossl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=stranger CA" -keyout "$tls/other-key.pem" -out "$tls/other.pem"
[ -s "$tls/server-cert.pem" ] || { echo "FAIL: openssl made no certificate" >&2; exit 1; }
chmod 644 "$tls"/*.pem

# --- first start of a fresh folder, with the process list sampled ---
(MORV8_DB_DIR=$fresh MORV8_DB_TCP=1 MORV8_DB_SSL_CERT=$tls/server-cert.pem MORV8_DB_SSL_KEY=$tls/server-key.pem \
  bash "$top/scripts/db-start.sh" >"$work/env" 2>"$work/start.log") &
starter=$!
while kill -0 "$starter" 2>/dev/null; do
  ps -eo args >>"$work/ps.txt"
  sleep 0.02
done
if ! wait "$starter"; then
  cat "$work/start.log" >&2
  echo "FAIL: db-start.sh could not start a fresh server" >&2
  exit 1
fi
eval "$(cat "$work/env")"
password=$(cat "$fresh/password")
# 32 characters of base64url: 192 bits, and no more than a login dialog takes.
expect "the password is 32 characters of base64url" grep -qE '^[A-Za-z0-9_-]{32}$' <<<"$password"
expect "the sampled process list saw the start (install and server)" grep -q "mariadb-install-db\|mariadbd" "$work/ps.txt"
refuse "the password is in no command line during the first start" grep -qF -- "$password" "$work/ps.txt"
expect "db-start exports the password of the file" [ "$MORV8_PASSWORD" = "$password" ]
expect "the folder is mode 700" [ "$(stat -c %a "$fresh")" = 700 ]
expect "the password file is mode 600" [ "$(stat -c %a "$fresh/password")" = 600 ]
expect "the client option file is mode 600" [ "$(stat -c %a "$fresh/client.cnf")" = 600 ]
expect "the socket is in the 700 folder" [ "$(dirname "$MYSQL_UNIX_PORT")" = "$fresh" ]

as_user() { "$client" --defaults-file="$fresh/client.cnf" -N -B "$@"; }
accounts=$(as_user -e "SELECT CONCAT(User, '@', Host, ' ', plugin) FROM mysql.user ORDER BY 1" 2>&1)
expected_accounts=$(printf '%s\n' "mariadb.sys@localhost mysql_native_password" \
  "$MORV8_DB_USER@127.0.0.1 mysql_native_password" "$MORV8_DB_USER@localhost mysql_native_password" \
  "root@localhost unix_socket" | LC_ALL=C sort)
expect "accounts: root by socket only, the project user, no anonymous one" \
  [ "$(LC_ALL=C sort <<<"$accounts")" = "$expected_accounts" ]
grants=$(as_user -e "SHOW GRANTS" 2>&1)
refuse "the project user has no GRANT OPTION" grep -q "GRANT OPTION" <<<"$grants"
refuse "the project user has no FILE, SUPER or user rights" grep -qE "ALL PRIVILEGES|FILE|SUPER|CREATE USER" <<<"$grants"
expect "secure_file_priv is the folder's files/" [ "$(as_user -e 'SELECT @@secure_file_priv')" = "$fresh/files/" ]
expect "TCP binds 127.0.0.1 only" [ "$(as_user -e 'SELECT @@bind_address')" = 127.0.0.1 ]

# --- files outside the server's folder ---
outside=$work/outfile.txt
refuse "the project user cannot write INTO OUTFILE" as_user -e "SELECT 1 INTO OUTFILE '$outside'" 2>/dev/null
if [ "$(id -u)" = 0 ]; then
  as_root() { "$client" --no-defaults --socket="$MYSQL_UNIX_PORT" -uroot -N -B "$@"; }
  refuse "root cannot write INTO OUTFILE outside the folder" as_root -e "SELECT 1 INTO OUTFILE '$outside'" 2>/dev/null
  expect "root can write INTO OUTFILE inside files/" as_root -e "SELECT 1 INTO OUTFILE '$fresh/files/in.txt'"
else
  echo "skip: INTO OUTFILE as root needs the OS root"
fi
refuse "no file was written outside the folder" [ -e "$outside" ]

# --- another local account ---
if [ "$(id -u)" = 0 ]; then
  id "$probe" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$probe"
  as_probe() { runuser -u "$probe" -- "$client" --no-defaults --connect-timeout=5 "$@" -e 'SELECT 1' 2>&1; }
  out=$(as_probe --socket="$MYSQL_UNIX_PORT" -u"$MORV8_DB_USER" -pmorv8-local)
  expect "another account cannot reach the socket (as the project user, guessed password)" \
    grep -q "Can't connect" <<<"$out"
  out=$(as_probe --socket="$MYSQL_UNIX_PORT" -uroot)
  expect "another account cannot reach the socket (as root, no password)" grep -q "Can't connect" <<<"$out"
  for u in "$MORV8_DB_USER -pmorv8-local" "$MORV8_DB_USER -p$MORV8_DB_USER" "root" "root -proot"; do
    # shellcheck disable=SC2086
    out=$(as_probe --protocol=TCP -h127.0.0.1 -P"$MYSQL_TCP_PORT" -u$u)
    expect "over TCP the server is reached but refuses -u$u" grep -q "Access denied" <<<"$out"
  done
  # An anonymous account would let any unknown name in.
  out=$(as_probe --protocol=TCP -h127.0.0.1 -P"$MYSQL_TCP_PORT" -unosuchuser)
  expect "over TCP no anonymous login" grep -q "Access denied" <<<"$out"
  refuse "another account cannot read the password file" runuser -u "$probe" -- cat "$fresh/password" 2>/dev/null
else
  echo "skip: the probes as another local account need root (to add one with useradd)"
fi

# --- TLS ---
cipher=$(as_user --protocol=TCP -h127.0.0.1 -P"$MYSQL_TCP_PORT" --ssl-ca="$tls/ca.pem" --ssl-verify-server-cert \
  -e "SHOW STATUS LIKE 'Ssl_cipher'" 2>&1 | cut -f2)
expect "the mariadb client over TCP with the CA reports a cipher ($cipher)" [ -n "$cipher" ]
refuse "the tool refuses a server whose certificate a stranger CA did not sign" \
  "$tool" --host 127.0.0.1 --user "$MORV8_DB_USER" --ssl-ca "$tls/other.pem" create-db t_tls_stranger 2>/dev/null
expect "the tool with --ssl-ca creates a database over TLS" \
  "$tool" --host 127.0.0.1 --user "$MORV8_DB_USER" --ssl-ca "$tls/ca.pem" create-db t_tls_tool
expect "only the verified connection created its database" \
  [ "$(as_user -e "SHOW DATABASES LIKE 't_tls_%'")" = t_tls_tool ]
libout=$(MORV8_TLS_TEST_CA=$tls/ca.pem MORV8_TLS_TEST_OTHER_CA=$tls/other.pem "$gtests" --gtest_filter='Tls.*' 2>&1)
expect "the library's connections use TLS and verify the server" grep -q "\[  PASSED  \] 1 test" <<<"$libout"
refuse "the library's TLS test ran (not skipped)" grep -q "SKIPPED" <<<"$libout"
[ "$failures" = 0 ] || echo "$libout" >&2

# --- a restart and a reuse keep the password ---
MORV8_DB_DIR=$fresh bash "$top/scripts/db-stop.sh" 2>/dev/null
expect "a second start of the folder succeeds" bash -c "MORV8_DB_DIR='$fresh' bash '$top/scripts/db-start.sh' >'$work/env2' 2>/dev/null"
expect "and keeps the password" grep -qF "MORV8_PASSWORD='$password'" "$work/env2"
expect "a start while the server runs reuses it" bash -c "MORV8_DB_DIR='$fresh' bash '$top/scripts/db-start.sh' 2>&1 >/dev/null | grep -q reusing"

# --- a folder of the older setup, server running, is secured on start ---
mkdir -p "$old"
"$installdb" --no-defaults --datadir="$old/data" --user="$osuser" --auth-root-authentication-method=normal \
  --skip-test-db >"$old/install.log" 2>&1 || { cat "$old/install.log" >&2; exit 1; }
"$mysqld" --no-defaults --datadir="$old/data" --socket="$old/mysqld.sock" --pid-file="$old/mysqld.pid" \
  --user="$osuser" --skip-networking --log-error="$old/error.log" >/dev/null 2>&1 &
for _ in $(seq 1 120); do [ -S "$old/mysqld.sock" ] && break; sleep 0.5; done
sleep 1
# The older setup's user: the OS user's name with the fixed password and
# every right; root (for a non-root OS user) without a password.
printf '[client]\nuser=root\npassword=\nsocket=%s\n' "$old/mysqld.sock" >"$work/oldroot.cnf"
printf '[client]\nuser=%s\npassword=morv8-local\nsocket=%s\n' "$osuser" "$old/mysqld.sock" >"$work/old.cnf"
"$client" --defaults-file="$work/oldroot.cnf" <<SQL || fail "could not make the older setup"
CREATE USER IF NOT EXISTS '$osuser'@'localhost' IDENTIFIED BY 'morv8-local';
ALTER USER '$osuser'@'localhost' IDENTIFIED BY 'morv8-local';
CREATE USER IF NOT EXISTS '$osuser'@'127.0.0.1' IDENTIFIED BY 'morv8-local';
GRANT ALL PRIVILEGES ON *.* TO '$osuser'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$osuser'@'127.0.0.1' WITH GRANT OPTION;
CREATE DATABASE kept; CREATE TABLE kept.t (a INT); INSERT INTO kept.t VALUES (42);
SQL
expect "the older setup answers the fixed password" "$client" --defaults-file="$work/old.cnf" -e "DO 1"
expect "db-start secures the folder of the older setup" \
  bash -c "MORV8_DB_DIR='$old' bash '$top/scripts/db-start.sh' >'$work/oldenv' 2>'$work/old.log'"
eval "$(cat "$work/oldenv")"
expect "the upgraded folder has a password file" [ -s "$old/password" ]
as_old() { "$client" --defaults-file="$old/client.cnf" -N -B "$@"; }
# (Asked of the server, since the OS root passes root's socket login whatever
# the password.)
expect "no account has the fixed password any more" \
  [ "$(as_old -e "SELECT COUNT(*) FROM mysql.user WHERE authentication_string = PASSWORD('morv8-local')")" = 0 ]
expect "the data stays" [ "$(as_old -e 'SELECT a FROM kept.t')" = 42 ]
accounts=$(as_old -e "SELECT CONCAT(User, '@', Host, ' ', plugin) FROM mysql.user ORDER BY 1" 2>&1)
expect "the upgraded accounts: root by socket only, the project user" \
  [ "$(LC_ALL=C sort <<<"$accounts")" = "$expected_accounts" ]
refuse "the upgraded project user has no GRANT OPTION" grep -q "GRANT OPTION" <<<"$(as_old -e 'SHOW GRANTS')"
expect "the upgraded server confines files" [ "$(as_old -e 'SELECT @@secure_file_priv')" = "$old/files/" ]
expect "without MORV8_DB_TCP the server has no TCP" [ "$(as_old -e 'SELECT @@skip_networking')" = 1 ]

echo "private_server_test: $failures failed"
[ "$failures" = 0 ]
