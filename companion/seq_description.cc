#include "companion/seq_description.h"

#include <cstdio>
#include <cstring>

#include "companion/annotation_types.h"
#include "companion/text_cleanup.h"
#include "platform/system_services.h"

namespace morv8 {
namespace {

constexpr int kLettersPerLine = 60;
constexpr int kLettersPerBlock = 10;
constexpr int kTypeProbe = 20;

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
  int month = t.wMonth >= 1 && t.wMonth <= 12 ? t.wMonth : 1;
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%s-%04d", t.wDay % 100, kMonths[month - 1], t.wYear % 10000);
  return text;
}

bool HeadingIsCircular(const char* heading) {
  if (heading == nullptr) return false;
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

// The INSDC location of one entry, or "" when it is not a valid range.
std::string Location(const ANNOTATION_v2& a, long length) {
  if (a.start < 0 || a.end < a.start) return "";
  if (length >= 0 && a.end > length) return "";
  char text[64];
  if (a.start == a.end) {
    if (a.start < 1) return "";
    std::snprintf(text, sizeof text, "%d^%ld", a.start, static_cast<long>(a.start) + 1);
  } else if (a.start + 1 == a.end) {
    std::snprintf(text, sizeof text, "%d", a.end);
  } else {
    std::snprintf(text, sizeof text, "%ld..%d", static_cast<long>(a.start) + 1, a.end);
  }
  if (a.direction != 0) return std::string("complement(") + text + ")";
  return text;
}

void AppendQualifier(std::string* out, const char* qualifier, const char* value, std::size_t width) {
  std::size_t n = strnlen(value, width);
  if (n == 0) return;
  *out += "\n                     /";
  *out += qualifier;
  *out += "=\"";
  for (std::size_t i = 0; i < n; ++i) {
    char c = value[i];
    if (c == '"') *out += '"';
    *out += (c == '\r' || c == '\n') ? ' ' : c;
  }
  *out += '"';
}

void AppendFeatures(std::string* out, int descriptions, const std::vector<ANNOTATION_v2>* features,
                    long length) {
  *out += "FEATURES             Location/Qualifiers";
  if (features == nullptr) return;
  char key[32];
  for (const ANNOTATION_v2& a : *features) {
    std::string location = Location(a, length);
    if (location.empty()) continue;
    std::snprintf(key, sizeof key, "\n     %-16s", AnnotationTypeName(a.type));
    *out += key;
    *out += location;
    AppendQualifier(out, "label", a.name, sizeof a.name);
    if (descriptions != 0) {
      AppendQualifier(out, "product", a.product, sizeof a.product);
      AppendQualifier(out, "note", a.note, sizeof a.note);
    }
  }
}

void AppendOrigin(std::string* out, const char* sequence, long length) {
  *out += "\nORIGIN";
  char number[32];
  for (long line = 0; line < length; line += kLettersPerLine) {
    std::snprintf(number, sizeof number, "\n%9ld", line + 1);
    *out += number;
    for (long block = line; block < length && block < line + kLettersPerLine; block += kLettersPerBlock) {
      *out += ' ';
      long n = length - block < kLettersPerBlock ? length - block : kLettersPerBlock;
      out->append(sequence + block, static_cast<std::size_t>(n));
    }
  }
}

}  // namespace

std::string GetSeqDescription(int descriptions, const std::vector<ANNOTATION_v2>* features,
                              int hasSequence, const char* sequence, const char* name,
                              const char* heading, int, int, int) {
  if (hasSequence == 0) sequence = nullptr;
  long length = sequence != nullptr ? static_cast<long>(std::strlen(sequence)) : 0;
  int probe = length < kTypeProbe ? static_cast<int>(length) : kTypeProbe;
  bool protein = sequence != nullptr && SeqTypeByContent(sequence, probe) != 0;

  std::string out = LocusLine(name, length, protein, HeadingIsCircular(heading));
  out.reserve(out.size() + static_cast<std::size_t>(length) * 11 / 10 + 4096);
  out += '\n';
  if (heading != nullptr && heading[0] != '\0') {
    out += heading;
    if (out.back() != '\n') out += '\n';
  }
  AppendFeatures(&out, descriptions, features, sequence != nullptr ? length : -1);
  AppendOrigin(&out, sequence != nullptr ? sequence : "", length);
  return out;
}

}  // namespace morv8
