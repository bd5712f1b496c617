// The arithmetic of map drawing: angles, origin numbers, arc pieces, arrow
// polygons, label leader ends and the extent.
#include <gtest/gtest.h>

#include <cmath>

#include "sample_maps.h"
#include "ui/map/map_drawing.h"
#include "ui/map/map_geometry.h"

namespace morv8::ui {
namespace {

using platform::Point;
using platform::Rect;
using seqdata::DMPDataObj;
using seqdata::MapFeature;
using test::BareMap;
using test::Feature;

// Every arc case below comes from here, so the centre, the radius and the shown numbers stay
// fixed, and only the two angles, the length and the first number vary.
DMPDataObj Arc(float s, float e, int32_t length, int32_t first) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, length);
  m.SetIsArc(1);
  m.SetArcStartAngle(s);
  m.SetArcEndAngle(e);
  m.SetFirstNumber(first);
  m.SetShowNumbers(1);
  return m;
}

// The arc cases expect firstNumber plus a value v, rounded: v is the share of the arc span between
// the start angle and 12 o'clock, times the length. A result above the length or below zero is
// brought back by one length. A full circle returns firstNumber untouched. A show flag of zero or
// less gives no number.
TEST(MapGeometryTest, OriginNumbers) {
  struct Case {
    const char* name;
    DMPDataObj map;
    std::optional<int32_t> number;
  };
  // Each variant below is a copy of full with one setter changed, so a failing case points at that
  // one setting.
  DMPDataObj full = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  full.SetShowNumbers(1);
  full.SetFirstNumber(17);
  DMPDataObj off = full;
  off.SetShowNumbers(0);
  DMPDataObj negativeFlag = full;
  negativeFlag.SetShowNumbers(-1);
  DMPDataObj fullAboveLength = full;
  fullAboveLength.SetFirstNumber(1200);
  DMPDataObj fullBelowZero = full;
  fullBelowZero.SetFirstNumber(-5);
  DMPDataObj wraps = Arc(-0.5f, 1.5f, 1000, 900);  // 900 + 250 = 1150 -> 150
  DMPDataObj below = Arc(-0.5f, 1.5f, 1000, -600);  // -600 + 250 = -350 -> 650
  DMPDataObj endsPastTurn = Arc(5.0f, 7.0f, 1000, 1);  // passes 2π: a = 2π - 5
  // For the largest case the share is 0.5 of a span of 2.0, so v is 2147483647 / 4 = 536870911.75,
  // which rounds to 536870912. Added to firstNumber 2147483647, this passes the length by exactly
  // 536870912, and that must come out without an int32 overflow.
  Case cases[] = {
      {"full circle shows firstNumber", full, 17},
      {"numbers off", off, std::nullopt},
      {"negative flag counts as off", negativeFlag, std::nullopt},
      {"arc -0.5..1.5, L 1000, first 1 -> 251 (v = 250.0 exactly)", Arc(-0.5f, 1.5f, 1000, 1), 251},
      {"arc 0.5..3.0 does not pass 12 o'clock", Arc(0.5f, 3.0f, 1000, 1), std::nullopt},
      {"arc starting at 0 keeps firstNumber", Arc(0.0f, 2.0f, 1000, 5), 5},
      {"full circle shows firstNumber above L as stored", fullAboveLength, 1200},
      {"full circle shows a negative firstNumber as stored", fullBelowZero, -5},
      {"arc starting at 0 keeps firstNumber above L", Arc(0.0f, 2.0f, 1000, 1200), 1200},
      {"above L wraps into 1..L", wraps, 150},
      {"below 0 wraps into 0..L-1", below, 650},
      {"arc passing 2π", endsPastTurn, 1 + static_cast<int32_t>((6.283185307179586 - 5.0) * 1000 / 2.0 + 0.5)},
      {"length 0 never loops", Arc(-0.5f, 1.5f, 0, 123456), 123456},
      {"largest values wrap without overflow", Arc(-0.5f, 1.5f, 2147483647, 2147483647), 536870912},
  };
  for (const Case& c : cases) EXPECT_EQ(OriginNumber(c.map), c.number) << c.name;
}

// With first number 1 and length 1000, position 251 lies a quarter turn past position 1 and 501
// lies half a turn past it. So a plain band (kind 1) gives one piece from π/2 to π with no head
// mark. A zero length gives no pieces, and a negative length gives the same angles negated.
TEST(MapGeometryTest, FullCircleAnglesRunClockwiseFromTheOrigin) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  const MapFeature band = Feature(1, 0, 251, 501, 10);
  const auto pieces = CircularFeaturePieces(m, band);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], (ArcPiece{1.5707964f, 3.1415927f, 0}));

  DMPDataObj zero = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 0);
  EXPECT_TRUE(CircularFeaturePieces(zero, band).empty()) << "length 0 gives no scale";
  DMPDataObj negative = BareMap(DMPDataObj::kCircular, {0, 0}, 100, -1000);
  EXPECT_EQ(CircularFeaturePieces(negative, band),
            (std::vector<ArcPiece>{{-1.5707964f, -3.1415927f, 0}}))
      << "a negative length turns the other way but is still drawn";
}

