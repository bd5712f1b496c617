#include "seqdata/oligo_file.h"

#include <algorithm>
#include <cstdio>

#include "db/oligo_tbl.h"
#include "platform/host_log.h"
#include "seqdata/oligo_text_reader.h"
#include "seqdata/oligo_values.h"

namespace morv8 {
namespace {

// Rows per transaction of an oligo import.
constexpr int kRowsPerCommit = 500;

// Stores each record as a new row.
class OligoTableSink : public OligoRecordSink {
 public:
  OligoTableSink(COligoTbl& table, StoredRecordTracker& tracker) : table_(table), tracker_(tracker) {}
  void Store(const OligoTextRecord& r) override {
    if (tracker_.Stopped()) return;
    if (!table_.AddNew()) {
      tracker_.Refused(r.name);
      return;
    }
    table_.Name.SetText(r.name.c_str());
    table_.Source.SetText(r.source.c_str());
    table_.Memo.SetText(r.memo.c_str());
    table_.Sequence.SetText(r.sequence.c_str());
    // Values the file gives are kept as they are; a record without them
    // gets what the manager stores for every oligo, not a 0 that no primer has.
    const OligoValues computed = ComputeOligoValues(r.sequence);
    table_.Length = r.hasLength ? r.length : computed.length;
    table_.GC = r.hasGc ? r.gc : computed.gc;
    table_.Tm = r.hasTm ? r.tm : computed.tm;
    if (table_.Update() != 0)
      tracker_.Written(r.name);
    else
      tracker_.Refused(r.name);
  }

 private:
  COligoTbl& table_;
  StoredRecordTracker& tracker_;
};

void WriteRecord(std::FILE* out, COligoTbl& t) {
  std::fprintf(out, "//\n");
  std::fprintf(out, "NAME %s\n", t.Name.text());
  std::fprintf(out, "SOURCE %s\n", t.Source.text());
  std::fprintf(out, "MEMO %s\n", t.Memo.text());
  std::fprintf(out, "LENGTH %d\n", t.Length);
  std::fprintf(out, "GC%% %4.1f\n", t.GC);
  std::fprintf(out, "TM %4.1f\n", t.Tm);
  std::fprintf(out, "SEQ %s\n", t.Sequence.text());
}

}  // namespace

// The whole file, or false when it cannot be read (a directory included).
static bool ReadWholeFile(const std::string& path, std::string* text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[1 << 14];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, n);
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

ImportOutcome ImportOligoFileOutcome(const std::string& path, COligoTbl& table) {
  std::string text;
  if (!ReadWholeFile(path, &text)) {
    HostLog("Unable to open file: %s", path.c_str());
    return ImportOutcome{0, true, ""};
  }
  // Binary junk would pass for records made of its line-like pieces.
  if (text.find('\0') != std::string::npos) {
    HostLog("Not a text file: %s holds NUL bytes", path.c_str());
    return ImportOutcome{0, true, ""};
  }
  // Read as the lines of a file, in the same pieces.
  if (text.empty()) return ImportOutcome{};
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  if (in == nullptr) return ImportOutcome{0, true, ""};
  if (!BeginImport(table, path, kRowsPerCommit)) {
    std::fclose(in);
    return ImportOutcome{0, true, ""};
  }
  StoredRecordTracker tracker(table);
  OligoTableSink sink(table, tracker);
  OligoTextReader reader(sink);
  char line[OligoTextReader::kMaxLine + 1];
  while (!tracker.Stopped() && std::fgets(line, sizeof line, in) != nullptr) reader.Line(line);
  bool readError = std::ferror(in) != 0;
  std::fclose(in);
  reader.Finish();
  table.EndWriteGroup();
  ImportOutcome outcome = tracker.Finish();
  if (readError) {
    HostLog("Unable to read file: %s", path.c_str());
    outcome.failed = true;
  }
  return outcome;
}

int ImportOligoFile(const std::string& path, COligoTbl& table) { return ImportOligoFileOutcome(path, table).stored; }

bool ExportOligoFile(const std::string& path, COligoTbl& table, const std::vector<int>* rows) {
  if (!table.IsConnected() || table.RowCount() < 1) return false;
  std::FILE* out = std::fopen(path.c_str(), "w+");
  if (out == nullptr) return false;
  if (!table.MoveTo(1)) {
    std::fclose(out);
    return false;
  }
  int32_t count = table.RowCount();
  bool ok = true;
  if (rows) count = std::min<int32_t>(count, static_cast<int32_t>(rows->size()));
  for (int32_t i = 0; i < count; ++i) {
    if (table.IsEOF()) break;
    if (rows) {
      // A position the table refuses (below 1) would leave the previous
      // record current and write it a second time; a record that could not
      // be read fails the export.
      if ((*rows)[i] < 1) break;
      if (!table.MoveTo((*rows)[i])) ok = false;
      if (!ok || table.IsEOF()) break;
    }
    WriteRecord(out, table);
    if (!rows && !table.MoveNext()) {
      ok = false;
      break;
    }
  }
  return std::fclose(out) == 0 && ok;
}

}  // namespace morv8
