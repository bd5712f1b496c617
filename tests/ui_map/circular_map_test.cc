// DrawCircularMap and DrawCircularFeatures on the recording surface.
#include <gtest/gtest.h>

#include "companion/default_colors.h"
#include "companion/draw_arc_element.h"
#include "platform/recording_surface.h"
#include "sample_maps.h"
#include "ui/map/map_drawing.h"

namespace morv8::ui {
namespace {

using platform::BrushKind;
using platform::Point;
using platform::RecordingSurface;
using platform::SurfaceCall;
using seqdata::DMPDataObj;
using test::BareMap;
using test::Feature;

// Turns the recorded calls into their text form, so a whole drawing sequence compares as one
// vector.
std::vector<std::string> Lines(const std::vector<SurfaceCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.ToString());
  return out;
}

TEST(CircularMapTest, FullCircleWithNumbers) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {300, 300}, 200, 1000);
  m.SetShowNumbers(1);
  m.SetFirstNumber(42);
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  // Centre (300, 300) and radius 200 give the bounding box 100..500. In the text form of TextOut
  // the third argument is the character count, 2 for "42".
  EXPECT_EQ(Lines(dc.DrawingCalls()),
            (std::vector<std::string>{"Ellipse(100,100,500,500)", "MoveTo(300,100)", "LineTo(300,116)",
                                      "TextOut(300,116,2,\"42\")"}))
      << "one inward tick 16 long at 12 o'clock and firstNumber under it";
  const auto ellipse = dc.CallsNamed("Ellipse")[0];
  EXPECT_EQ(ellipse.pen.width, 3) << "lineWidth 1 still draws a 3-wide circle";
  EXPECT_EQ(ellipse.brush.kind, BrushKind::kSolid) << "filled by whatever the surface holds";
  const auto text = dc.CallsNamed("TextOut")[0];
  EXPECT_EQ(text.textAlign, 6u);
  EXPECT_EQ(text.pen.width, 1) << "the thin pen is selected after the backbone";
  // Every object created during drawing is gone again, and the stock black pen is selected at the
  // end.
  EXPECT_EQ(dc.LiveObjects(), 0);
  EXPECT_EQ(dc.SelectedPen(), dc.GetStockObject(platform::BLACK_PEN));
}

// The backbone pen takes lineWidth 7, and the origin number takes its font and colour from text
// record one.
TEST(CircularMapTest, ThickBackbonePenAndNumberFontFromTextRecordOne) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  m.SetLineWidth(7);
  m.SetShowNumbers(1);
  m.SetTexts({test::MapTextAt("name", {0, 0, 10, 10}, test::MapFont(-20)),
              test::MapTextAt("size", {0, 20, 10, 30}, test::MapFont(-9, 700, 900), platform::RGB(1, 2, 3))});
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  EXPECT_EQ(dc.CallsNamed("Ellipse")[0].pen.width, 7);
  const auto texts = dc.CallsNamed("TextOut");
  // Three texts are drawn: the origin number and both text records, since record one is drawn on
  // circular maps.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1");
  EXPECT_EQ(texts[0].font.lfHeight, -9);
  EXPECT_EQ(texts[0].textColor, platform::RGB(1, 2, 3));
  EXPECT_EQ(texts[0].args[0], -16) << "escapement set: the number moves to (cx - 16, cy - r + 24)";
  // -76 is cy 0 minus the radius 100 plus 24.
  EXPECT_EQ(texts[0].args[1], -76);
}

TEST(CircularMapTest, FewerThanTwoTextsGiveADefaultBlackNumberFont) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  m.SetShowNumbers(1);
  m.SetTexts({test::MapTextAt("only name", {0, 0, 10, 10}, test::MapFont(-20), platform::RGB(200, 0, 0))});
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  const auto texts = dc.CallsNamed("TextOut");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "1");
  // With a single text record, the number falls back to colour 0 and a negative-height font
  // instead of record zero's red.
  EXPECT_EQ(texts[0].textColor, 0u);
  EXPECT_LT(texts[0].font.lfHeight, 0);
}

TEST(CircularMapTest, ArcBackboneRunsClockwiseFromStartToEndWithTicks) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  m.SetIsArc(1);
  m.SetArcStartAngle(-1.5707964f);  // 9 o'clock
  m.SetArcEndAngle(1.5707964f);     // 3 o'clock
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  EXPECT_EQ(Lines(dc.DrawingCalls()),
            (std::vector<std::string>{"Arc(-100,100,100,-100,95,0,-95,0)", "MoveTo(-95,0)", "LineTo(-103,0)",
                                      "MoveTo(95,0)", "LineTo(103,0)"}))
      << "first radial at E, second at S, ticks r-4 to r+4 at S then E; numbers off. "
         "The float angles fall a hair short of 3 and 9 o'clock, and coordinates truncate toward zero";
}

