// morv8 map-render: a map file drawn to PNG at the chosen width.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "seqdata/map_serialize.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

// Width and height from a PNG file's IHDR chunk, or {0, 0}.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
  auto be32 = [&](size_t at) { return (uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return {be32(16), be32(20)};
}

class MapRenderToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("morv8_map_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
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
  const ToolResult r = RunTool({"map-render", Path("line.dmp"), Path("line.png"), "--width", "320"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto [w, h] = PngSize(Path("line.png"));
  EXPECT_EQ(w, 320u);
  EXPECT_GT(h, 20u);
}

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
  };
  for (const Case& c : cases) EXPECT_EQ(RunTool(c.args).status, c.status) << c.args.back();
}

}  // namespace
}  // namespace morv8::test
