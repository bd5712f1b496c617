/*
 * Builds the maps the drawing tests use, all through DMPDataObj's own setters. BareMap gives the
 * base that each sample starts from, Feature and MapTextAt fill single records, and the three
 * sample builders add features, callouts, texts and shapes to it. CircleLabel reads the map's
 * centre and its position angles. So a map's centre, length, first number and arc settings must be
 * set before its labels are built, as ArcMap does by setting the arc before its callouts.
 */
#include "sample_maps.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "companion/rect_center.h"
#include "ui/map/map_geometry.h"

namespace morv8::test {

using platform::Point;
using platform::Rect;
using platform::RGB;
using seqdata::DMPDataObj;
using seqdata::MapCallout;
using seqdata::MapFeature;
using seqdata::MapShape;
using seqdata::MapText;

// The struct starts zeroed, so every font field not set here, such as italic or charset, is zero;
// only the height, weight, escapement and face name vary.
LOGFONTA MapFont(int height, int weight, int escapement) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfEscapement = escapement;
  std::strcpy(f.lfFaceName, "DejaVu Sans");
  return f;
}

MapText MapTextAt(const std::string& text, Rect box, LOGFONTA font, platform::COLORREF color) {
  MapText t;
  t.SetText(text);
  t.box = box;
  t.font = font;
  t.color = color;
  return t;
}

// A start greater than the end makes a backward arrow, as the geometry tests check. The offset
// moves the feature off the backbone, and on a linear map a positive offset extends the extent
// below the bar.
MapFeature Feature(uint8_t kind, uint8_t style, int32_t start, int32_t end, int32_t width, int32_t offset) {
  MapFeature f;
  f.kind = kind;
  f.style = style;
  f.start = start;
  f.end = end;
  f.width = width;
  f.offset = offset;
  return f;
}

// Line width 1 and first number 1 are set here, so positions count from 1 unless a caller changes
// that; no features, callouts, texts or shapes are added.
DMPDataObj BareMap(uint8_t type, Point center, int32_t radius, int32_t length) {
  DMPDataObj m;
  m.SetMapType(type);
  m.SetCenter(center);
  m.SetRadius(radius);
  m.SetSeqLength(length);
  m.SetLineWidth(1);
  m.SetFirstNumber(1);
  return m;
}

namespace {

// A label box is sized from these: half width = characters × 8 / 2 + 4, and height 16. For "MCS"
// that is 3 × 8 / 2 + 4 = 16, a 32 by 16 box.
constexpr int kLabelCharWidth = 8;
constexpr int kLabelHeight = 16;

// A label outside a circular map at the middle of a feature: leader line
// from the feature's outer edge out to `reach`, the text box centred at
// `reach + 26` on the same radial.
MapCallout CircleLabel(const DMPDataObj& m, const std::string& text, int32_t from, int32_t to,
                       int32_t featureOuter, int32_t reach) {
  // The label sits on the radial halfway between the angles of the two positions. The callers here
  // pass the ends in ascending order, even for lacI, whose feature runs from 1750 to 670.
  const float a = (ui::PositionAngle(m, from) + ui::PositionAngle(m, to)) / 2;
  MapCallout c;
  c.SetText(text);
  c.p1 = ui::PointOnCircle(m.Center(), featureOuter, a);
  c.p2 = ui::PointOnCircle(m.Center(), reach, a);
  const int halfW = static_cast<int>(text.size()) * kLabelCharWidth / 2 + 4;
  // The box centre starts 12 past the leader's end on the same radial.
  Point centre = ui::PointOnCircle(m.Center(), reach + 12, a);
  // Put the box beside the leader's end on the side facing away from the map.
  const double s = std::sin(a);
  // At a = π/2, sin is 1 and cos is 0, so the centre moves halfW along x and not at all along y.
  // At a = 0 it moves 8 toward smaller y and not at all along x.
  centre.x += static_cast<int32_t>(s * halfW);
  centre.y -= static_cast<int32_t>(std::cos(a) * kLabelHeight / 2);
  c.box = Rect{centre.x - halfW, centre.y - kLabelHeight / 2, centre.x + halfW, centre.y + kLabelHeight / 2};
  c.p3 = GetRectCenter(c.box);
  c.font = MapFont(-12);
  return c;
}

}  // namespace

