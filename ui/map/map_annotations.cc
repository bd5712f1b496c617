/*
 * Paints the parts of a map other than the backbone and features: shapes, free texts and labels
 * with leader lines. Each element gets its own pen, brush or font, which is selected for it and
 * replaced by the previous one afterwards. ElementFont does this for fonts by scope. Circular
 * labels recompute p3 with CircularCalloutEnd and write it back into the map.
 */
#include "ui/map/map_annotations.h"

#include <cstring>

#include "ui/map/map_geometry.h"

namespace morv8::ui {
namespace {

using platform::DrawSurface;
using platform::HGDIOBJ;

// Selects a font made from `font` for one element; the destructor selects
// the previous font again and deletes the new one.
class ElementFont {
 public:
  // previous_ is set from font_, so font_ must stay declared before previous_; initialisation
  // follows declaration order.
  ElementFont(DrawSurface& dc, const LOGFONTA& font)
      : dc_(dc), font_(dc.CreateFontIndirect(font)), previous_(dc.SelectObject(font_)) {}
  ~ElementFont() {
    if (previous_) dc_.SelectObject(previous_);
    dc_.DeleteObject(font_);
  }
  ElementFont(const ElementFont&) = delete;
  ElementFont& operator=(const ElementFont&) = delete;

 private:
  DrawSurface& dc_;
  HGDIOBJ font_;
  HGDIOBJ previous_;
};

// Kind 1 uses sizeA and sizeB as the corner sizes, and kind 3 draws the arrow polygon. Any other
// kind draws a straight line from (x1, y1) to (x2, y2).
void DrawShape(const seqdata::MapShape& s, DrawSurface& dc) {
  switch (s.kind) {
    case 0: dc.Rectangle(s.x1, s.y1, s.x2, s.y2); break;
    case 1: dc.RoundRect(s.x1, s.y1, s.x2, s.y2, s.sizeA, s.sizeB); break;
    case 2: dc.Ellipse(s.x1, s.y1, s.x2, s.y2); break;
    case 3: {
      const auto polygon = ShapeArrowPolygon(s);
      dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
      break;
    }
    default:
      dc.MoveTo(s.x1, s.y1);
      dc.LineTo(s.x2, s.y2);
      break;
  }
}

}  // namespace

void DrawTextAtBox(DrawSurface& dc, const std::string& text, const platform::Rect& box,
                   int32_t escapement) {
  // Midpoints are summed in 64 bits so that large coordinates cannot overflow before halving.
  const platform::Point at =
      escapement == 0
          ? platform::Point{static_cast<int32_t>((int64_t{box.left} + box.right) / 2), box.top}
          : platform::Point{box.left, static_cast<int32_t>((int64_t{box.top} + box.bottom) / 2)};
  dc.TextOut(at.x, at.y, text.c_str(), static_cast<int>(text.size()));
}

LOGFONTA NumberFont(const seqdata::DMPDataObj& map) {
  const auto texts = map.TextsInUse();
  if (texts.size() >= 2) return texts[1].font;
  LOGFONTA font{};
  font.lfHeight = -14;
  font.lfWeight = 400;
  std::strcpy(font.lfFaceName, "DejaVu Sans");
  return font;
}

platform::COLORREF NumberColor(const seqdata::DMPDataObj& map) {
  const auto texts = map.TextsInUse();
  return texts.size() >= 2 ? texts[1].color : 0;
}

void DrawMapShapes(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  // The null brush makes unfilled shapes hollow; the brush held before is put back after the loop.
  const HGDIOBJ keptBrush = dc.SelectStockObject(platform::NULL_BRUSH);
  for (const seqdata::MapShape& s : map.ShapesInUse()) {
    const HGDIOBJ pen = dc.CreatePen(s.penStyle, s.penWidth, s.penColor);
    const HGDIOBJ oldPen = dc.SelectObject(pen);
    HGDIOBJ fill = 0;
    if (s.filled) {
      fill = dc.CreateSolidBrush(s.fillColor);
      dc.SelectObject(fill);
    }
    DrawShape(s, dc);
    if (oldPen) dc.SelectObject(oldPen);
    dc.DeleteObject(pen);
    if (s.filled) {
      // Selecting the null brush deselects the fill brush before it is deleted.
      dc.SelectStockObject(platform::NULL_BRUSH);
      dc.DeleteObject(fill);
    }
  }
  if (keptBrush) dc.SelectObject(keptBrush);
}

void DrawMapTexts(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  const auto texts = map.TextsInUse();
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i == 1 && map.MapType() == seqdata::DMPDataObj::kLinear) continue;
    const seqdata::MapText& t = texts[i];
    ElementFont font(dc, t.font);
    // With this alignment, DrawTextAtBox's point for escapement 0 is the top centre of the box.
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.SetTextColor(t.color);
    DrawTextAtBox(dc, t.Text(), t.box, t.font.lfEscapement);
  }
}

void DrawLinearCallouts(const seqdata::DMPDataObj& map, DrawSurface& dc) {
  // Linear labels set no alignment; they use what the surface holds, for example the TA_CENTER |
  // TA_TOP left by DrawMapTexts if it drew a text.
  for (const seqdata::MapCallout& c : map.CalloutsInUse()) {
    ElementFont font(dc, c.font);
    dc.MoveTo(c.p1.x, c.p1.y);
    dc.LineTo(c.p2.x, c.p2.y);
    dc.LineTo(c.p3.x, c.p3.y);
    dc.SetTextColor(c.color);
    DrawTextAtBox(dc, c.Text(), c.box, c.font.lfEscapement);
  }
}

void DrawCircularCallouts(seqdata::DMPDataObj& map, DrawSurface& dc) {
  for (seqdata::MapCallout& c : map.CalloutsInUse()) {
    ElementFont font(dc, c.font);
    dc.MoveTo(c.p1.x, c.p1.y);
    dc.LineTo(c.p2.x, c.p2.y);
    // p3 is worked out again on every draw from the box and p2, so any stored p3 is overwritten.
    c.p3 = CircularCalloutEnd(c);
    dc.LineTo(c.p3.x, c.p3.y);
    dc.SetTextColor(c.color);
    DrawTextAtBox(dc, c.Text(), c.box, c.font.lfEscapement);
  }
}

}  // namespace morv8::ui
