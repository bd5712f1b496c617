// The drawing surface's platform rules, checked on the recording surface:
// object selection and deletion, stock objects, mapping arithmetic, text.
#include <gtest/gtest.h>

#include "platform/recording_surface.h"

namespace morv8::platform {
namespace {

// Each test builds its own RecordingSurface and checks one platform rule on the calls it logs.
// Selecting a pen or brush hands back the object of the same kind that it replaced, and a fresh
// surface starts with the stock black pen and white brush. A selected object refuses deletion, and
// stock objects survive it. Only six hatch styles are accepted, isotropic mapping shrinks one
// viewport extent to keep units square, and every drawing call is logged with the pen and
// background mode in force at that moment.
TEST(RecordingSurfaceTest, SelectReturnsThePreviousObjectOfTheSameKind) {
  RecordingSurface dc;
  const HGDIOBJ pen = dc.CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  const HGDIOBJ brush = dc.CreateHatchBrush(HS_CROSS, RGB(9, 9, 9));
  const HGDIOBJ blackPen = dc.GetStockObject(BLACK_PEN);
  const HGDIOBJ whiteBrush = dc.GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(dc.SelectObject(pen), blackPen);
  EXPECT_EQ(dc.SelectObject(brush), whiteBrush);
  EXPECT_EQ(dc.CurrentPen(), (PenInfo{PS_DASH, 3, RGB(1, 2, 3)}));
  EXPECT_EQ(dc.CurrentBrush(), (BrushInfo{BrushKind::kHatched, HS_CROSS, RGB(9, 9, 9)}));
  // SelectStockObject also returns the handle it replaced, which here is the hatch brush selected
  // two lines up.
  EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), brush);
  EXPECT_EQ(dc.CurrentBrush().kind, BrushKind::kHollow);
  // An unknown handle returns 0 and leaves every selection as it was, so the dash pen is still the
  // selected pen on the next line.
  EXPECT_EQ(dc.SelectObject(12345), 0u) << "unknown handles change nothing";
  EXPECT_EQ(dc.SelectedPen(), pen);
}

TEST(RecordingSurfaceTest, SelectedObjectsCannotBeDeletedAndStockObjectsStay) {
  RecordingSurface dc;
  const HGDIOBJ pen = dc.CreatePen(PS_SOLID, 1, 0);
  const HGDIOBJ old = dc.SelectObject(pen);
  // LiveObjects counts created objects that have not been deleted, and stock objects are not among
  // them, so one pen gives 1.
  EXPECT_EQ(dc.LiveObjects(), 1);
  EXPECT_FALSE(dc.DeleteObject(pen));
  dc.SelectObject(old);
  EXPECT_TRUE(dc.DeleteObject(pen));
  EXPECT_FALSE(dc.DeleteObject(pen)) << "already gone";
  EXPECT_EQ(dc.LiveObjects(), 0);
  // Deleting a stock object reports success but leaves it in place, and the next line shows it can
  // still be selected.
  EXPECT_TRUE(dc.DeleteObject(dc.GetStockObject(BLACK_BRUSH)));
  EXPECT_NE(dc.SelectObject(dc.GetStockObject(BLACK_BRUSH)), 0u);
}

TEST(RecordingSurfaceTest, HatchStylesOutsideTheSixAreRefused) {
  RecordingSurface dc;
  EXPECT_NE(dc.CreateHatchBrush(HS_DIAGCROSS, 0), 0u);
  // Styles 6 and -1 lie outside the accepted six, so creation returns 0 instead of a handle.
  EXPECT_EQ(dc.CreateHatchBrush(6, 0), 0u);
  EXPECT_EQ(dc.CreateHatchBrush(-1, 0), 0u);
}