// Arrows with the start above the end run backward. The callouts are built after the features but
// read only the map's centre and angles.
DMPDataObj CircularPlasmid() {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {340, 330}, 190, 5000);
  m.SetLineWidth(3);
  m.SetShowNumbers(1);
  m.SetMemoText("cloning vector");
  m.SetRefText("built for the drawing tests");
  const std::vector<MapFeature> features = {
      Feature(2, 0x01, 146, 469, 16),          // lacZ alpha, forward
      Feature(1, 0x4B, 396, 454, 8, 16),       // MCS, hatched, outside
      Feature(2, 0x02, 560, 520, 16),          // lac promoter, backward
      Feature(2, 0x09, 1750, 670, 16),         // lacI, backward
      Feature(2, 0x0A, 2100, 2292, 16),        // rop, forward
      Feature(1, 0x03, 2520, 3108, 16),        // ori, plain band
      Feature(2, 0x00, 4090, 3230, 16),        // AmpR, backward
      Feature(1, 0x2C, 4100, 4200, 16),        // AmpR promoter, vertical hatch
      Feature(1, 0x5D, 4300, 4756, 12, -22),   // f1 ori, cross hatch, inner ring
      Feature(1, 0x65, 4880, 5120, 10, 20),    // cer, across the origin, outer ring
  };
  m.SetFeatures(features);
  m.SetCallouts({
      CircleLabel(m, "lacZ-alpha", 146, 469, 198, 235),
      CircleLabel(m, "MCS", 396, 454, 220, 275),
      CircleLabel(m, "lacI", 670, 1750, 198, 235),
      CircleLabel(m, "rop", 2100, 2292, 198, 235),
      CircleLabel(m, "ori", 2520, 3108, 198, 235),
      CircleLabel(m, "AmpR", 3230, 4090, 198, 235),
      CircleLabel(m, "f1 ori", 4300, 4756, 198, 235),
      CircleLabel(m, "cer", 4880, 5120, 215, 250),
  });
  m.SetTexts({
      MapTextAt("pMRV-5k", Rect{260, 300, 420, 324}, MapFont(-22, 700), RGB(0, 0, 0)),
      MapTextAt("5000 bp", Rect{280, 330, 400, 348}, MapFont(-14), RGB(64, 64, 64)),
      MapTextAt("ColE1 origin", Rect{290, 430, 390, 446}, MapFont(-11, 400, 0), RGB(0, 90, 160)),
  });
  // The frame box 250..430 by 294..354 encloses both the name and the size text. The arrow is a
  // filled kind-3 shape, the same kind the ShapeArrowPolygon test uses.
  MapShape frame;
  frame.kind = 1;
  frame.penWidth = 1;
  frame.penColor = RGB(120, 120, 120);
  frame.x1 = 250;
  frame.y1 = 294;
  frame.x2 = 430;
  frame.y2 = 354;
  frame.sizeA = 16;
  frame.sizeB = 16;
  MapShape arrow;
  arrow.kind = 3;
  arrow.penWidth = 2;
  arrow.filled = 1;
  arrow.penColor = RGB(0, 0, 0);
  arrow.fillColor = RGB(0, 0, 0);
  arrow.x1 = 300;
  arrow.y1 = 380;
  arrow.x2 = 380;
  arrow.y2 = 380;
  arrow.sizeA = 3;
  arrow.sizeB = 3;
  m.SetShapes({frame, arrow});
  return m;
}

