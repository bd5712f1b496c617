// A sequence table of a million records of about 1 KB, against peers in the
// same run:
//   1. open and list the first 60 rows: `morv8 list DB --limit 60` against the
//      statements that job needs (count, ROWID list, 60 rows) through the
//      mariadb command-line client; target under 0.3 s;
//   2. filters by a numeric column and by a name prefix, the same way;
//   3. FindDuplicates on the open table against its two statements through
//      the client;
//   4. export of 20,000 records (ExportSeqRecords on the open table) against
//      Biopython writing the same records as GenBank; target at least 10x.
//
// The table is generated on the server (INSERT ... SELECT from a sequence
// table, about a minute) in the database morv8_bench_million and kept for the
// next run; --regenerate makes it anew, --drop removes it.
//
// Usage: bench_million_table [--records=N] [--regenerate] [--drop] [--no-biopython]
//        (needs the private server: eval "$(scripts/db-start.sh)")
// Exits 1 when a target is missed.
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "db/seq_db_tbl.h"
#include "seqdata/seq_record_export.h"
#include "tests/support/test_database.h"

namespace {

using morv8::bench::Clock;
using morv8::bench::Seconds;
namespace test = morv8::test;

const char kDatabase[] = "morv8_bench_million";
const char kTable[] = "QUELDA_Seq_DB";
// Bumped whenever the generated rows change, so that an old table is made anew.
const char kGeneration[] = "million-v1";

std::string Table() { return std::string(kDatabase) + "." + kTable; }

// ---- the generated table ----

// Bases the records cut their sequences from: 2,000 pseudo-random letters.
std::string BasePool() {
  std::string pool(2000, 'a');
  uint32_t x = 2463534242u;
  for (char& c : pool) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = "acgt"[x & 3];
  }
  return pool;
}

bool TableIsCurrent(test::AdminConnection& admin, int records) {
  std::string marker = admin.Scalar(std::string("SELECT Generation FROM ") + kDatabase + ".BenchMarker");
  if (marker != std::string(kGeneration) + ":" + std::to_string(records)) return false;
  return admin.Scalar("SELECT COUNT(*) FROM " + Table()) == std::to_string(records);
}

// Every 500th record repeats the name of the one before it, so that
// FindDuplicates finds 2 records in every 500. Lengths run from 600 to 999
// bases; every fourth record is circular.
bool Generate(test::AdminConnection& admin, int records) {
  admin.Run(std::string("DROP DATABASE IF EXISTS ") + kDatabase);
  {
    // The library makes the database, the table and its index.
    morv8::CSeqDBTbl table;
    table.idleSeconds = 0;
    if (!table.Create(kDatabase, test::DbUser().c_str(), test::DbPassword().c_str())) return false;
    table.Close();
  }
  if (!admin.Run("SET @pool = '" + BasePool() + "'")) return false;
  const int kChunk = 50000;
  auto start = Clock::now();
  for (int first = 1; first <= records; first += kChunk) {
    int last = std::min(records, first + kChunk - 1);
    std::string sql =
        "INSERT INTO " + Table() +
        " (Type, Name, Source, Ref, Misc, Definition, Keyword, Annotation, cds, Sequence, Length, NumAnnotation) "
        "SELECT IF(seq % 4 = 0, 1, 0), "
        "CONCAT('BENCH', LPAD(IF(seq % 500 = 0, seq - 1, seq), 7, '0')), "
        "'synthetic construct', "
        "CONCAT('<a=\"Writer,A. and Reader,B.\" j=\"J. Bench. ', seq % 90, ':', seq, ' (2024)\">'), "
        "'', "
        "CONCAT('Benchmark construct ', seq, ', complete sequence.'), "
        "IF(seq % 4 = 0, 'CIRCULAR benchmark; synthetic.', 'benchmark; synthetic.'), "
        "CONCAT('<gene|g', seq, '|1|', 600 + seq % 400, '|||1|0|0>', "
        "       '<CDS|c', seq, '|', 1 + seq % 50, '|', 500 + seq % 100, '|benchmark protein ', seq % 7, "
        "       '|made for the benchmark|1|0|0>'), "
        "LEFT(MD5(seq), 16), "
        "CONCAT(SUBSTRING(@pool, 1 + seq % 997, 600 + seq % 400), CHAR(0)), "
        "600 + seq % 400, 2 "
        "FROM " + std::string(kDatabase) + ".seq_" + std::to_string(first) + "_to_" + std::to_string(last);
    if (!admin.Run(sql)) {
      std::fprintf(stderr, "generating: %s\n", admin.error().c_str());
      return false;
    }
    std::fprintf(stderr, "\rgenerated %d of %d records (%.0f s)", last, records, Seconds(start));
  }
  std::fprintf(stderr, "\n");
  admin.Run("ANALYZE TABLE " + Table());
  return admin.Run(std::string("CREATE TABLE ") + kDatabase + ".BenchMarker (Generation TEXT)") &&
         admin.Run(std::string("INSERT INTO ") + kDatabase + ".BenchMarker VALUES ('" + kGeneration + ":" +
                   std::to_string(records) + "')");
}