// With first number 500, the arc from -1 to 2 begins at position 500. So 520..700 fits inside it,
// while 400..600 runs from 400 near the arc's end across the seam to 600 near its start; the check
// that angle(400) exceeds angle(600) confirms this. The third field marks the piece that carries
// the head: 1 for a forward arrow, 2 for a backward one, and 0 for bands and tail pieces.
TEST(MapGeometryTest, ArcMapFeaturesSplitAcrossTheArcEnds) {
  const float s = -1.0f, e = 2.0f;
  DMPDataObj m = Arc(s, e, 1000, 500);
  auto angle = [&](int32_t p) { return PositionAngle(m, p); };
  struct Case {
    const char* name;
    MapFeature feature;
    std::vector<ArcPiece> pieces;
  };
  const Case cases[] = {
      {"plain band 400..600: start's angle to E, then S to end's angle",
       Feature(1, 0, 400, 600, 8), {{angle(400), e, 0}, {s, angle(600), 0}}},
      {"plain band given backwards", Feature(1, 0, 600, 400, 8), {{angle(400), e, 0}, {s, angle(600), 0}}},
      {"forward arrow: head travels with the end", Feature(2, 0, 400, 600, 8),
       {{angle(400), e, 0}, {s, angle(600), 1}}},
      {"backward arrow: head travels with the end", Feature(2, 0, 600, 400, 8),
       {{angle(400), e, 2}, {s, angle(600), 0}}},
      {"inside the arc: whole", Feature(2, 0, 520, 700, 8), {{angle(520), angle(700), 1}}},
      {"arrow with start = end: nothing", Feature(2, 0, 550, 550, 8), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CircularFeaturePieces(m, c.feature), c.pieces) << c.name;
  EXPECT_GT(angle(400), angle(600));

  DMPDataObj noSplit = m;
  noSplit.SetIsArc(-1);  // set but not positive: angles of an arc, drawn whole
  EXPECT_EQ(CircularFeaturePieces(noSplit, Feature(1, 0, 400, 600, 8)).size(), 1u);
  DMPDataObj empty = m;
  empty.SetSeqLength(0);
  EXPECT_TRUE(CircularFeaturePieces(empty, Feature(1, 0, 400, 600, 8)).empty());
}

// The bar runs from x 100 to 700 (centre 400 minus and plus radius 300), 0.6 pixel per position,
// so positions 100, 300 and 600 land at x 160, 280 and 460. Each polygon runs from the tip to one
// wing, through the shaft corners, to the other wing.
TEST(MapGeometryTest, LinearArrowPolygons) {
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {400, 200}, 300, 1000);
  using P = std::array<Point, 7>;
  // Width 6 puts the shaft 3 and the wings 6 either side of y 200, and the head base sits 90
  // pixels back from the tip although the arrow is 300 long.
  EXPECT_EQ(LinearArrowPolygon(m, Feature(2, 0, 100, 600, 6)),
            (P{{{460, 200}, {370, 194}, {370, 197}, {160, 197}, {160, 203}, {370, 203}, {370, 206}}}))
      << "headMax 90";
  EXPECT_EQ(LinearArrowPolygon(m, Feature(2, 0, 600, 100, 6)),
            (P{{{160, 200}, {250, 194}, {250, 197}, {460, 197}, {460, 203}, {250, 203}, {250, 206}}}))
      << "backwards";
  const P narrow = LinearArrowPolygon(m, Feature(2, 0, 100, 600, 2, 10));
  EXPECT_EQ(narrow[1], (Point{370, 206})) << "width 2: wings 4 from the centre line at 210";
  EXPECT_EQ(narrow[6], (Point{370, 214}));
  EXPECT_EQ(narrow[2], (Point{370, 209}));
  // Positions 100..150 span only 30 pixels (160..190), so the head base is pulled back to the tail
  // at x 160.
  const P shortHead = LinearArrowPolygon(m, Feature(2, 0, 100, 150, 4));
  EXPECT_EQ(shortHead[1].x, 160) << "the head never exceeds the arrow";
  const P still = LinearArrowPolygon(m, Feature(2, 0, 300, 300, 4));
  for (const Point& p : still) EXPECT_EQ(p.x, 280) << "a zero-length arrow with a zero-length head";
}

TEST(MapGeometryTest, LinearBandsAreDrawnOneWiderWhenOdd) {
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {400, 200}, 300, 1000);
  EXPECT_EQ(LinearBandRect(m, Feature(1, 0, 100, 600, 5)), (Rect{160, 197, 460, 204}));
  EXPECT_EQ(LinearBandRect(m, Feature(1, 0, 100, 600, 6, -20)), (Rect{160, 177, 460, 184}));
  EXPECT_EQ(DrawnWidth(5), 6);
  EXPECT_EQ(DrawnWidth(-5), -4);
  EXPECT_EQ(DrawnWidth(2147483647), 2147483647);
}

