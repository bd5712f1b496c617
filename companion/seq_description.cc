/*
 * Builds a flat-file sequence record as one string. BeginRecord writes the LOCUS line, any heading
 * and the features heading. Feature entries are then appended, and EndRecord adds ORIGIN with the
 * sequence in numbered lines of sixty letters, grouped in tens. RecordText carries the sequence
 * and its length between these steps. Both GetSeqDescription overloads keep this order and differ
 * only in how features reach the text. One takes ANNOTATION_v2 entries directly. The other takes
 * AnnotationObj features, writing those with their own location whole and converting the rest to
 * entries.
 */
#include "companion/seq_description.h"

#include <cstdio>
#include <cstring>

#include "companion/annotation_table_writer.h"
#include "companion/annotation_types.h"
#include "companion/text_cleanup.h"
#include "platform/system_services.h"

namespace morv8 {
namespace {

constexpr int kLettersPerLine = 60;
constexpr int kLettersPerBlock = 10;
// Only the first 20 letters go to SeqTypeByContent; a nonzero answer marks the record as protein.
constexpr int kTypeProbe = 20;

// Blanks and line breaks become underscores so the name stays one token; a null or empty name
// becomes unnamed.
std::string LocusName(const char* name) {
  std::string out = name != nullptr ? name : "";
  for (char& c : out) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
  }
  return out.empty() ? "unnamed" : out;
}

std::string Today() {
  static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  platform::SYSTEMTIME t = platform::GetSystemTime();
  // An out-of-range month falls back to JAN, and the modulo caps keep day and year within the
  // printed widths.
  int month = t.wMonth >= 1 && t.wMonth <= 12 ? t.wMonth : 1;
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%s-%04d", t.wDay % 100, kMonths[month - 1], t.wYear % 10000);
  return text;
}

bool HeadingIsCircular(const char* heading) {
  if (heading == nullptr) return false;
  // Only the first KEYWORDS and the rest of its line are searched for CIRCULAR, case-sensitively.
  const char* line = std::strstr(heading, "KEYWORDS");
  if (line == nullptr) return false;
  const char* end = std::strchr(line, '\n');
  std::string keywords(line, end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line));
  return keywords.find("CIRCULAR") != std::string::npos;
}

std::string LocusLine(const char* name, long length, bool protein, bool circular) {
  // The length ends in column 40 so that "bp"/"aa" stays in columns 42-43
  // even when a name longer than 16 characters pushes it.
  std::string head = "LOCUS       " + LocusName(name);
  // A 12-character name pads to 28, plus a space gives 29 and width 11, ending the length at
  // column 40; a 30-character name gives 43, clamped to width 1, pushing the rest right.
  if (head.size() < 28) head.resize(28, ' ');
  head += ' ';
  int width = 40 - static_cast<int>(head.size());
  width = width < 1 ? 1 : (width > 11 ? 11 : width);
  char rest[128];
  std::snprintf(rest, sizeof rest, "%*ld %s    %-6s  %-8s UNA %s", width, length,
                protein ? "aa" : "bp", protein ? "" : "DNA", circular ? "circular" : "linear",
                Today().c_str());
  return head + rest;
}

void AppendQualifier(std::string* out, const char* qualifier, const char* value, std::size_t width) {
  // strnlen bounds the read to the field, which may lack a NUL when full; an empty value writes
  // nothing.
  std::size_t n = strnlen(value, width);
  if (n == 0) return;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < n; ++i) {
    // Embedded quotes are doubled: a"b is written as "a""b".
    if (value[i] == '"') quoted += '"';
    quoted += value[i];
  }
  quoted += '"';
  AppendQualifierLines(out, qualifier, quoted, true);
}

// Entries [i, end) of the feature that begins at entry i: the ranges of one
// joined feature (kPartOfMany, up to the next kPartFirst), else entry i alone.
std::size_t FeatureEnd(const std::vector<ANNOTATION_v2>& features, std::size_t i) {
  std::size_t end = i + 1;
  // Only an entry flagged both part-of-many and first opens a run; any other entry stands alone.
  if ((features[i].part & kPartOfMany) == 0 || (features[i].part & kPartFirst) == 0) return end;
  while (end < features.size() && (features[end].part & kPartOfMany) != 0 &&
         (features[end].part & kPartFirst) == 0) {
    ++end;
  }
  return end;
}

