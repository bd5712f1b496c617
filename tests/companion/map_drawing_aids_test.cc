// The companion library's drawing aids: the colour list, arc bands and the
// rectangle centre.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "companion/default_colors.h"
#include "companion/draw_arc_element.h"
#include "companion/rect_center.h"
#include "platform/recording_surface.h"

namespace morv8 {
namespace {

using platform::Point;
using platform::RecordingSurface;

// Each colour's top byte must be zero, so only the three channel bytes are set.
TEST(DefaultColorsTest, SixteenDistinctColoursNoneWhite) {
  const platform::COLORREF* colors = GetDefaultColorList();
  std::set<platform::COLORREF> distinct(colors, colors + kDefaultColorCount);
  EXPECT_EQ(distinct.size(), 16u);
  for (int i = 0; i < kDefaultColorCount; ++i) {
    EXPECT_EQ(colors[i] >> 24, 0u) << i;
    const unsigned lightest = std::min({platform::GetRValue(colors[i]), platform::GetGValue(colors[i]),
                                        platform::GetBValue(colors[i])});
    EXPECT_LT(lightest, 200u) << "colour " << i << " would vanish on paper";
  }
}

// Trace: for the second case, (-3 + 0) / 2 is -1.5, which truncates to -1. In the last case the
// two edges add up to more than INT_MAX, yet the centre must come out as 2147483623, the
// truncation of 2147483623.5.
TEST(RectCenterTest, HalvesTruncateTowardZero) {
  struct Case {
    platform::Rect r;
    Point centre;
  } cases[] = {{{0, 0, 10, 20}, {5, 10}},
               {{-3, -3, 0, 0}, {-1, -1}},
               {{1, 1, 4, 4}, {2, 2}},
               {{2147483600, 2147483600, 2147483647, 2147483647}, {2147483623, 2147483623}}};
  for (const Case& c : cases) EXPECT_EQ(GetRectCenter(c.r), c.centre);
}

double Distance(Point p, Point c) { return std::hypot(p.x - c.x, p.y - c.y); }
// Clockwise angle from 12 o'clock of p seen from c, in [0, 2π).
double AngleOf(Point p, Point c) {
  // Screen y grows downward, so negating dy points up, and passing dx first makes the angle run
  // clockwise from 12 o'clock. Negative results are moved up by 2π.
  double a = std::atan2(p.x - c.x, -(p.y - c.y));
  return a < 0 ? a + 6.283185307179586 : a;
}

// Draws one band of radius 100 and width 10 on a fresh recording surface and returns the points of
// its single polygon, or none if the polygon count is wrong.
std::vector<Point> Band(float a1, float a2, int direction, float head = 0.10471976f) {
  RecordingSurface dc;
  DrawArcElement(dc, {0, 0}, 100, a1, a2, 10, direction, 0, 1, head, 3, 1);
  const auto polygons = dc.CallsNamed("Polygon");
  EXPECT_EQ(polygons.size(), 1u);
  return polygons.empty() ? std::vector<Point>{} : polygons[0].points;
}

// Radius 100 and width 10 put the edges at 95 and 105. Because y grows downward, the first point
// (0, -105) is the outer edge at angle 0.
TEST(DrawArcElementTest, PlainBandSpansTheAnglesCentredOnTheRadius) {
  const auto points = Band(0.0f, 1.5707964f, 0);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.front(), (Point{0, -105})) << "outer edge at 12 o'clock";
  double minR = 1e9, maxR = 0, maxA = 0;
  for (const Point& p : points) {
    minR = std::min(minR, Distance(p, {0, 0}));
    maxR = std::max(maxR, Distance(p, {0, 0}));
    maxA = std::max(maxA, AngleOf(p, {0, 0}));
  }
  EXPECT_NEAR(minR, 95, 1);
  EXPECT_NEAR(maxR, 105, 1);
  EXPECT_NEAR(maxA, 1.5708, 0.02) << "ends at 3 o'clock";
  EXPECT_EQ(Band(1.5707964f, 0.0f, 0), points) << "the two angles bound the band in either order";
}

// Direction 1 puts the tip at the second angle (1.0), direction 2 at the first (0.5).
TEST(DrawArcElementTest, ArrowHeadsPointAtTheChosenEnd) {
  struct Case {
    int direction;
    double tipAngle;
  } cases[] = {{1, 1.0}, {2, 0.5}};
  for (const Case& c : cases) {
    const auto points = Band(0.5f, 1.0f, c.direction);
    // The tip is the one point on the centre radius at the far angle.
    bool found = false;
    for (const Point& p : points)
      found |= std::fabs(Distance(p, {0, 0}) - 100) < 1 && std::fabs(AngleOf(p, {0, 0}) - c.tipAngle) < 0.01;
    EXPECT_TRUE(found) << "direction " << c.direction;
    double maxR = 0;
    for (const Point& p : points) maxR = std::max(maxR, Distance(p, {0, 0}));
    EXPECT_GT(maxR, 106) << "wings reach beyond the band";
  }
}

// The band spans only 0.02 rad, less than the default head length, so the head has to be shortened
// to fit inside it.
TEST(DrawArcElementTest, HeadNeverLongerThanTheBand) {
  const auto points = Band(1.0f, 1.02f, 1);
  for (const Point& p : points) EXPECT_GE(AngleOf(p, {0, 0}), 0.99) << "nothing before the band's start";
}

// With fill 0 and outline 0, the polygon gets a hollow brush and a pen in the band's colour.
// Afterwards the surface must hold its original pen and brush and no live objects.
TEST(DrawArcElementTest, KeepsTheSurfaceAsItWasAndSurvivesBadAngles) {
  RecordingSurface dc;
  const auto pen = dc.SelectedPen();
  const auto brush = dc.SelectedBrush();
  DrawArcElement(dc, {0, 0}, 100, 0, 1, 10, 0, platform::RGB(1, 2, 3), 0, 0.1f, 3, 0);
  EXPECT_EQ(dc.CallsNamed("Polygon")[0].brush.kind, platform::BrushKind::kHollow) << "fill 0";
  EXPECT_EQ(dc.CallsNamed("Polygon")[0].pen.color, platform::RGB(1, 2, 3)) << "outline 0: the band's colour";
  EXPECT_EQ(dc.SelectedPen(), pen);
  EXPECT_EQ(dc.SelectedBrush(), brush);
  EXPECT_EQ(dc.LiveObjects(), 0);

  RecordingSurface bad;
  // NaN or infinite angles draw nothing, while finite angles spanning more than a full turn still
  // draw one bounded ring.
  DrawArcElement(bad, {0, 0}, 100, NAN, 1, 10, 1, 0, 1, 0.1f, 3, 1);
  DrawArcElement(bad, {0, 0}, 100, 0, INFINITY, 10, 1, 0, 1, 0.1f, 3, 1);
  EXPECT_TRUE(bad.CallsNamed("Polygon").empty());
  RecordingSurface huge;
  DrawArcElement(huge, {0, 0}, 100, -1e30f, 1e30f, 10, 0, 0, 1, 0.1f, 3, 1);
  ASSERT_EQ(huge.CallsNamed("Polygon").size(), 1u);
  EXPECT_LT(huge.CallsNamed("Polygon")[0].points.size(), 1000u) << "more than a turn is drawn as one turn";
}

}  // namespace
}  // namespace morv8
