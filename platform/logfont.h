#pragma once
// The platform's font description, kept byte for byte in its Windows layout
// (60 bytes) because it is stored inside map records and handed over by hosts.
#include <cstdint>

namespace morv8 {

struct LOGFONTA {
  int32_t lfHeight;       // < 0: character height in logical units; > 0: cell height
  int32_t lfWidth;
  int32_t lfEscapement;   // tenths of a degree, counter-clockwise
  int32_t lfOrientation;
  int32_t lfWeight;       // 400 normal, 700 bold
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[32];
};
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA keeps its 60-byte layout");

// Reads and writes the structure as 60 little-endian bytes.
void EncodeLogFont(const LOGFONTA& font, uint8_t out[60]);
LOGFONTA DecodeLogFont(const uint8_t in[60]);

}  // namespace morv8
