#pragma once
// The four record types of a DNA map, each with its fixed little-endian layout
// as it is stored in map files and map blobs. The structures hold the decoded
// fields; Encode/Decode move them to and from exactly kSize bytes. Bytes that
// the library does not interpret are kept in `reserved` so a map read and
// written again keeps them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi_geometry.h"
#include "platform/logfont.h"

namespace morv8::seqdata {

// One feature band or arrow along the backbone.
struct MapFeature {
  static constexpr size_t kSize = 20;
  uint8_t kind = 0;   // 2: directional arrow; anything else: plain band
  uint8_t style = 0;  // low nibble: colour list index; high nibble h: 0 solid, else hatch h - 1
  uint8_t reserved[2] = {0, 0};
  int32_t start = 0;   // sequence positions; start > end on an arrow points it backwards
  int32_t end = 0;
  int32_t offset = 0;  // logical units added to the radius (circular) or to centre.y (linear)
  int32_t width = 0;   // logical units; an odd width is drawn one wider

  void Encode(uint8_t out[kSize]) const;
  static MapFeature Decode(const uint8_t in[kSize]);
};

// One free graphic: rectangle, rounded rectangle, ellipse, arrow or line.
struct MapShape {
  static constexpr size_t kSize = 36;
  uint8_t kind = 0;  // 0 rectangle, 1 rounded rectangle, 2 ellipse, 3 arrow, else line
  uint8_t penWidth = 0;
  uint8_t penStyle = 0;  // platform pen style, 0 = solid
  uint8_t filled = 0;
  platform::COLORREF penColor = 0;
  platform::COLORREF fillColor = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box, or line/arrow from (x1,y1) to tip (x2,y2)
  uint8_t sizeA = 0;  // rounded corner width; arrow head factor of the y components
  uint8_t sizeB = 0;  // rounded corner height; arrow head factor of the x components
  uint8_t reserved[6] = {0, 0, 0, 0, 0, 0};

  void Encode(uint8_t out[kSize]) const;
  static MapShape Decode(const uint8_t in[kSize]);
};

// One free text. Record 0 names the map; record 1's font and colour also serve
// the position numbers.
struct MapText {
  static constexpr size_t kSize = 120;
  static constexpr size_t kTextSize = 40;
  char text[kTextSize] = {};  // zero-terminated when shorter than the area
  platform::Rect box;
  LOGFONTA font{};
  platform::COLORREF color = 0;

  // The text up to its terminator, never beyond the 40-byte area.
  std::string Text() const;
  // Stores at most 39 characters and a terminator; the rest of the area is zeroed.
  void SetText(const std::string& value);

  void Encode(uint8_t out[kSize]) const;
  static MapText Decode(const uint8_t in[kSize]);
};

// One label with a leader line running p1 -> p2 -> p3.
struct MapCallout {
  static constexpr size_t kSize = 128;
  static constexpr size_t kTextSize = 24;
  char text[kTextSize] = {};
  platform::Rect box;
  platform::Point p1, p2, p3;
  LOGFONTA font{};
  platform::COLORREF color = 0;

  std::string Text() const;
  // Stores at most 23 characters and a terminator.
  void SetText(const std::string& value);
  // Length of the text up to its terminator or the end of the area.
  int TextLength() const;

  void Encode(uint8_t out[kSize]) const;
  static MapCallout Decode(const uint8_t in[kSize]);
};

static_assert(sizeof(MapFeature) == MapFeature::kSize);
static_assert(sizeof(MapShape) == MapShape::kSize);
static_assert(sizeof(MapText) == MapText::kSize);
static_assert(sizeof(MapCallout) == MapCallout::kSize);

}  // namespace morv8::seqdata