DMPDataObj ArcMap() {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {340, 300}, 200, 3000);
  m.SetLineWidth(4);
  m.SetShowNumbers(1);
  m.SetIsArc(1);
  m.SetArcStartAngle(-2.2f);
  m.SetArcEndAngle(2.2f);
  m.SetFirstNumber(201);
  m.SetFeatures({
      Feature(1, 0x03, 100, 400, 16),        // across the arc's seam: two pieces
      Feature(2, 0x01, 600, 1400, 16),       // forward
      Feature(2, 0x00, 2600, 1700, 16),      // backward
      Feature(2, 0x4A, 150, 300, 10, 22),    // forward across the seam, hatched
  });
  m.SetCallouts({
      CircleLabel(m, "geneA", 600, 1400, 208, 240),
      CircleLabel(m, "geneB", 1700, 2600, 208, 240),
  });
  m.SetTexts({
      MapTextAt("contig 7 (arc)", Rect{250, 300, 430, 322}, MapFont(-20, 700)),
      MapTextAt("3000 bp", Rect{280, 326, 400, 342}, MapFont(-13)),
  });
  return m;
}

DMPDataObj LinearMap() {
  // The bar spans x 40..800 (420 ∓ 380), 760 pixels for 8000 positions, and the X helper below
  // repeats this: X(300, 2100) = 1200 × 0.095 + 40 = 154.
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {420, 130}, 380, 8000);
  m.SetLineWidth(4);
  m.SetShowNumbers(1);
  m.SetFeatures({
      Feature(2, 0x01, 300, 2100, 10, -16),    // forward above the bar
      Feature(2, 0x00, 3900, 2600, 10, 16),    // backward below the bar
      Feature(1, 0x03, 4300, 4800, 12),        // plain band on the bar
      Feature(1, 0x29, 5200, 6100, 12, -16),   // hatched band above
      Feature(2, 0x0A, 6400, 7700, 10, 16),    // forward below
  });
  // The box's top edge is y, and p3 sits on the box edge nearer to p2. For gagA, y 58 is above
  // p2's 80, so p3 is at 58 + 16 = 74. For polB, y 182 is below 180, so p3 is at 182.
  auto label = [](const std::string& text, Point p1, Point p2, int y) {
    MapCallout c;
    c.SetText(text);
    c.p1 = p1;
    c.p2 = p2;
    const int halfW = static_cast<int>(text.size()) * kLabelCharWidth / 2 + 4;
    c.box = Rect{p2.x - halfW, y, p2.x + halfW, y + kLabelHeight};
    c.p3 = Point{p2.x, y > p2.y ? y : y + kLabelHeight};
    c.font = MapFont(-12);
    return c;
  };
  // x of a sequence position on the bar.
  auto X = [&](int32_t a, int32_t b) { return static_cast<int32_t>((a + b) / 2 * (760.0 / 8000) + 40); };
  m.SetCallouts({
      label("gagA", {X(300, 2100), 109}, {X(300, 2100), 80}, 58),
      label("polB", {X(3900, 2600), 151}, {X(3900, 2600), 180}, 182),
      label("envC", {X(4300, 4800), 124}, {X(4300, 4800), 80}, 58),
      label("tatD", {X(5200, 6100), 109}, {X(5200, 6100), 80}, 58),
      label("nefE", {X(6400, 7700), 151}, {X(6400, 7700), 180}, 182),
  });
  m.SetTexts({
      MapTextAt("Segment 3 (linear)", Rect{300, 10, 540, 34}, MapFont(-20, 700)),
      MapTextAt("numbers", Rect{0, 0, 10, 10}, MapFont(-12), RGB(0, 0, 0)),
  });
  MapShape frame;
  frame.kind = 0;
  frame.penWidth = 1;
  frame.penColor = RGB(150, 150, 150);
  frame.x1 = 20;
  frame.y1 = 44;
  frame.x2 = 820;
  frame.y2 = 210;
  m.SetShapes({frame});
  return m;
}

}  // namespace morv8::test
