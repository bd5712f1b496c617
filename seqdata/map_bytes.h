/*
 * Each value is built byte by byte, least significant first, so the result does not depend on the
 * host's byte order; bytes 0x34 0x12 give 0x1234. Signed values go through the unsigned form and a
 * cast. A float's 32 bits move through memcpy rather than a pointer cast.
 */
#pragma once
// Little-endian reads and writes of fixed-width values at a byte pointer; the
// caller has already checked that the bytes are there.
#include <cstdint>
#include <cstring>

namespace morv8::seqdata::bytes {

// p[1] is promoted to int before the shift, so it lands in bits 8 to 15 and the cast keeps the low
// 16 bits.
inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(GetU16(p)); }
inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }
inline float GetF32(const uint8_t* p) {
  const uint32_t u = GetU32(p);
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutI16(uint8_t* p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }
inline void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }
inline void PutF32(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  PutU32(p, u);
}

}  // namespace morv8::seqdata::bytes
