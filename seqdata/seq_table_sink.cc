// Writing parsed sequence records into the sequence table: the table sink
// (one record at a time, or in batches of one multi-row INSERT), PutSeqRecord
// and ImportSeqFile, which ties the parser to the table.
#include <algorithm>
#include <cstring>
#include <string>

#include "companion/annotation_obj.h"
#include "companion/annotation_types.h"
#include "companion/morv2/do_my_hash.h"
#include "companion/text_cleanup.h"
#include "db/seq_db_tbl.h"
#include "platform/host_log.h"
#include "seqdata/seq_file_importer.h"

namespace morv8 {
void RefuseLongSequence(const std::string& name, std::size_t bases) {
  HostLog("Record %s not stored: its sequence of %zu bases is longer than %zu (Length is a 32-bit column)",
          name.c_str(), bases, kLongestSequence);
}

namespace {

// Rows per transaction of an import: large enough that commits cost little,
// small enough that an interrupted import keeps most of its work.
constexpr int kRowsPerCommit = 2000;

}  // namespace

bool SeqTableSink::PutRecord(const Record32& record, const std::string& sequence,
                             const ANNOTATION_v2* features, const char* reference) {
  return PutAnnotatedRecord(record, sequence, features, reference, nullptr);
}


bool SeqTableSink::PutAnnotatedRecord(const Record32& record, const std::string& sequence,
                                      const ANNOTATION_v2* features, const char* reference,
                                      const AnnotationObj* annotations) {
  const std::string name = FieldText(record.name);
  if (sequence.size() > kLongestSequence) {
    RefuseLongSequence(name, sequence.size());
    Report(name, false, false);
    return false;
  }
  if (!FillSeqRecord(table_, record, sequence.c_str(), features, reference, annotations)) {
    Report(name, false);
    return false;
  }
  if (!batched_) {
    bool stored = table_.Update() != 0;
    Report(name, stored);
    return stored;
  }
  if (!table_.CaptureNewRow(batch_)) {
    Report(name, false);
    return false;
  }
  batchNames_.push_back(name);
  if (batch_.size() >= kRecordsPerInsert || batch_.bytes() >= kBytesPerInsert) Flush();
  return true;
}

void SeqTableSink::Report(const std::string& name, bool stored, bool log) {
  if (tracker_ == nullptr) return;
  if (stored)
    tracker_->Written(name);
  else
    tracker_->Refused(name, log);
}

void SeqTableSink::Flush() {
  if (batch_.empty()) return;
  std::vector<bool> written;
  table_.InsertBatch(batch_, &written);
  for (size_t i = 0; i < batchNames_.size(); ++i) {
    bool stored = i < written.size() && written[i];
    if (!stored) ++lost_;
    Report(batchNames_[i], stored);
  }
  batchNames_.clear();
}

bool SeqTableSink::Stopped() { return tracker_ != nullptr && tracker_->Stopped(); }

ImportOutcome ImportSeqFileOutcome(const std::string& path, CSeqDBTbl& table, const SeqFileFeed& feed) {
  ImportOutcome outcome;
  if (!BeginImport(table, path, kRowsPerCommit)) {
    outcome.failed = true;
    return outcome;
  }
  // Records travel in batches inside the write group.
  StoredRecordTracker tracker(table);
  SeqTableSink sink(table, true, &tracker);
  int count = feed ? feed(sink) : ParseSeqFile(path, &sink);
  sink.Flush();
  table.EndWriteGroup();
  outcome = tracker.Finish();
  // ParseSeqFile has said why the file could not be read.
  if (count < 0) outcome.failed = true;
  return outcome;
}

int ImportSeqFile(const std::string& path, CSeqDBTbl& table) { return ImportSeqFileOutcome(path, table).stored; }

namespace {

void SetAnnotations(CSeqDBTbl& table, const Record32& record, const ANNOTATION_v2* features) {
  int count = 0;
  char** names = GetAnnotationIDs(&count, 0);
  AnnotationObj obj;
  for (int i = 0; i < record.annotationCount; ++i) {
    const ANNOTATION_v2& a = features[i];
    const char* type = a.type >= 0 && a.type < count ? names[a.type] : AnnotationTypeName(kMiscFeatureType);
    // The texts of an ANNOTATION_v2 from elsewhere may fill their arrays.
    std::string name(a.name, strnlen(a.name, sizeof a.name));
    std::string product(a.product, strnlen(a.product, sizeof a.product));
    std::string note(a.note, strnlen(a.note, sizeof a.note));
    obj.Add(type, name.c_str(), a.start, a.end, product.c_str(), note.c_str(), a.direction, a.style, a.value);
  }
  FreeAnnTypeList(count, names);
  table.Annotation.SetText(obj.ExportOriginalString().c_str());
}

}  // namespace

bool PutSeqRecord(CSeqDBTbl& table, Record32 record, const char* sequence,
                  const ANNOTATION_v2* features, const char* reference) {
  if (sequence != nullptr) {
    std::size_t bases = std::strlen(sequence);
    if (bases > kLongestSequence) {
      RefuseLongSequence(FieldText(record.name), bases);
      return false;
    }
  }
  return FillSeqRecord(table, record, sequence, features, reference) && table.Update() != 0;
}

bool FillSeqRecord(CSeqDBTbl& table, const Record32& record, const char* sequence,
                   const ANNOTATION_v2* features, const char* reference,
                   const AnnotationObj* annotations) {
  if (sequence == nullptr) sequence = "";
  // Length and every count of the row are 32-bit: a longer sequence would be
  // stored cut with a negative Length.
  if (std::strlen(sequence) > kLongestSequence) return false;
  // Without a new record started, Update would write over a record being
  // edited; refuse instead.
  if (!table.AddNew() && !table.adding) return false;
  int length = static_cast<int>(std::strlen(sequence));
  table.cds.SetText(DoMyHash(sequence).c_str());
  table.Definition.SetText(FieldText(record.definition).c_str());
  std::string keywords = FieldText(record.keywords);
  table.Keyword.SetText(keywords.c_str());
  table.Misc.SetText(FieldText(record.memo).c_str());
  table.Length = length;
  table.Name.SetText(FieldText(record.name).c_str());
  table.Sequence.SetSequence(sequence);
  table.Ref.SetText(reference != nullptr ? reference : FieldText(record.reference).c_str());
  table.Source.SetText(FieldText(record.source).c_str());
  if (SeqTypeByContent(sequence, std::min(length, 20)) != 0) {
    table.Type = 2;
  } else {
    table.Type = keywords.find("CIRCULAR") != std::string::npos ? 1 : 0;
  }
  if (annotations != nullptr) {
    // One feature per joined location: the count is what the text holds.
    table.NumAnnotation = annotations->GetSize();
    if (table.NumAnnotation != 0) table.Annotation.SetText(annotations->ExportOriginalString().c_str());
    return true;
  }
  table.NumAnnotation = features != nullptr ? record.annotationCount : 0;
  if (table.NumAnnotation != 0) SetAnnotations(table, record, features);
  return true;
}

}  // namespace morv8
