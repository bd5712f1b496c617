/*
 * Converts a record's feature list to and from its '<...|...>' text, and expands it into
 * ANNOTATION_v2 entries. ExportOriginalString writes the nine fields of each feature through
 * AppendEscaped, then any location and qualifiers through AppendFeatureTail. ImportString cuts the
 * text into blocks; SplitFields splits and unescapes each block, and FeatureFromFields rebuilds
 * the Feature, so an exported list reads back equal. GetAnnList gives one entry per old-form
 * feature, or one per local range of a location through AppendParts, PartDirection and EntryOf.
 * The only state is features_.
 */
#include "companion/annotation_obj.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "companion/annotation_location.h"
#include "companion/annotation_types.h"

namespace morv8 {
namespace {

// The nine fields of the old form. SplitFields pads every block to at least this many, so
// FeatureFromFields reads f[0] to f[8] without checks.
constexpr int kFieldCount = 9;

// Escapes exactly the characters that would end a block or field, or split the text over lines,
// plus '%' so that Unescape can tell escapes from typed text: "a|b%" becomes "a%7Cb%25".
void AppendEscaped(std::string* out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '%': *out += "%25"; break;
      case '<': *out += "%3C"; break;
      case '>': *out += "%3E"; break;
      case '|': *out += "%7C"; break;
      case '\r': *out += "%0D"; break;
      case '\n': *out += "%0A"; break;
      default: *out += c;
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes AppendEscaped. A '%' not followed by two hex digits, or followed by
// 00 (a text cannot hold a NUL), stays as typed.
std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = HexDigit(text[i + 1]);
      int lo = HexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0 && (hi != 0 || lo != 0)) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Reads a decimal integer; anything unreadable or out of range gives 0.
int ReadInt(const std::string& text) {
  // errno is cleared first because strtol only sets it and never resets it. end at the start means
  // no digits, so "" and "abc" give 0 while "12x" gives 12. The INT bounds matter where long is
  // wider than int: "3000000000" then gives 0.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
  return static_cast<int>(v);
}

float ReadFloat(const std::string& text) {
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return 0.0f;
  return v;
}

// Splits a block at '|' and unescapes each field (most hold no '%' and are
// taken as they are: every stored record's features pass through here).
std::vector<std::string> SplitFields(std::string_view block) {
  std::vector<std::string> fields;
  fields.reserve(kFieldCount);
  for (;;) {
    // Each '|' ends a field and the text after the last '|' is the last field, so "a||b" gives
    // three fields and an empty block gives one empty field.
    std::size_t bar = block.find('|');
    std::string field(block.substr(0, bar));
    fields.push_back(field.find('%') == std::string::npos ? std::move(field) : Unescape(field));
    if (bar == std::string_view::npos) break;
    block.remove_prefix(bar + 1);
  }
  // Short blocks get empty trailing fields, which read as empty text or 0; longer blocks keep
  // every field for the location and qualifiers.
  if (fields.size() < kFieldCount) fields.resize(kFieldCount);
  return fields;
}

AnnotationObj::Feature FeatureFromFields(const std::vector<std::string>& f) {
  AnnotationObj::Feature feature;
  feature.type = f[0];
  feature.name = f[1];
  feature.start = ReadInt(f[2]);
  feature.end = ReadInt(f[3]);
  feature.product = f[4];
  feature.note = f[5];
  feature.direction = ReadInt(f[6]);
  feature.style = ReadInt(f[7]);
  feature.value = ReadFloat(f[8]);
  // Fields beyond the nine are a feature table's location and qualifiers,
  // when the tenth reads as a location; a stray field typed by hand does not
  // turn an old-form block into one.
  if (f.size() <= kFieldCount || ParseLocation(f[kFieldCount]).parts.empty()) return feature;
  feature.location = f[kFieldCount];
  for (std::size_t i = kFieldCount + 1; i < f.size(); ++i) {
    std::string_view text = f[i];
    // The '/' written by AppendFeatureTail is removed. The key ends at the first '=', so "/pseudo"
    // gives hasValue false, while "/note=" gives an empty value with hasValue true.
    if (!text.empty() && text.front() == '/') text.remove_prefix(1);
    if (text.empty()) continue;
    AnnotationObj::Qualifier q;
    std::size_t eq = text.find('=');
    q.key = std::string(text.substr(0, eq));
    q.hasValue = eq != std::string_view::npos;
    if (q.hasValue) q.value = std::string(text.substr(eq + 1));
    feature.qualifiers.push_back(std::move(q));
  }
  return feature;
}

void AppendFeatureTail(std::string* out, const AnnotationObj::Feature& f) {
  if (!f.HasLocation()) return;
  *out += '|';
  AppendEscaped(out, f.location);
  for (const AnnotationObj::Qualifier& q : f.qualifiers) {
    *out += "|/";
    AppendEscaped(out, q.key);
    if (!q.hasValue) continue;
    *out += '=';
    AppendEscaped(out, q.value);
  }
}

// Direction of a range: its own complement() when the location has any,
// otherwise the feature's direction field (a /direction qualifier, or an
// edit by hand).
uint8_t PartDirection(const ParsedLocation& location, const LocationPart& part, int direction) {
  // Once any range is complemented, each range takes its own strand. For
  // join(1..5,complement(8..9)) this gives 0 and then 1, whatever the field holds. With no
  // complement anywhere, every range takes the field, and any nonzero value gives 1.
  for (const LocationPart& p : location.parts) {
    if (p.complement) return part.complement ? 1 : 0;
  }
  return direction != 0 ? 1 : 0;
}

ANNOTATION_v2 EntryOf(const AnnotationObj::Feature& f, int start, int end) {
  ANNOTATION_v2 a = EmptyAnnotationV2();
  int type = FindAnnotationType(f.type.c_str());
  // A negative index means an unknown key, and the entry becomes a misc_feature.
  a.type = type >= 0 ? type : kMiscFeatureType;
  a.start = start;
  a.end = end;
  CopyAnnotationText(a.name, sizeof a.name, f.name.c_str());
  a.direction = static_cast<uint8_t>(f.direction);
  a.style = static_cast<uint8_t>(f.style);
  a.value = f.value;
  CopyAnnotationText(a.product, sizeof a.product, f.product.c_str());
  CopyAnnotationText(a.note, sizeof a.note, f.note.c_str());
  return a;
}

// One entry per range of the feature's location on this sequence.
void AppendParts(const AnnotationObj::Feature& f, std::vector<ANNOTATION_v2>* list) {
  ParsedLocation location = ParseLocation(f.location);
  std::vector<const LocationPart*> local;
  for (const LocationPart& p : location.parts) {
    // Ranges on another entry have no positions here and give no entry. A location made only of
    // remote ranges adds nothing to the list.
    if (!p.remote) local.push_back(&p);
  }
  uint8_t shared = 0;
  // Shared marks go only on features with several local ranges, so a single local range, even one
  // written inside join(), gets part 0 like an old-form entry.
  if (local.size() > 1) {
    shared = kPartOfMany;
    if (location.order) shared |= kPartOrder;
    if (location.outerComplement) shared |= kPartOuterComplement;
  }
  for (std::size_t i = 0; i < local.size(); ++i) {
    const LocationPart& p = *local[i];
    ANNOTATION_v2 a = EntryOf(f, p.start, p.end);
    a.direction = PartDirection(location, p, f.direction);
    a.part = shared;
    // For join(1..10,20..30) the first entry gets kPartOfMany|kPartFirst and the second only
    // kPartOfMany, which shows where each feature's group begins in the flat list.
    if (i == 0 && shared != 0) a.part |= kPartFirst;
    if (p.beforeStart) a.part |= kPartBeforeStart;
    if (p.afterEnd) a.part |= kPartAfterEnd;
    list->push_back(a);
  }
}

}  // namespace

int AnnotationObj::AddFeature(Feature feature) {
  features_.push_back(std::move(feature));
  return GetSize();
}

int AnnotationObj::Add(const char* type, const char* name, int start, int end,
                       const char* product, const char* note, int direction,
                       int style, float value) {
  Feature f;
  f.type = type ? type : "";
  f.name = name ? name : "";
  f.start = start;
  f.end = end;
  f.product = product ? product : "";
  f.note = note ? note : "";
  f.direction = direction;
  f.style = style;
  f.value = value;
  features_.push_back(std::move(f));
  return GetSize();
}

std::string AnnotationObj::ExportOriginalString() const {
  std::string out;
  char number[64];
  for (const Feature& f : features_) {
    out += '<';
    AppendEscaped(&out, f.type);
    out += '|';
    AppendEscaped(&out, f.name);
    std::snprintf(number, sizeof number, "|%d|%d|", f.start, f.end);
    out += number;
    AppendEscaped(&out, f.product);
    out += '|';
    AppendEscaped(&out, f.note);
    // %.9g writes nine significant digits, enough for any float to read back through ReadFloat as
    // the same value.
    std::snprintf(number, sizeof number, "|%d|%d|%.9g", f.direction, f.style,
                  static_cast<double>(f.value));
    out += number;
    AppendFeatureTail(&out, f);
    out += '>';
  }
  return out;
}

int AnnotationObj::ImportString(const char* text) {
  features_.clear();
  if (text == nullptr) return 0;
  const char* p = std::strchr(text, '<');
  while (p != nullptr) {
    const char* begin = p + 1;
    const char* next = std::strchr(begin, '<');
    const char* close = std::strchr(begin, '>');
    // A block ends at its '>' or, when that is missing, where the next block
    // begins (or at the end of the text).
    const char* end = close;
    // In "<a|b<c|d>" the first block has no '>' before the next '<', so it is "a|b", and the
    // second block is "c|d".
    if (close == nullptr || (next != nullptr && next < close)) {
      end = next != nullptr ? next : begin + std::strlen(begin);
    }
    std::vector<std::string> fields = SplitFields(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    // A block with an empty type, "<>" included, is dropped. Text after a '>' up to the next '<'
    // is never read.
    if (!fields[0].empty()) features_.push_back(FeatureFromFields(fields));
    p = next;
  }
  return GetSize();
}

void AnnotationObj::GetAnnList(std::vector<ANNOTATION_v2>* list, std::vector<int>* owners) const {
  if (list == nullptr) return;
  list->clear();
  list->reserve(features_.size());
  if (owners != nullptr) owners->clear();
  for (std::size_t i = 0; i < features_.size(); ++i) {
    const Feature& f = features_[i];
    if (f.HasLocation()) {
      AppendParts(f, list);
    } else {
      list->push_back(EntryOf(f, f.start, f.end));
    }
    // resize fills only the entries this feature added with its index. Features that give 2, 0 and
    // 1 entries yield owners [0, 0, 2].
    if (owners != nullptr) owners->resize(list->size(), static_cast<int>(i));
  }
}

}  // namespace morv8
