#!/usr/bin/env bash
# Runs the database tests and the tool's import against the three-node Galera
# test cluster (scripts/cluster-start.sh):
#   1. the database tests, through node 1;
#   2. an import written through node 1 and read back through node 2 and 3:
#      the count the tool reported, the same records on every node, the list
#      through node 2 as through node 1; the import rate is printed;
#   3. an import through node 1 while node 3 is killed: the tool succeeds and
#      the survivors hold every record it reported; node 3 rejoins and
#      catches up;
#   4. an import through node 2 while node 2 itself is killed: the tool fails,
#      and the survivors hold at least the records it reported stored, in
#      file order.
# Skips (exit 0, with a message) when the cluster cannot start here. Leaves
# the cluster running when it was running before, stops it otherwise.
#   MORV8_CLUSTER_RECORDS   records per import (default 6000)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORV8_BUILD_DIR:-$top/build}
. "$top/scripts/cluster-env.sh"
records=${MORV8_CLUSTER_RECORDS:-6000}
tool=$build/bin/morv8
tests=$build/tests/morv8_db_tests
for f in "$tool" "$tests"; do
  [ -x "$f" ] || { echo "cluster-test: $f is not built; run scripts/build.sh" >&2; exit 1; }
done

was_running=0
for n in $(seq 1 "$MORV8_CLUSTER_NODES"); do cluster_node_alive "$n" && was_running=1; done
started_env=$(bash "$top/scripts/cluster-start.sh") || {
  status=$?
  if [ "$status" = 2 ]; then
    echo "cluster-test: skipped: the Galera cluster cannot start on this machine (see above)"
    exit 0
  fi
  exit "$status"
}
eval "$started_env"
work=$(mktemp -d)
finish() {
  rm -rf "$work"
  if [ "$was_running" = 0 ]; then bash "$top/scripts/cluster-stop.sh" || true; fi
}
trap finish EXIT

fail() { echo "cluster-test: FAILED: $*" >&2; exit 1; }
on() { local n=$1; shift; MYSQL_UNIX_PORT=$(cluster_socket "$n") "$@"; }
# Reads wait until the node has applied everything the cluster committed
# before them (wsrep_sync_wait), so a node that lags still answers exactly.
sql() { local n=$1; shift; cluster_client "$n" -N -B -e "SET SESSION wsrep_sync_wait = 1; $*"; }

# GenBank records of about 1 KB, named STEM0000001, STEM0000002, ... in file
# order, so that "the first N records" is a range of names.
make_file() {
  python3 - "$1" "$2" "$3" <<'EOF'
import random, sys
path, stem, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
rnd = random.Random(7)
with open(path, 'w') as out:
    for i in range(1, count + 1):
        n = rnd.randint(600, 999)
        bases = ''.join(rnd.choice('acgt') for _ in range(n))
        out.write('LOCUS       %s%07d %11d bp    DNA     linear   SYN 01-JAN-2024\n' % (stem, i, n))
        out.write('DEFINITION  Cluster test record %d.\n' % i)
        out.write('FEATURES             Location/Qualifiers\n')
        out.write('     gene            1..%d\n                     /gene="g%d"\n' % (n, i))
        out.write('ORIGIN\n')
        for at in range(0, n, 60):
            line = bases[at:at + 60]
            out.write('%9d %s\n' % (at + 1, ' '.join(line[k:k + 10] for k in range(0, len(line), 10))))
        out.write('//\n')
EOF
}

# Runs the tool's import through node N in the background; sets import_pid.
start_import() {
  local n=$1 database=$2 file=$3
  on "$n" "$tool" --user "$MORV8_DB_USER" import "$database" "$file" --create >"$work/import.out" 2>"$work/import.err" &
  import_pid=$!
}