// ---- measurements ----

struct Pair {
  double ours = 1e9;
  double peer = 1e9;
};

std::string ToolPath() { return std::string(MORV8_BINARY_DIR) + "/bin/morv8"; }

// The statements a client needs to show the first 60 rows of a selection:
// its count, its ROWID list, and the 60 rows.
std::string ListStatements(test::AdminConnection& admin, const std::string& where) {
  std::string filter = where.empty() ? "" : " WHERE " + where;
  std::string sql = "SELECT COUNT(*) FROM " + std::string(kTable) + filter + ";\n";
  sql += "SELECT ROWID FROM " + std::string(kTable) + filter + ";\n";
  std::string ids = admin.Scalar("SELECT GROUP_CONCAT(ROWID) FROM (SELECT ROWID FROM " + Table() + filter +
                                 " ORDER BY ROWID LIMIT 60) AS f");
  std::size_t at = 0;
  while (at < ids.size()) {
    std::size_t comma = ids.find(',', at);
    if (comma == std::string::npos) comma = ids.size();
    sql += "SELECT * FROM " + std::string(kTable) + " WHERE ROWID = " + ids.substr(at, comma - at) + ";\n";
    at = comma + 1;
  }
  return sql;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Best of `rounds` for both sides, taken in turns.
Pair CompareList(test::AdminConnection& admin, const morv8::bench::ClientOptionFile& options,
                 const std::string& where, int rounds) {
  Pair best;
  std::string script = "/tmp/morv8_bench_list_" + std::to_string(getpid()) + ".sql";
  WriteText(script, ListStatements(admin, where));
  std::vector<std::string> ours = {ToolPath(), "--user", test::DbUser(), "list", kDatabase, "--limit", "60"};
  if (!where.empty()) {
    ours.push_back("--where");
    ours.push_back(where);
  }
  std::vector<std::string> peer = {morv8::bench::MariadbClient(), "--defaults-extra-file=" + options.path(),
                                   "--quick", "--batch", kDatabase};
  for (int round = 0; round < rounds; ++round) {
    // The tool's progress lines on standard error are not part of the job.
    morv8::bench::ProcessResult a = morv8::bench::RunProcess(ours, "", "", true, [] {});
    morv8::bench::ProcessResult b = morv8::bench::RunProcess(peer, script);
    if (a.status != 0 || b.status != 0) {
      std::fprintf(stderr, "list%s: a run failed (ours %d, client %d)\n", where.c_str(), a.status, b.status);
      best.ours = best.peer = -1;
      break;
    }
    best.ours = std::min(best.ours, a.seconds);
    best.peer = std::min(best.peer, b.seconds);
  }
  std::remove(script.c_str());
  return best;
}

Pair CompareDuplicates(const morv8::bench::ClientOptionFile& options, int rounds, int* found) {
  Pair best;
  // The statements the library sends for the filter FindDuplicates sets (the
  // filter's own text runs a grouping of the whole table for every record).
  std::string dup = std::string("ROWID IN (SELECT ROWID FROM (SELECT ROWID, COUNT(Name) OVER (PARTITION BY Name) AS "
                                "NameCount FROM ") + kTable + ") AS Named WHERE NameCount > 1)";
  std::string script = "/tmp/morv8_bench_dup_" + std::to_string(getpid()) + ".sql";
  WriteText(script, "SELECT COUNT(*) FROM " + std::string(kTable) + " WHERE " + dup + ";\nSELECT ROWID FROM " +
                        kTable + " WHERE " + dup + ";\n");
  std::vector<std::string> peer = {morv8::bench::MariadbClient(), "--defaults-extra-file=" + options.path(),
                                   "--quick", "--batch", kDatabase};
  for (int round = 0; round < rounds; ++round) {
    morv8::CSeqDBTbl table;
    table.idleSeconds = 0;
    if (!table.Open(kDatabase, test::DbUser().c_str(), test::DbPassword().c_str())) return Pair{-1, -1};
    auto start = Clock::now();
    int ok = table.FindDuplicates();
    double ours = Seconds(start);
    *found = ok ? table.RowCount() : -1;
    table.Close();
    morv8::bench::ProcessResult b = morv8::bench::RunProcess(peer, script);
    if (!ok || b.status != 0) return Pair{-1, -1};
    best.ours = std::min(best.ours, ours);
    best.peer = std::min(best.peer, b.seconds);
  }
  std::remove(script.c_str());
  return best;
}

// The records Biopython writes: the same columns, one line each.
bool WriteRecordsForBiopython(test::AdminConnection& admin, const std::string& path, int count) {
  std::string sql = "SELECT Name, Definition, Keyword, Source, Type, Sequence, Annotation FROM " + Table() +
                    " ORDER BY ROWID LIMIT " + std::to_string(count);
  if (mysql_query(admin.handle(), sql.c_str()) != 0) return false;
  MYSQL_RES* result = mysql_use_result(admin.handle());
  if (result == nullptr) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    mysql_free_result(result);
    return false;
  }
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    for (int i = 0; i < 7; ++i) {
      std::string value = row[i] ? row[i] : "";
      if (i == 5) value = value.c_str();  // the stored sequence ends in a zero byte
      std::fputs(value.c_str(), file);
      std::fputc(i == 6 ? '\n' : '\t', file);
    }
  }
  mysql_free_result(result);
  return std::fclose(file) == 0;
}

