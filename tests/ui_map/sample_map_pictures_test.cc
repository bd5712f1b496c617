// Renders the sample maps as the preview button does, to PNG (and SVG and
// PDF) under the build tree, for a person to look at; checks that each
// picture really holds a drawing and that a stored map draws the same after
// a trip through its file.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>
#include <string>

#include "platform/qt/qpainter_surface.h"
#include "sample_maps.h"
#include "seqdata/map_serialize.h"
#include "ui/map/map_preview.h"

namespace morv8::test {
namespace {

std::filesystem::path OutputDir() {
  const std::filesystem::path dir = std::filesystem::path(MORV8_TEST_OUTPUT_DIR) / "maps";
  std::filesystem::create_directories(dir);
  return dir;
}

platform::qt::DrawFunction Preview(seqdata::DMPDataObj* map, int width, int height) {
  return [=](platform::DrawSurface& dc) { ui::PaintMapPreview(*map, dc, platform::Rect{0, 0, width, height}); };
}

// Share of pixels that are neither white nor near-white.
double InkShare(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 230 ? 1 : 0;
  return static_cast<double>(ink) / (image.width() * image.height());
}

// Number of distinct strong colours (features are coloured, backbone black).
int StrongColours(const QImage& image) {
  std::set<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      if (c.saturation() > 150 && c.value() > 80) seen.insert(c.rgb() & 0xF0F0F0);
    }
  return static_cast<int>(seen.size());
}

struct Sample {
  const char* name;
  seqdata::DMPDataObj (*make)();
  int minColours;
};

// Test names carry the sample's name, not the bytes of the structure.
void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.name; }

class SampleMapPictures : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleMapPictures, RenderToPngSvgAndPdf) {
  const Sample& sample = GetParam();
  seqdata::DMPDataObj map = sample.make();
  const auto dir = OutputDir();
  for (int width : {800, 200}) {
    const int height = ui::MapPreviewHeight(map, width);
    const QImage image = platform::qt::RenderToImage(width, height, Preview(&map, width, height));
    const std::string png = (dir / (std::string(sample.name) + "_" + std::to_string(width) + ".png")).string();
    ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
    EXPECT_GT(InkShare(image), 0.01) << png;
    if (width == 800) {
      EXPECT_GE(StrongColours(image), sample.minColours) << png;
    }
  }
  const int height = ui::MapPreviewHeight(map, 800);
#ifdef MORV8_HAVE_QT_SVG
  const auto svg = dir / (std::string(sample.name) + ".svg");
  EXPECT_TRUE(platform::qt::SaveSvg(svg.string(), 800, height, Preview(&map, 800, height)));
  EXPECT_GT(std::filesystem::file_size(svg), 1000u);
#endif
  const auto pdf = dir / (std::string(sample.name) + ".pdf");
  EXPECT_TRUE(platform::qt::SavePdf(pdf.string(), 800, height, Preview(&map, 800, height)));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

TEST_P(SampleMapPictures, DrawsTheSameAfterAFileRoundTrip) {
  seqdata::DMPDataObj map = GetParam().make();
  const auto path = OutputDir() / (std::string(GetParam().name) + ".dmp");
  ASSERT_TRUE(seqdata::SaveMapFile(map, path.string()));
  seqdata::DMPDataObj loaded;
  ASSERT_TRUE(seqdata::LoadMapFile(loaded, path.string()));
  const int h = ui::MapPreviewHeight(map, 400);
  const QImage a = platform::qt::RenderToImage(400, h, Preview(&map, 400, h));
  const QImage b = platform::qt::RenderToImage(400, h, Preview(&loaded, 400, h));
  EXPECT_TRUE(a == b);
}

INSTANTIATE_TEST_SUITE_P(Maps, SampleMapPictures,
                         ::testing::Values(Sample{"circular_plasmid", CircularPlasmid, 6},
                                           Sample{"arc_map", ArcMap, 3}, Sample{"linear_map", LinearMap, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morv8::test