TEST(RecordingSurfaceTest, IsotropicMappingComputesAsThePlatformDoes) {
  // Worked first case: the scale is 160/500, so logical 250 becomes 80, and the origin 1 makes it
  // 81. In the second case the window is square, so the wider 400x200 viewport shrinks to 200x200
  // and 50 maps to 100. In the last case 1*2/3 and 2*2/3 both round to 1.
  struct Case {
    const char* name;
    Size window, viewport;
    Point origin, logical, device;
    Size viewportAfter;
  } cases[] = {
      {"button 200 wide, extent 500", {500, 500}, {160, 160}, {1, 1}, {250, 250}, {81, 81}, {160, 160}},
      {"wider viewport shrinks to keep units square", {100, 100}, {400, 200}, {0, 0}, {50, 50}, {100, 100}, {200, 200}},
      {"taller viewport shrinks too", {100, 50}, {100, 100}, {0, 0}, {10, 10}, {10, 10}, {100, 50}},
      {"rounding to the nearest pixel", {3, 3}, {2, 2}, {0, 0}, {1, 2}, {1, 1}, {2, 2}},
  };
  for (const Case& c : cases) {
    RecordingSurface dc;
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(c.window.cx, c.window.cy);
    dc.SetViewportExt(c.viewport.cx, c.viewport.cy);
    dc.SetViewportOrg(c.origin.x, c.origin.y);
    EXPECT_EQ(dc.CurrentMapping().LPtoDP(c.logical), c.device) << c.name;
    EXPECT_EQ(dc.CurrentMapping().viewportExt, c.viewportAfter) << c.name;
  }
}

TEST(RecordingSurfaceTest, ZeroExtentsAndFixedModesLeaveTheMappingAlone) {
  RecordingSurface dc;
  dc.SetWindowExt(10, 10);  // MM_TEXT ignores extents
  // The default mode maps logical to device one to one, so the extents set above have no effect.
  EXPECT_EQ(dc.CurrentMapping().LPtoDP({7, 8}), (Point{7, 8}));
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(50, 50);
  // A zero extent is ignored, so the 50x50 extent stays.
  dc.SetWindowExt(0, 0);
  EXPECT_EQ(dc.CurrentMapping().windowExt, (Size{50, 50}));
}

TEST(RecordingSurfaceTest, TextOutTakesTheLengthButNeverPassesATerminator) {
  RecordingSurface dc;
  const char text[] = "abc\0def";
  // A length of 2 logs "ab". A length of 7 stops at the embedded NUL after "abc".
  dc.TextOut(1, 2, text, 2);
  dc.TextOut(1, 2, text, 7);
  // The null-text call fails but is still logged, which is why three TextOut entries are expected.
  EXPECT_FALSE(dc.TextOut(1, 2, nullptr, 3));
  const auto outs = dc.CallsNamed("TextOut");
  ASSERT_EQ(outs.size(), 3u);
  EXPECT_EQ(outs[0].text, "ab");
  EXPECT_EQ(outs[1].text, "abc");
}

TEST(RecordingSurfaceTest, DrawingCallsCarryTheStateInForce) {
  RecordingSurface dc;
  const HGDIOBJ pen = dc.CreatePen(PS_SOLID, 3, 0);
  dc.SelectObject(pen);
  dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(0, 0);
  dc.LineTo(10, 5);
  const Point tri[] = {{0, 0}, {4, 0}, {0, 3}};
  dc.Polygon(tri, 3);
  // DrawingCalls holds MoveTo, LineTo and Polygon in call order. Each entry is a snapshot of the
  // pen and background mode at the time of its call.
  const auto lines = dc.DrawingCalls();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].ToString(), "LineTo(10,5)");
  EXPECT_EQ(lines[1].pen.width, 3);
  EXPECT_EQ(lines[1].bkMode, TRANSPARENT);
  EXPECT_EQ(lines[2].ToString(), "Polygon (0,0) (4,0) (0,3)");
  // A polygon with a single point is refused.
  EXPECT_FALSE(dc.Polygon(tri, 1));
}

}  // namespace
}  // namespace morv8::platform
