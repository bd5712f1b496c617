/*
 * Computes the rectangle a map's drawing covers. It starts from the backbone's box with a 16-unit
 * margin, then widens it by every text, callout and shape box and by an area for each feature. The
 * arithmetic runs in 64 bits and is clamped to 32 bits.
 */
#include <span>

#include "ui/map/map_drawing.h"

namespace morv8::ui {
namespace {

using platform::Clamp32;
using platform::Rect;

Rect MakeRect(int64_t l, int64_t t, int64_t r, int64_t b) {
  return Rect{Clamp32(l), Clamp32(t), Clamp32(r), Clamp32(b)};
}

}  // namespace

Rect GetMapExtent(const seqdata::DMPDataObj& map) {
  const int64_t cx = map.Center().x, cy = map.Center().y, r = map.Radius();
  const bool linear = map.MapType() == seqdata::DMPDataObj::kLinear;
  if (!linear && map.MapType() != seqdata::DMPDataObj::kCircular) return MakeRect(1, 1, 3 * r, 3 * r);
  Rect extent = linear ? MakeRect(cx - r, cy - 16, cx + r, cy + 16)
                       : MakeRect(cx - r, cy - r - 16, cx + r, cy + r + 16);
  for (const auto& t : map.TextsInUse()) platform::UnionRect(&extent, extent, t.box);
  for (const auto& c : map.CalloutsInUse()) platform::UnionRect(&extent, extent, c.box);
  for (const auto& s : map.ShapesInUse())
    platform::UnionRect(&extent, extent, Rect{s.x1, s.y1, s.x2, s.y2});
  for (const auto& f : map.FeaturesInUse()) {
    Rect band;
    if (linear) {
      // The bar already spans the width, so a linear feature adds only a 4-by-4 square at its
      // lowest reach.
      const int64_t y = cy + f.offset + f.width;
      band = MakeRect(cx - 2, y - 2, cx + 2, y + 2);
    } else {
      band = MakeRect(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2);
      // Inner lanes have negative offsets and shrink this box; for r = 800 and offset -92 it spans
      // 710 units each way, inside the backbone box.
      platform::InflateRect(&band, f.offset, f.offset);
    }
    platform::UnionRect(&extent, extent, band);
  }
  return extent;
}

}  // namespace morv8::ui
