/*
 * Converts a Record32 to and from its 444 file bytes, field by field at the offsets the header
 * pins down. Integers go low byte first whatever the host's byte order, and text and reserved
 * fields are copied byte for byte at their full width, so decoding encoded bytes gives the same
 * record back.
 */
#include "seqdata/record32.h"

#include <cstring>

namespace morv8 {
namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// Shifting the unsigned copy keeps a negative value well defined: -1 is written as FF FF FF FF.
void Put32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// Copies all N bytes, those after the terminator too, so the field width and not the text decides
// the count.
template <size_t N>
void PutText(uint8_t* out, size_t offset, const char (&field)[N]) {
  std::memcpy(out + offset, field, N);
}
template <size_t N>
void GetText(const uint8_t* in, size_t offset, char (&field)[N]) {
  std::memcpy(field, in + offset, N);
}

}  // namespace

void EncodeRecord32(const Record32& r, uint8_t out[kRecord32Size]) {
  out[0] = static_cast<uint8_t>(r.status);
  PutText(out, 1, r.name);
  PutText(out, 21, r.definition);
  PutText(out, 91, r.keywords);
  PutText(out, 161, r.source);
  PutText(out, 220, r.reference);
  PutText(out, 290, r.memo);
  // Only 64 bytes: the cds field ends where the reserved bytes begin at 424.
  PutText(out, 360, r.cds);
  std::memcpy(out + 424, r.reserved424, 4);
  Put16(out + 428, r.annotationCount);
  std::memcpy(out + 430, r.reserved430, 2);
  Put32(out + 432, r.recordNumber);
  Put32(out + 436, r.ddbOffset);
  Put32(out + 440, r.seqLength);
}

Record32 DecodeRecord32(const uint8_t in[kRecord32Size]) {
  Record32 r{};
  r.status = static_cast<char>(in[0]);
  GetText(in, 1, r.name);
  GetText(in, 21, r.definition);
  GetText(in, 91, r.keywords);
  GetText(in, 161, r.source);
  GetText(in, 220, r.reference);
  GetText(in, 290, r.memo);
  GetText(in, 360, r.cds);
  std::memcpy(r.reserved424, in + 424, 4);
  r.annotationCount = Get16(in + 428);
  std::memcpy(r.reserved430, in + 430, 2);
  r.recordNumber = Get32(in + 432);
  r.ddbOffset = Get32(in + 436);
  r.seqLength = Get32(in + 440);
  return r;
}

}  // namespace morv8
