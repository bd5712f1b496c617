#!/usr/bin/env bash
# Makes the demo database from samples/ on the private server, or reuses it:
#   scripts/demo-db.sh NAME
# Needs the variables of scripts/db-start.sh and a built build/bin/morv8.
# A database that already lists sequences keeps them, one that already lists
# oligos keeps those: running twice adds nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_BUILD_DIR:-$top/build}
db=${1:?usage: demo-db.sh NAME}
samples=$top/samples

morv8() { "$build/bin/morv8" --user "$MORV8_DB_USER" "$@"; }
# Rows a listing prints below its heading line; 0 when the table is missing.
rows() { { "$@" 2>/dev/null || true; } | tail -n +2 | grep -c . || true; }

sequences=$(rows morv8 list "$db" --limit 1)
if [ "$sequences" -gt 0 ]; then
  echo "demo-db: reusing the sequences of $db" >&2
else
  echo "demo-db: importing the sample sequences and maps into $db" >&2
  morv8 import "$db" "$samples/plasmids.gb" "$samples/reads.fa" "$samples/pMRV5.dmp" "$samples/frag8.dmp" >&2
fi
oligos=$(rows morv8 oligo-list "$db")
if [ "$oligos" -gt 0 ]; then
  echo "demo-db: reusing the oligos of $db" >&2
else
  echo "demo-db: importing the sample primers into $db" >&2
  morv8 oligo-import "$db" "$samples/primers.txt" >&2
fi
