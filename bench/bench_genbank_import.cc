// GenBank import speed against peers, in the same run.
//
// A deterministic GenBank file is generated (by default 20,000 records of 500
// to 20,000 bases, 5 to 10 features each with join/complement locations and
// qualifiers, CDS features with their translation, one or two references;
// about 350 MB). Then:
//   1. parse: our parser (file read + parse into a counting sink) against
//      Biopython's GenBank parser on the same file, in MB/s;
//   2. import: ImportSeqFile into the sequence table on the private server
//      (compressed sequences, grouped transactions, kept prepared statement)
//      against LOAD DATA LOCAL INFILE of the same rows as plain tab-separated
//      text into a table of the same shape, in records/s.
// Prints the ratios with PASS/FAIL against the targets: parse at least 10x
// Biopython; import at least 5,000 records/s and faster than LOAD DATA.
//
// Usage: bench_genbank_import [--records=N] [--rounds=N] [--no-biopython] [--no-import] [--keep]
//        (or MORV8_BENCH_RECORDS=N); the import needs scripts/db-start.sh;
//        --keep leaves the generated file in /tmp.
// Exits 1 when a target is missed.
#include <mysql.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companion/morv2/do_my_hash.h"
#include "db/seq_db_tbl.h"
#include "seqdata/seq_file_importer.h"
#include "tests/support/test_database.h"

namespace {

using Clock = std::chrono::steady_clock;
using morv8::ANNOTATION_v2;
using morv8::Record32;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Inclusive on both ends, and high must not be below low. Between(5, 10) returns one of 6
  // values.
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
};

// ---- generation ----

std::string Bases(Random& random, int n) {
  // Lower-case bases, four letters per two bits of a Next() draw, filled 32 at a time.
  std::string s(static_cast<std::size_t>(n), 'a');
  for (int i = 0; i < n; i += 32) {
    uint64_t bits = random.Next();
    for (int k = i; k < n && k < i + 32; ++k, bits >>= 2) s[static_cast<std::size_t>(k)] = "acgt"[bits & 3];
  }
  return s;
}

// The text /qualifier="value" is cut into 58-character pieces, each indented to column 21. A
// 130-character text becomes lines of 58, 58 and 14 characters, and a cut may fall mid-word.
void AppendWrapped(std::string* out, const std::string& qualifier, const std::string& value) {
  std::string text = "/" + qualifier + "=\"" + value + "\"";
  for (std::size_t at = 0; at < text.size(); at += 58) {
    *out += "                     ";
    *out += text.substr(at, 58);
    *out += '\n';
  }
}

// Needs length > 40 so that Between(1, length - 40) has a range, and Record always passes at least
// 500. b is clamped to length. About one in three spans longer than 30 becomes a two-part join
// with a gap.
std::string Location(Random& random, int length) {
  int a = random.Between(1, length - 40);
  int b = std::min(length, a + random.Between(20, 3000));
  std::string loc;
  if (random.Next() % 3 == 0 && b - a > 30) {
    // For example, with a = 100 and b = 200, mid is 150, giving join(100..140,150..200).
    int mid = a + (b - a) / 2;
    loc = "join(" + std::to_string(a) + ".." + std::to_string(mid - 10) + "," + std::to_string(mid) + ".." +
          std::to_string(b) + ")";
  } else {
    loc = std::to_string(a) + ".." + std::to_string(b);
  }
  // Half of all locations, joined or not, are wrapped in complement.
  if (random.Next() % 2 == 0) loc = "complement(" + loc + ")";
  return loc;
}

