// How long the command-line tool takes to answer for one record of a large
// table: show, list and export --ids of one record among 100,000, each timed
// as a whole tool run (start, connect, read, print), against the mariadb
// command-line client reading the same record in the same run.
//
// Usage: bench_tool_lookup [--records=N] [--rounds=N] [--keep]; needs
// scripts/db-start.sh and the built tool (build/bin/morv8). --keep leaves the
// benchmark's database for a look. Target: every tool run well under a
// second (PASS below 0.5 s). Exits 1 when a target is missed.
#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/test_database.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

int Flag(int argc, char** argv, const char* name, int fallback) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return std::atoi(argv[i] + prefix.size());
  return fallback;
}

bool Has(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], flag) == 0) return true;
  return false;
}

// A table of `records` rows of about 1 kb, made with the library's CREATE
// TABLE through the tool and filled by multi-row INSERTs.
bool Fill(morv8::test::AdminConnection& admin, const std::string& db, int records, const std::string& tool) {
  if (std::system((tool + " create-db " + db + " >/dev/null").c_str()) != 0) return false;
  std::string bases;
  for (int i = 0; i < 900; ++i) bases += "ACGT"[(i * 7 + i / 13) % 4];
  const int perStatement = 1000;
  for (int first = 0; first < records; first += perStatement) {
    std::string sql = "INSERT INTO " + db +
                      ".QUELDA_Seq_DB (Type, Name, Source, Ref, Misc, Definition, Keyword, Annotation, cds, "
                      "Structure, Sequence, Length, NumAnnotation) VALUES ";
    for (int i = first; i < std::min(records, first + perStatement); ++i) {
      if (i > first) sql += ",";
      sql += "(0, 'rec" + std::to_string(i) + "', '', '', '', 'record number " + std::to_string(i) +
             "', '', '<CDS|g|10|400|p||0|0|0>', 'CRC-" + std::to_string(i) + "', '', '" + bases + "', 900, 1)";
    }
    if (!admin.Run(sql)) {
      std::fprintf(stderr, "insert failed: %s\n", admin.error().c_str());
      return false;
    }
  }
  return true;
}

// The best of `rounds` runs of a shell command, in seconds; -1 when it fails.
double Best(const std::string& command, int rounds) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    if (std::system((command + " >/dev/null").c_str()) != 0) return -1;
    best = std::min(best, Seconds(start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = Flag(argc, argv, "records", 100000);
  const int rounds = Flag(argc, argv, "rounds", 3);
  morv8::test::AdminConnection admin;
  if (!admin.ok()) {
    std::fprintf(stderr, "no server: start it with eval \"$(bash scripts/db-start.sh)\" (%s)\n", admin.error().c_str());
    return 1;
  }
  setenv("MORV8_PASSWORD", morv8::test::DbPassword().c_str(), 1);
  const std::string db = morv8::test::UniqueDatabaseName("benchlookup");
  const std::string tool = std::string(MORV8_BINARY_DIR) + "/bin/morv8 --user " + morv8::test::DbUser();
  std::printf("filling %s with %d records ...\n", db.c_str(), records);
  const auto fillStart = Clock::now();
  if (!Fill(admin, db, records, tool)) return 1;
  std::printf("filled in %.1f s\n", Seconds(fillStart));
  const std::string id = admin.Scalar("SELECT ROWID FROM " + db + ".QUELDA_Seq_DB LIMIT 1 OFFSET " +
                                      std::to_string(records / 2));
  const std::string out = "/tmp/bench_tool_lookup_" + db + ".gb";
  // The client takes the login and the socket from an owner-only option
  // file, as it reads neither the password nor the socket from the
  // environment the way the library does.
  const morv8::bench::ClientOptionFile clientOptions(morv8::test::DbUser(), morv8::test::DbPassword());
  struct Case {
    const char* what;
    std::string command;
  } cases[] = {
      {"show DB ID", tool + " show " + db + " " + id},
      {"list DB --where ROWID=ID", tool + " list " + db + " --where 'ROWID = " + id + "'"},
      {"list DB --limit 1", tool + " list " + db + " --limit 1"},
      {"export DB OUT --ids ID", tool + " export " + db + " " + out + " --ids " + id},
      {"mariadb client (peer)", morv8::bench::MariadbClient() + " --defaults-extra-file=" + clientOptions.path() +
                                    " -e 'SELECT * FROM " + db + ".QUELDA_Seq_DB WHERE ROWID = " + id + "'"},
  };
  bool pass = true;
  double peer = 0;
  std::vector<double> times;
  for (const Case& c : cases) times.push_back(Best(c.command, rounds));
  peer = times.back();
  for (size_t i = 0; i < times.size(); ++i) {
    const bool isTool = i + 1 < times.size();
    const bool ok = times[i] >= 0 && (!isTool || times[i] < 0.5);
    if (isTool) pass = pass && ok;
    std::printf("%-28s %7.3f s", cases[i].what, times[i]);
    if (isTool && peer > 0) std::printf("  (%.1fx the client)  %s", times[i] / peer, ok ? "PASS" : "FAIL");
    std::printf("\n");
  }
  std::remove(out.c_str());
  if (!Has(argc, argv, "--keep")) admin.Run("DROP DATABASE " + db);
  return pass ? 0 : 1;
}
