#pragma once
// Import of sequence text files: GenBank-like flat files (keyword lines, a
// FEATURES table, ORIGIN and a closing "//") and FASTA files (">" header lines
// followed by sequence lines), any number of records per file.
//
// The parser is a line state machine (SeqFileParser) that hands every
// finished record to a SeqRecordSink (seq_file_importer.cc). ImportSeqFile
// connects it to the sequence table, whose sink fills each record with
// FillSeqRecord and writes records in batches of one multi-row INSERT
// (seq_table_sink.cc); the fuzz target and the benchmark use a counting sink
// and no database.
//
// Lines are read as 259-character pieces (a longer line becomes several
// pieces, each handled as a line of its own; a line end right after a full
// piece belongs to that piece and is not an empty line of its own). CR LF line
// ends are read as LF. Bytes are untrusted: a NUL byte ends the text of its
// line, and no input makes the parser read or write outside its buffers.
//
// Decisions beyond the line rules (kept deliberately):
// - Fixed record fields are bounded by their Record32 widths (keywords
//   "CIRCULAR " plus KEYWORDS text, several KEYWORDS lines, the 70-character
//   FASTA description, the 64-byte title): text beyond the width is cut.
//   A keyword line shorter than the 12-column keyword field gives an empty
//   value.
// - Reference and title text are taken without their line end.
// - A reference block (after REFERENCE) ends at JOURNAL, after 20 lines, at
//   the end of the file, or at a line that starts in column 1 (the next
//   keyword, such as FEATURES); such a line is then read as usual, so a block
//   without JOURNAL cannot swallow the feature table or the sequence. The
//   block's own sub-keywords (AUTHORS, TITLE, JOURNAL, ...) may start in
//   column 1 too; their value is then the text after the keyword's blanks.
// - A location continued over several lines never takes in a line that
//   starts in column 1 (ORIGIN, BASE COUNT, "//"): that line ends it and is
//   read as usual, so a cut or damaged location cannot swallow the sequence.
// - The FEATURES table is also read whole (AnnotationTableReader): a record
//   from a file with a feature table stores those features, one per
//   location with all its qualifiers, rather than the entries
//   BrowseAnnotation makes of each range.
// - A "//" line outside the sequence ends the record: a GenBank record
//   without sequence is dropped whole and cannot leak its name, features or
//   references into the record after it.
// - A GenBank record ended by the end of the file keeps its references.
// - A FASTA sequence line that starts with a gap '-' or stop '*' but holds a
//   sequence letter is sequence; only a line without any letter ends the
//   record. Every FASTA header starts a fresh record.
// - A record without sequence is never stored; the count is the number of
//   records the sink accepted.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/annotation_v2.h"
#include "db/row_batch.h"
#include "seqdata/import_outcome.h"
#include "seqdata/record32.h"

namespace morv8 {

class CSeqDBTbl;

// Receives finished records from the parser.
class SeqRecordSink {
 public:
  virtual ~SeqRecordSink() = default;
  // `features` holds record.annotationCount entries (null when the count is
  // 0); `reference` is the text for the Ref column, or null to use the
  // record's reference field. Pointers are valid during the call only.
  // Returns true when the record was stored.
  virtual bool PutRecord(const Record32& record, const std::string& sequence,
                         const ANNOTATION_v2* features, const char* reference) = 0;
  // A GenBank record together with the features of its FEATURES table read
  // whole (`annotations`: locations as written, every qualifier; null for a
  // record without a table). By default only the entries are passed on.
  virtual bool PutAnnotatedRecord(const Record32& record, const std::string& sequence,
                                  const ANNOTATION_v2* features, const char* reference,
                                  const AnnotationObj* /*annotations*/) {
    return PutRecord(record, sequence, features, reference);
  }
  // True when the sink can take no more records: the parser stops reading.
  virtual bool Stopped() { return false; }
};

// Stores records into the sequence table with PutSeqRecord. The table's
// Sequence.compressed flag must be set by the caller beforehand; the table
// outlives the sink.
//
// A batched sink collects records and writes many with one statement
// (SQLiteTbl::InsertBatch): PutRecord then only accepts a record, and Flush,
// which must follow the last record, writes what is collected. Lost() counts
// accepted records the server refused, so the number stored is the number
// accepted less Lost().
// With a tracker, every record handed to the table is reported to it, so
// that the import can count exactly what is stored and stop at the first
// lost connection.
class SeqTableSink : public SeqRecordSink {
 public:
  explicit SeqTableSink(CSeqDBTbl& table, bool batched = false, StoredRecordTracker* tracker = nullptr)
      : table_(table), batched_(batched), tracker_(tracker) {}
  bool PutRecord(const Record32& record, const std::string& sequence,
                 const ANNOTATION_v2* features, const char* reference) override;
  bool PutAnnotatedRecord(const Record32& record, const std::string& sequence,
                          const ANNOTATION_v2* features, const char* reference,
                          const AnnotationObj* annotations) override;
  void Flush();
  int Lost() const { return lost_; }
  bool Stopped() override;

