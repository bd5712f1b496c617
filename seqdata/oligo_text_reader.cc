#include "seqdata/oligo_text_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "companion/text_cleanup.h"

namespace morv8 {
namespace {

enum class Key { kNone, kName, kSource, kMemo, kLength, kGc, kTm, kSeq };

struct KeyWord {
  const char* word;
  Key key;
};
// The order decides when a line holds several keywords.
constexpr KeyWord kKeys[] = {{"NAME", Key::kName},     {"SOURCE", Key::kSource}, {"MEMO", Key::kMemo},
                             {"LENGTH", Key::kLength}, {"GC%", Key::kGc},       {"TM", Key::kTm},
                             {"SEQ", Key::kSeq}};
constexpr size_t kTextLimit = 69;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The blank-separated words of a line, as scanf's "%s" reads them.
std::vector<std::string> Words(const std::string& line, size_t wanted) {
  std::vector<std::string> words;
  size_t i = 0;
  while (words.size() < wanted) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The keyword of a line and where it starts.
Key FindKey(const std::string& line, size_t* at) {
  std::vector<std::string> first = Words(line, 1);
  if (!first.empty()) {
    for (const KeyWord& k : kKeys) {
      if (first[0] == k.word) {
        *at = line.find(k.word);
        return k.key;
      }
    }
  }
  for (const KeyWord& k : kKeys) {
    size_t pos = line.find(k.word);
    if (pos != std::string::npos) {
      *at = pos;
      return k.key;
    }
  }
  return Key::kNone;
}

// The text that starts `skip` characters after the keyword, cut to 69; empty
// when the line ends before it.
std::string TextAfter(const std::string& line, size_t at, size_t skip) {
  return at + skip < line.size() ? line.substr(at + skip, kTextLimit) : std::string();
}

// The second word, or nothing.
bool SecondWord(const std::string& line, std::string* word) {
  std::vector<std::string> words = Words(line, 2);
  if (words.size() < 2) return false;
  *word = words[1];
  return true;
}

// The number at the start of word into *value (0 when there is none, as
// strtod gives); true when there was one.
bool ReadNumber(const std::string& word, double* value) {
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  return end != word.c_str();
}

}  // namespace

void OligoTextReader::Line(const char* raw) {
  if (raw == nullptr) return;
  if (linetype(raw, "//")) {
    if (open_) sink_.Store(record_);
    record_ = OligoTextRecord();
    open_ = true;
    ++count_;
    return;
  }
  if (!open_) return;
  char buffer[kMaxLine + 2];
  std::snprintf(buffer, sizeof buffer, "%s", raw);
  CheckStrEnd(buffer);
  Keyword(buffer);
}

void OligoTextReader::Keyword(const std::string& line) {
  size_t at = 0;
  std::string word;
  switch (FindKey(line, &at)) {
    case Key::kName:
      if (SecondWord(line, &word)) record_.name = word;
      break;
    case Key::kSource:
      record_.source = TextAfter(line, at, 7);
      break;
    case Key::kMemo:
      record_.memo = TextAfter(line, at, 5);
      break;
    case Key::kLength:
      if (SecondWord(line, &word)) {
        char* end = nullptr;
        long value = std::strtol(word.c_str(), &end, 10);
        record_.length = static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
        record_.hasLength = end != word.c_str();
      }
      break;
    case Key::kGc:
      if (SecondWord(line, &word)) record_.hasGc = ReadNumber(word, &record_.gc);
      break;
    case Key::kTm:
      if (SecondWord(line, &word)) record_.hasTm = ReadNumber(word, &record_.tm);
      break;
    case Key::kSeq:
      if (SecondWord(line, &word)) record_.sequence = word;
      break;
    case Key::kNone:
      break;
  }
}

int OligoTextReader::Finish() {
  if (open_) sink_.Store(record_);
  open_ = false;
  return count_;
}

}  // namespace morv8
