// Writing side of the legacy file database: create a set, append a record,
// mark one deleted, stamp the date.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/prompts.h"
#include "platform/system_services.h"
#include "seqdata/legacy_adb_chain.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_ddb_chain.h"
#include "seqdata/legacy_file.h"
#include "seqdata/legacy_sdb_header.h"

namespace morv8 {
namespace {

// Offsets and lengths in the .ddb and .adb headers are 32-bit signed fields, so each end offset a
// write would create is checked against this bound.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

void Beep() { platform::MessageBeep(0); }
void ShowCorrupted() { platform::AfxMessageBox(kLegacyCorruptedText); }

// Creates or truncates path and writes n zero bytes; a new .ddb of 40 zeros reads as a closing
// header at offset 0 with record 0 and next 0. The Close result counts, so a failed flush reports
// false.
bool WriteZeros(const std::string& path, size_t n) {
  LegacyFile file(path, "wb");
  if (!file.IsOpen()) return false;
  const uint8_t zeros[kDdbHeaderSize] = {};
  return file.WriteAt(0, zeros, n) && file.Close();
}

bool ReadSdbHeader(LegacyFile& file, SdbHeader* header) {
  uint8_t bytes[kSdbHeaderSize];
  if (!file.ReadAt(0, bytes, sizeof bytes)) return false;
  *header = DecodeSdbHeader(bytes);
  return true;
}

bool WriteSdbHeader(LegacyFile& file, const SdbHeader& header) {
  uint8_t bytes[kSdbHeaderSize];
  EncodeSdbHeader(header, bytes);
  return file.WriteAt(0, bytes, sizeof bytes);
}

// n is 1-based and the offset comes from the header's own sizes, so callers check SdbHeaderUsable
// first.
bool ReadRecord(LegacyFile& file, const SdbHeader& header, int64_t n, Record32* record) {
  uint8_t bytes[kRecord32Size];
  if (!file.ReadAt(SdbRecordOffset(header, n), bytes, sizeof bytes)) return false;
  *record = DecodeRecord32(bytes);
  return true;
}

bool WriteRecord(LegacyFile& file, const SdbHeader& header, int64_t n, const Record32& record) {
  uint8_t bytes[kRecord32Size];
  EncodeRecord32(record, bytes);
  return file.WriteAt(SdbRecordOffset(header, n), bytes, sizeof bytes);
}

// The last byte of every text field is zero, so each text ends inside its
// field whatever the caller filled in.
void TerminateTextFields(Record32* r) {
  r->name[kRecord32NameWidth - 1] = '\0';
  r->definition[kRecord32DefinitionWidth - 1] = '\0';
  r->keywords[kRecord32KeywordsWidth - 1] = '\0';
  r->source[kRecord32SourceWidth - 1] = '\0';
  r->reference[kRecord32ReferenceWidth - 1] = '\0';
  r->memo[kRecord32MemoWidth - 1] = '\0';
  r->cds[kRecord32CdsWidth - 1] = '\0';
}

enum class Step { kDone, kCannotOpen, kCorrupted };

// Appends the record to the .sdb file and fills in its number and .ddb
// offset. On kCorrupted nothing has been written.
Step AppendSdbRecord(const std::string& sdbPath, Record32* record, int32_t* previousDdb) {
  LegacyFile sdb(sdbPath, "r+b");
  if (!sdb.IsOpen()) return Step::kCannotOpen;
  SdbHeader header;
  if (!ReadSdbHeader(sdb, &header) || !SdbHeaderUsable(header) ||
      header.recordCount == std::numeric_limits<int32_t>::max())
    return Step::kCorrupted;
  // The count includes deleted records, so the new record is always number count + 1.
  const int32_t n = header.recordCount;
  int64_t ddbOffset = 0;
  *previousDdb = 0;
  // With no records the new block goes at offset 0, over the closing header of an empty .ddb.
  if (n >= 1) {
    Record32 last;
    if (!ReadRecord(sdb, header, n, &last)) return Step::kCorrupted;  // count beyond the file
    // The new block starts where the last one's text ends: a last block at 140 with 100 characters
    // puts the new one at 140 + 100 + 40 = 280.
    ddbOffset = static_cast<int64_t>(last.ddbOffset) + last.seqLength + kDdbHeaderSize;
    *previousDdb = last.ddbOffset;
  }
  // The new block's next offset must still fit its 32-bit field.
  if (ddbOffset < 0 || ddbOffset + kDdbHeaderSize + record->seqLength > kInt32Max)
    return Step::kCorrupted;
  record->ddbOffset = static_cast<int32_t>(ddbOffset);
  record->recordNumber = n + 1;
  record->status = kRecord32Live;
  header.recordCount = n + 1;
  // Order is record, then the end-of-file mark after it, then the header with the larger count;
  // the && chain stops at the first failed write, so the count is raised only after the record and
  // the mark went in.
  const uint8_t eof = kSdbEndOfFile;
  bool ok = WriteRecord(sdb, header, n + 1, *record) &&
            sdb.WriteAt(SdbRecordOffset(header, n + 2), &eof, 1) && WriteSdbHeader(sdb, header);
  // A failed write or close comes back as kCannotOpen, so the caller beeps rather than reporting
  // corruption.
  return sdb.Close() && ok ? Step::kDone : Step::kCannotOpen;
}

// Writes the record's .ddb block over the closing header and a new closing
// header after it.
Step WriteDdbBlock(const std::string& sdbPath, const Record32& record, int32_t previousDdb,
                   const char* sequence) {
  LegacyFile ddb(LegacyCompanionPath(sdbPath, "ddb"), "r+b");
  if (!ddb.IsOpen()) return Step::kCannotOpen;
  DdbBlockHeader block;
  SetDdbName(&block, FieldText(record.name));
  block.recordNumber = record.recordNumber;
  block.length = record.seqLength;
  block.own = record.ddbOffset;
  block.previous = previousDdb;
  // Same formula as the append offset, so the next append, computing from this record's offset and
  // length, places its block exactly here.
  block.next = record.ddbOffset + static_cast<int32_t>(kDdbHeaderSize) + record.seqLength;
  // The closing header keeps this block's name; only its record number, length and links are
  // reset.
  DdbBlockHeader closing = block;
  closing.recordNumber = 0;
  closing.length = 0;
  closing.own = block.next;
  closing.previous = block.own;
  closing.next = 0;
  uint8_t bytes[kDdbHeaderSize];
  EncodeDdbHeader(block, bytes);
  // Header, text, then closing header, each written only when the one before succeeded.
  bool ok = ddb.WriteAt(block.own, bytes, sizeof bytes) &&
            ddb.WriteAt(block.own + static_cast<int64_t>(kDdbHeaderSize), sequence,
                        static_cast<size_t>(record.seqLength));
  EncodeDdbHeader(closing, bytes);
  ok = ok && ddb.WriteAt(closing.own, bytes, sizeof bytes);
  return ddb.Close() && ok ? Step::kDone : Step::kCannotOpen;
}

}  // namespace

int CreateSeqDB(const std::string& basePath, const std::string& label, bool isProtein) {
  uint8_t bytes[kSdbHeaderSize + 1];
  EncodeSdbHeader(MakeSdbHeader(label, isProtein, platform::GetLocalTime()), bytes);
  // An empty set's .sdb is the header followed by the end-of-file mark alone.
  bytes[kSdbHeaderSize] = kSdbEndOfFile;
  {
    LegacyFile sdb(basePath + ".sdb", "wb");
    if (!sdb.IsOpen()) return 0;
    sdb.WriteAt(0, bytes, sizeof bytes);
  }
  WriteZeros(basePath + ".ddb", kDdbHeaderSize);
  WriteZeros(basePath + ".adb", kAdbHeaderSize);
  return 0;
}

int AddDBRecord(const std::string& sdbPath, Record32 record, const char* sequence,
                const ANNOTATION_v2* annotations) {
  // A null sequence is stored as an empty one; a length beyond the 32-bit field returns 0 with no
  // message.
  if (sequence == nullptr) sequence = "";
  const size_t length = std::strlen(sequence);
  if (length > static_cast<size_t>(kInt32Max)) return 0;
  TerminateTextFields(&record);
  record.seqLength = static_cast<int32_t>(length);

  int32_t previousDdb = 0;
  Step step = AppendSdbRecord(sdbPath, &record, &previousDdb);
  // The .ddb block is written only after the .sdb record, since it needs the number and offset
  // that step filled in.
  if (step == Step::kDone) step = WriteDdbBlock(sdbPath, record, previousDdb, sequence);
  if (step == Step::kCannotOpen) Beep();
  if (step == Step::kCorrupted) ShowCorrupted();
  if (step != Step::kDone) return 0;

  UpdateDBTime(sdbPath);
  // The date is stamped before the features are added, so a 0 from this line still leaves the
  // record in the .sdb and .ddb files.
  return AppendDBAnnotations(sdbPath, record, annotations) ? record.recordNumber : 0;
}

bool AppendDBAnnotations(const std::string& sdbPath, const Record32& record,
                         const ANNOTATION_v2* annotations) {
  // Without entries the block claims none: a count over unwritten room would
  // read back as zero-filled features.
  const uint16_t count = annotations ? record.annotationCount : 0;
  if (count > UINT16_MAX - kAdbSpareEntries) {  // the capacity field would wrap
    Beep();
    return false;
  }
  LegacyFile adb(LegacyCompanionPath(sdbPath, "adb"), "r+b");
  if (!adb.IsOpen()) {
    Beep();
    return false;
  }
  std::optional<AdbPosition> end = FindAdbEnd(adb, adb.Size());
  // Each block reserves kAdbSpareEntries slots beyond count; room runs from this block's header to
  // where the new closing header goes.
  const int64_t room = kAdbHeaderSize + static_cast<int64_t>(count + kAdbSpareEntries) * kAdbEntrySize;
  if (!end || end->at + room > kInt32Max) {
    ShowCorrupted();
    return false;
  }
  // Starting from the found closing header keeps its other fields; the ones set below replace the
  // closing values.
  AdbBlockHeader block = end->header;
  block.recordNumber = record.recordNumber;
  block.count = count;
  block.capacity = static_cast<uint16_t>(count + kAdbSpareEntries);
  block.own = static_cast<int32_t>(end->at);
  block.next = static_cast<int32_t>(end->at + room);
  uint8_t bytes[kAdbHeaderSize];
  EncodeAdbHeader(block, bytes);
  bool ok = adb.WriteAt(block.own, bytes, sizeof bytes);
  // Entries fill consecutive slots after the header, and the loop stops at the first failed write.
  for (uint16_t i = 0; ok && i < count; ++i) {
    uint8_t entry[kAnnotationV2Size];
    EncodeAnnotationV2(annotations[i], entry);
    ok = adb.WriteAt(block.own + static_cast<int64_t>(kAdbHeaderSize + i * kAdbEntrySize), entry,
                     sizeof entry);
  }
  AdbBlockHeader closing = block;
  closing.recordNumber = 0;
  closing.count = 0;
  // The new closing header goes after the whole reserved room, not right after the written
  // entries.
  closing.own = block.next;
  closing.previous = block.own;
  closing.next = 0;
  EncodeAdbHeader(closing, bytes);
  ok = ok && adb.WriteAt(closing.own, bytes, sizeof bytes);
  return adb.Close() && ok;
}

void DelDBRecord(const char* sdbPath, int recordNumber) {
  if (sdbPath == nullptr || recordNumber < 1) return;
  char question[64];
  std::snprintf(question, sizeof question, "Delete Record #%d?", recordNumber);
  // Nothing changes unless the user confirms with OK.
  if (platform::CurrentPrompts().MessageBox(question, "Delete", platform::MB_OKCANCEL) !=
      platform::IDOK)
    return;
  {
    LegacyFile sdb(sdbPath, "r+b");
    LegacyFile ddb(LegacyCompanionPath(sdbPath, "ddb"), "r+b");
    if (!sdb.IsOpen() || !ddb.IsOpen()) {
      Beep();
      return;
    }
    SdbHeader header;
    if (!ReadSdbHeader(sdb, &header) || !SdbHeaderUsable(header)) {
      ShowCorrupted();
      return;
    }
    // A number past the count changes no record, though the date is still stamped below.
    if (recordNumber <= header.recordCount) {
      Record32 record;
      if (!ReadRecord(sdb, header, recordNumber, &record)) {
        ShowCorrupted();
        return;
      }
      // The record stays in the count and keeps its slot; only its status changes.
      record.status = kRecord32Deleted;
      if (WriteRecord(sdb, header, recordNumber, record))
        platform::AfxMessageBox("Record deleted!");
      // Mark the block only where one can be: an offset past the end of the
      // .ddb file would grow it instead.
      const int64_t ddbSize = ddb.Size();
      // The '*' lands on the first byte of the block header, which is the block's name field.
      if (record.ddbOffset >= 0 && record.ddbOffset < ddbSize) {
        const char mark = '*';
        ddb.WriteAt(record.ddbOffset, &mark, 1);
      }
    }
  }
  // Both files were closed at the end of the scope above, before the .sdb is reopened here.
  UpdateDBTime(sdbPath);
}

void UpdateDBTime(const std::string& sdbPath) {
  LegacyFile sdb(sdbPath, "r+b");
  SdbHeader header;
  // The header is not checked with SdbHeaderUsable: only the three date bytes change, and every
  // other field is written back as it was read.
  if (!sdb.IsOpen() || !ReadSdbHeader(sdb, &header)) {
    Beep();
    return;
  }
  StampSdbDate(&header, platform::GetLocalTime());
  WriteSdbHeader(sdb, header);
}

}  // namespace morv8
