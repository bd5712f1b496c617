// The map batch functions of the command-line tool: importing a map file
// into a database and rendering a map file to PNG or SVG.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "include/morv8/morv8_batch_map.h"
#include "platform/scripted_prompts.h"
#include "seqdata/map_serialize.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

using seqdata::DMPDataObj;

// Builds a circular map from the sequence: center (120,120), radius 100, one feature from base 1
// to half the length, and a text "pSmall". The sequence length is stored from the sequence itself.
DMPDataObj SmallCircle(const std::string& sequence) {
  DMPDataObj m;
  m.SetMapType(DMPDataObj::kCircular);
  m.SetCenter({120, 120});
  m.SetRadius(100);
  m.SetLineWidth(3);
  m.SetSeqLength(static_cast<int32_t>(sequence.size()));
  m.SetShowNumbers(1);
  m.SetFirstNumber(1);
  seqdata::MapFeature f;
  f.kind = 2;
  f.style = 0x01;
  f.start = 1;
  // Integer division: 300 bases give a feature over 1..150, and 4 bases give 1..2.
  f.end = static_cast<int32_t>(sequence.size() / 2);
  f.width = 12;
  m.SetFeatures({f});
  seqdata::MapText name;
  name.SetText("pSmall");
  name.box = {70, 110, 170, 130};
  name.font.lfHeight = -14;
  m.SetTexts({name});
  m.SetSequence(sequence);
  return m;
}

class BatchMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("morv8_batch_map_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A failed save only records a failure and does not stop the test. The path is returned either
  // way.
  std::string WriteMap(const std::string& sequence, const std::string& name) {
    DMPDataObj m = SmallCircle(sequence);
    EXPECT_TRUE(seqdata::SaveMapFile(m, Path(name)));
    return Path(name);
  }

  // The scripted prompts collect the message box texts that the library shows; the import test
  // reads them back through BoxTexts().
  platform::ScriptedPrompts prompts_;
  std::filesystem::path dir_;
};

TEST_F(BatchMapTest, ImportCreatesTheDatabaseAndStoresOneRecord) {
  ScopedDatabase db("batchmap");
  AdminConnection admin;
  ASSERT_TRUE(admin.ok()) << admin.error();
  int records = -1;
  // The database does not exist beforehand. The import returns 0 and reports one record stored.
  EXPECT_EQ(MORV8_BatchImportMap(db.c_str(), DbUser().c_str(), DbPassword().c_str(),
                                 WriteMap(std::string(300, 'T'), "a.dmp").c_str(), &records),
            0);
  EXPECT_EQ(records, 1);
  // The stored name is the map's text "pSmall", the type is 1, and the length is the 300 bases.
  EXPECT_EQ(admin.Scalar("SELECT CONCAT(Name, ',', Type, ',', Length) FROM " + db.name() + ".QUELDA_Seq_DB"),
            "pSmall,1,300");

  // A map with an empty sequence is refused: it returns 1, sets the count to 0 and shows "Has no
  // sequence".
  EXPECT_EQ(MORV8_BatchImportMap(db.c_str(), DbUser().c_str(), DbPassword().c_str(),
                                 WriteMap("", "empty.dmp").c_str(), &records),
            1);
  EXPECT_EQ(records, 0);
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"Has no sequence"});
  // A null count pointer is accepted. The missing file fails with 1, and the table still holds one
  // row.
  EXPECT_EQ(MORV8_BatchImportMap(db.c_str(), DbUser().c_str(), DbPassword().c_str(), Path("none.dmp").c_str(),
                                 nullptr),
            1);
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".QUELDA_Seq_DB"), "1");
}

TEST_F(BatchMapTest, RendersPngAtTheGivenWidthAndSvg) {
  const std::string map = WriteMap(std::string(1000, 'A'), "r.dmp");
  ASSERT_EQ(MORV8_BatchRenderMap(map.c_str(), Path("r.png").c_str(), 300), MORV8_RENDER_OK);
  QImage image(QString::fromStdString(Path("r.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 300);
  // The top-right pixel lies outside the drawing, so it shows the background.
  EXPECT_EQ(image.pixelColor(299, 0), QColor(Qt::white)) << "white ground";
  // A width of 0 selects the default width of 800 pixels.
  ASSERT_EQ(MORV8_BatchRenderMap(map.c_str(), Path("default.png").c_str(), 0), MORV8_RENDER_OK);
  EXPECT_EQ(QImage(QString::fromStdString(Path("default.png"))).width(), 800);
#ifdef MORV8_HAVE_QT_SVG
  // This branch is built only with Qt SVG. The upper-case ".SVG" extension still selects SVG
  // output.
  ASSERT_EQ(MORV8_BatchRenderMap(map.c_str(), Path("r.SVG").c_str(), 300), MORV8_RENDER_OK);
  std::ifstream svg(Path("r.SVG"));
  // Only the first 200 bytes are read, enough to find the "<svg" tag near the start of the file.
  std::string head(200, '\0');
  svg.read(head.data(), 200);
  EXPECT_NE(head.find("<svg"), std::string::npos);
#endif
}

TEST_F(BatchMapTest, RenderFailures) {
  const std::string map = WriteMap(std::string(1000, 'A'), "r.dmp");
  EXPECT_EQ(MORV8_BatchRenderMap(Path("missing.dmp").c_str(), Path("x.png").c_str(), 100), MORV8_RENDER_BAD_MAP);
  // Cutting the saved map to 100 bytes leaves a file that cannot be read as a map.
  std::filesystem::resize_file(map, 100);
  EXPECT_EQ(MORV8_BatchRenderMap(map.c_str(), Path("x.png").c_str(), 100), MORV8_RENDER_BAD_MAP);
  const std::string good = WriteMap("ACGT", "g.dmp");
  // A good map is used here, so the failure can come only from the output path, whose directory
  // does not exist.
  EXPECT_EQ(MORV8_BatchRenderMap(good.c_str(), Path("no/such/dir/x.png").c_str(), 100), MORV8_RENDER_BAD_OUTPUT);
  EXPECT_EQ(MORV8_BatchRenderMap(nullptr, Path("x.png").c_str(), 100), MORV8_RENDER_BAD_MAP);
}

}  // namespace
}  // namespace morv8::test