void AppendEntries(std::string* out, int descriptions, const std::vector<ANNOTATION_v2>& features,
                   long length) {
  for (std::size_t i = 0; i < features.size();) {
    std::size_t end = FeatureEnd(features, i);
    const ANNOTATION_v2& a = features[i];
    std::string location = EntriesLocation(&a, end - i, length);
    // i passes the whole run first, so an empty location skips the feature with all its ranges.
    i = end;
    if (location.empty()) continue;
    AppendFeatureKeyLines(out, AnnotationTypeName(a.type), location);
    AppendQualifier(out, "label", a.name, sizeof a.name);
    // product and note are added only when descriptions is nonzero.
    if (descriptions != 0) {
      AppendQualifier(out, "product", a.product, sizeof a.product);
      AppendQualifier(out, "note", a.note, sizeof a.note);
    }
  }
}

const char kFeaturesHeading[] = "FEATURES             Location/Qualifiers";

// "\n" and the number right-aligned in 9 columns, as "\n%9ld" writes it;
// by hand, since this runs for every line of every exported sequence.
void AppendLineNumber(std::string* out, long number) {
  // Digits are written backwards from the buffer's end: 61 becomes a newline, seven spaces, then
  // 61.
  char text[24];
  char* end = text + sizeof text;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (end - p < 9) *--p = ' ';
  *--p = '\n';
  out->append(p, static_cast<std::size_t>(end - p));
}

void AppendOrigin(std::string* out, const char* sequence, long length) {
  *out += "\nORIGIN";
  // Each line is numbered by its first letter's 1-based position; length 25 gives one line,
  // numbered 1, with blocks of 10, 10 and 5.
  for (long line = 0; line < length; line += kLettersPerLine) {
    AppendLineNumber(out, line + 1);
    for (long block = line; block < length && block < line + kLettersPerLine; block += kLettersPerBlock) {
      *out += ' ';
      long n = length - block < kLettersPerBlock ? length - block : kLettersPerBlock;
      out->append(sequence + block, static_cast<std::size_t>(n));
    }
  }
}

struct RecordText {
  const char* sequence;
  long length;
  std::string text;
};

// The LOCUS line and the heading; the features follow.
RecordText BeginRecord(int hasSequence, const char* sequence, const char* name, const char* heading) {
  if (hasSequence == 0) sequence = nullptr;
  long length = sequence != nullptr ? static_cast<long>(std::strlen(sequence)) : 0;
  int probe = length < kTypeProbe ? static_cast<int>(length) : kTypeProbe;
  bool protein = sequence != nullptr && SeqTypeByContent(sequence, probe) != 0;

  std::string out = LocusLine(name, length, protein, HeadingIsCircular(heading));
  out.reserve(out.size() + static_cast<std::size_t>(length) * 11 / 10 + 4096);
  out += '\n';
  if (heading != nullptr && heading[0] != '\0') {
    out += heading;
    // A heading without a final newline gets one, so the features heading starts its own line.
    if (out.back() != '\n') out += '\n';
  }
  out += kFeaturesHeading;
  return RecordText{sequence, length, std::move(out)};
}

std::string EndRecord(RecordText* record) {
  // A record without sequence still ends with an ORIGIN line, with nothing under it.
  AppendOrigin(&record->text, record->sequence != nullptr ? record->sequence : "", record->length);
  return std::move(record->text);
}

}  // namespace

std::string GetSeqDescription(int descriptions, const std::vector<ANNOTATION_v2>* features,
                              int hasSequence, const char* sequence, const char* name,
                              const char* heading, int, int, int) {
  RecordText record = BeginRecord(hasSequence, sequence, name, heading);
  if (features != nullptr) {
    // Without a sequence the length passed on is -1, not 0.
    AppendEntries(&record.text, descriptions, *features, record.sequence != nullptr ? record.length : -1);
  }
  return EndRecord(&record);
}

std::string GetSeqDescription(int descriptions, const AnnotationObj& annotations, int hasSequence,
                              const char* sequence, const char* name, const char* heading, int, int,
                              int) {
  RecordText record = BeginRecord(hasSequence, sequence, name, heading);
  long length = record.sequence != nullptr ? record.length : -1;
  std::vector<ANNOTATION_v2> entries;
  // Features are handled in their stored order; each one lacking its own location is copied alone
  // into a fresh AnnotationObj and converted to entries.
  for (const AnnotationObj::Feature& f : annotations.features()) {
    if (f.HasLocation()) {
      AppendAnnotationFeature(&record.text, f);
      continue;
    }
    AnnotationObj one;
    one.AddFeature(f);
    one.GetAnnList(&entries);
    AppendEntries(&record.text, descriptions, entries, length);
  }
  return EndRecord(&record);
}

}  // namespace morv8
