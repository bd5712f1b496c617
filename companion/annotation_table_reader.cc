/*
 * Turns the lines of a FEATURES table, handed in as pieces, into AnnotationObj features. Piece
 * joins the pieces into lines and passes each finished line to Line. Line ends the table at a line
 * starting in column 1 and otherwise routes the line to StartFeature or Continue by its indent.
 * The feature being built lives in current_, with the flags locationOpen_, quoteOpen_ and
 * skipping_. FlushFeature closes the location, summarises the feature and moves it into done_,
 * which Finish hands to the caller; only Clear resets seen_.
 */
#include "companion/annotation_table_reader.h"

#include <algorithm>
#include <climits>

#include "companion/annotation_location.h"

namespace morv8 {
namespace {

// Column 22 of the layout: 21 or more leading blanks make a continuation line, and LeadingBlanks
// counts each tab as one blank.
constexpr std::size_t kValueIndent = 21;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::size_t LeadingBlanks(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && (s[n] == ' ' || s[n] == '\t')) ++n;
  return n;
}

// True while the location cannot be complete. Both "join(1..5," (trailing comma) and "join(1..5"
// (more '(' than ')') take the next continuation line.
bool LocationOpen(const std::string& location) {
  if (!location.empty() && location.back() == ',') return true;
  return std::count(location.begin(), location.end(), '(') > std::count(location.begin(), location.end(), ')');
}

bool DropsBlanks(const AnnotationObj::Qualifier& q) { return q.key == "translation"; }

void AppendWithoutBlanks(std::string* out, std::string_view text) {
  for (char c : text) {
    if (!IsBlank(c)) *out += c;
  }
}

const AnnotationObj::Qualifier* Find(const AnnotationObj::Feature& f, std::string_view key) {
  for (const AnnotationObj::Qualifier& q : f.qualifiers) {
    if (q.key == key && q.hasValue) return &q;
  }
  return nullptr;
}

}  // namespace

// Strips one pair of enclosing quotes, then turns each doubled quote into one, so "say ""hi"""
// becomes say "hi". A lone '"' is too short to strip and is kept.
std::string UnquotedValue(std::string_view value) {
  if (value.size() > 1 && value.front() == '"' && value.back() == '"') {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    out += value[i];
    if (value[i] == '"' && i + 1 < value.size() && value[i + 1] == '"') ++i;
  }
  return out;
}

void SummariseFeature(AnnotationObj::Feature* f) {
  static const char* const kNameKeys[] = {"gene", "label", "locus_tag", "standard_name", "product"};
  f->name.clear();
  // Keys are tried in order, and the first present with a value wins; name stays empty when none
  // is.
  for (const char* key : kNameKeys) {
    if (const AnnotationObj::Qualifier* q = Find(*f, key)) {
      f->name = UnquotedValue(q->value);
      break;
    }
  }
  const AnnotationObj::Qualifier* product = Find(*f, "product");
  f->product = product != nullptr ? UnquotedValue(product->value) : "";
  const AnnotationObj::Qualifier* note = Find(*f, "note");
  f->note = note != nullptr ? UnquotedValue(note->value) : "";

  ParsedLocation location = ParseLocation(f->location);
  // start begins at INT_MAX so that min takes the first local range. With no local range, first
  // stays true and start and end become 0. For join(10..20,1..5) the span is 0..20, and the strand
  // is that of 10..20.
  int start = INT_MAX, end = 0;
  bool complement = false, first = true;
  for (const LocationPart& p : location.parts) {
    if (p.remote) continue;
    if (first) complement = p.complement;
    first = false;
    start = std::min(start, p.start);
    end = std::max(end, p.end);
  }
  f->start = first ? 0 : start;
  f->end = first ? 0 : end;
  // These qualifiers can only set complement, never clear it.
  for (const char* key : {"direction", "strand"}) {
    const AnnotationObj::Qualifier* q = Find(*f, key);
    if (q != nullptr && q->value.find_first_of("mM-") != std::string::npos) complement = true;
  }
  f->direction = complement ? 1 : 0;
}

void AnnotationTableReader::Clear() {
  pending_.clear();
  havePending_ = false;
  ended_ = false;
  seen_ = false;
  inFeature_ = skipping_ = locationOpen_ = quoteOpen_ = false;
  current_ = AnnotationObj::Feature();
  done_ = AnnotationObj();
}

void AnnotationTableReader::Piece(std::string_view piece, bool startsLine) {
  seen_ = true;
  // As for every line of the file, a NUL byte ends the text of its piece.
  piece = piece.substr(0, piece.find('\0'));
  // Later pieces extend pending_. A new line first passes the previous line to Line, so each line
  // is handled one line late, and Finish hands in the last one.
  if (!startsLine && havePending_) {
    pending_.append(piece);
    return;
  }
  if (havePending_) Line(pending_);
  pending_.assign(piece);
  havePending_ = true;
}