// Every random draw happens in a fixed order, so a given seed and index always give the same
// record text.
std::string Record(Random& random, int index) {
  static const char* kKeys[] = {"gene", "CDS", "promoter", "terminator", "misc_feature", "rep_origin", "exon"};
  int length = random.Between(500, 20000);
  bool circular = random.Next() % 4 == 0;
  std::string name = "BENCH" + std::to_string(index);
  char locus[160];
  // The field widths place the name, the length and the topology in fixed LOCUS columns.
  std::snprintf(locus, sizeof locus, "LOCUS       %-16s %11d bp    DNA     %-8s SYN 01-JAN-2024\n",
                name.c_str(), length, circular ? "circular" : "linear");
  std::string out = locus;
  out += "DEFINITION  Benchmark construct " + std::to_string(index) + ", complete sequence.\n";
  out += "ACCESSION   " + name + "\nVERSION     " + name + ".1\n";
  out += "KEYWORDS    benchmark; synthetic.\n";
  out += "SOURCE      synthetic construct\n  ORGANISM  synthetic construct\n            other sequences.\n";
  int references = random.Between(1, 2);
  for (int r = 1; r <= references; ++r) {
    out += "REFERENCE   " + std::to_string(r) + "  (bases 1 to " + std::to_string(length) + ")\n";
    out += "  AUTHORS   Writer,A., Reader,B. and Checker,C.\n";
    out += "  TITLE     Measured import of generated record " + std::to_string(index) + "\n";
    out += "  JOURNAL   J. Bench. " + std::to_string(r) + ":" + std::to_string(index) + " (2024)\n";
  }
  out += "FEATURES             Location/Qualifiers\n";
  out += "     source          1.." + std::to_string(length) + "\n";
  out += "                     /organism=\"synthetic construct\"\n";
  int features = random.Between(5, 10);
  for (int f = 0; f < features; ++f) {
    // The % 7 matches the seven entries of kKeys.
    const char* key = kKeys[random.Next() % 7];
    std::string line = "     ";
    line += key;
    // Pads the key with spaces to 21 characters, where the location column starts.
    line.resize(21, ' ');
    out += line + Location(random, length) + "\n";
    AppendWrapped(&out, "gene", "g" + std::to_string(index) + "_" + std::to_string(f));
    if (std::strcmp(key, "CDS") == 0) {
      AppendWrapped(&out, "product", "benchmark protein " + std::to_string(f));
      // Only CDS features get a translation, 100 to 2000 residues drawn evenly from 20 letters.
      std::string protein(static_cast<std::size_t>(random.Between(100, 2000)), 'M');
      for (char& c : protein) c = "ACDEFGHIKLMNPQRSTVWY"[random.Next() % 20];
      AppendWrapped(&out, "translation", protein);
    }
    AppendWrapped(&out, "note", "feature " + std::to_string(f) + " of record " + std::to_string(index));
  }
  out += "ORIGIN      \n";
  std::string bases = Bases(random, length);
  char number[16];
  // Each ORIGIN line starts with the right-aligned 1-based position of its first base, followed by
  // up to six blocks of 10 bases.
  for (int at = 0; at < length; at += 60) {
    std::snprintf(number, sizeof number, "%9d", at + 1);
    out += number;
    for (int block = at; block < length && block < at + 60; block += 10) {
      out += ' ';
      // The min shortens the final block when length is not a multiple of 10.
      out.append(bases, static_cast<std::size_t>(block), static_cast<std::size_t>(std::min(10, length - block)));
    }
    out += '\n';
  }
  out += "//\n";
  return out;
}

// The fixed seed makes the file identical between runs. The return value is the number of bytes
// fwrite accepted, and 0 means the file could not be opened.
std::size_t GenerateFile(const std::string& path, int records) {
  Random random{20240101};
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::size_t size = 0;
  for (int i = 0; i < records; ++i) {
    std::string text = Record(random, i);
    size += std::fwrite(text.data(), 1, text.size(), file);
  }
  std::fclose(file);
  return size;
}

// ---- the peers ----

double BiopythonSeconds(const std::string& path, long* records) {
  // The Python program times only the parsing loop, so interpreter start-up and the Bio import are
  // not counted. The path is appended to the command unquoted.
  std::string command =
      "/usr/bin/python3 -c \"import sys,time\nfrom Bio import SeqIO\nt=time.time()\n"
      "n=sum(1 for _ in SeqIO.parse(sys.argv[1],'genbank'))\nprint(n, time.time()-t)\" " + path;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double seconds = -1;
  // Without two numbers on the output, as when Biopython cannot be imported, the result is -1 and
  // the caller treats the peer as unavailable.
  if (std::fscanf(pipe, "%ld %lf", records, &seconds) != 2) seconds = -1;
  ::pclose(pipe);
  return seconds;
}

