/*
 * Helpers for rectangles and numbers: testing a rectangle for emptiness, joining two rectangles,
 * growing one with saturation, and narrowing 64-bit or floating values into the 32-bit coordinate
 * range.
 */
#include "platform/gdi_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morv8::platform {

bool IsRectEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool UnionRect(Rect* out, const Rect& a, const Rect& b) {
  const bool emptyA = IsRectEmpty(a);
  const bool emptyB = IsRectEmpty(b);
  if (emptyA && emptyB) {
    *out = Rect{};
    return false;
  }
  if (emptyA) {
    *out = b;
    return true;
  }
  if (emptyB) {
    *out = a;
    return true;
  }
  *out = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
  return true;
}

void InflateRect(Rect* r, int32_t dx, int32_t dy) {
  // Each edge is computed in 64 bits before Clamp32, so growing left = INT32_MIN + 1 by dx = 5
  // stops at INT32_MIN instead of wrapping.
  r->left = Clamp32(int64_t{r->left} - dx);
  r->right = Clamp32(int64_t{r->right} + dx);
  r->top = Clamp32(int64_t{r->top} - dy);
  r->bottom = Clamp32(int64_t{r->bottom} + dy);
}

int32_t Clamp32(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

int32_t TruncToInt32(double v) {
  if (std::isnan(v)) return 0;
  // Out-of-range values saturate instead of reaching a cast whose result would be undefined; for
  // example, 3e9 gives INT32_MAX.
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace morv8::platform
