// CMapButton: scaling into the button, painting only with a map, ownership.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "platform/recording_surface.h"
#include "sample_maps.h"
#include "ui/map/map_button.h"

namespace morv8::ui {
namespace {

using platform::Point;
using platform::RecordingSurface;
using seqdata::DMPDataObj;

// A circular map whose extent is exactly 500 units wide: (0, -16, 500, 516).
DMPDataObj* FiveHundredWide() {
  return new DMPDataObj(test::BareMap(DMPDataObj::kCircular, {250, 250}, 250, 1000));
}

// Keeps only the mapping and mode setup calls and the backbone ellipse, dropping the rest of the
// drawing.
std::vector<std::string> Lines(const RecordingSurface& dc) {
  std::vector<std::string> out;
  for (const auto& c : dc.Calls())
    if (c.op.rfind("Set", 0) == 0 || c.op == "Ellipse") out.push_back(c.ToString());
  return out;
}

TEST(MapButtonTest, ScalesTheExtentIntoFourFifthsOfTheWidth) {
  CMapButton button;
  button.SetMap(FiveHundredWide());
  RecordingSurface dc;
  button.DrawItem({&dc, {0, 0, 200, 120}});
  // The viewport extent 160 is four fifths of the width 200, not of the height 120; 500 is the
  // extent's width, set as the window extent.
  EXPECT_EQ(Lines(dc), (std::vector<std::string>{"SetMapMode(7)", "SetWindowExt(500,500)", "SetViewportExt(160,160)",
                                                 "SetViewportOrg(1,1)", "SetTextAlign(6)", "SetBkMode(2)",
                                                 "Ellipse(0,0,500,500)", "SetBkMode(2)", "SetBkMode(2)"}))
      << "the last two: the feature step sets and restores the opaque mode";
  const auto ellipse = dc.CallsNamed("Ellipse")[0];
  // (250, 250) maps to 1 + 250 × 160 / 500 = 81 on both axes.
  EXPECT_EQ(ellipse.mapping.LPtoDP(Point{250, 250}), (Point{81, 81}));
  EXPECT_EQ(ellipse.mapping.LPtoDP(Point{0, 0}), (Point{1, 1})) << "the map's origin, not the extent's corner";
}

TEST(MapButtonTest, WithoutAMapNothingHappens) {
  CMapButton button;
  RecordingSurface dc;
  button.DrawItem({&dc, {0, 0, 200, 200}});
  // Without a map, not even the mapping setup is recorded.
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(MapButtonTest, OtherMapTypesSetUpTheMappingButDrawNothing) {
  CMapButton button;
  button.SetMap(new DMPDataObj(test::BareMap(3, {100, 100}, 100, 1000)));
  RecordingSurface dc;
  button.DrawItem({&dc, {0, 0, 200, 200}});
  EXPECT_EQ(Lines(dc), (std::vector<std::string>{"SetMapMode(7)", "SetWindowExt(299,299)", "SetViewportExt(160,160)",
                                                 "SetViewportOrg(1,1)", "SetTextAlign(6)", "SetBkMode(2)"}))
      << "extent (1, 1, 300, 300)";
  EXPECT_TRUE(dc.DrawingCalls().empty());
}

TEST(MapButtonTest, AnExtentWithoutWidthDrawsNothing) {
  CMapButton button;
  button.SetMap(new DMPDataObj(test::BareMap(DMPDataObj::kCircular, {100, 100}, 0, 1000)));
  RecordingSurface dc;
  button.DrawItem({&dc, {0, 0, 200, 200}});
  // A radius of 0 gives an extent with no width, and the setup stops right after the map mode.
  EXPECT_EQ(Lines(dc), (std::vector<std::string>{"SetMapMode(7)"}));
}

// Counts destructor runs through the pointer it is given; because the destructor is an override,
// deleting it through a DMPDataObj pointer reaches this one.
struct CountedMap : DMPDataObj {
  explicit CountedMap(int* deaths) : deaths_(deaths) {}
  ~CountedMap() override { ++*deaths_; }
  int* deaths_;
};

TEST(MapButtonTest, OwnsItsMapAndDestroysItExactlyOnce) {
  int deaths = 0;
  {
    CMapButton button;
    button.SetMap(new CountedMap(&deaths));
    // DeleteMap destroys the held map at once and leaves the button holding none.
    button.DeleteMap();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(button.Map(), nullptr);
    button.SetMap(new CountedMap(&deaths));
    button.SetMap(new CountedMap(&deaths));
    EXPECT_EQ(deaths, 2) << "replacing a map destroys the old one";
  }
  EXPECT_EQ(deaths, 3) << "the button destroys the map it still holds";
}

// Paints the widget alone (no window background) over a magenta ground.
QImage PaintOverMagenta(QWidget& widget) {
  // Empty RenderFlags leave out the widget's background, so every pixel that is not magenta was
  // painted by the button itself.
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

// Counts the pixels that differ from pure magenta.
int NonMagenta(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != QColor(Qt::magenta).rgb();
  return n;
}

TEST(MapButtonTest, PaintsOnlyTheMapAndIsEmptyAfterDeleteMap) {
  QWidget window;
  window.resize(260, 260);
  CMapButton button(&window);
  button.setGeometry(0, 0, 240, 240);
  button.SetMap(new DMPDataObj(test::CircularPlasmid()));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage withMap = PaintOverMagenta(button);
  // More than 2000 changed pixels show that the sample plasmid map was painted.
  EXPECT_GT(NonMagenta(withMap), 2000);
  EXPECT_EQ(withMap.pixel(239, 239), QColor(Qt::magenta).rgb()) << "no button face, no background fill";
  const auto dir = std::filesystem::path(MORV8_TEST_OUTPUT_DIR) / "maps";
  std::filesystem::create_directories(dir);
  // The grab is saved as a PNG for inspection; whether the save succeeds is not checked.
  button.grab().save(QString::fromStdString((dir / "map_button.png").string()));

  button.DeleteMap();
  // After DeleteMap, the same paint changes no pixel at all.
  EXPECT_EQ(NonMagenta(PaintOverMagenta(button)), 0);
}

}  // namespace
}  // namespace morv8::ui
