/*
 * Writes LEB128 integers and gives ByteReader bounded reads that fail, and stay failed, instead of
 * reading past limit_.
 */
#include "companion/lz_format.h"

namespace morv8::codec {

// One byte per 7-bit group: 300 needs two, as 300 >> 7 is 2.
size_t VarintSize(uint64_t value) {
  size_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

// 300 becomes 0xAC, its low seven bits with the continuation bit set, then 0x02.
uint8_t* EncodeVarint(uint8_t* dst, uint64_t value) {
  while (value >= 0x80) {
    *dst++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *dst++ = static_cast<uint8_t>(value);
  return dst;
}

void PutVarint(std::vector<uint8_t>* out, uint64_t value) {
  // ceil(64 / 7) is 10, so any 64-bit value fits.
  uint8_t bytes[10];
  uint8_t* end = EncodeVarint(bytes, value);
  out->insert(out->end(), bytes, end);
}

bool ByteReader::ReadVarint(uint64_t* value) {
  if (!ok_) return false;
  uint64_t result = 0;
  // Ten bytes at most; an eleventh continuation byte ends the loop and fails.
  for (int shift = 0; shift < 64; shift += 7) {
    if (pos_ == limit_) return Fail();
    uint8_t byte = *pos_++;
    // The tenth byte may only carry the single top bit of a 64-bit value.
    if (shift == 63 && byte > 1) return Fail();
    result |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      *value = result;
      return true;
    }
  }
  return Fail();
}

bool ByteReader::ReadByte(uint8_t* value) {
  if (!ok_ || pos_ == limit_) return Fail();
  *value = *pos_++;
  return true;
}

bool ByteReader::Take(uint64_t count, const uint8_t** start) {
  if (!ok_ || count > remaining()) return Fail();
  *start = pos_;
  pos_ += count;
  return true;
}

}  // namespace morv8::codec
