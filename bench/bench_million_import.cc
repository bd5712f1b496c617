// `morv8 import` of a million GenBank records of about 1 KB of sequence:
// the import rate of the last 100,000 records against the first 100,000 in
// the same run (target: at least 0.9, no slowdown as the table grows), and the
// tool's peak memory against a run of 100,000 records (target: at most 1.5
// times, memory flat in the number of records).
//
// The rates are read from outside, as a user would see them: the benchmark
// polls the highest ROWID the tool has committed (a commit every 2,000
// records) while the tool runs. The peak memory is the tool's own (ru_maxrss).
//
// The file is generated once (about 1.3 GB) and kept in MORV8_BENCH_DIR
// (default /tmp/morv8-bench) for the next run.
//
// Usage: bench_million_import [--records=N]   (needs eval "$(scripts/db-start.sh)")
// Exits 1 when a target is missed.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "tests/support/test_database.h"

namespace {

using morv8::bench::Clock;
using morv8::bench::Seconds;
namespace test = morv8::test;

struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
};

void AppendRecord(std::string* out, Random& random, int index) {
  int length = random.Between(600, 999);
  char line[256];
  std::snprintf(line, sizeof line, "LOCUS       BENCH%07d %11d bp    DNA     %-8s SYN 01-JAN-2024\n", index, length,
                index % 4 == 0 ? "circular" : "linear");
  *out += line;
  std::snprintf(line, sizeof line,
                "DEFINITION  Benchmark construct %d, complete sequence.\nACCESSION   BENCH%07d\n"
                "KEYWORDS    benchmark; synthetic.\nSOURCE      synthetic construct\n"
                "  ORGANISM  synthetic construct\n            other sequences.\n"
                "REFERENCE   1  (bases 1 to %d)\n  AUTHORS   Writer,A. and Reader,B.\n"
                "  TITLE     Imported record %d\n  JOURNAL   J. Bench. 1:%d (2024)\n",
                index, index, length, index, index);
  *out += line;
  int cdsStart = random.Between(1, 50);
  std::snprintf(line, sizeof line,
                "FEATURES             Location/Qualifiers\n"
                "     gene            1..%d\n                     /gene=\"g%d\"\n"
                "     CDS             %d..%d\n                     /gene=\"g%d\"\n"
                "                     /product=\"benchmark protein %d\"\nORIGIN\n",
                length, index, cdsStart, cdsStart + 450, index, index % 7);
  *out += line;
  for (int at = 0; at < length; at += 60) {
    std::snprintf(line, sizeof line, "%9d", at + 1);
    *out += line;
    for (int block = at; block < length && block < at + 60; block += 10) {
      *out += ' ';
      uint64_t bits = random.Next();
      for (int k = block; k < length && k < block + 10; ++k, bits >>= 2) *out += "acgt"[bits & 3];
    }
    *out += '\n';
  }
  *out += "//\n";
}

// The file for `records` records, made when it is not there yet.
std::string GenBankFile(int records) {
  const char* dir = std::getenv("MORV8_BENCH_DIR");
  std::string folder = dir && *dir ? dir : "/tmp/morv8-bench";
  ::mkdir(folder.c_str(), 0700);
  std::string path = folder + "/import_v1_" + std::to_string(records) + ".gb";
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) return path;
  std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return "";
  Random random{20240101};
  std::string text;
  auto start = Clock::now();
  for (int i = 1; i <= records; ++i) {
    AppendRecord(&text, random, i);
    if (text.size() > (8u << 20) || i == records) {
      if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        std::fclose(file);
        return "";
      }
      text.clear();
    }
  }
  if (std::fclose(file) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) return "";
  std::printf("generated %s in %.0f s\n", path.c_str(), Seconds(start));
  return path;
}

struct ImportRun {
  int status = -1;
  double seconds = 0;
  double firstRate = 0;  // records/s of the first 100,000 (or tenth)
  double lastRate = 0;   // records/s of the last 100,000 (or tenth)
  long peakRssKb = 0;
  long stored = 0;
};

ImportRun Import(const std::string& path, int records) {
  ImportRun run;
  std::string database = test::UniqueDatabaseName("bench_million_import");
  test::AdminConnection admin;
  const long part = std::min(100000, records / 10);
  const std::string maxId = "SELECT MAX(ROWID) FROM " + database + ".QUELDA_Seq_DB";
  double firstDone = 0, lastBegins = 0;
  auto start = Clock::now();
  auto poll = [&] {
    long top = std::atol(admin.Scalar(maxId).c_str());
    if (firstDone == 0 && top >= part) firstDone = Seconds(start);
    if (lastBegins == 0 && top >= records - part) lastBegins = Seconds(start);
  };
  std::string tool = std::string(MORV8_BINARY_DIR) + "/bin/morv8";
  morv8::bench::ProcessResult result =
      morv8::bench::RunProcess({tool, "--user", test::DbUser(), "import", database, path}, "", "", false, poll);
  run.status = result.status;
  run.seconds = result.seconds;
  run.peakRssKb = result.peakRssKb;
  run.stored = std::atol(admin.Scalar("SELECT COUNT(*) FROM " + database + ".QUELDA_Seq_DB").c_str());
  if (firstDone > 0) run.firstRate = part / firstDone;
  if (lastBegins > 0 && run.seconds > lastBegins) run.lastRate = part / (run.seconds - lastBegins);
  admin.Run("DROP DATABASE IF EXISTS " + database);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int records = 1000000;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--records=", 10) == 0) records = std::max(10000, std::atoi(argv[i] + 10));
  test::AdminConnection admin;
  if (!admin.ok()) {
    std::fprintf(stderr, "%s\n", admin.error().c_str());
    return 1;
  }
  const int small = records / 10;
  std::string bigFile = GenBankFile(records);
  std::string smallFile = GenBankFile(small);
  if (bigFile.empty() || smallFile.empty()) {
    std::fprintf(stderr, "cannot write the GenBank files\n");
    return 1;
  }
  ImportRun a = Import(smallFile, small);
  ImportRun b = Import(bigFile, records);
  bool ok = a.status == 0 && b.status == 0 && a.stored == small && b.stored == records;
  std::printf("import %d records: %.1f s, %ld stored, peak RSS %.1f MB\n", small, a.seconds, a.stored,
              a.peakRssKb / 1024.0);
  std::printf("import %d records: %.1f s = %.0f records/s, %ld stored, peak RSS %.1f MB\n", records, b.seconds,
              records / b.seconds, b.stored, b.peakRssKb / 1024.0);
  std::printf("  first %d records %.0f records/s, last %d records %.0f records/s\n", records / 10 < 100000 ? small : 100000,
              b.firstRate, records / 10 < 100000 ? small : 100000, b.lastRate);
  if (!ok) std::printf("  an import failed or stored a different count (status %d/%d)\n", a.status, b.status);
  if (b.firstRate > 0 && b.lastRate > 0)
    ok = morv8::bench::Report("import rate, last / first part", b.lastRate / b.firstRate, 0.9) && ok;
  if (a.peakRssKb > 0)
    ok = morv8::bench::Report("peak RSS flat: 1.5 x small run / big run",
                              1.5 * a.peakRssKb / static_cast<double>(std::max(1L, b.peakRssKb)), 1.0) && ok;
  return ok ? 0 : 1;
}