// Writes the rows our import stores, as plain tab-separated text.
class TsvSink : public morv8::SeqRecordSink {
 public:
  explicit TsvSink(std::FILE* file) : file_(file) {}
  bool PutRecord(const Record32& record, const std::string& sequence, const ANNOTATION_v2*,
                 const char* reference) override {
    std::string row;
    row += "0\t" + Escape(morv8::FieldText(record.name)) + "\t" + Escape(morv8::FieldText(record.source)) + "\t";
    row += Escape(reference ? reference : "") + "\t" + Escape(morv8::FieldText(record.memo)) + "\t";
    row += Escape(morv8::FieldText(record.definition)) + "\t" + Escape(morv8::FieldText(record.keywords)) + "\t";
    // The sequence is written unescaped, while the fields from the record pass through Escape.
    row += "\t" + morv8::DoMyHash(sequence.c_str()) + "\t\t" + sequence + "\t" + std::to_string(sequence.size());
    row += "\t" + std::to_string(record.annotationCount) + "\n";
    std::fwrite(row.data(), 1, row.size(), file_);
    // The row count is the numerator of the peer's records/s rate.
    ++rows;
    return true;
  }
  long rows = 0;

 private:
  // Marks tab, newline and backslash with a backslash, and writes tab as t and newline as n, so
  // "a<TAB>b" becomes a\tb and a field cannot split a row.
  static std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\t' || c == '\n' || c == '\\') out += '\\';
      out += c == '\t' ? 't' : (c == '\n' ? 'n' : c);
    }
    return out;
  }
  std::FILE* file_;
};

// LOCAL INFILE must be enabled on the handle before connecting. Only the LOAD DATA statement is
// timed, not the connect or the CREATE TABLE.
double LoadDataSeconds(const std::string& database, const std::string& tsv) {
  MYSQL* mysql = mysql_init(nullptr);
  unsigned int on = 1;
  mysql_options(mysql, MYSQL_OPT_LOCAL_INFILE, &on);
  if (mysql_real_connect(mysql, "localhost", morv8::test::DbUser().c_str(), morv8::test::DbPassword().c_str(),
                         database.c_str(), 0, nullptr, 0) == nullptr) {
    std::fprintf(stderr, "LOAD DATA peer: %s\n", mysql_error(mysql));
    mysql_close(mysql);
    return -1;
  }
  mysql_query(mysql,
              "CREATE TABLE Peer_Seq_DB (  ROWID INT NOT NULL AUTO_INCREMENT, Type INT, Name TEXT, Source TEXT, "
              "Ref TEXT, Misc TEXT, Definition TEXT, Keyword TEXT, Annotation TEXT, cds TEXT, Structure BLOB, "
              "Sequence LONGBLOB, Length INT, NumAnnotation INT, PRIMARY KEY (ROWID))");
  std::string sql = "LOAD DATA LOCAL INFILE '" + tsv +
                    "' INTO TABLE Peer_Seq_DB (Type, Name, Source, Ref, Misc, Definition, Keyword, Annotation, "
                    "cds, Structure, Sequence, Length, NumAnnotation)";
  auto start = Clock::now();
  bool ok = mysql_query(mysql, sql.c_str()) == 0;
  double seconds = Seconds(start);
  if (!ok) std::fprintf(stderr, "LOAD DATA peer: %s\n", mysql_error(mysql));
  mysql_close(mysql);
  return ok ? seconds : -1;
}

// Pass means ratio at or above target. The line is printed either way.
bool Report(const char* what, double ratio, double target) {
  bool pass = ratio >= target;
  std::printf("  %-44s %8.2f  (target >= %.2f)  %s\n", what, ratio, target, pass ? "PASS" : "FAIL");
  return pass;
}

}  // namespace