  // A batch is written when it holds this many records or bytes.
  static constexpr size_t kRecordsPerInsert = 64;
  static constexpr size_t kBytesPerInsert = 4u << 20;

 private:
  CSeqDBTbl& table_;
  bool batched_;
  void Report(const std::string& name, bool stored, bool log = true);

  StoredRecordTracker* tracker_;
  RowBatch batch_;
  std::vector<std::string> batchNames_;
  int lost_ = 0;
};

// Counts records and their bases and features; stores nothing.
class CountingSeqSink : public SeqRecordSink {
 public:
  bool PutRecord(const Record32& record, const std::string& sequence,
                 const ANNOTATION_v2* features, const char* reference) override;
  long long records = 0;
  long long bases = 0;
  long long features = 0;
};

// Parses the whole text [text.data(), text.data() + text.size()) and hands
// each record to `sink`. `path` names the file; a GenBank record without a
// name takes its name from it. Returns the number of records the sink stored.
int ParseSeqFileText(std::string_view text, const char* path, SeqRecordSink* sink);

// Parses the file at `path` (mapped into memory) into `sink`. Returns the
// number of records the sink stored, or -1 when the file cannot be opened.
int ParseSeqFile(const std::string& path, SeqRecordSink* sink);

// Reads the file at `path` and stores its records as new rows of `table`,
// through the table's grouped writes. The outcome counts the records the
// table holds (committed), names the first record not stored, and is failed
// when a record was not stored or the file could not be read (each with a
// host-log line). The import stops at the first lost connection.
// `feed` hands the file to the table's sink and returns ParseSeqFile's
// result; without one the file is parsed straight into it. A caller puts a
// sink of its own in front this way (to leave records out, or stop early).
using SeqFileFeed = std::function<int(SeqTableSink& sink)>;
ImportOutcome ImportSeqFileOutcome(const std::string& path, CSeqDBTbl& table, const SeqFileFeed& feed = {});
// The same, returning only the number of records stored.
int ImportSeqFile(const std::string& path, CSeqDBTbl& table);

// The longest sequence a row holds: Length is a 32-bit column.
constexpr std::size_t kLongestSequence = 2147483647;
// Logs that a record's sequence is too long to be stored.
void RefuseLongSequence(const std::string& name, std::size_t bases);

// Stores one record as a new row of `table` (AddNew, the columns filled from
// the record, Update). `features` holds at least record.annotationCount
// entries, or is null (then no annotations are stored); `reference` is the
// Ref text, or null to use record.reference. Returns true when the row was
// written, false when the table refused it (not writable or not connected).
bool PutSeqRecord(CSeqDBTbl& table, Record32 record, const char* sequence,
                  const ANNOTATION_v2* features, const char* reference);

// The first part of PutSeqRecord: starts a new record and fills its columns,
// without writing it. False when the table refuses a new record. With
// `annotations` (the features of the record's feature table read whole), the
// Annotation column holds those and NumAnnotation counts them; otherwise both
// come from the entries.
bool FillSeqRecord(CSeqDBTbl& table, const Record32& record, const char* sequence,
                   const ANNOTATION_v2* features, const char* reference,
                   const AnnotationObj* annotations = nullptr);

}  // namespace morv8
