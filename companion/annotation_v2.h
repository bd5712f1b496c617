#pragma once
// One feature annotation as the companion library and the legacy .adb files
// keep it: a fixed 180-byte record.
//
// Positions: `start` is the 0-based offset of the first base and `end` the
// 1-based position of the last base, i.e. the feature covers the half-open
// range [start, end) of the sequence. A site between two bases (INSDC "a^b")
// has start == end == a. Texts are NUL-terminated inside their arrays; a
// decoded record always has a NUL in the last byte of each text array.
#include <cstddef>
#include <cstdint>

namespace morv8 {

struct ANNOTATION_v2 {
  int32_t type;        // 0: index into the list of GetAnnotationIDs
  int32_t start;       // 4: 0-based first base
  int32_t end;         // 8: 1-based last base
  char name[17];       // 12: feature name (/gene, /label, ...)
  uint8_t direction;   // 29: 1 when the feature lies on the complementary strand
  uint8_t style;       // 30: carried unchanged, no meaning to this library
  uint8_t part;        // 31: kPart* marks of an entry made by GetAnnList; filed as 0
  float value;         // 32: carried unchanged, no meaning to this library
  char product[16];    // 36: product text (/product)
  char note[128];      // 52: note text (/note), up to the end of the record
};

inline constexpr std::size_t kAnnotationV2Size = 180;

// Marks in ANNOTATION_v2::part. A feature whose location has several ranges
// (a join or order of exons) is handed out as one entry per range, so that
// maps draw each range; the marks let a writer put the location back
// together. They live in memory only: filed records carry 0.
inline constexpr uint8_t kPartOfMany = 0x01;         // one of several ranges of one feature
inline constexpr uint8_t kPartFirst = 0x02;          // the first range of its feature
inline constexpr uint8_t kPartOrder = 0x04;          // the ranges are joined by order()
inline constexpr uint8_t kPartOuterComplement = 0x08;  // complement(join(...)) as written
inline constexpr uint8_t kPartBeforeStart = 0x10;    // written "<a"
inline constexpr uint8_t kPartAfterEnd = 0x20;       // written ">b"

// The in-memory struct mirrors the filed layout so that its arrays can be
// sized from it; the bytes themselves are always moved by the codec below.
static_assert(sizeof(ANNOTATION_v2) == kAnnotationV2Size);
static_assert(offsetof(ANNOTATION_v2, name) == 12);
static_assert(offsetof(ANNOTATION_v2, direction) == 29);
static_assert(offsetof(ANNOTATION_v2, style) == 30);
static_assert(offsetof(ANNOTATION_v2, value) == 32);
static_assert(offsetof(ANNOTATION_v2, product) == 36);
static_assert(offsetof(ANNOTATION_v2, note) == 52);

// An all-zero record (type 0, empty texts).
ANNOTATION_v2 EmptyAnnotationV2();

// Writes `a` as its 180 little-endian bytes into `out`.
void EncodeAnnotationV2(const ANNOTATION_v2& a, uint8_t out[kAnnotationV2Size]);

// Reads one record from the range [data, data + size). False (and *out left
// unchanged) when fewer than 180 bytes are given. Text arrays are forced to
// end in NUL, since filed bytes are untrusted.
bool DecodeAnnotationV2(const uint8_t* data, std::size_t size, ANNOTATION_v2* out);

// Copies `text` into a text array of `capacity` bytes, cut to capacity - 1
// characters and NUL-filled. A null text gives an empty field.
void CopyAnnotationText(char* field, std::size_t capacity, const char* text);

// Appends `text` to the NUL-terminated text in `field` as far as it fits.
void AppendAnnotationText(char* field, std::size_t capacity, const char* text);

}  // namespace morv8
