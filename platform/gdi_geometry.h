#pragma once
// Points, rectangles and colours with the platform's meaning: 32-bit signed
// logical coordinates, x to the right and y downwards; colours as 0x00BBGGRR.
#include <cstdint>

namespace morv8::platform {

using COLORREF = uint32_t;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int64_t Width() const { return int64_t{right} - left; }
  int64_t Height() const { return int64_t{bottom} - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// True when the rectangle encloses no area (right <= left or bottom <= top).
bool IsRectEmpty(const Rect& r);

// The smallest rectangle holding both; an empty operand is ignored, and two
// empty operands give the all-zero rectangle. Returns whether the result is
// non-empty.
bool UnionRect(Rect* out, const Rect& a, const Rect& b);

// Grows the rectangle by dx on the left and right and dy on top and bottom
// (shrinks it for negative values). Saturates at the 32-bit range.
void InflateRect(Rect* r, int32_t dx, int32_t dy);

// Saturating conversion to the 32-bit coordinate range: drawing arithmetic is
// done in 64 bits on untrusted map values and narrowed here.
int32_t Clamp32(int64_t v);

// Truncation toward zero of a double into the 32-bit range; NaN gives 0.
int32_t TruncToInt32(double v);

}  // namespace morv8::platform