TEST(CircularMapTest, ArcOriginNumberOnlyWhenTheArcPassesTwelve) {
  DMPDataObj through = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  through.SetIsArc(1);
  through.SetShowNumbers(1);
  through.SetArcStartAngle(-0.5f);
  through.SetArcEndAngle(1.5f);
  RecordingSurface dc;
  DrawCircularMap(through, dc);
  // The arc's start holds firstNumber (1 here), and the 1000 bases spread over its 2 rad. Angle 0
  // lies 0.5 rad in, a quarter of the arc, so the number there is 1 + 250 = 251.
  ASSERT_EQ(dc.CallsNamed("TextOut").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("TextOut")[0].text, "251");

  DMPDataObj beside = through;
  beside.SetArcStartAngle(0.5f);
  beside.SetArcEndAngle(3.0f);
  RecordingSurface dc2;
  DrawCircularMap(beside, dc2);
  // From 0.5 to 3.0 rad the arc never reaches 12 o'clock, so no number is drawn.
  EXPECT_TRUE(dc2.CallsNamed("TextOut").empty());
  EXPECT_EQ(dc2.CallsNamed("LineTo").size(), 2u) << "the two end ticks only";
}

TEST(CircularMapTest, FeatureBrushesFollowTheStyleByte) {
  const platform::COLORREF* colors = GetDefaultColorList();
  struct Case {
    uint8_t style;
    const char* create;
    std::vector<int64_t> args;
  } cases[] = {
      {0x23, "CreateHatchBrush", {1, colors[3]}},
      {0x07, "CreateSolidBrush", {colors[7]}},
      {0x6F, "CreateHatchBrush", {5, colors[15]}},
      {0x7F, "CreateSolidBrush", {colors[15]}},  // no hatch style 6: solid
      {0xF0, "CreateSolidBrush", {colors[0]}},
  };
  // In the style byte, the low nibble indexes the default colour list and the high nibble picks
  // the brush. High nibble 0 gives a solid brush, 2 gives hatch style 1 and 6 gives hatch style 5,
  // while 7 and F give solid brushes.
  for (const Case& c : cases) {
    DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
    m.SetFeatures({Feature(1, c.style, 10, 200, 10)});
    RecordingSurface dc;
    DrawCircularFeatures(m, dc);
    const auto polygons = dc.CallsNamed("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    const auto created = dc.CallsNamed(c.create);
    ASSERT_EQ(created.size(), 1u) << int(c.style);
    EXPECT_EQ(created[0].args, c.args) << int(c.style);
    EXPECT_EQ(polygons[0].bkMode, platform::OPAQUE) << "hatch gaps take the background";
    EXPECT_EQ(dc.LiveObjects(), 0);
    EXPECT_EQ(dc.BkMode(), platform::OPAQUE) << "the previous mode is restored";
  }
}

// A feature is drawn exactly as DrawArcElement draws the expected pieces.
void ExpectArcElements(DMPDataObj m, const seqdata::MapFeature& f,
                       const std::vector<std::tuple<float, float, int>>& pieces, int32_t radius, int32_t width) {
  // The map is taken by value, so replacing its features leaves the caller's map untouched.
  m.SetFeatures({f});
  RecordingSurface drawn;
  DrawCircularFeatures(m, drawn);
  RecordingSurface expected;
  // The expected polygons come from DrawArcElement with fixed arguments on a separate surface;
  // only Polygon points are compared, piece by piece.
  for (const auto& [a, b, d] : pieces)
    DrawArcElement(expected, m.Center(), radius, a, b, width, d, 0, 1, 0.10471976f, 3, 1);
  ASSERT_EQ(drawn.CallsNamed("Polygon").size(), pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(drawn.CallsNamed("Polygon")[i].points, expected.CallsNamed("Polygon")[i].points) << i;
}

TEST(CircularMapTest, FeaturesGoThroughDrawArcElement) {
  DMPDataObj full = BareMap(DMPDataObj::kCircular, {300, 300}, 200, 1000);
  // On 1000 bases a quarter turn is 250 bases, so 251 gives π/2 and 501 gives π. The band with
  // offset 10 is expected at radius 210, with its width 5 drawn as 6. The arrow whose start 501
  // lies above its end 251 keeps width 8 and gets direction 2, running from π back to π/2.
  ExpectArcElements(full, Feature(1, 0, 251, 501, 5, 10), {{1.5707964f, 3.1415927f, 0}}, 210, 6);
  ExpectArcElements(full, Feature(2, 0, 501, 251, 8), {{3.1415927f, 1.5707964f, 2}}, 200, 8);

  DMPDataObj arc = BareMap(DMPDataObj::kCircular, {300, 300}, 200, 1000);
  arc.SetIsArc(1);
  arc.SetArcStartAngle(-1.0f);
  arc.SetArcEndAngle(2.0f);
  // The arc spans 3 rad from -1, with firstNumber 500 at its start. Base 600 is 100 bases, or 0.1
  // of the length, in: -1 + 0.3. Base 400 is 100 bases before firstNumber, so it wraps to 0.1
  // before the arc's end: 2 - 0.3. The feature is therefore drawn as two pieces, from 400 to the
  // arc's end and from the arc's start to 600.
  arc.SetFirstNumber(500);
  // 400 lies before firstNumber: its angle is near E; 600 just after S.
  const float a400 = static_cast<float>(2.0 + static_cast<float>(-0.1f * 3.0));
  const float a600 = static_cast<float>(-1.0 + static_cast<float>(0.1f * 3.0));
  ExpectArcElements(arc, Feature(1, 0, 400, 600, 8), {{a400, 2.0f, 0}, {-1.0f, a600, 0}}, 200, 8);
}

TEST(CircularMapTest, ArrowsWithoutLengthAreSkippedButStillCleanUp) {
  DMPDataObj m = BareMap(DMPDataObj::kCircular, {0, 0}, 100, 1000);
  // Both features start and end at 300. The arrow (kind 2) gets no polygon, but the band (kind 1)
  // does, and the brushes made for both are freed.
  m.SetFeatures({Feature(2, 0, 300, 300, 8), Feature(1, 0, 300, 300, 8)});
  RecordingSurface dc;
  DrawCircularFeatures(m, dc);
  EXPECT_EQ(dc.CallsNamed("Polygon").size(), 1u) << "only the plain band";
  EXPECT_EQ(dc.CallsNamed("CreateSolidBrush").size(), 2u);
  EXPECT_EQ(dc.LiveObjects(), 0);
}

TEST(CircularMapTest, ZeroLengthDrawsBackboneAndAnnotationsButNoFeatures) {
  DMPDataObj m = test::CircularPlasmid();
  m.SetSeqLength(0);
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  EXPECT_EQ(dc.CallsNamed("Ellipse").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("TextOut").size(), 1 + 3 + 8u) << "origin number, texts, labels";
  EXPECT_EQ(dc.CallsNamed("Polygon").size(), 1u) << "the arrow shape only";
}

TEST(CircularMapTest, DrawingOrderIsShapesTextsLabelsFeatures) {
  DMPDataObj m = test::CircularPlasmid();
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  std::vector<std::string> order;
  for (const SurfaceCall& c : dc.DrawingCalls()) {
    // A seven-point polygon with a black brush is counted as a shape, since shape arrows are drawn
    // as seven-point polygons; any other polygon is a feature. Runs of the same kind fold into one
    // entry.
    std::string kind = c.op == "RoundRect" ? "shape"
                       : c.op == "TextOut" ? "text"
                       : c.op == "Polygon" && c.points.size() == 7 && c.brush.color == 0 ? "shape"
                       : c.op == "Polygon" ? "feature"
                                           : "";
    if (!kind.empty() && (order.empty() || order.back() != kind)) order.push_back(kind);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"text", "shape", "text", "feature"}))
      << "origin number, shapes, texts and labels, then the features";
  EXPECT_EQ(dc.LiveObjects(), 0);
}

TEST(CircularMapTest, CountsAboveTheHeldRecordsReadNothingBeyond) {
  DMPDataObj m = test::CircularPlasmid();
  m.header[20] = 0x7F;  // feature count 127 with ten held
  m.header[16] = 0x7F;
  RecordingSurface dc;
  DrawCircularMap(m, dc);
  RecordingSurface reference;
  DMPDataObj clean = test::CircularPlasmid();
  DrawCircularMap(clean, reference);
  // The two drawings must match call for call, so the raised counts make the drawing read no
  // records past those actually held.
  EXPECT_EQ(dc.Lines(), reference.Lines());
}

}  // namespace
}  // namespace morv8::ui
