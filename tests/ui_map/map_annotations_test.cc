// The annotation painters: shapes, free texts and labels.
#include <gtest/gtest.h>

#include "platform/recording_surface.h"
#include "sample_maps.h"
#include "ui/map/map_annotations.h"

namespace morv8::ui {
namespace {

using platform::BrushKind;
using platform::Point;
using platform::RecordingSurface;
using seqdata::DMPDataObj;
using seqdata::MapCallout;
using seqdata::MapShape;
using test::BareMap;

// Every shape gets the same dotted pen of width 2 and the same fill colour, so the tests vary only
// the kind, the corners and, where set, the sizes and the filled flag.
MapShape Shape(uint8_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  MapShape s;
  s.kind = kind;
  s.penWidth = 2;
  s.penStyle = platform::PS_DOT;
  s.penColor = platform::RGB(10, 20, 30);
  s.fillColor = platform::RGB(40, 50, 60);
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.sizeA = 6;
  s.sizeB = 9;
  return s;
}

TEST(MapAnnotationsTest, ShapesByKind) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 10, 100);
  MapShape filled = Shape(2, 5, 6, 7, 8);
  filled.filled = 1;
  // Kind 0 draws a rectangle, kind 1 a rounded rectangle with sizeA and sizeB as its corner sizes,
  // kind 2 an ellipse, and the unlisted kind 9 a line from (x1, y1) to (x2, y2).
  m.SetShapes({Shape(0, 1, 2, 3, 4), Shape(1, 1, 2, 30, 40), filled, Shape(9, 0, 0, 50, 60)});
  RecordingSurface dc;
  DrawMapShapes(m, dc);
  std::vector<std::string> lines;
  for (const auto& c : dc.DrawingCalls()) lines.push_back(c.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{"Rectangle(1,2,3,4)", "RoundRect(1,2,30,40,6,9)", "Ellipse(5,6,7,8)",
                                             "MoveTo(0,0)", "LineTo(50,60)"}));
  const auto pens = dc.CallsNamed("CreatePen");
  // One pen is created per shape, four in all, each from that shape's style, width and colour.
  ASSERT_EQ(pens.size(), 4u);
  EXPECT_EQ(pens[0].args, (std::vector<int64_t>{platform::PS_DOT, 2, platform::RGB(10, 20, 30)}));
  const auto drawn = dc.DrawingCalls();
  // An unfilled shape gets a hollow brush; a filled shape gets a solid brush in its fill colour.
  EXPECT_EQ(drawn[0].brush.kind, BrushKind::kHollow);
  EXPECT_EQ(drawn[2].brush, (platform::BrushInfo{BrushKind::kSolid, 0, platform::RGB(40, 50, 60)}));
  EXPECT_EQ(dc.SelectedBrush(), dc.GetStockObject(platform::WHITE_BRUSH)) << "the kept brush comes back";
  EXPECT_EQ(dc.LiveObjects(), 0);
}

TEST(MapAnnotationsTest, ShapeArrowIsAFilledPolygon) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 10, 100);
  MapShape arrow = Shape(3, 0, 0, 100, 0);
  arrow.sizeA = arrow.sizeB = 4;
  arrow.filled = 1;
  m.SetShapes({arrow});
  RecordingSurface dc;
  DrawMapShapes(m, dc);
  const auto polygon = dc.CallsNamed("Polygon");
  ASSERT_EQ(polygon.size(), 1u);
  // From (0, 0) to (100, 0) with sizes 4, the tip sits at x2 and the head's base at x 80, with
  // wings 10 either side and a shaft 1 either side of the line.
  EXPECT_EQ(polygon[0].ToString(), "Polygon (100,0) (80,-10) (80,-1) (0,-1) (0,1) (80,1) (80,10)");
  EXPECT_EQ(polygon[0].brush.color, platform::RGB(40, 50, 60));
}

