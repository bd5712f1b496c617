#pragma once
// Reads the lines of a FEATURES table into whole features: the key, the
// location as written (continuation lines joined), and every qualifier in
// order with its value as written.
//
// Lines are grouped the way the common GenBank readers group them, so that a
// feature reads back the same after it is written again:
// - a line with fewer than 21 leading blanks starts a feature (key, then
//   location); one with 21 or more continues the current feature; a line
//   that starts in column 1 ends the table; blank lines are skipped;
// - the location continues while it ends in ',' or leaves a parenthesis open;
// - a continuation that starts with '/' begins a qualifier, unless a quoted
//   value is still open: a quoted value runs until a line ends in '"';
// - the lines of a value are joined with one blank between them (leading and
//   trailing blanks of each line dropped); /translation drops all blanks.
// Values keep their quotes and doubled quotes ("" inside a quoted value).
// `source` features are skipped: the record holds their content itself; so
// is a feature whose location reads as no range at all. A location that
// ends with parentheses still open (cut short) is closed.
#include <string>
#include <string_view>

#include "companion/annotation_obj.h"

namespace morv8 {

class AnnotationTableReader {
 public:
  // Forgets everything read: a new table begins.
  void Clear();

  // One piece of a line of the table as read, without its line end;
  // `startsLine` is false for the later pieces of a line read in pieces.
  void Piece(std::string_view piece, bool startsLine);

  // Ends the table and appends its features to *out. The reader is then
  // empty.
  void Finish(AnnotationObj* out);

  // True once a line of the table was handed in since the last Clear.
  bool seen() const { return seen_; }

 private:
  void Line(std::string_view line);
  void StartFeature(std::string_view line);
  void Continue(std::string_view content);
  void StartQualifier(std::string_view content);
  void AppendValue(std::string_view content);
  void FlushFeature(AnnotationObj* out);

  std::string pending_;  // the line being collected from its pieces
  bool havePending_ = false;
  bool ended_ = false;
  bool seen_ = false;

  bool inFeature_ = false;  // false also while a skipped feature runs
  bool skipping_ = false;
  bool locationOpen_ = false;
  bool quoteOpen_ = false;
  AnnotationObj::Feature current_;
  AnnotationObj done_;
};

// Fills the summary fields of a feature from its location and qualifiers:
// name (the first of /gene, /label, /locus_tag, /standard_name, /product),
// product (/product), note (/note), start and end (the span of its ranges on
// this sequence) and direction (1 when its first range is complementary, or
// a /direction or /strand value holds "m", "M" or "-").
void SummariseFeature(AnnotationObj::Feature* feature);

// A qualifier value without its enclosing quotes, "" read as one quote.
std::string UnquotedValue(std::string_view value);

}  // namespace morv8
