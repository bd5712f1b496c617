#include "seqdata/legacy_db_import.h"

#include <optional>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/annotation_types.h"
#include "db/seq_db_tbl.h"
#include "platform/host_log.h"
#include "platform/prompts.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_file.h"
#include "seqdata/legacy_sdb_header.h"
#include "seqdata/record32.h"

namespace morv8 {
namespace {

// The feature type names, held for one import run.
class TypeList {
 public:
  TypeList() : names_(GetAnnotationIDs(&count_, 0)) {}
  ~TypeList() { FreeAnnTypeList(count_, names_); }
  TypeList(const TypeList&) = delete;
  TypeList& operator=(const TypeList&) = delete;
  // Legacy files know only the first 18 types.
  const char* Name(int index) const {
    return index >= 0 && index < kFixedAnnotationTypes && index < count_ ? names_[index] : nullptr;
  }

 private:
  int count_ = 0;
  char** names_ = nullptr;
};

// Adds the features that lie inside a sequence of `length` characters; a
// legacy name keeps at most 7 characters.
void FillAnnotation(CSeqDBTbl& table, const TypeList& types, std::vector<ANNOTATION_v2>& features) {
  AnnotationObj annotations;
  for (ANNOTATION_v2& f : features) {
    f.name[7] = '\0';
    const char* type = types.Name(f.type);
    if (type == nullptr || f.start < 0 || f.end < 0 || f.start >= table.Length || f.end > table.Length)
      continue;
    annotations.Add(type, f.name, f.start, f.end, ".", ".", 0, 0, 0.0f);
  }
  table.Annotation.SetText(annotations.ExportOriginalString().c_str());
  table.NumAnnotation = annotations.GetSize();
}

// Rows per transaction of a legacy import.
constexpr int kRowsPerCommit = 500;

void StoreRecord(CSeqDBTbl& table, const TypeList& types, int32_t rowType, const Record32& record,
                 const std::string& sequence, std::vector<ANNOTATION_v2>& features, StoredRecordTracker& tracker) {
  const std::string name = StorableFieldText(record.name);
  // With an edit pending, a record filled now would be written over the
  // edited row; the import was refused before the first record, so this
  // only happens when the table is closed under it.
  if (!table.AddNew()) {
    tracker.Refused(name);
    return;
  }
  table.Type = rowType;
  table.Name.SetText(name.c_str());
  table.Source.SetText(StorableFieldText(record.source).c_str());
  table.Misc.SetText(StorableFieldText(record.memo).c_str());
  table.Definition.SetText(StorableFieldText(record.definition).c_str());
  table.Ref.SetText(StorableFieldText(record.reference).c_str());
  table.Keyword.SetText(StorableFieldText(record.keywords).c_str());
  table.Length = record.seqLength;
  table.Sequence.SetSequence(sequence.c_str());
  if (!features.empty()) FillAnnotation(table, types, features);
  if (table.Update() != 0)
    tracker.Written(name);
  else
    tracker.Refused(name);
}

// Reads the live records of an open set into the table. A damaged header or
// an unreadable sequence marks `unreadable` failed.
void ImportRecords(const std::string& sdbPath, LegacyFile& sdb, CSeqDBTbl& table, StoredRecordTracker& tracker,
                   ImportOutcome* unreadable) {
  uint8_t bytes[kSdbHeaderSize];
  if (!sdb.ReadAt(0, bytes, sizeof bytes)) {
    // Too short for a header, or not a file at all (a directory).
    HostLog("Unable to read file: %s", sdbPath.c_str());
    unreadable->failed = true;
    return;
  }
  const SdbHeader header = DecodeSdbHeader(bytes);
  if (header.recordCount < 1) return;
  if (!SdbHeaderUsable(header)) {
    platform::AfxMessageBox(kLegacyCorruptedText);
    unreadable->failed = true;
    return;
  }
  TypeList types;
  const int32_t rowType = SdbIsProtein(header) ? 2 : 1;
  for (int32_t i = 0; i < header.recordCount && !tracker.Stopped(); ++i) {
    uint8_t raw[kRecord32Size];
    // A count beyond the records in the file ends the run at the last one.
    if (!sdb.ReadAt(SdbRecordOffset(header, i + 1), raw, sizeof raw)) return;
    const Record32 record = DecodeRecord32(raw);
    if (record.status == kRecord32Deleted) continue;
    std::vector<ANNOTATION_v2> features;
    std::optional<std::string> sequence = ReadDBSequence(sdbPath, i + 1, nullptr, &features);
    if (!sequence) {
      // Reported as "DB file corrupted"; no row without its sequence.
      unreadable->failed = true;
      continue;
    }
    StoreRecord(table, types, rowType, record, *sequence, features, tracker);
  }
}

}  // namespace

ImportOutcome ImportSeqDBFileOutcome(const std::string& sdbPath, CSeqDBTbl& table) {
  LegacyFile sdb(sdbPath, "rb");
  if (!sdb.IsOpen()) {
    platform::MessageBeep(0);
    return ImportOutcome{0, true, ""};
  }
  if (!BeginImport(table, sdbPath, kRowsPerCommit)) {
    platform::AfxMessageBox("Complete");
    return ImportOutcome{0, true, ""};
  }
  StoredRecordTracker tracker(table);
  ImportOutcome unreadable;
  ImportRecords(sdbPath, sdb, table, tracker, &unreadable);
  table.EndWriteGroup();
  ImportOutcome outcome = tracker.Finish();
  outcome.failed = outcome.failed || unreadable.failed;
  platform::AfxMessageBox("Complete");
  return outcome;
}

int ImportSeqDBFile(const std::string& sdbPath, CSeqDBTbl& table) {
  return ImportSeqDBFileOutcome(sdbPath, table).stored;
}

}  // namespace morv8
