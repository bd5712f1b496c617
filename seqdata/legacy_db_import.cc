#include "seqdata/legacy_db_import.h"

#include <optional>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/annotation_types.h"
#include "db/seq_db_tbl.h"
#include "platform/prompts.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_file.h"
#include "seqdata/legacy_sdb_header.h"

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

void StoreRecord(CSeqDBTbl& table, const TypeList& types, int32_t rowType, const Record32& record,
                 const std::string& sequence, std::vector<ANNOTATION_v2>& features) {
  table.AddNew();
  table.Type = rowType;
  table.Name.SetText(FieldText(record.name).c_str());
  table.Source.SetText(FieldText(record.source).c_str());
  table.Misc.SetText(FieldText(record.memo).c_str());
  table.Definition.SetText(FieldText(record.definition).c_str());
  table.Ref.SetText(FieldText(record.reference).c_str());
  table.Keyword.SetText(FieldText(record.keywords).c_str());
  table.Length = record.seqLength;
  table.Sequence.SetSequence(sequence.c_str());
  if (!features.empty()) FillAnnotation(table, types, features);
  table.Update();
}

}  // namespace

int ImportSeqDBFile(const std::string& sdbPath, CSeqDBTbl& table) {
  LegacyFile sdb(sdbPath, "rb");
  if (!sdb.IsOpen()) {
    platform::MessageBeep(0);
    return 0;
  }
  TypeList types;
  auto complete = [](int result) {
    platform::AfxMessageBox("Complete");
    return result;
  };
  uint8_t bytes[kSdbHeaderSize];
  if (!sdb.ReadAt(0, bytes, sizeof bytes)) return complete(0);
  const SdbHeader header = DecodeSdbHeader(bytes);
  if (header.recordCount < 1) return complete(0);
  if (!SdbHeaderUsable(header)) {
    platform::AfxMessageBox(kLegacyCorruptedText);
    return complete(0);
  }
  const int32_t rowType = SdbIsProtein(header) ? 2 : 1;
  for (int32_t i = 0; i < header.recordCount; ++i) {
    uint8_t raw[kRecord32Size];
    // A count beyond the records in the file ends the run at the last one.
    if (!sdb.ReadAt(SdbRecordOffset(header, i + 1), raw, sizeof raw)) return complete(i);
    const Record32 record = DecodeRecord32(raw);
    if (record.status == kRecord32Deleted) continue;
    std::vector<ANNOTATION_v2> features;
    std::optional<std::string> sequence = ReadDBSequence(sdbPath, i + 1, nullptr, &features);
    if (!sequence) continue;  // reported as "DB file corrupted"; no row without its sequence
    StoreRecord(table, types, rowType, record, *sequence, features);
  }
  return complete(header.recordCount);
}

}  // namespace morv8
