# Shared settings of the private MariaDB server; sourced by the other scripts.
# The data directory defaults to the user's data directory; tests and CI may
# point MORV8_DB_DIR elsewhere.
MORV8_DB_DIR=${MORV8_DB_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/morv8/mariadb}
MORV8_DB_SOCKET=$MORV8_DB_DIR/mysqld.sock
MORV8_DB_PIDFILE=$MORV8_DB_DIR/mysqld.pid
MORV8_DB_USER=${MORV8_DB_USER:-$(id -un)}
MORV8_PASSWORD=${MORV8_PASSWORD:-morv8-local}
# TCP is off unless asked for; then the server listens on 127.0.0.1 only.
MORV8_DB_TCP=${MORV8_DB_TCP:-0}
MORV8_DB_PORTFILE=$MORV8_DB_DIR/tcp.port

morv8_db_find() {
  for c in "$@"; do
    if command -v "$c" >/dev/null 2>&1; then command -v "$c"; return 0; fi
    for d in /usr/sbin /usr/bin /usr/local/sbin; do
      [ -x "$d/$c" ] && { echo "$d/$c"; return 0; }
    done
  done
  return 1
}

morv8_db_alive() {
  [ -f "$MORV8_DB_PIDFILE" ] && kill -0 "$(cat "$MORV8_DB_PIDFILE")" 2>/dev/null
}
