// Write throughput of the sequence table against a plain client loop.
//
// Ours: CSeqDBTbl with AddNew, fill, Update inside a write group (the kept
// prepared INSERT, a commit every 500 rows). Peer: for every row a fresh
// prepare, bind, execute and close of the same INSERT with autocommit, as a
// straightforward client would write it. Both write the same 10,000 records
// of about 5 KB into tables of the same shape, in the same run.
//
//   bench_table_writes [ROWS]     (needs the private server: scripts/db-start.sh)
#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/seq_db_tbl.h"
#include "tests/support/test_database.h"

using namespace morv8;
using Clock = std::chrono::steady_clock;

namespace {

std::string MakeSequence(int row, int length) {
  std::string s(length, 'A');
  uint32_t x = 2463534242u + row;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = "ACGT"[x & 3];
  }
  return s;
}

double OursRowsPerSecond(const std::string& db, int rows) {
  CSeqDBTbl t;
  t.idleSeconds = 0;
  if (!t.Create(db.c_str(), test::DbUser().c_str(), test::DbPassword().c_str()) || t.Query() != 1) return 0;
  auto start = Clock::now();
  t.BeginWriteGroup(500);
  for (int i = 0; i < rows; ++i) {
    std::string seq = MakeSequence(i, 5000);
    t.AddNew();
    t.Name.SetText(("rec" + std::to_string(i)).c_str());
    t.Definition.SetText("benchmark record");
    t.Sequence.compressed = 0;
    t.Sequence.SetSequence(seq.c_str());
    t.Length = static_cast<int32_t>(seq.size());
    if (t.Update() != 1) return 0;
  }
  t.EndWriteGroup();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return rows / seconds;
}

double PeerRowsPerSecond(const std::string& db, int rows) {
  test::AdminConnection admin;
  if (!admin.Run("USE " + db) ||
      !admin.Run("CREATE TABLE Peer (ROWID INT NOT NULL AUTO_INCREMENT, Type INT, Name TEXT, Source TEXT, Ref TEXT, "
                 "Misc TEXT, Definition TEXT, Keyword TEXT, Annotation TEXT, cds TEXT, Structure BLOB, Sequence "
                 "LONGBLOB, Length INT, NumAnnotation INT, PRIMARY KEY (ROWID))"))
    return 0;
  const char* sql = "INSERT INTO Peer VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  auto start = Clock::now();
  for (int i = 0; i < rows; ++i) {
    std::string seq = MakeSequence(i, 5000);
    std::string name = "rec" + std::to_string(i);
    std::string definition = "benchmark record";
    int32_t zero = 0, type = 1, length = static_cast<int32_t>(seq.size());
    MYSQL_BIND b[14];
    std::memset(b, 0, sizeof b);
    for (int c = 0; c < 14; ++c) b[c].buffer_type = MYSQL_TYPE_STRING;
    b[0].buffer_type = b[1].buffer_type = b[12].buffer_type = b[13].buffer_type = MYSQL_TYPE_LONG;
    b[0].buffer = &zero;
    b[1].buffer = &type;
    b[12].buffer = &length;
    b[13].buffer = &zero;
    b[2].buffer = name.data();
    b[2].buffer_length = name.size();
    b[6].buffer = definition.data();
    b[6].buffer_length = definition.size();
    b[10].buffer_type = MYSQL_TYPE_BLOB;
    b[11].buffer_type = MYSQL_TYPE_LONG_BLOB;
    b[11].buffer = seq.data();
    b[11].buffer_length = seq.size();
    MYSQL_STMT* stmt = mysql_stmt_init(admin.handle());
    if (mysql_stmt_prepare(stmt, sql, std::strlen(sql)) || mysql_stmt_bind_param(stmt, b) || mysql_stmt_execute(stmt)) {
      std::fprintf(stderr, "peer insert failed: %s\n", mysql_stmt_error(stmt));
      mysql_stmt_close(stmt);
      return 0;
    }
    mysql_stmt_close(stmt);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return rows / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  test::ScopedDatabase db("bench_writes");
  // The private server relaxes commit durability to speed up tests; measure
  // with the server default instead, where every commit reaches the disk.
  test::AdminConnection admin;
  std::string durability = admin.Scalar("SELECT @@GLOBAL.innodb_flush_log_at_trx_commit");
  admin.Run("SET GLOBAL innodb_flush_log_at_trx_commit = 1");
  double ours = OursRowsPerSecond(db.name(), rows);
  double peer = PeerRowsPerSecond(db.name(), rows);
  if (!durability.empty()) admin.Run("SET GLOBAL innodb_flush_log_at_trx_commit = " + durability);
  if (ours <= 0 || peer <= 0) {
    std::fprintf(stderr, "benchmark failed (is the private server running?)\n");
    return 1;
  }
  double ratio = ours / peer;
  std::printf("table writes, %d records of ~5 KB, every commit flushed to disk\n", rows);
  std::printf("  CSeqDBTbl (kept INSERT, write groups): %10.0f rows/s\n", ours);
  std::printf("  per-row prepare/execute/close, autocommit: %6.0f rows/s\n", peer);
  std::printf("  ratio ours/peer: %.2f  (target >= 5.00: %s)\n", ratio, ratio >= 5.0 ? "PASS" : "FAIL");
  return 0;
}
