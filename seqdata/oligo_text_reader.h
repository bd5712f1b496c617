#pragma once
// OligoTextReader: the oligo text file as a line-driven state machine.
//
// A file is a run of records, each opened by a line beginning "//" and made
// of keyword lines:
//
//   //
//   NAME <one word>
//   SOURCE <text>
//   MEMO <text>
//   LENGTH <integer>
//   GC% <number>
//   TM <number>
//   SEQ <one word>
//
// Lines before the first "//" are skipped; unknown lines are ignored; a
// record ends at the next "//" or at the end of the input. Lines are fed as
// the file delivers them, at most 259 characters each (longer lines arrive in
// pieces, each taken as a line of its own).
//
// A line's keyword is its first word when that is one of the keywords above.
// Only a line that starts otherwise is searched for a keyword anywhere in it
// (NAME, SOURCE, MEMO, LENGTH, GC%, TM, SEQ, first match wins), as older files
// may need; so a memo that mentions "NAME" or a sequence holding "TM" keeps its
// own meaning.
#include <cstdint>
#include <string>

namespace morv8 {

// One record as read; fields a record does not give keep these defaults.
struct OligoTextRecord {
  std::string name;
  std::string source;  // at most 69 characters
  std::string memo;    // at most 69 characters
  std::string sequence;
  int32_t length = 0;
  double gc = 0.0;
  double tm = 0.0;
  // Whether the record's LENGTH, GC% and TM lines gave a number.
  bool hasLength = false;
  bool hasGc = false;
  bool hasTm = false;
};

// Receives every finished record.
class OligoRecordSink {
 public:
  virtual ~OligoRecordSink() = default;
  virtual void Store(const OligoTextRecord& record) = 0;
};

class OligoTextReader {
 public:
  explicit OligoTextReader(OligoRecordSink& sink) : sink_(sink) {}

  // Feeds one line (a NUL-terminated text, its line end included or not).
  void Line(const char* line);
  // Stores the open record, if any; returns the number of records.
  int Finish();

  static constexpr int kMaxLine = 259;

 private:
  void Keyword(const std::string& line);

  OligoRecordSink& sink_;
  OligoTextRecord record_;
  bool open_ = false;
  int count_ = 0;
};

}  // namespace morv8