// A kind-3 shape from (0,0) to (100,0) with pen width 2 is expected as a tip at (100,0), a head
// base 20 back at x 80, wings 10 either side and a shaft 1 either side. The vertical copy checks
// the same tip, base distance and 20-pixel wing spread.
TEST(MapGeometryTest, ShapeArrowPolygon) {
  seqdata::MapShape s;
  s.kind = 3;
  s.x1 = 0;
  s.y1 = 0;
  s.x2 = 100;
  s.y2 = 0;
  s.sizeA = s.sizeB = 4;
  s.penWidth = 2;
  using P = std::array<Point, 7>;
  EXPECT_EQ(ShapeArrowPolygon(s),
            (P{{{100, 0}, {80, -10}, {80, -1}, {0, -1}, {0, 1}, {80, 1}, {80, 10}}}));
  seqdata::MapShape down = s;
  down.x2 = 0;
  down.y2 = 100;
  down.sizeB = 0;  // a vertical arrow depends on A alone
  const P v = ShapeArrowPolygon(down);
  EXPECT_EQ(v[0], (Point{0, 100}));
  EXPECT_EQ(v[2].y, 80);
  EXPECT_EQ(std::abs(v[1].x - v[6].x), 20);
}

// Five characters in a 40-wide box make 8 per character, so the beside cases land 28 from the box
// centre: 100 - 28 = 72 and -100 + 28 = -72.
TEST(MapGeometryTest, CircularLabelLeaderEnds) {
  struct Case {
    const char* name;
    const char* text;
    Rect box;
    Point p2;
    Point p3;
  } cases[] = {
      {"beside, right of p2: centre - (40/5 + 20)", "abcde", {80, -10, 120, 10}, {0, 0}, {72, 0}},
      {"beside, left of p2: centre + 28", "abcde", {-120, -10, -80, 10}, {0, 0}, {-72, 0}},
      {"below p2: top edge - 1", "abc", {-20, 90, 20, 110}, {0, 0}, {0, 89}},
      {"above p2: bottom edge", "abc", {-20, -110, 20, -90}, {0, 0}, {0, -90}},
      {"empty text beside: the near edge", "", {80, -10, 120, 10}, {0, 0}, {80, 0}},
  };
  for (const Case& c : cases) {
    seqdata::MapCallout callout;
    callout.SetText(c.text);
    callout.box = c.box;
    callout.p2 = c.p2;
    EXPECT_EQ(CircularCalloutEnd(callout), c.p3) << c.name;
  }
}

// A map type that is neither circular nor linear gets the fixed extent 1,1..120,120 whatever its
// centre and radius. The circle at 300,300 with radius 200 spans its radius across and 216 up and
// down. The linear bar spans x 100..700, with 16 above and below it.
TEST(MapGeometryTest, Extents) {
  DMPDataObj other = BareMap(3, {50, 50}, 40, 100);
  EXPECT_EQ(GetMapExtent(other), (Rect{1, 1, 120, 120}));
  DMPDataObj none = BareMap(0, {50, 50}, 40, 100);
  EXPECT_EQ(GetMapExtent(none), (Rect{1, 1, 120, 120}));

  DMPDataObj circle = BareMap(DMPDataObj::kCircular, {300, 300}, 200, 1000);
  EXPECT_EQ(GetMapExtent(circle), (Rect{100, 84, 500, 516}));
  circle.SetFeatures({Feature(1, 0, 1, 10, 8, 30)});
  // A feature with offset 30 pushes every side out to 232 from the centre, past the 216 reached
  // without it.
  EXPECT_EQ(GetMapExtent(circle), (Rect{68, 68, 532, 532})) << "grown by the feature's offset";
  circle.SetTexts({test::MapTextAt("far", Rect{600, 0, 700, 20}, test::MapFont(-12))});
  EXPECT_EQ(GetMapExtent(circle), (Rect{68, 0, 700, 532}));
  seqdata::MapShape backwards;  // right < left: empty, ignored
  backwards.x1 = 900;
  backwards.y1 = 900;
  backwards.x2 = 800;
  backwards.y2 = 950;
  circle.SetShapes({backwards});
  EXPECT_EQ(GetMapExtent(circle), (Rect{68, 0, 700, 532}));

  DMPDataObj line = BareMap(DMPDataObj::kLinear, {400, 200}, 300, 1000);
  EXPECT_EQ(GetMapExtent(line), (Rect{100, 184, 700, 216}));
  line.SetFeatures({Feature(2, 0, 1, 10, 10, 20)});
  EXPECT_EQ(GetMapExtent(line), (Rect{100, 184, 700, 232}));
}

}  // namespace
}  // namespace morv8::ui