TEST(MapAnnotationsTest, TextsAtTheirBoxesAndRecordOneOnlyOnCircles) {
  struct Case {
    uint8_t type;
    std::vector<std::string> drawn;
  } cases[] = {{DMPDataObj::kCircular, {"TextOut(50,10,4,\"zero\")", "TextOut(0,35,3,\"one\")", "TextOut(30,50,3,\"two\")"}},
               {DMPDataObj::kLinear, {"TextOut(50,10,4,\"zero\")", "TextOut(30,50,3,\"two\")"}}};
  // On circular maps record one is drawn; on linear maps it is left out. Record zero (escapement
  // 0) is centred on its box's top edge, at 50 = (0 + 100) / 2 and y 10. Record one (escapement
  // 900) starts at the middle of its box's left edge, y 35 = (20 + 50) / 2. Record two's box,
  // 5..55, centres at 30.
  for (const Case& c : cases) {
    DMPDataObj m = BareMap(c.type, {0, 0}, 10, 100);
    m.SetTexts({test::MapTextAt("zero", {0, 10, 100, 30}, test::MapFont(-12)),
                test::MapTextAt("one", {0, 20, 100, 50}, test::MapFont(-12, 400, 900)),
                test::MapTextAt("two", {5, 50, 55, 70}, test::MapFont(-12), platform::RGB(0, 0, 255))});
    RecordingSurface dc;
    DrawMapTexts(m, dc);
    std::vector<std::string> lines;
    for (const auto& t : dc.CallsNamed("TextOut")) lines.push_back(t.ToString());
    EXPECT_EQ(lines, c.drawn) << "type " << int(c.type) << ": escapement 0 centres on the top edge, "
                              << "other escapements start at the left edge's middle";
    const auto last = dc.CallsNamed("TextOut").back();
    EXPECT_EQ(last.textColor, platform::RGB(0, 0, 255));
    EXPECT_EQ(last.textAlign, 6u);
    EXPECT_EQ(dc.LiveObjects(), 0);
  }
}

// Builds a label with leader points p1, p2 and p3, a text box, and a fixed font and colour.
MapCallout Label(const char* text, platform::Rect box, Point p1, Point p2, Point p3) {
  MapCallout c;
  c.SetText(text);
  c.box = box;
  c.p1 = p1;
  c.p2 = p2;
  c.p3 = p3;
  c.font = test::MapFont(-10);
  c.color = platform::RGB(9, 8, 7);
  return c;
}

TEST(MapAnnotationsTest, LinearLabelsDrawAsStored) {
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {0, 0}, 10, 100);
  m.SetCallouts({Label("gene", {80, -10, 120, 10}, {0, 50}, {0, 0}, {1, 2})});
  RecordingSurface dc;
  DrawLinearCallouts(m, dc);
  std::vector<std::string> lines;
  for (const auto& c : dc.DrawingCalls()) lines.push_back(c.ToString());
  // A linear label draws its leader from p1 through p2 to p3, then its text centred on the box's
  // top edge, at x 100 between 80 and 120.
  EXPECT_EQ(lines, (std::vector<std::string>{"MoveTo(0,50)", "LineTo(0,0)", "LineTo(1,2)", "TextOut(100,-10,4,\"gene\")"}));
  EXPECT_EQ(m.callouts[0].p3, (Point{1, 2})) << "linear labels are not rewritten";
}

TEST(MapAnnotationsTest, CircularLabelsMoveTheLeaderEndAndStoreIt) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 10, 100);
  m.SetCallouts({Label("abcde", {80, -10, 120, 10}, {0, 50}, {0, 0}, {555, 555}),
                 Label("xyz", {-20, 90, 20, 110}, {0, 50}, {0, 0}, {555, 555})});
  RecordingSurface dc;
  DrawCircularCallouts(m, dc);
  EXPECT_EQ(m.callouts[0].p3, (Point{72, 0})) << "centre 100 - (40/5 + 20)";
  EXPECT_EQ(m.callouts[1].p3, (Point{0, 89})) << "box top 90 - 1";
  std::vector<std::string> lines;
  for (const auto& c : dc.DrawingCalls()) lines.push_back(c.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{"MoveTo(0,50)", "LineTo(0,0)", "LineTo(72,0)", "TextOut(100,-10,5,\"abcde\")",
                                             "MoveTo(0,50)", "LineTo(0,0)", "LineTo(0,89)", "TextOut(0,90,3,\"xyz\")"}));
  EXPECT_EQ(dc.CallsNamed("TextOut")[0].textColor, platform::RGB(9, 8, 7));
  // The callouts are copied before a second drawing, to show that redrawing gives p3 the same
  // point again instead of moving it further.
  const auto before = m.callouts;
  RecordingSurface again;
  DrawCircularCallouts(m, again);
  EXPECT_EQ(m.callouts[0].p3, before[0].p3) << "a second drawing gives the same p3";
  EXPECT_EQ(dc.LiveObjects(), 0);
}

}  // namespace
}  // namespace morv8::ui
