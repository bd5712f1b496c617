#include "companion/browse_annotation.h"

#include <climits>
#include <cstring>
#include <string_view>

namespace morv8 {
namespace {

// A location nested deeper than this is not a real one; stop reading rather
// than recurse without bound on hostile input.
constexpr int kMaxNesting = 64;

struct Range {
  int start;  // 0-based first base
  int end;    // 1-based last base
  bool complement;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a position: digits only, optionally after a partial mark, 1 to
// INT_MAX.
bool ReadPosition(std::string_view s, int* out) {
  s = Trim(s);
  if (!s.empty() && (s.front() == '<' || s.front() == '>')) s.remove_prefix(1);
  if (s.empty()) return false;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return false;
  }
  if (v < 1) return false;
  *out = static_cast<int>(v);
  return true;
}

// Reads one simple location (no operator); false when it is not readable or
// lies on another entry.
bool ReadTerm(std::string_view term, bool complement, Range* out) {
  term = Trim(term);
  if (term.empty() || term.find(':') != std::string_view::npos) return false;
  int a = 0, b = 0;
  std::size_t dots = term.find("..");
  std::size_t caret = term.find('^');
  std::size_t dot = term.find('.');
  if (dots != std::string_view::npos) {
    if (!ReadPosition(term.substr(0, dots), &a) || !ReadPosition(term.substr(dots + 2), &b)) return false;
  } else if (caret != std::string_view::npos) {
    if (!ReadPosition(term.substr(0, caret), &a) || !ReadPosition(term.substr(caret + 1), &b)) return false;
    *out = Range{a, a, complement};
    return true;
  } else if (dot != std::string_view::npos) {
    if (!ReadPosition(term.substr(0, dot), &a) || !ReadPosition(term.substr(dot + 1), &b)) return false;
  } else {
    if (!ReadPosition(term, &a)) return false;
    b = a;
  }
  if (b < a) return false;
  *out = Range{a - 1, b, complement};
  return true;
}

// Recursive-descent reader over the location text.
class LocationReader {
 public:
  explicit LocationReader(std::string_view text) : text_(text) {}

  std::vector<Range> Read() {
    ReadLocation(false, 0);
    return ranges_;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  // Text up to the next ',', '(' or ')' (or the end).
  std::string_view TakeToken() {
    std::size_t begin = pos_;
    while (!AtEnd() && Peek() != ',' && Peek() != '(' && Peek() != ')') ++pos_;
    return text_.substr(begin, pos_ - begin);
  }

  // Skips an operator's parenthesised contents, nested ones included.
  void SkipGroup() {
    int depth = 0;
    while (!AtEnd()) {
      char c = text_[pos_++];
      if (c == '(') ++depth;
      if (c == ')' && --depth <= 0) return;
    }
  }

  void ReadLocation(bool complement, int depth) {
    std::string_view token = Trim(TakeToken());
    if (Peek() != '(') {
      Range r;
      if (ReadTerm(token, complement, &r)) ranges_.push_back(r);
      return;
    }
    if (depth >= kMaxNesting) {
      pos_ = text_.size();
      return;
    }
    if (token == "complement") {
      ReadList(!complement, depth + 1);
    } else if (token == "join" || token == "order") {
      ReadList(complement, depth + 1);
    } else {
      SkipGroup();
    }
  }

  // At '(': reads locations separated by ',' up to the matching ')'.
  void ReadList(bool complement, int depth) {
    ++pos_;  // '('
    for (;;) {
      ReadLocation(complement, depth);
      if (AtEnd()) return;
      char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == ')') {
        ++pos_;
        return;
      }
      // A stray '(' after a term: not a location; skip that group.
      SkipGroup();
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Range> ranges_;
};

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
  return Trim(text.substr(1, eq == std::string_view::npos ? std::string_view::npos : eq - 1));
}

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
  if (!raw.empty() && raw.front() == '"') {
    raw.remove_prefix(1);
    if (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
  }
  value->clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    *value += raw[i];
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
  if (text.size() < 6) return size;
  for (std::size_t i = 0; i < 5; ++i) {
    if (text[i] != ' ') return size;
  }
  if (IsBlank(text[5]) || text[5] == '/') return size;
  std::size_t keyEnd = 5;
  while (keyEnd < text.size() && !IsBlank(text[keyEnd])) ++keyEnd;
  std::string_view key = text.substr(5, keyEnd - 5);
  if (key == "source") return size;
  int type = TypeIndex(key, typeCount, typeNames);
  for (const Range& r : LocationReader(Trim(text.substr(keyEnd))).Read()) {
    ANNOTATION_v2 a = EmptyAnnotationV2();
    a.type = type;
    a.start = r.start;
    a.end = r.end;
    a.direction = r.complement ? 1 : 0;
    list->push_back(a);
  }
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
    return 0;
  }
  if (kind != nullptr) *kind = k;
  return 1;
}

void DeleteAnnotationV2(ANNOTATION_v2* array) { delete[] array; }

}  // namespace morv8
