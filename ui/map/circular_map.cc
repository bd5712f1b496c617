// Circular maps: a full circle or an arc, the origin tick and number, and
// the feature bands drawn by DrawArcElement.
#include <string>

#include "companion/draw_arc_element.h"
#include "ui/map/feature_brush.h"
#include "ui/map/map_annotations.h"
#include "ui/map/map_drawing.h"
#include "ui/map/map_geometry.h"

namespace morv8::ui {
namespace {

using platform::Clamp32;
using platform::DrawSurface;
using platform::HGDIOBJ;
using platform::Point;

constexpr float kArcHeadStep = 0.10471976f;  // pi/30

// A full circle is one ellipse in the square of side 2r around the centre; an arc is an Arc call
// plus a tick at each end.
void DrawBackbone(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  const Point c = map.Center();
  const int64_t r = map.Radius();
  if (!map.IsArc()) {
    dc.Ellipse(Clamp32(c.x - r), Clamp32(c.y - r), Clamp32(c.x + r), Clamp32(c.y + r));
    return;
  }
  const double s = map.ArcStartAngle();
  const double e = map.ArcEndAngle();
  // The platform draws counter-clockwise from the first radial to the
  // second: from E back to S is clockwise from S to E on screen.
  const Point first = PointOnCircle(c, r - 4, e);
  const Point second = PointOnCircle(c, r - 4, s);
  dc.Arc(Clamp32(c.x - r), Clamp32(c.y + r), Clamp32(c.x + r), Clamp32(c.y - r), first.x, first.y,
         second.x, second.y);
  // Each end of the arc gets a tick crossing the backbone, from r - 4 to r + 4, so it is 8 units
  // long.
  for (double angle : {s, e}) {
    const Point inner = PointOnCircle(c, r - 4, angle);
    const Point outer = PointOnCircle(c, r + 4, angle);
    dc.MoveTo(inner.x, inner.y);
    dc.LineTo(outer.x, outer.y);
  }
}

// Draws a 16-unit tick down from 12 o'clock and the number under it; a font with non-zero
// escapement is set 16 units left and 24 down.
void DrawOriginNumber(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  const std::optional<int32_t> number = OriginNumber(map);
  if (!number) return;
  const Point c = map.Center();
  const int32_t top = Clamp32(int64_t{c.y} - map.Radius());
  dc.MoveTo(c.x, top);
  dc.LineTo(c.x, Clamp32(int64_t{top} + 16));
  const std::string text = std::to_string(*number);
  const LOGFONTA lf = NumberFont(map);
  const HGDIOBJ font = dc.CreateFontIndirect(lf);
  const HGDIOBJ previous = dc.SelectObject(font);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  dc.SetTextColor(NumberColor(map));
  if (lf.lfEscapement == 0)
    dc.TextOut(c.x, Clamp32(int64_t{top} + 16), text.c_str(), static_cast<int>(text.size()));
  else
    dc.TextOut(Clamp32(int64_t{c.x} - 16), Clamp32(int64_t{top} + 24), text.c_str(),
               static_cast<int>(text.size()));
  // The old font goes back in first, so the new one is no longer selected when it is deleted.
  if (previous) dc.SelectObject(previous);
  dc.DeleteObject(font);
}

}  // namespace

// The backbone uses a pen at least 3 wide; everything after it uses the 1-wide pen, and the
// backbone pen is deleted only once the thin pen replaces it. Features come last, so they are
// drawn over the shapes, texts and leader lines.
void DrawCircularMap(seqdata::DMPDataObj& map, DrawSurface& dc) {
  const HGDIOBJ backbone = dc.CreatePen(platform::PS_SOLID, std::max<int>(3, map.LineWidth()), 0);
  const HGDIOBJ thin = dc.CreatePen(platform::PS_SOLID, 1, 0);
  const HGDIOBJ previous = dc.SelectObject(backbone);
  DrawBackbone(map, dc);
  dc.SelectObject(thin);
  dc.DeleteObject(backbone);
  DrawOriginNumber(map, dc);
  DrawMapShapes(map, dc);
  DrawMapTexts(map, dc);
  // This call stores new p3 values into the map's callouts, which is why the map is taken as
  // non-const here.
  DrawCircularCallouts(map, dc);
  DrawCircularFeatures(map, dc);
  if (previous) dc.SelectObject(previous);
  dc.DeleteObject(thin);
}

// OPAQUE mode fills the gaps of hatched brushes with the background colour. Each feature gets its
// own brush for its loop pass. The radius moves by f.offset, which is negative for inner lanes,
// and the width is rounded up to an even number. On an arc, a band across the origin comes back as
// two pieces.
void DrawCircularFeatures(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  const int previousMode = dc.SetBkMode(platform::OPAQUE);
  const Point c = map.Center();
  for (const seqdata::MapFeature& f : map.FeaturesInUse()) {
    FeatureBrush brush(dc, f);
    const int32_t radius = Clamp32(int64_t{map.Radius()} + f.offset);
    const int32_t width = DrawnWidth(f.width);
    for (const ArcPiece& piece : CircularFeaturePieces(map, f)) {
      DrawArcElement(dc, c, radius, piece.first, piece.second, width, piece.direction, brush.Color(),
                     1, kArcHeadStep, 3, 1);
    }
  }
  // The old mode is restored only when the earlier call returned a non-zero mode.
  if (previousMode) dc.SetBkMode(previousMode);
}

}  // namespace morv8::ui
