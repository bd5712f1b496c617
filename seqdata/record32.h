#pragma once
// Record32: the 444-byte record of the legacy sequence file (.sdb), also the
// working record of the sequence text import.
//
// The in-memory struct mirrors the file layout field for field (its natural
// layout happens to be the file layout, which the static_asserts below pin
// down), but bytes on disk are always read and written through
// EncodeRecord32 / DecodeRecord32, never by casting a buffer.
//
// Text fields are 8-bit, zero-terminated inside their width; a text that fills
// its whole width has no terminator in memory, so read them with FieldText and
// write them with SetField, which keep within the width.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "companion/utf8_text.h"

namespace morv8 {

// Field widths in bytes, as the file lays them out.
constexpr size_t kRecord32Size = 444;
constexpr size_t kRecord32NameWidth = 20;        // field SEQUENCE
constexpr size_t kRecord32DefinitionWidth = 70;  // field DEFINITION
constexpr size_t kRecord32KeywordsWidth = 70;    // field KEYWORDS
constexpr size_t kRecord32SourceWidth = 59;      // field SOURCE
constexpr size_t kRecord32ReferenceWidth = 70;   // field REFERENCE
constexpr size_t kRecord32MemoWidth = 70;        // field MEMO
constexpr size_t kRecord32CdsWidth = 64;         // the declared CDS field is 70 bytes, but the
                                                 // numeric fields start at 424

// Status byte values.
constexpr char kRecord32Live = ' ';
constexpr char kRecord32Deleted = '*';

struct Record32 {
  char status;                                 // offset 0: ' ' live, '*' deleted
  char name[kRecord32NameWidth];               // offset 1
  char definition[kRecord32DefinitionWidth];   // offset 21
  char keywords[kRecord32KeywordsWidth];       // offset 91
  char source[kRecord32SourceWidth];           // offset 161
  char reference[kRecord32ReferenceWidth];     // offset 220
  char memo[kRecord32MemoWidth];               // offset 290
  char cds[kRecord32CdsWidth];                 // offset 360: CDS text, or the title on import
  uint8_t reserved424[4];                      // offset 424: carried through, never interpreted
  uint16_t annotationCount;                    // offset 428
  uint8_t reserved430[2];                      // offset 430: carried through, never interpreted
  int32_t recordNumber;                        // offset 432: 1-based
  int32_t ddbOffset;                           // offset 436: the record's block in the .ddb file
  int32_t seqLength;                           // offset 440: sequence length in characters
};
static_assert(sizeof(Record32) == kRecord32Size, "Record32 keeps its 444-byte layout");
static_assert(offsetof(Record32, name) == 1);
static_assert(offsetof(Record32, definition) == 21);
static_assert(offsetof(Record32, keywords) == 91);
static_assert(offsetof(Record32, source) == 161);
static_assert(offsetof(Record32, reference) == 220);
static_assert(offsetof(Record32, memo) == 290);
static_assert(offsetof(Record32, cds) == 360);
static_assert(offsetof(Record32, reserved424) == 424);
static_assert(offsetof(Record32, annotationCount) == 428);
static_assert(offsetof(Record32, reserved430) == 430);
static_assert(offsetof(Record32, recordNumber) == 432);
static_assert(offsetof(Record32, ddbOffset) == 436);
static_assert(offsetof(Record32, seqLength) == 440);

// Writes the record as its 444 little-endian file bytes.
void EncodeRecord32(const Record32& record, uint8_t out[kRecord32Size]);
// Reads a record from 444 file bytes. Every byte pattern decodes; text fields
// may then lack a terminator (see FieldText).
Record32 DecodeRecord32(const uint8_t in[kRecord32Size]);

// The text of a fixed-width field as it can be stored (UTF-8): a field
// written by another program may hold Windows-1252, or UTF-8 cut by the
// field's width (see StorableText).
template <size_t N>
std::string StorableFieldText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return StorableText(std::string_view(field, n), n >= N - 1);
}

// The text of a fixed-width field: up to its first zero byte or its width.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return std::string(field, n);
}

// Stores text into a fixed-width field: at most N - 1 characters, then zeros
// up to the width, so the field is always terminated.
// A UTF-8 character is never cut in two: the field then ends before it.
template <size_t N>
void SetField(char (&field)[N], std::string_view text) {
  size_t n = Utf8CutLength(text, N - 1);
  for (size_t i = 0; i < N; ++i) field[i] = i < n ? text[i] : '\0';
}

}  // namespace morv8