// Builds the records in memory (not timed), then times SeqIO.write alone.
const char kBiopythonWriter[] = R"PY(
import re, sys, time
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation
records = []
for line in open(sys.argv[1]):
    name, definition, keyword, source, kind, sequence, annotation = line.rstrip('\n').split('\t')
    r = SeqRecord(Seq(sequence), id=name, name=name, description=definition)
    r.annotations['molecule_type'] = 'DNA'
    r.annotations['topology'] = 'circular' if kind == '1' else 'linear'
    r.annotations['keywords'] = [k.strip() for k in keyword.split(';') if k.strip()]
    r.annotations['source'] = source
    for f in re.findall(r'<([^>]*)>', annotation):
        p = f.split('|')
        q = {'gene': [p[1]]}
        if p[4]: q['product'] = [p[4]]
        if p[5]: q['note'] = [p[5]]
        r.features.append(SeqFeature(FeatureLocation(int(p[2]) - 1, int(p[3]), strand=1), type=p[0], qualifiers=q))
    records.append(r)
start = time.time()
with open(sys.argv[2], 'w') as out:
    SeqIO.write(records, out, 'genbank')
print(len(records), time.time() - start)
)PY";

double BiopythonWriteSeconds(const std::string& rows, const std::string& out, long* written) {
  std::string script = "/tmp/morv8_bench_bio_" + std::to_string(getpid()) + ".py";
  WriteText(script, kBiopythonWriter);
  std::string command = "/usr/bin/python3 " + script + " " + rows + " " + out;
  FILE* pipe = ::popen(command.c_str(), "r");
  double seconds = -1;
  if (pipe != nullptr) {
    if (std::fscanf(pipe, "%ld %lf", written, &seconds) != 2) seconds = -1;
    ::pclose(pipe);
  }
  std::remove(script.c_str());
  return seconds;
}

