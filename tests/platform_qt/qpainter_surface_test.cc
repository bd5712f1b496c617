// The QPainter surface: what lands in the pixels for the platform's rules on
// mapping, pens, hatched brushes, arcs and text placement.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/qpainter_surface.h"

namespace morv8::platform::qt {
namespace {

// Each test renders a draw function into a QImage through RenderToImage, then probes single pixels
// or scans for ink. The tests cover isotropic scaling, hatch gaps filled by background mode, a
// zero-width pen staying one pixel wide under scaling, the direction an arc is drawn, and where
// centred, top-aligned text lands. IsWhite requires exact white, while IsDark accepts any pixel
// whose grey level is below 100.
QImage Draw(int w, int h, const DrawFunction& draw) { return RenderToImage(w, h, draw); }

bool IsWhite(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); }
bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

TEST(QPainterSurfaceTest, IsotropicMappingScalesLogicalUnits) {
  const QImage image = Draw(200, 200, [](DrawSurface& dc) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(500, 500);
    dc.SetViewportExt(160, 160);
    dc.SetViewportOrg(1, 1);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(200, 200, 300, 300);  // device 65..97
  });
  // Pixel 81 lies inside the 65 to 97 span. Pixels 60 and 102 lie just outside it, on either side.
  EXPECT_TRUE(IsDark(image, 81, 81));
  EXPECT_TRUE(IsWhite(image, 60, 81));
  EXPECT_TRUE(IsWhite(image, 102, 81));
}

TEST(QPainterSurfaceTest, HatchGapsTakeTheBackgroundOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    const QImage image = Draw(60, 60, [mode](DrawSurface& dc) {
      dc.SelectStockObject(NULL_PEN);
      dc.SelectStockObject(BLACK_BRUSH);
      // The black backdrop shows through the hatch gaps when the mode is TRANSPARENT.
      dc.Rectangle(0, 0, 60, 60);
      const HGDIOBJ hatch = dc.CreateHatchBrush(HS_HORIZONTAL, RGB(255, 0, 0));
      const HGDIOBJ old = dc.SelectObject(hatch);
      dc.SetBkMode(mode);
      dc.SetBkColor(RGB(0, 0, 255));
      // Red horizontal hatch lines cross this rectangle. The gaps between them take the blue
      // background colour only when the mode is OPAQUE.
      dc.Rectangle(10, 10, 50, 50);
      dc.SelectObject(old);
      dc.DeleteObject(hatch);
    });
    int red = 0, blue = 0, black = 0;
    // The scan runs down column 30 from row 15 to row 44, inside the hatched rectangle, so it
    // crosses several lines and gaps.
    for (int y = 15; y < 45; ++y) {
      const QColor c = image.pixelColor(30, y);
      red += c.red() > 200 && c.blue() < 50;
      blue += c.blue() > 200 && c.red() < 50;
      black += qGray(c.rgb()) < 30;
    }
    EXPECT_GT(red, 0) << mode;
    if (mode == OPAQUE) {
      EXPECT_GT(blue, 0);
      EXPECT_EQ(black, 0);
    } else {
      EXPECT_EQ(blue, 0);
      EXPECT_GT(black, 0);
    }
  }
}

TEST(QPainterSurfaceTest, ZeroWidthPenStaysOnePixelUnderScaling) {
  const QImage image = Draw(100, 100, [](DrawSurface& dc) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(100, 100);
    const HGDIOBJ hair = dc.CreatePen(PS_SOLID, 0, 0);
    const HGDIOBJ old = dc.SelectObject(hair);
    // The scale is 10 device pixels per logical unit, so logical y 5 lands on device row 50, in
    // the middle of the scanned rows 40 to 59.
    dc.MoveTo(0, 5);
    dc.LineTo(10, 5);
    dc.SelectObject(old);
    dc.DeleteObject(hair);
  });
  int dark = 0;
  // A threshold of 200 also counts antialiased pixels, so one or two dark rows are allowed, while
  // a pen scaled up would darken more rows.
  for (int y = 40; y < 60; ++y) dark += qGray(image.pixel(50, y)) < 200;
  EXPECT_GE(dark, 1);
  EXPECT_LE(dark, 2);
}

TEST(QPainterSurfaceTest, ArcRunsCounterClockwiseFromTheFirstRadial) {
  const QImage image = Draw(100, 100, [](DrawSurface& dc) {
    const HGDIOBJ pen = dc.CreatePen(PS_SOLID, 3, 0);
    dc.SelectObject(pen);
    // From 3 o'clock counter-clockwise to 9 o'clock: the upper half.
    dc.Arc(10, 10, 90, 90, 90, 50, 10, 50);
  });
  // With the bounding box 10 to 90, the top of the circle is at row 10 and is drawn. The bottom,
  // near row 89, stays white.
  EXPECT_TRUE(IsDark(image, 50, 10));
  EXPECT_TRUE(IsWhite(image, 50, 89));
}

TEST(QPainterSurfaceTest, CentredTopAlignedTextHangsBelowItsPoint) {
  const QImage image = Draw(200, 80, [](DrawSurface& dc) {
    LOGFONTA f{};
    // A negative height asks for a character height of 30 pixels.
    f.lfHeight = -30;
    const HGDIOBJ font = dc.CreateFontIndirect(f);
    dc.SelectObject(font);
    // The text is centred on x 100, and its top edge sits at y 20.
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, 20, "WWW", 3);
  });
  int minX = 200, maxX = 0, minY = 80;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      if (IsDark(image, x, y)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
      }
  ASSERT_LT(minX, maxX);
  // The midpoint of the ink must be within 3 pixels of x 100, and no ink may appear above y 20.
  EXPECT_NEAR((minX + maxX) / 2.0, 100, 3);
  EXPECT_GE(minY, 20);
}

}  // namespace
}  // namespace morv8::platform::qt
