// Linear maps: the bar, its end numbers, and the feature bands and arrows.
#include <string>

#include "ui/map/feature_brush.h"
#include "ui/map/map_annotations.h"
#include "ui/map/map_drawing.h"
#include "ui/map/map_geometry.h"

namespace morv8::ui {
namespace {

using platform::Clamp32;
using platform::DrawSurface;
using platform::HGDIOBJ;

// Draws 3-unit ticks up from the bar's centre line at both ends, and writes "1" and the sequence
// length 3 units below it in the number font. The alignment and colour are whatever the surface
// already holds.
void DrawEndNumbers(const seqdata::DMPDataObj& map, DrawSurface& dc, int32_t left, int32_t right) {
  const int32_t cy = map.Center().y;
  dc.MoveTo(left, cy);
  dc.LineTo(left, Clamp32(int64_t{cy} - 3));
  dc.MoveTo(right, cy);
  dc.LineTo(right, Clamp32(int64_t{cy} - 3));
  const HGDIOBJ font = dc.CreateFontIndirect(NumberFont(map));
  const HGDIOBJ previous = dc.SelectObject(font);
  const int32_t y = Clamp32(int64_t{cy} + 3);
  const std::string length = std::to_string(map.SeqLength());
  dc.TextOut(left, y, "1", 1);
  dc.TextOut(right, y, length.c_str(), static_cast<int>(length.size()));
  if (previous) dc.SelectObject(previous);
  dc.DeleteObject(font);
}

}  // namespace

void DrawLinearMap(seqdata::DMPDataObj& map, DrawSurface& dc) {
  const int64_t cx = map.Center().x, cy = map.Center().y, r = map.Radius();
  const int32_t left = Clamp32(cx - r), right = Clamp32(cx + r);
  // The bar is 2h tall: a line width of 6 gives 6 units, and a width of 0 or 1 still gives 2.
  const int64_t h = std::max<int64_t>(1, map.LineWidth() / 2);
  // A pen of width 0 draws the thinnest line the surface has, whatever its mapping.
  const HGDIOBJ hairline = dc.CreatePen(platform::PS_SOLID, 0, 0);
  const HGDIOBJ thin = dc.CreatePen(platform::PS_SOLID, 1, 0);
  const HGDIOBJ previous = dc.SelectObject(hairline);
  // The bar is filled black; the brush stays selected for what follows.
  dc.SelectObject(dc.GetStockObject(platform::BLACK_BRUSH));
  dc.Rectangle(left, Clamp32(cy - h), right, Clamp32(cy + h));
  if (map.ShowNumbers()) DrawEndNumbers(map, dc, left, right);
  // The hairline pen is deselected here but only deleted further down, after the thin pen is
  // selected.
  if (previous) dc.SelectObject(previous);
  DrawMapShapes(map, dc);
  DrawMapTexts(map, dc);
  const HGDIOBJ beforeThin = dc.SelectObject(thin);
  dc.DeleteObject(hairline);
  DrawLinearCallouts(map, dc);
  DrawLinearFeatures(map, dc);
  if (beforeThin) dc.SelectObject(beforeThin);
  dc.DeleteObject(thin);
}

// The length check keeps the scale, which divides by the length, from being built for an empty
// sequence. Features of kind 2 are 7-point arrow polygons and all others are rectangles. OPAQUE
// mode fills the gaps of hatched brushes.
void DrawLinearFeatures(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  const int previousMode = dc.SetBkMode(platform::OPAQUE);
  if (map.SeqLength() != 0) {
    for (const seqdata::MapFeature& f : map.FeaturesInUse()) {
      FeatureBrush brush(dc, f);
      if (f.kind == 2) {
        const auto polygon = LinearArrowPolygon(map, f);
        dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
      } else {
        const platform::Rect band = LinearBandRect(map, f);
        dc.Rectangle(band.left, band.top, band.right, band.bottom);
      }
    }
  }
  if (previousMode) dc.SetBkMode(previousMode);
}

}  // namespace morv8::ui