long FileSize(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fclose(file);
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int records = 1000000;
  bool regenerate = false, drop = false, biopython = true;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) records = std::max(1000, std::atoi(argv[i] + 10));
    if (std::strcmp(argv[i], "--regenerate") == 0) regenerate = true;
    if (std::strcmp(argv[i], "--drop") == 0) drop = true;
    if (std::strcmp(argv[i], "--no-biopython") == 0) biopython = false;
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
  }
  test::AdminConnection admin;
  if (!admin.ok()) {
    std::fprintf(stderr, "%s\n", admin.error().c_str());
    return 1;
  }
  if (drop) {
    admin.Run(std::string("DROP DATABASE IF EXISTS ") + kDatabase);
    std::printf("dropped %s\n", kDatabase);
    return 0;
  }
  if (regenerate || !TableIsCurrent(admin, records)) {
    auto start = Clock::now();
    if (!Generate(admin, records)) {
      std::fprintf(stderr, "cannot generate the table: %s\n", admin.error().c_str());
      return 1;
    }
    std::printf("generated %d records in %s in %.0f s\n", records, Table().c_str(), Seconds(start));
  } else {
    std::printf("reusing %d records in %s\n", records, Table().c_str());
  }
  std::string bytes = admin.Scalar(std::string("SELECT DATA_LENGTH FROM information_schema.TABLES WHERE "
                                               "TABLE_SCHEMA = '") + kDatabase + "' AND TABLE_NAME = '" + kTable + "'");
  std::printf("table: %d records, %.0f MB of rows, %.2f KB a record\n", records, std::atof(bytes.c_str()) / 1e6,
              std::atof(bytes.c_str()) / 1e3 / records);
  morv8::bench::ClientOptionFile options(test::DbUser(), test::DbPassword());
  if (morv8::bench::MariadbClient().empty() || options.path().empty()) {
    std::fprintf(stderr, "no mariadb client\n");
    return 1;
  }
  bool ok = true;

  // 1. and 2. Open and list; filters.
  struct ListCase {
    const char* label;
    std::string where;
  };
  const ListCase cases[] = {{"open + list 60", ""},
                            {"filter Length > 990, list 60", "Length > 990"},
                            {"filter Name LIKE 'BENCH00012%', list 60", "Name LIKE 'BENCH00012%'"}};
  for (const ListCase& c : cases) {
    Pair p = CompareList(admin, options, c.where, rounds);
    if (p.ours < 0) {
      ok = false;
      continue;
    }
    std::printf("%-40s morv8 list %.3f s, mariadb client %.3f s\n", c.label, p.ours, p.peer);
    morv8::bench::Ratio("  time ratio, client / ours (>1: ours faster)", p.peer / p.ours);
    if (c.where.empty()) ok = morv8::bench::Report("  open + list 60 in under 0.3 s (0.3 / ours)", 0.3 / p.ours, 1.0) && ok;
  }

  // 3. FindDuplicates.
  int found = 0;
  Pair dup = CompareDuplicates(options, std::min(rounds, 2), &found);
  if (dup.ours < 0) {
    ok = false;
  } else {
    std::printf("%-40s ours %.3f s (%d records), mariadb client %.3f s\n", "FindDuplicates", dup.ours, found, dup.peer);
    morv8::bench::Ratio("  time ratio, client / ours (>1: ours faster)", dup.peer / dup.ours);
  }

  // 4. Export of 20,000 records.
  const int kExport = std::min(records, 20000);
  std::string ourFile = "/tmp/morv8_bench_export_" + std::to_string(getpid()) + ".gb";
  std::string peerRows = "/tmp/morv8_bench_export_" + std::to_string(getpid()) + ".tsv";
  std::string peerFile = "/tmp/morv8_bench_export_bio_" + std::to_string(getpid()) + ".gb";
  double ours = 1e9;
  {
    morv8::CSeqDBTbl table;
    table.idleSeconds = 0;
    if (!table.Open(kDatabase, test::DbUser().c_str(), test::DbPassword().c_str())) return 1;
    std::vector<int> positions(kExport);
    for (int i = 0; i < kExport; ++i) positions[i] = i + 1;
    for (int round = 0; round < rounds; ++round) {
      auto start = Clock::now();
      if (morv8::ExportSeqRecords(ourFile, table, &positions) != 1) {
        std::fprintf(stderr, "export failed\n");
        return 1;
      }
      ours = std::min(ours, Seconds(start));
    }
    table.Close();
  }
  double mb = FileSize(ourFile) / 1e6;
  std::printf("%-40s ours %.3f s = %.0f MB/s (%.1f MB)\n", "export 20,000 records", ours, mb / ours, mb);
  if (biopython && WriteRecordsForBiopython(admin, peerRows, kExport)) {
    long written = 0;
    double peer = BiopythonWriteSeconds(peerRows, peerFile, &written);
    if (peer > 0) {
      double peerMb = FileSize(peerFile) / 1e6;
      std::printf("%-40s Biopython SeqIO.write %ld records %.3f s = %.1f MB/s (%.1f MB)\n", "", written, peer,
                  peerMb / peer, peerMb);
      ok = morv8::bench::Report("  export, records/s ours / Biopython", peer / ours, 10.0) && ok;
    } else {
      std::printf("  Biopython not available\n");
    }
  }
  std::remove(ourFile.c_str());
  std::remove(peerRows.c_str());
  std::remove(peerFile.c_str());
  return ok ? 0 : 1;
}
