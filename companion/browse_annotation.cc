/*
 * Parses single lines of a GenBank-style FEATURES table. BrowseAnnotation reads a feature key
 * line, maps the key to a type index and appends one ANNOTATION_v2 per local range returned by
 * ParseLocation. BrowseAnnotationName classifies the qualifier and continuation lines that follow,
 * returning the unquoted value for the caller to store in name, product or note. The two functions
 * share no state: the caller feeds each line to whichever one fits.
 */
#include "companion/browse_annotation.h"

#include <cstring>
#include <string_view>

#include "companion/annotation_location.h"

namespace morv8 {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Unknown keys fall back to misc_feature's index, or to 0 when typeNames lacks misc_feature. The
// first exact match wins, and null entries are skipped.
int TypeIndex(std::string_view key, int typeCount, char** typeNames) {
  int misc = -1;
  for (int i = 0; i < typeCount; ++i) {
    if (typeNames[i] == nullptr) continue;
    std::string_view name(typeNames[i]);
    if (name == key) return i;
    if (name == "misc_feature") misc = i;
  }
  return misc >= 0 ? misc : 0;
}

std::string_view QualifierName(std::string_view text) {
  std::size_t eq = text.find('=');
  // The leading '/' is dropped and the text is cut at '='. For example, "/gene=\"lacZ\"" has eq at
  // 5 and gives "gene".
  return Trim(text.substr(1, eq == std::string_view::npos ? std::string_view::npos : eq - 1));
}

// The numeric kinds returned here are the codes documented for BrowseAnnotationName; any other
// name gives 0.
int QualifierKind(std::string_view name) {
  if (name == "gene" || name == "label" || name == "locus_tag" || name == "standard_name") return 2;
  if (name == "product") return 3;
  if (name == "note") return 4;
  if (name == "direction" || name == "strand") return 5;
  return 0;
}

// The value without enclosing quotes; "" inside stands for one quote. Written
// into *value, reusing its storage: long qualifier values come line by line.
void QualifierValue(std::string_view raw, std::string* value) {
  raw = Trim(raw);
  // Only one opening and one closing quote are removed. A value split over lines keeps its lone
  // quote off whichever end lacks one.
  if (!raw.empty() && raw.front() == '"') {
    raw.remove_prefix(1);
    if (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
  }
  value->clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    *value += raw[i];
    // Skipping the second quote turns a""b into a"b.
    if (raw[i] == '"' && i + 1 < raw.size() && raw[i + 1] == '"') ++i;
  }
}

}  // namespace

int BrowseAnnotation(const char* line, std::vector<ANNOTATION_v2>* list,
                     int typeCount, char** typeNames) {
  if (list == nullptr) return 0;
  int size = static_cast<int>(list->size());
  if (line == nullptr || typeNames == nullptr || typeCount <= 0) return size;
  std::string_view text(line);
  // A key line needs at least five blanks plus one key character, so anything shorter cannot be
  // one.
  if (text.size() < 6) return size;
  for (std::size_t i = 0; i < 5; ++i) {
    if (text[i] != ' ') return size;
  }
  // A blank or '/' in column 6 marks a qualifier or continuation line, not a feature key.
  if (IsBlank(text[5]) || text[5] == '/') return size;
  std::size_t keyEnd = 5;
  while (keyEnd < text.size() && !IsBlank(text[keyEnd])) ++keyEnd;
  std::string_view key = text.substr(5, keyEnd - 5);
  if (key == "source") return size;
  int type = TypeIndex(key, typeCount, typeNames);
  // Every range of the location gets the same type; only its start, end and complement flag
  // differ.
  for (const LocationPart& r : ParseLocation(text.substr(keyEnd)).parts) {
    if (r.remote) continue;  // on another entry: nothing of this sequence
    ANNOTATION_v2 a = EmptyAnnotationV2();
    a.type = type;
    a.start = r.start;
    a.end = r.end;
    a.direction = r.complement ? 1 : 0;
    list->push_back(a);
  }
  // The size is recounted, so a location with no readable range leaves the list and the result
  // unchanged.
  return static_cast<int>(list->size());
}

int BrowseAnnotationName(const char* line, std::string* value, int* kind) {
  if (line == nullptr) return 0;
  std::string_view text(line);
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  if (first >= text.size()) return 0;
  std::string_view rest = Trim(text.substr(first));
  std::string scratch;
  // When the caller passes no string, the value is parsed into a local scratch string and then
  // discarded.
  std::string* v = value != nullptr ? value : &scratch;
  int k;
  if (rest.front() == '/') {
    std::size_t eq = rest.find('=');
    if (eq == std::string_view::npos) {
      k = 1;
      v->clear();
    } else {
      k = QualifierKind(QualifierName(rest));
      QualifierValue(rest.substr(eq + 1), v);
    }
  } else if (first >= 21) {
    k = 1;
    v->assign(rest.data(), rest.size());
  } else {
    // Text starting before column 22 without a '/' is a feature key line, which belongs to
    // BrowseAnnotation.
    return 0;
  }
  if (kind != nullptr) *kind = k;
  return 1;
}

void DeleteAnnotationV2(ANNOTATION_v2* array) { delete[] array; }

}  // namespace morv8
