// DrawLinearMap and DrawLinearFeatures on the recording surface.
#include <gtest/gtest.h>

#include "platform/recording_surface.h"
#include "sample_maps.h"
#include "ui/map/map_drawing.h"

namespace morv8::ui {
namespace {

using platform::BrushKind;
using platform::Point;
using platform::RecordingSurface;
using seqdata::DMPDataObj;
using test::BareMap;
using test::Feature;

TEST(LinearMapTest, BarEndNumbersAndTheirFont) {
  // Centre (400, 200) and radius 300 give a bar from x 100 to x 700.
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {400, 200}, 300, 1000);
  m.SetShowNumbers(1);
  m.SetTexts({test::MapTextAt("name", {350, 10, 450, 30}, test::MapFont(-20)),
              test::MapTextAt("hidden", {350, 40, 450, 60}, test::MapFont(-11, 700))});
  RecordingSurface dc;
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  DrawLinearMap(m, dc);
  std::vector<std::string> lines;
  for (const auto& c : dc.DrawingCalls()) lines.push_back(c.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{"Rectangle(100,199,700,201)", "MoveTo(100,200)", "LineTo(100,197)",
                                             "MoveTo(700,200)", "LineTo(700,197)", "TextOut(100,203,1,\"1\")",
                                             "TextOut(700,203,4,\"1000\")", "TextOut(400,10,4,\"name\")"}))
      << "lineWidth 1: a bar 2 high; record 1 is not drawn";
  const auto bar = dc.CallsNamed("Rectangle")[0];
  EXPECT_EQ(bar.pen.width, 0) << "hairline pen";
  EXPECT_EQ(bar.brush, (platform::BrushInfo{BrushKind::kSolid, 0, 0})) << "stock black brush";
  const auto numbers = dc.CallsNamed("TextOut");
  EXPECT_EQ(numbers[0].font.lfHeight, -11) << "end numbers use record 1's font";
  EXPECT_EQ(numbers[0].font.lfWeight, 700);
  EXPECT_EQ(dc.SelectedBrush(), dc.GetStockObject(platform::BLACK_BRUSH)) << "left selected";
  EXPECT_EQ(dc.SelectedPen(), dc.GetStockObject(platform::BLACK_PEN));
  EXPECT_EQ(dc.LiveObjects(), 0);
}

TEST(LinearMapTest, BarHalfHeightFollowsLineWidth) {
  struct Case {
    int16_t lineWidth;
    int32_t top, bottom;
  } cases[] = {{0, 49, 51}, {1, 49, 51}, {2, 49, 51}, {3, 49, 51}, {8, 46, 54}, {-6, 49, 51}};
  // Across the cases the half height fits lineWidth / 2 with a floor of 1: 8 gives 4 (46..54
  // around y 50), while 3, 2, 1, 0 and -6 all give 1 (49..51).
  for (const Case& c : cases) {
    DMPDataObj m = BareMap(DMPDataObj::kLinear, {100, 50}, 50, 100);
    m.SetLineWidth(c.lineWidth);
    RecordingSurface dc;
    DrawLinearMap(m, dc);
    const auto bar = dc.CallsNamed("Rectangle")[0];
    EXPECT_EQ(bar.args[1], c.top) << c.lineWidth;
    EXPECT_EQ(bar.args[3], c.bottom) << c.lineWidth;
  }
}

TEST(LinearMapTest, ArrowAndBandGeometry) {
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {400, 200}, 300, 1000);
  m.SetFeatures({Feature(2, 0x01, 100, 600, 6), Feature(1, 0x02, 100, 600, 5, 30),
                 Feature(2, 0x03, 300, 300, 4), Feature(2, 0x04, 100, 600, 2)});
  RecordingSurface dc;
  DrawLinearFeatures(m, dc);
  // Positions scale by 600 / 1000 from x 100, so 100 maps to 160, 600 to 460 and 300 to 280.
  const auto polygons = dc.CallsNamed("Polygon");
  ASSERT_EQ(polygons.size(), 3u) << "an arrow with start = end is still drawn on a line";
  // With width 6, the shaft runs from y 197 to 203 (3 either side) and the head wings reach 194
  // and 206 (6 either side). The head spans from x 370 to the tip at 460.
  EXPECT_EQ(polygons[0].ToString(), "Polygon (460,200) (370,194) (370,197) (160,197) (160,203) (370,203) (370,206)");
  EXPECT_EQ(polygons[1].ToString(), "Polygon (280,200) (280,196) (280,198) (280,198) (280,202) (280,202) (280,204)")
      << "width 4: wings of w; start = end: a zero-length head";
  EXPECT_EQ(polygons[2].points[1], (Point{370, 196})) << "width 2: wings 4 above and below";
  EXPECT_EQ(polygons[2].points[6], (Point{370, 204}));
  const auto bands = dc.CallsNamed("Rectangle");
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].ToString(), "Rectangle(160,227,460,234)") << "width 5 drawn 6, offset 30";
  EXPECT_EQ(bands[0].pen.width, 0);
  EXPECT_EQ(dc.LiveObjects(), 0);
}

TEST(LinearMapTest, FeaturesUseTheThinPenAfterShapesAndTexts) {
  DMPDataObj m = test::LinearMap();
  RecordingSurface dc;
  DrawLinearMap(m, dc);
  const auto polygons = dc.CallsNamed("Polygon");
  ASSERT_FALSE(polygons.empty());
  for (const auto& p : polygons) EXPECT_EQ(p.pen.width, 1);
  // Rectangle call 0 is the bar, so call 1 is the sample's frame shape.
  const auto frame = dc.CallsNamed("Rectangle")[1];
  EXPECT_EQ(frame.brush.kind, BrushKind::kHollow) << "an unfilled shape is hollow on the black-brushed linear map";
  EXPECT_EQ(frame.pen.color, platform::RGB(150, 150, 150));
  EXPECT_EQ(dc.LiveObjects(), 0);
}

TEST(LinearMapTest, ZeroLengthDrawsNoFeatures) {
  DMPDataObj m = test::LinearMap();
  m.SetSeqLength(0);
  RecordingSurface dc;
  DrawLinearMap(m, dc);
  EXPECT_TRUE(dc.CallsNamed("Polygon").empty());
  EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 2u) << "bar and frame";
  EXPECT_EQ(dc.CallsNamed("TextOut").back().text, "nefE") << "labels are still drawn";
}

TEST(LinearMapTest, NegativeLengthStillScalesTheFeatures) {
  // A negative length gives a usable (mirrored) scale: features are drawn by
  // the same arithmetic, only 0 has none.
  DMPDataObj m = BareMap(DMPDataObj::kLinear, {400, 200}, 300, -1000);
  m.SetFeatures({Feature(2, 0, 100, 600, 6), Feature(1, 0, 100, 600, 6)});
  RecordingSurface dc;
  DrawLinearMap(m, dc);
  const auto polygons = dc.CallsNamed("Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points[0], (Point{-260, 200})) << "600 * (600 / -1000) + 100";
  EXPECT_EQ(polygons[0].points[3], (Point{40, 197})) << "100 * (600 / -1000) + 100";
  const auto rects = dc.CallsNamed("Rectangle");
  ASSERT_EQ(rects.size(), 2u);
  // With the negative scale the band's rectangle has left 40 and right -260; its corners are
  // passed unsorted.
  EXPECT_EQ(rects[1].args, (std::vector<int64_t>{40, 197, -260, 204}));
}

}  // namespace
}  // namespace morv8::ui
