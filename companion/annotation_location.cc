#include "companion/annotation_location.h"

#include <climits>

namespace morv8 {
namespace {

// A location nested deeper than this is not a real one; stop reading rather
// than recurse without bound on hostile input.
constexpr int kMaxNesting = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a position: digits only, optionally after a partial mark, 1 to
// INT_MAX. *mark receives the mark ('<', '>' or 0).
bool ReadPosition(std::string_view s, int* out, char* mark) {
  s = Trim(s);
  *mark = 0;
  if (!s.empty() && (s.front() == '<' || s.front() == '>')) {
    *mark = s.front();
    s.remove_prefix(1);
  }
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

// Reads one simple location (no operator); false when it is not readable.
bool ReadTerm(std::string_view term, bool complement, LocationPart* out) {
  term = Trim(term);
  if (term.empty()) return false;
  LocationPart part;
  part.complement = complement;
  if (term.find(':') != std::string_view::npos) {
    part.remote = true;
    *out = part;
    return true;
  }
  int a = 0, b = 0;
  char markA = 0, markB = 0;
  std::size_t dots = term.find("..");
  std::size_t caret = term.find('^');
  std::size_t dot = term.find('.');
  if (dots != std::string_view::npos) {
    if (!ReadPosition(term.substr(0, dots), &a, &markA) ||
        !ReadPosition(term.substr(dots + 2), &b, &markB)) {
      return false;
    }
  } else if (caret != std::string_view::npos) {
    if (!ReadPosition(term.substr(0, caret), &a, &markA) ||
        !ReadPosition(term.substr(caret + 1), &b, &markB)) {
      return false;
    }
    part.start = part.end = a;
    part.site = true;
    *out = part;
    return true;
  } else if (dot != std::string_view::npos) {
    if (!ReadPosition(term.substr(0, dot), &a, &markA) || !ReadPosition(term.substr(dot + 1), &b, &markB)) {
      return false;
    }
  } else {
    if (!ReadPosition(term, &a, &markA)) return false;
    b = a;
    markB = markA;
  }
  if (b < a) return false;
  part.start = a - 1;
  part.end = b;
  part.beforeStart = markA == '<';
  part.afterEnd = markB == '>';
  *out = part;
  return true;
}

// Recursive-descent reader over the location text.
class LocationReader {
 public:
  explicit LocationReader(std::string_view text) : text_(text) {}

  std::vector<LocationPart> Read() {
    ReadLocation(false, 0);
    return parts_;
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
      LocationPart part;
      if (ReadTerm(token, complement, &part)) parts_.push_back(part);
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
  std::vector<LocationPart> parts_;
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

ParsedLocation ParseLocation(std::string_view text) {
  text = Trim(text);
  ParsedLocation out;
  out.parts = LocationReader(text).Read();
  std::size_t join = text.find("join(");
  std::size_t order = text.find("order(");
  out.order = order != std::string_view::npos && (join == std::string_view::npos || order < join);
  out.outerComplement = StartsWith(text, "complement(join(") || StartsWith(text, "complement(order(");
  return out;
}

}  // namespace morv8
