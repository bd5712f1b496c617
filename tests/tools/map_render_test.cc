// morv8 map-render: a map file drawn to PNG at the chosen width.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "db/seq_db_tbl.h"
#include "seqdata/map_serialize.h"
#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

// Width and height from a PNG file's IHDR chunk, or {0, 0}.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  // Reads the file as bytes; one that is missing or empty gives an empty vector and so the {0, 0}
  // result.
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  // Checks bytes 1 to 3 of the PNG signature. The 8-byte signature, the IHDR chunk's 4-byte length
  // and its 4-byte type come first, so width and height sit at offsets 16 and 20, and at least 24
  // bytes are needed.
  if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
  // Assembles a big-endian 32-bit value from four bytes; for example 00 00 01 40 gives 320.
  auto be32 = [&](size_t at) { return (uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return {be32(16), be32(20)};
}

class MapRenderToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder named by the process ID keeps runs in separate processes apart; TearDown removes it
    // with everything drawn into it.
    dir_ = std::filesystem::temp_directory_path() / ("morv8_map_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Every test starts from line.dmp, a linear map of 1000 bases with one feature from 100 to
    // 700, written through SaveMapFile.
    seqdata::DMPDataObj m;
    m.SetMapType(seqdata::DMPDataObj::kLinear);
    m.SetCenter({200, 50});
    m.SetRadius(180);
    m.SetSeqLength(1000);
    m.SetLineWidth(4);
    m.SetShowNumbers(1);
    seqdata::MapFeature f;
    f.kind = 2;
    f.start = 100;
    f.end = 700;
    f.width = 8;
    m.SetFeatures({f});
    ASSERT_TRUE(seqdata::SaveMapFile(m, Path("line.dmp")));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(MapRenderToolTest, WritesAPngOfTheRequestedWidth) {
  // Only the width is requested; the tool chooses the height, so the test asks merely for more
  // than 20 pixels.
  const ToolResult r = RunTool({"map-render", Path("line.dmp"), Path("line.png"), "--width", "320"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto [w, h] = PngSize(Path("line.png"));
  EXPECT_EQ(w, 320u);
  EXPECT_GT(h, 20u);
}

TEST_F(MapRenderToolTest, WritesSvgAndPdfByTheExtension) {
  // The output format follows the extension, and the upper-case .PDF is accepted too.
  ASSERT_EQ(RunTool({"map-render", Path("line.dmp"), Path("line.svg")}).status, 0);
  ASSERT_EQ(RunTool({"map-render", Path("line.dmp"), Path("line.PDF")}).status, 0);
  std::ifstream svg(Path("line.svg")), pdf(Path("line.PDF"));
  std::string svgText((std::istreambuf_iterator<char>(svg)), {}), pdfText((std::istreambuf_iterator<char>(pdf)), {});
  EXPECT_NE(svgText.find("<svg"), std::string::npos);
  // rfind starting at 0 can match only at the very start, so this checks that the file begins with
  // "%PDF".
  EXPECT_EQ(pdfText.rfind("%PDF", 0), 0u);
}

// A file that is not a map file is an error, never a blank picture.
TEST_F(MapRenderToolTest, AFileThatIsNotAMapIsAnError) {
  // /bin/ls is a readable binary that is not a map file. The render must fail with status 1 and
  // leave no PNG behind.
  std::filesystem::copy_file("/bin/ls", Path("ls.dmp"));
  const ToolResult r = RunTool({"map-render", Path("ls.dmp"), Path("ls.png")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is not a map file"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(Path("ls.png")));
}

// Bad arguments give status 2: a missing output, a non-numeric width, --height 5, a .jpg or
// extensionless output, --from-features on a map file, and record ID 0. A missing input file or
// output folder gives status 1.
TEST_F(MapRenderToolTest, UsageAndFailures) {
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"map-render", Path("line.dmp")}, 2},
      {{"map-render", Path("line.dmp"), Path("x.png"), "--width", "wide"}, 2},
      {{"map-render", Path("line.dmp"), Path("x.png"), "--height", "5"}, 2},
      {{"map-render", Path("missing.dmp"), Path("x.png")}, 1},
      {{"map-render", Path("line.dmp"), Path("no/dir/x.png")}, 1},
      {{"map-render", Path("line.dmp"), Path("x.jpg")}, 2},
      {{"map-render", Path("line.dmp"), Path("x")}, 2},
      {{"map-render", Path("line.dmp"), Path("x.png"), "--from-features"}, 2},
      {{"map-render", "db", "0", Path("x.png")}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTool(c.args).status, c.status) << c.args.back();
}

// Records with a stored map, with features only, and with neither.
TEST_F(MapRenderToolTest, DrawsARecordsStoredMapOrOneFromItsFeatures) {
  ScopedDatabase db("toolrecordmap");
  {
    // The blob built from line.dmp is stored in record 1's Structure column. Record 2 (circular,
    // 5000 bases) has six features and no map; record 3 has neither.
    seqdata::DMPDataObj stored;
    stored.noSequence = 1;
    ASSERT_TRUE(seqdata::LoadMapFile(stored, Path("line.dmp")));
    const std::vector<uint8_t> blob = seqdata::StoreMapBytes(stored);
    CSeqDBTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    struct Row {
      const char* name;
      int type;
      int length;
      const char* annotation;
      bool map;
    } rows[] = {{"withmap", 0, 1000, "", true},
                {"pFEAT", 1, 5000,
                 "<CDS|bla|100|961|beta-lactamase||1|0|0><rep_origin|ori|1200|1789|||0|0|0>"
                 "<promoter|lac|2000|2100|||0|0|0><gene|lacZ-alpha|2150|2600|||0|0|0>"
                 "<misc_feature|across|4800|5000|||0|0|0><CDS|neo|3000|3795|aminoglycoside kinase||0|0|0>",
                 false},
                {"bare", 0, 300, "", false}};
    for (const Row& r : rows) {
      ASSERT_TRUE(t.AddNew());
      t.Name.SetText(r.name);
      t.Type = r.type;
      t.Length = r.length;
      t.Annotation.SetText(r.annotation);
      if (r.map) t.Structure.Set(blob.data(), static_cast<int32_t>(blob.size()));
      ASSERT_EQ(t.Update(), 1);
    }
  }
  // Kept in the build's test-output folder, outside `dir_`, so TearDown does not remove it.
  const std::string shown = std::string(MORV8_BINARY_DIR) + "/test-output/tool_map_from_features.png";
  std::filesystem::create_directories(std::string(MORV8_BINARY_DIR) + "/test-output");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"map-render", db.name(), "1", Path("stored.png"), "--width", "320"}, 0, ""},
      {{"map-render", db.name(), "2", shown, "--from-features"}, 0, ""},
      {{"map-render", db.name(), "2", Path("none.png")}, 1,
       "record 2 of " + db.name() + " has no stored map; --from-features draws one from its features"},
      {{"map-render", db.name(), "3", Path("bare.png"), "--from-features"}, 0, ""},
      {{"map-render", db.name(), "9", Path("nine.png")}, 1, "there is no record 9 of " + db.name()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const ToolResult r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // For a success, `c.args[3]` is the output path, which must now hold a PNG of nonzero width.
    // For a failure, the expected message must appear on standard error.
    if (c.status == 0) EXPECT_GT(PngSize(c.args[3]).first, 0u);
    else EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The stored map was drawn at the requested 320 pixels.
  EXPECT_EQ(PngSize(Path("stored.png")).first, 320u);
  // The failed render of record 2 wrote no file.
  EXPECT_FALSE(std::filesystem::exists(Path("none.png")));
}

}  // namespace
}  // namespace morv8::test