void AnnotationTableReader::Finish(AnnotationObj* out) {
  // After a column-1 line nothing is open, so this flush then adds nothing.
  if (havePending_) Line(pending_);
  havePending_ = false;
  FlushFeature(&done_);
  if (out != nullptr) {
    for (const AnnotationObj::Feature& f : done_.features()) out->AddFeature(f);
  }
  done_ = AnnotationObj();
  ended_ = false;
}

void AnnotationTableReader::Line(std::string_view line) {
  if (ended_) return;
  std::string_view content = Trim(line);
  if (content.empty()) return;
  if (!IsBlank(line.front())) {
    // The next keyword (BASE COUNT, CONTIG, ORIGIN): the table is over.
    FlushFeature(&done_);
    ended_ = true;
    return;
  }
  if (LeadingBlanks(line) >= kValueIndent) {
    Continue(content);
  } else {
    StartFeature(content);
  }
}

void AnnotationTableReader::StartFeature(std::string_view content) {
  FlushFeature(&done_);
  // The key runs to the first blank, and the trimmed rest is the location. The location may be
  // empty, in which case the next line is appended to it by Continue's no-qualifier branch.
  std::size_t keyEnd = 0;
  while (keyEnd < content.size() && !IsBlank(content[keyEnd])) ++keyEnd;
  current_ = AnnotationObj::Feature();
  current_.type = std::string(content.substr(0, keyEnd));
  current_.location = std::string(Trim(content.substr(keyEnd)));
  // A source feature is still read line by line, so its qualifiers are consumed, but FlushFeature
  // drops it.
  skipping_ = current_.type == "source";
  inFeature_ = true;
  locationOpen_ = LocationOpen(current_.location);
  quoteOpen_ = false;
}

void AnnotationTableReader::Continue(std::string_view content) {
  if (!inFeature_) return;
  // Order matters: an open location takes the line first, then an open quoted value. Only after
  // both may '/' start a qualifier, so "/x" inside a quoted note stays text.
  if (locationOpen_) {
    current_.location.append(content);
    locationOpen_ = LocationOpen(current_.location);
    return;
  }
  if (quoteOpen_) {
    AppendValue(content);
    quoteOpen_ = content.back() != '"';
    return;
  }
  if (content.front() == '/') {
    StartQualifier(content);
    return;
  }
  if (current_.qualifiers.empty() || !current_.qualifiers.back().hasValue) {
    // A location wrapped without a comma, or a stray line: part of the
    // location while no qualifier has begun.
    if (current_.qualifiers.empty()) current_.location.append(content);
    return;
  }
  AppendValue(content);  // an unquoted value over several lines
}

void AnnotationTableReader::StartQualifier(std::string_view content) {
  AnnotationObj::Qualifier q;
  content.remove_prefix(1);
  std::size_t eq = content.find('=');
  q.hasValue = eq != std::string_view::npos;
  q.key = std::string(content.substr(0, eq));
  quoteOpen_ = false;
  if (q.hasValue) {
    std::string_view value = content.substr(eq + 1);
    // "/note= "text"": the blank before a quoted value is not part of it.
    if (!value.empty() && value.front() == ' ' && Trim(value).substr(0, 1) == "\"") value = Trim(value);
    if (DropsBlanks(q)) {
      AppendWithoutBlanks(&q.value, value);
    } else {
      q.value = std::string(value);
    }
    // Only a value that starts with '"' and does not end with one opens a quote: /note="abc" stays
    // closed, while /note="ab stays open until a line ends in '"'.
    quoteOpen_ = value.size() > 1 && value.front() == '"' && value.back() != '"';
  }
  if (q.key.empty()) return;  // a lone '/' names nothing
  current_.qualifiers.push_back(std::move(q));
}

void AnnotationTableReader::AppendValue(std::string_view content) {
  AnnotationObj::Qualifier& q = current_.qualifiers.back();
  if (DropsBlanks(q)) {
    AppendWithoutBlanks(&q.value, content);
    return;
  }
  // Lines are joined with one blank, so "abc and def" give "abc def".
  q.value += ' ';
  q.value.append(content);
}

void AnnotationTableReader::FlushFeature(AnnotationObj* out) {
  // A location that reads as no range at all (cut short, or not a location)
  // gives no feature, as it gives no entry.
  if (inFeature_ && !skipping_ && !ParseLocation(current_.location).parts.empty()) {
    // A location cut short keeps what was read and is closed, so that it
    // does not run on into the lines after it when written again.
    long open = std::count(current_.location.begin(), current_.location.end(), '(') -
                std::count(current_.location.begin(), current_.location.end(), ')');
    // open counts the unmatched '('. For "join(1..5,10..20," the trailing comma is removed and one
    // ')' is added, giving "join(1..5,10..20)".
    if (open > 0) {
      while (current_.location.back() == ',') current_.location.pop_back();
      current_.location.append(static_cast<std::size_t>(open), ')');
    }
    SummariseFeature(&current_);
    out->AddFeature(std::move(current_));
  }
  // The reset happens whether or not the feature was kept, so a dropped or skipped feature leaves
  // nothing for the lines after it.
  current_ = AnnotationObj::Feature();
  inFeature_ = skipping_ = locationOpen_ = quoteOpen_ = false;
}

}  // namespace morv8
