/*
 * Converts ANNOTATION_v2 records to and from their 180-byte filed form. Each field is written at
 * its fixed offset, and integers are spelled byte by byte in little-endian order, so the result
 * does not depend on host byte order or struct padding. Also provides bounded copy and append
 * helpers for the fixed-size text arrays.
 */
#include "companion/annotation_v2.h"

#include <cstring>

namespace morv8 {
namespace {

// The lowest byte is written first; for example, 0x01020304 becomes 04 03 02 01.
void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The whole array is copied, including any bytes after the NUL, so the encoder adds no terminator
// of its own.
void PutText(uint8_t* p, const char* field, std::size_t capacity) {
  std::memcpy(p, field, capacity);
}

void GetText(const uint8_t* p, char* field, std::size_t capacity) {
  std::memcpy(field, p, capacity);
  // The last byte is forced to NUL. For example, a filed 17-byte name with no NUL is read as its
  // first 16 characters.
  field[capacity - 1] = '\0';
}

}  // namespace

ANNOTATION_v2 EmptyAnnotationV2() {
  ANNOTATION_v2 a;
  std::memset(&a, 0, sizeof a);
  return a;
}

void EncodeAnnotationV2(const ANNOTATION_v2& a, uint8_t out[kAnnotationV2Size]) {
  // Zeroing first is what leaves byte 31 (part) as 0 in every filed record, because that byte is
  // never written below.
  std::memset(out, 0, kAnnotationV2Size);
  PutU32(out + 0, static_cast<uint32_t>(a.type));
  PutU32(out + 4, static_cast<uint32_t>(a.start));
  PutU32(out + 8, static_cast<uint32_t>(a.end));
  PutText(out + 12, a.name, sizeof a.name);
  out[29] = a.direction;
  out[30] = a.style;
  uint32_t bits;
  // The float's raw bits are moved through memcpy, so the value comes back bit-for-bit unchanged.
  std::memcpy(&bits, &a.value, sizeof bits);
  PutU32(out + 32, bits);
  PutText(out + 36, a.product, sizeof a.product);
  PutText(out + 52, a.note, sizeof a.note);
}

bool DecodeAnnotationV2(const uint8_t* data, std::size_t size, ANNOTATION_v2* out) {
  if (data == nullptr || out == nullptr || size < kAnnotationV2Size) return false;
  // Starting from an all-zero record leaves part at 0. *out is assigned only after every field has
  // been read.
  ANNOTATION_v2 a = EmptyAnnotationV2();
  a.type = static_cast<int32_t>(GetU32(data + 0));
  a.start = static_cast<int32_t>(GetU32(data + 4));
  a.end = static_cast<int32_t>(GetU32(data + 8));
  GetText(data + 12, a.name, sizeof a.name);
  a.direction = data[29];
  a.style = data[30];
  uint32_t bits = GetU32(data + 32);
  std::memcpy(&a.value, &bits, sizeof bits);
  GetText(data + 36, a.product, sizeof a.product);
  GetText(data + 52, a.note, sizeof a.note);
  *out = a;
  return true;
}

void CopyAnnotationText(char* field, std::size_t capacity, const char* text) {
  if (capacity == 0) return;
  std::memset(field, 0, capacity);
  if (text == nullptr) return;
  // strnlen reads at most capacity - 1 bytes. For example, with capacity 17, a 20-character text
  // keeps 16 characters, and the memset above supplies the NUL.
  std::size_t n = strnlen(text, capacity - 1);
  std::memcpy(field, text, n);
}

void AppendAnnotationText(char* field, std::size_t capacity, const char* text) {
  if (capacity == 0 || text == nullptr) return;
  // used is capped at capacity - 1, so an unterminated field still leaves room for the final NUL.
  std::size_t used = strnlen(field, capacity - 1);
  // Only the remaining room is taken. For example, capacity 16 with "abc" already present accepts
  // at most 12 more characters.
  std::size_t n = strnlen(text, capacity - 1 - used);
  std::memcpy(field + used, text, n);
  field[used + n] = '\0';
}

}  // namespace morv8
