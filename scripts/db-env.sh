# Shared settings of the private MariaDB server; sourced by the other scripts.
# The data folder defaults to the user's data directory; tests and CI may
# point MORV8_DB_DIR elsewhere. Everything of the server lives in that folder,
# which only its owner may enter (mode 0700): the data, the socket, the
# generated password and the one folder the server may read and write files in.
MORV8_DB_DIR=${MORV8_DB_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/morv8/mariadb}
MORV8_DB_SOCKET=$MORV8_DB_DIR/mysqld.sock
MORV8_DB_PIDFILE=$MORV8_DB_DIR/mysqld.pid
# The project user's password, made on first start (mode 0600).
MORV8_DB_PASSWORD_FILE=$MORV8_DB_DIR/password
# Client option file with the project user's credentials (mode 0600), so that
# no password ever appears on a command line.
MORV8_DB_CLIENT_CNF=$MORV8_DB_DIR/client.cnf
# secure_file_priv: INTO OUTFILE and LOAD DATA (without LOCAL) stay in here.
MORV8_DB_FILES_DIR=$MORV8_DB_DIR/files
# The project user is named after the OS user; as root it is "morv8", since
# the server's root account is left to the OS root through socket
# authentication.
if [ -z "${MORV8_DB_USER:-}" ]; then
  if [ "$(id -u)" = 0 ]; then MORV8_DB_USER=morv8; else MORV8_DB_USER=$(id -un); fi
fi
# The password of the data folder wins over one inherited from another folder.
if [ -r "$MORV8_DB_PASSWORD_FILE" ]; then
  MORV8_PASSWORD=$(head -n 1 "$MORV8_DB_PASSWORD_FILE")
fi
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
