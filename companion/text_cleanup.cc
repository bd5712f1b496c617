/*
 * Edits NUL-terminated text in place for the importers: PurSeq and the trims compact or cut the
 * buffer, StripFastaName and ExtractSeqName derive sequence names, and SeqTypeByContent tells
 * protein from nucleotide text. The byte tests are fixed sets, so the results do not depend on the
 * locale.
 */
#include "companion/text_cleanup.h"

#include <sys/stat.h>

#include <cstring>

namespace morv8 {
namespace {

bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// Compacts the text in place, keeping the bytes `keep` accepts.
template <typename Keep>
void KeepOnly(char* text, Keep keep) {
  // The write pointer never passes the read pointer, so the compaction needs no second buffer, and
  // the final NUL lands where the kept bytes end.
  char* out = text;
  for (const char* in = text; *in != 0; ++in)
    if (keep(static_cast<unsigned char>(*in))) *out++ = *in;
  *out = 0;
}

bool IsNucleotideCode(unsigned char c) {
  // Clearing bit 0x20 folds a lowercase letter to uppercase. The only caller tests IsLetter first,
  // so the fold is valid there, and a NUL byte, which strchr would match as the set's terminator,
  // never reaches this test.
  return std::strchr("ACGTURYSWKMBDHVN", c & ~0x20) != nullptr;
}

}  // namespace

void PurSeq(char* text, int mode) {
  if (text == nullptr) return;
  if (mode == 0)
    KeepOnly(text, [](unsigned char c) { return IsLetter(c) || c == '*' || c == '-'; });
  else
    KeepOnly(text, IsLetter);
}

void CheckStrEnd(char* line) {
  if (line == nullptr) return;
  size_t n = std::strlen(line);
  while (n > 0 && IsLineEnd(static_cast<unsigned char>(line[n - 1]))) line[--n] = 0;
}

void ltrim(char* text) {
  if (text == nullptr) return;
  size_t skip = 0;
  while (IsBlank(static_cast<unsigned char>(text[skip]))) ++skip;
  // The count includes the NUL, so the shortened text stays terminated.
  if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void rtrim(char* text) {
  if (text == nullptr) return;
  size_t n = std::strlen(text);
  while (n > 0 && IsBlank(static_cast<unsigned char>(text[n - 1]))) text[--n] = 0;
}

void blank_to_(char* text) {
  if (text == nullptr) return;
  for (char* p = text; *p != 0; ++p)
    if (*p == ' ' || *p == '\t') *p = '_';
}

void StripFastaName(char* text) {
  if (text == nullptr) return;
  if (text[0] == '>') {
    // Blanking the '>' lets ltrim drop it together with the blanks after it.
    text[0] = ' ';
    ltrim(text);
  }
  for (char* p = text; *p != 0; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (IsLineEnd(c)) {
      *p = 0;
      break;
    }
    if (c < 0x20 || c == 0x7F) *p = '_';
  }
}

void ExtractSeqName(char* buffer, const char* path) {
  constexpr size_t kBufferSize = 272;
  if (buffer == nullptr) return;
  buffer[0] = 0;
  if (path == nullptr) return;
  const char* base = path;
  for (const char* p = path; *p != 0; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  const char* dot = std::strrchr(base, '.');
  // Only the last dot of the base name counts, and not one at its start: "/data/seq.v2.fa" has the
  // base "seq.v2.fa" and gives "seq.v2", while ".hidden" stays whole.
  size_t length = (dot != nullptr && dot != base) ? static_cast<size_t>(dot - base) : std::strlen(base);
  if (length > kBufferSize - 1) length = kBufferSize - 1;
  std::memcpy(buffer, base, length);
  buffer[length] = 0;
}

int linetype(const char* line, const char* mark) {
  if (line == nullptr || mark == nullptr || mark[0] == 0) return 0;
  return std::strncmp(line, mark, std::strlen(mark)) == 0 ? 1 : 0;
}

int FileExist(const char* path) {
  if (path == nullptr || path[0] == 0) return 0;
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

int SeqTypeByContent(const char* text, int count) {
  if (text == nullptr) return 0;
  for (int i = 0; i < count && text[i] != 0; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLetter(c) && !IsNucleotideCode(c)) return 1;
  }
  return 0;
}

}  // namespace morv8
