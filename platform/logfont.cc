/*
 * Converts LOGFONTA to and from its 60-byte form. The five 32-bit fields go little-endian at
 * offsets 0 to 19, the eight byte fields at 20 to 27, and the face name as 32 raw bytes at 28 to
 * 59.
 */
#include "platform/logfont.h"

#include <cstring>

namespace morv8 {
namespace {
// Writes the low byte first; 400 becomes 90 01 00 00, and -1 becomes FF FF FF FF.
void Put32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
// Assembles the value as unsigned and then casts it back, so negative heights round-trip
// unchanged.
int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}
}  // namespace

void EncodeLogFont(const LOGFONTA& f, uint8_t out[60]) {
  Put32(out + 0, f.lfHeight);
  Put32(out + 4, f.lfWidth);
  Put32(out + 8, f.lfEscapement);
  Put32(out + 12, f.lfOrientation);
  Put32(out + 16, f.lfWeight);
  const uint8_t bytes[8] = {f.lfItalic,       f.lfUnderline,     f.lfStrikeOut, f.lfCharSet,
                            f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,   f.lfPitchAndFamily};
  std::memcpy(out + 20, bytes, 8);
  // The face name is copied as 32 raw bytes; no NUL is added.
  std::memcpy(out + 28, f.lfFaceName, 32);
}

LOGFONTA DecodeLogFont(const uint8_t in[60]) {
  // Zero-initialised first, so any padding and unset bytes start at zero.
  LOGFONTA f{};
  f.lfHeight = Get32(in + 0);
  f.lfWidth = Get32(in + 4);
  f.lfEscapement = Get32(in + 8);
  f.lfOrientation = Get32(in + 12);
  f.lfWeight = Get32(in + 16);
  f.lfItalic = in[20];
  f.lfUnderline = in[21];
  f.lfStrikeOut = in[22];
  f.lfCharSet = in[23];
  f.lfOutPrecision = in[24];
  f.lfClipPrecision = in[25];
  f.lfQuality = in[26];
  f.lfPitchAndFamily = in[27];
  std::memcpy(f.lfFaceName, in + 28, 32);
  return f;
}

}  // namespace morv8
