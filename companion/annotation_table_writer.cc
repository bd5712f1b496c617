#include "companion/annotation_table_writer.h"

#include <cstdio>

namespace morv8 {
namespace {

constexpr std::size_t kKeyIndent = 5;      // the key starts in column 6
constexpr std::size_t kValueIndent = 21;   // locations and qualifiers start in column 22
constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kRoom = kLineWidth - kValueIndent;

const std::string kValueSpacer(kValueIndent, ' ');

// Where the text [pos, end) may break so that it comes back the same: the
// index of the first character of the next line, and the end of this line.
using BreakRule = bool (*)(std::string_view text, std::size_t at);

// A location line may end after a comma.
bool AfterComma(std::string_view text, std::size_t at) { return at > 0 && text[at - 1] == ','; }

// A value may break at a single blank (dropped here, put back by the reader)
// that is not followed by '/' and not preceded by a quote (a reader takes a
// line that ends in a quote as the end of a quoted value).
bool AtSingleBlank(std::string_view text, std::size_t at) {
  return at > 0 && at + 1 < text.size() && text[at] == ' ' && text[at - 1] != ' ' && text[at - 1] != '"' &&
         text[at + 1] != ' ' && text[at + 1] != '/';
}

bool Anywhere(std::string_view, std::size_t) { return true; }

// Appends `text` as lines of at most kRoom characters after kValueSpacer (the
// first line is already begun by the caller), broken where `rule` allows.
// With `dropBreak`, the character at a break is not written.
void AppendWrapped(std::string* out, std::string_view text, BreakRule rule, bool dropBreak) {
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    if (!first) {
      *out += '\n';
      *out += kValueSpacer;
    }
    first = false;
    std::size_t rest = text.size() - pos;
    if (rest <= kRoom) {
      out->append(text.substr(pos));
      return;
    }
    // The last break within the room, else the first one beyond it.
    std::size_t cut = std::string_view::npos;
    for (std::size_t at = pos + kRoom; at > pos; --at) {
      if (rule(text, at)) {
        cut = at;
        break;
      }
    }
    if (cut == std::string_view::npos) {
      for (std::size_t at = pos + kRoom + 1; at < text.size(); ++at) {
        if (rule(text, at)) {
          cut = at;
          break;
        }
      }
    }
    if (cut == std::string_view::npos) {
      out->append(text.substr(pos));
      return;
    }
    out->append(text.substr(pos, cut - pos));
    pos = dropBreak ? cut + 1 : cut;
  }
}

std::string Range(const ANNOTATION_v2& a) {
  char text[64];
  const char* before = (a.part & kPartBeforeStart) ? "<" : "";
  const char* after = (a.part & kPartAfterEnd) ? ">" : "";
  if (a.start == a.end) {
    std::snprintf(text, sizeof text, "%d^%ld", a.start, static_cast<long>(a.start) + 1);
  } else if (a.start + 1 == a.end && before[0] == '\0' && after[0] == '\0') {
    std::snprintf(text, sizeof text, "%d", a.end);
  } else {
    std::snprintf(text, sizeof text, "%s%ld..%s%d", before, static_cast<long>(a.start) + 1, after, a.end);
  }
  return text;
}

bool ValidRange(const ANNOTATION_v2& a, long length) {
  if (a.start < 0 || a.end < a.start) return false;
  if (length >= 0 && a.end > length) return false;
  return a.start != a.end || a.start >= 1;
}

}  // namespace

void AppendFeatureKeyLines(std::string* out, std::string_view key, std::string_view location) {
  *out += '\n';
  out->append(kKeyIndent, ' ');
  out->append(key);
  // A key too long for its columns keeps one blank before the location.
  std::size_t used = kKeyIndent + key.size();
  out->append(used < kValueIndent ? kValueIndent - used : 1, ' ');
  AppendWrapped(out, location, AfterComma, false);
}

void AppendQualifierLines(std::string* out, std::string_view key, std::string_view value, bool hasValue) {
  std::string text = "/";
  text += key;
  if (hasValue) {
    text += '=';
    for (char c : value) text += (c == '\r' || c == '\n') ? ' ' : c;
  }
  *out += '\n';
  *out += kValueSpacer;
  if (key == "translation") {
    AppendWrapped(out, text, Anywhere, false);
  } else {
    AppendWrapped(out, text, AtSingleBlank, true);
  }
}

void AppendAnnotationFeature(std::string* out, const AnnotationObj::Feature& feature) {
  AppendFeatureKeyLines(out, feature.type, feature.location);
  for (const AnnotationObj::Qualifier& q : feature.qualifiers) {
    AppendQualifierLines(out, q.key, q.value, q.hasValue);
  }
}

std::string EntriesLocation(const ANNOTATION_v2* first, std::size_t count, long length) {
  std::vector<const ANNOTATION_v2*> valid;
  for (std::size_t i = 0; i < count; ++i) {
    if (ValidRange(first[i], length)) valid.push_back(first + i);
  }
  if (valid.empty()) return "";
  const uint8_t marks = valid.front()->part;
  const bool outer = (marks & kPartOuterComplement) != 0;
  if (valid.size() == 1) {
    std::string r = Range(*valid.front());
    return valid.front()->direction != 0 ? "complement(" + r + ")" : r;
  }
  std::string op = (marks & kPartOrder) ? "order(" : "join(";
  bool allComplement = true;
  for (const ANNOTATION_v2* a : valid) allComplement = allComplement && a->direction != 0;
  std::string out = op;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    if (i > 0) out += ',';
    std::string r = Range(*valid[i]);
    out += (valid[i]->direction != 0 && !(outer && allComplement)) ? "complement(" + r + ")" : r;
  }
  out += ')';
  return outer && allComplement ? "complement(" + out + ")" : out;
}

}  // namespace morv8