// The environment variable sets the record count first, and flags override it. Unknown flags are
// ignored, and the count is floored at 1.
int main(int argc, char** argv) {
  int records = 20000;
  if (const char* env = std::getenv("MORV8_BENCH_RECORDS")) records = std::atoi(env);
  bool biopython = true;
  bool import = true;
  bool keep = false;
  int rounds = 2;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) records = std::atoi(argv[i] + 10);
    if (std::strcmp(argv[i], "--no-biopython") == 0) biopython = false;
    if (std::strcmp(argv[i], "--no-import") == 0) import = false;
    if (std::strcmp(argv[i], "--keep") == 0) keep = true;
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
  }
  if (records < 1) records = 1;
  // The process id in the file names keeps concurrent runs from sharing files.
  std::string base = "/tmp/morv8_bench_genbank_" + std::to_string(::getpid());
  std::string path = base + ".gb";
  std::string tsv = base + ".tsv";

  auto start = Clock::now();
  std::size_t bytes = GenerateFile(path, records);
  if (bytes == 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  double mb = static_cast<double>(bytes) / 1e6;
  std::printf("generated %d records, %.1f MB in %.1f s: %s\n", records, mb, Seconds(start), path.c_str());

  bool ok = true;
  // 1. Parse only: our parser against Biopython on the same file.
  start = Clock::now();
  morv8::CountingSeqSink counter;
  // A counting sink isolates reading and parsing from any storage cost.
  int parsed = morv8::ParseSeqFile(path, &counter);
  double ours = Seconds(start);
  std::printf("parse:  ours %d records (%lld features) in %.2f s = %.0f MB/s\n", parsed, counter.features, ours,
              mb / ours);
  if (biopython) {
    long peerRecords = 0;
    double peer = BiopythonSeconds(path, &peerRecords);
    if (peer > 0) {
      std::printf("parse:  Biopython %ld records in %.2f s = %.1f MB/s\n", peerRecords, peer, mb / peer);
      // Biopython time over ours, so 40 s against 3 s gives 13.3 and passes. Putting Report before
      // && ok makes it print even after an earlier failure.
      ok = Report("parse speed, ours / Biopython", peer / ours, 10.0) && ok;
    } else {
      std::printf("parse:  Biopython not available\n");
    }
  }

  // 2. Import into the private server against LOAD DATA LOCAL INFILE. Each
  // round uses fresh tables for both sides; the best round of each counts, so
  // that a burst of load on the machine does not decide the ratio.
  if (import) {
    // The peer's rows are produced once, before the rounds and untimed, by parsing the same file.
    std::FILE* file = std::fopen(tsv.c_str(), "wb");
    TsvSink sink(file);
    morv8::ParseSeqFile(path, &sink);
    std::fclose(file);
    double bestOurs = 0, bestPeer = 0;
    for (int round = 0; round < rounds; ++round) {
      // Each round gets a new database, so both sides load into empty tables.
      morv8::test::ScopedDatabase database("benchimport");
      morv8::CSeqDBTbl table;
      table.idleSeconds = 0;
      if (!table.Create(database.c_str(), morv8::test::DbUser().c_str(), morv8::test::DbPassword().c_str())) {
        std::fprintf(stderr, "cannot create the benchmark database (run scripts/db-start.sh)\n");
        // Both generated files are removed before this early exit, because the cleanup at the end
        // is skipped.
        std::remove(path.c_str());
        std::remove(tsv.c_str());
        return 1;
      }
      // Sequence compression is switched on after Create and before the timed import.
      table.Sequence.compressed = 1;
      start = Clock::now();
      int stored = morv8::ImportSeqFile(path, table);
      double seconds = Seconds(start);
      table.Close();
      double rate = stored / seconds;
      std::printf("import: ours %d records in %.2f s = %.0f records/s\n", stored, seconds, rate);
      bestOurs = std::max(bestOurs, rate);
      // The peer loads into the same round's database once our table is closed.
      double peer = LoadDataSeconds(database.name(), tsv);
      if (peer > 0) {
        double peerRate = sink.rows / peer;
        std::printf("import: LOAD DATA LOCAL INFILE %ld rows in %.2f s = %.0f records/s\n", sink.rows, peer,
                    peerRate);
        bestPeer = std::max(bestPeer, peerRate);
      }
    }
    // Comparing best rounds with best rounds means one slow round on either side does not decide
    // the ratio.
    if (bestPeer > 0) ok = Report("import speed, ours / LOAD DATA (best rounds)", bestOurs / bestPeer, 1.0) && ok;
    // The 5,000 records/s target is shown in thousands, so 6,200 records/s prints 6.20 against
    // 5.00.
    ok = Report("import records/s, thousands (best round)", bestOurs / 1000.0, 5.0) && ok;
    std::remove(tsv.c_str());
  }
  // --keep leaves the GenBank file in place, while the TSV is always removed after the import.
  if (!keep) std::remove(path.c_str());
  return ok ? 0 : 1;
}
