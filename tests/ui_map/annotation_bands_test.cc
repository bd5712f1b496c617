// Map bands from a record's feature entries: one band per exon, one label per
// feature, and a feature across the origin of a circular sequence as one band
// drawn through 12 o'clock.
#include "ui/map/annotation_bands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "platform/qt/qpainter_surface.h"
#include "sample_maps.h"
#include "ui/map/map_drawing.h"
#include "ui/map/map_geometry.h"

namespace morv8::test {
namespace {

// Builds one CDS feature per location, named f0, f1, ... from the count taken before each add, and
// returns the entries GetAnnList produces from them.
std::vector<ANNOTATION_v2> Entries(const std::vector<std::string>& locations) {
  AnnotationObj obj;
  for (const std::string& location : locations) {
    AnnotationObj::Feature f;
    f.type = "CDS";
    f.name = "f" + std::to_string(obj.GetSize());
    f.location = location;
    obj.AddFeature(f);
  }
  std::vector<ANNOTATION_v2> entries;
  obj.GetAnnList(&entries);
  return entries;
}

// Bands as "start-end" (r: reverse, *: labelled, #feature).
std::string Bands(const std::vector<std::string>& locations, int32_t length, bool circular) {
  std::string out;
  for (const ui::AnnotationBand& b : ui::AnnotationBands(Entries(locations), length, circular)) {
    if (!out.empty()) out += ' ';
    out += std::to_string(b.start) + "-" + std::to_string(b.end) + (b.reverse ? "r" : "") +
           (b.labelled ? "*" : "") + "#" + std::to_string(b.feature);
  }
  return out;
}

TEST(AnnotationBandsTest, OneBandPerRangeAndOneAcrossTheOrigin) {
  struct Case {
    const char* location;
    bool circular;
    const char* bands;
  };
  // On a circular map of 300 bases, the range right after the wrap is shifted by the length and
  // joined to the range it continues: join(251..300,1..50) becomes 251..350 (1+300 to 50+300), and
  // 281..300 with 1..10 becomes 281..310. Later ranges keep their positions, as 20..30 shows. Only
  // a feature's first band is labelled, complement sets the reverse flag, ranges in another record
  // (J00194.1:) give no band, and the site 60^61 gives 60-60. A linear map keeps the ranges apart.
  const Case cases[] = {
      {"12..40", true, "12-40*#0"},
      {"join(12..40,50..80,100..200)", true, "12-40*#0 50-80#0 100-200#0"},
      {"join(251..300,1..50)", true, "251-350*#0"},
      {"join(251..300,1..50)", false, "251-300*#0 1-50#0"},
      {"complement(join(281..300,1..10))", true, "281-310r*#0"},
      {"join(complement(1..10),complement(281..300))", true, "281-310r*#0"},
      {"join(201..260,281..300,1..10,20..30)", true, "201-260*#0 281-310#0 20-30#0"},
      {"join(J00194.1:100..202,1..50)", true, "1-50*#0"},
      {"J00194.1:100..202", true, ""},
      {"60^61", true, "60-60*#0"},
  };
  for (const Case& c : cases) {
    // The location is streamed so a failure names its case; the length is 300 throughout.
    EXPECT_EQ(Bands({c.location}, 300, c.circular), c.bands) << c.location;
  }
  // Features keep their own numbers, whatever their ranges.
  EXPECT_EQ(Bands({"join(1..5,7..9)", "J00194.1:1..2", "20..30"}, 300, true), "1-5*#0 7-9#0 20-30*#1");
}

seqdata::MapFeature BandFeature(const ui::AnnotationBand& band) {
  seqdata::MapFeature f;
  f.kind = 2;
  f.style = 2;
  // A reverse band is handed over with start and end swapped, so the map feature runs from the
  // band's end back to its start.
  f.start = band.reverse ? band.end : band.start;
  f.end = band.reverse ? band.start : band.end;
  f.offset = 30;
  f.width = 20;
  return f;
}

TEST(AnnotationBandsTest, CircularMapDrawsTheOriginBandThroughTwelveOClock) {
  // BareMap gives a circular map of 300 bases centred at (200, 200) with radius 150.
  const std::vector<ui::AnnotationBand> bands = ui::AnnotationBands(Entries({"join(251..300,1..50)"}), 300, true);
  ASSERT_EQ(bands.size(), 1u);
  seqdata::DMPDataObj map = BareMap(seqdata::DMPDataObj::kCircular, {200, 200}, 150, 300);
  map.SetFeatures({BandFeature(bands[0])});

  // One arrow from 10 o'clock on past 12 o'clock (angles beyond one turn).
  const auto pieces = ui::CircularFeaturePieces(map, map.features[0]);
  ASSERT_EQ(pieces.size(), 1u);
  // Each end is its base minus one times 2π/300: 251 gives 250 × 2π/300 ≈ 5.236 rad, and 350 gives
  // 349 × 2π/300 ≈ 7.309 rad. That is more than one turn (≈ 6.283), so the piece runs on through
  // 12 o'clock instead of wrapping back.
  EXPECT_FLOAT_EQ(pieces[0].first, static_cast<float>(250 * (ui::kMapTwoPi / 300)));
  EXPECT_FLOAT_EQ(pieces[0].second, static_cast<float>(349 * (ui::kMapTwoPi / 300)));
  EXPECT_EQ(pieces[0].direction, 1);

  // On an arc, the band comes in two pieces at the arc's ends.
  seqdata::DMPDataObj arc = map;
  // The arc runs from -2 to 2 rad, so the band is cut at the arc's ends: the first piece stops at
  // 2.0 and the second starts again at -2.0.
  arc.SetIsArc(1);
  arc.SetArcStartAngle(-2.0f);
  arc.SetArcEndAngle(2.0f);
  const auto split = ui::CircularFeaturePieces(arc, arc.features[0]);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_FLOAT_EQ(split[0].second, 2.0f);
  EXPECT_FLOAT_EQ(split[1].first, -2.0f);

  const QImage image = platform::qt::RenderToImage(
      400, 400, [&](platform::DrawSurface& dc) { ui::DrawCircularMap(map, dc); });
  const auto dir = std::filesystem::path(MORV8_TEST_OUTPUT_DIR) / "maps";
  std::filesystem::create_directories(dir);
  // The PNG is written for inspection; the assertion checks only that it saved.
  ASSERT_TRUE(image.save(QString::fromStdString((dir / "origin_spanning_feature.png").string()), "PNG"));
  // A pixel counts as coloured when its HSV saturation is above 150, which leaves out black, white
  // and grey strokes.
  auto coloured = [&](int x, int y) { return image.pixelColor(x, y).saturation() > 150; };
  // The probes lie 180 from the centre, which is the radius 150 plus the feature offset 30.
  EXPECT_TRUE(coloured(200, 200 - 180)) << "the band crosses 12 o'clock";
  EXPECT_TRUE(coloured(62, 84)) << "it begins near 10 o'clock";
  EXPECT_FALSE(coloured(200, 200 + 180)) << "and does not run round the other way";
  EXPECT_FALSE(coloured(200 + 180, 200));
}

}  // namespace
}  // namespace morv8::test