# Waits until the table on node N holds at least COUNT records.
wait_for_rows() {
  local n=$1 database=$2 count=$3
  for _ in $(seq 1 600); do
    local have
    have=$(sql "$n" "SELECT COUNT(*) FROM $database.QUELDA_Seq_DB" 2>/dev/null || echo 0)
    [ "${have:-0}" -ge "$count" ] && return 0
    kill -0 "$import_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

reported_count() { sed -n 's/^.*: \([0-9]*\) records$/\1/p' "$work/import.out" | tail -n 1; }

echo "cluster-test: 1. database tests through node 1"
(cd "$build" && QT_QPA_PLATFORM=offscreen "$tests" --gtest_brief=1) || fail "database tests"

echo "cluster-test: 2. import through node 1, read through nodes 2 and 3"
make_file "$work/a.gb" CLA "$records"
sql 1 "DROP DATABASE IF EXISTS cluster_import"
begin=$(date +%s.%N)
on 1 "$tool" --user "$MORV8_DB_USER" import cluster_import "$work/a.gb" --create >"$work/import.out" \
  || fail "import through node 1"
end=$(date +%s.%N)
reported=$(sed -n 's/^.*: \([0-9]*\) records$/\1/p' "$work/import.out")
[ "$reported" = "$records" ] || fail "the tool reported $reported of $records records"
rate=$(python3 -c "print('%.0f' % ($records / ($end - $begin)))")
echo "cluster-test: imported $records records through node 1: $rate records/s"
checksum="SELECT COUNT(*), SUM(CRC32(CONCAT(ROWID, Name, cds, Length))) FROM cluster_import.QUELDA_Seq_DB"
one=$(sql 1 "$checksum")
for n in 2 3; do
  [ "$(sql "$n" "$checksum")" = "$one" ] || fail "node $n holds other records than node 1"
done
[ "$(echo "$one" | cut -f1)" = "$records" ] || fail "node 1 holds $(echo "$one" | cut -f1) records"
# The tool lists the same records, in the same order, through either node.
on 1 "$tool" --user "$MORV8_DB_USER" list cluster_import >"$work/list1" || fail "list through node 1"
on 2 "$tool" --user "$MORV8_DB_USER" list cluster_import >"$work/list2" || fail "list through node 2"
cmp -s "$work/list1" "$work/list2" || fail "the lists through node 1 and node 2 differ"
[ "$(($(wc -l <"$work/list2") - 1))" = "$records" ] || fail "the list through node 2 is short"

# The kill tests import four times as many records and kill at a sixteenth,
# so that the import is still running when the node goes.
long=$((records * 4))
echo "cluster-test: 3. import through node 1 while node 3 is killed"
make_file "$work/b.gb" CLB "$long"
sql 1 "DROP DATABASE IF EXISTS cluster_kill"
start_import 1 cluster_kill "$work/b.gb"
wait_for_rows 2 cluster_kill $((long / 16)) || fail "the import did not get going"
kill -0 "$import_pid" 2>/dev/null || fail "the import ended before node 3 could be killed"
kill -9 "$(cat "$(cluster_pidfile 3)")"
echo "cluster-test: node 3 killed at $(sql 2 "SELECT COUNT(*) FROM cluster_kill.QUELDA_Seq_DB") records"
wait "$import_pid" || fail "the import failed when another node was lost: $(cat "$work/import.err")"
reported=$(reported_count)
[ "$reported" = "$long" ] || fail "the tool reported $reported of $long records"
for n in 1 2; do
  have=$(sql "$n" "SELECT COUNT(*) FROM cluster_kill.QUELDA_Seq_DB")
  [ "$have" = "$reported" ] || fail "node $n holds $have records; the tool reported $reported"
done
eval "$(bash "$top/scripts/cluster-start.sh" 2>/dev/null)" || fail "node 3 did not rejoin"
[ "$(sql 3 "SELECT COUNT(*) FROM cluster_kill.QUELDA_Seq_DB")" = "$reported" ] || fail "node 3 did not catch up"
echo "cluster-test: node 3 rejoined with all $reported records"

echo "cluster-test: 4. import through node 2 while node 2 is killed"
make_file "$work/c.gb" CLC "$long"
sql 1 "DROP DATABASE IF EXISTS cluster_lost"
start_import 2 cluster_lost "$work/c.gb"
wait_for_rows 1 cluster_lost $((long / 16)) || fail "the import did not get going"
kill -0 "$import_pid" 2>/dev/null || fail "the import ended before node 2 could be killed"
kill -9 "$(cat "$(cluster_pidfile 2)")"
if wait "$import_pid"; then fail "the import reported success although its server was killed"; fi
stored=$(sed -n 's/^.*Import stopped: \([0-9]*\) records stored.*$/\1/p' "$work/import.err" | tail -n 1)
[ -n "$stored" ] || fail "the tool did not say how many records it stored: $(cat "$work/import.err")"
for n in 1 3; do
  have=$(sql "$n" "SELECT COUNT(*) FROM cluster_lost.QUELDA_Seq_DB")
  # Every record reported stored is there; a commit the server made just
  # before it died may be there too, unreported.
  [ "$have" -ge "$stored" ] || fail "node $n holds $have records; the tool reported $stored stored"
  prefix=$(sql "$n" "SELECT COUNT(*) FROM cluster_lost.QUELDA_Seq_DB WHERE Name <= 'CLC$(printf %07d "$stored")'")
  [ "$prefix" = "$stored" ] || fail "node $n lacks some of the first $stored records"
done
echo "cluster-test: the tool reported $stored records stored; the survivors hold $have"
eval "$(bash "$top/scripts/cluster-start.sh" 2>/dev/null)" || fail "node 2 did not rejoin"
for db in cluster_import cluster_kill cluster_lost; do sql 1 "DROP DATABASE IF EXISTS $db"; done
echo "cluster-test: all passed"
