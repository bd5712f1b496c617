// The README's examples of the command-line tool run as written: the shell
// block after "The examples below run as written" is run by bash in a folder
// that has the repository's samples/ and scripts/ and the build as build/.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

// The first ```sh block after `marker` in the README, or "".
std::string ExampleBlock(const std::string& marker) {
  std::ifstream in(std::string(MORV8_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const size_t at = readme.find(marker);
  if (at == std::string::npos) return "";
  const size_t open = readme.find("```sh\n", at);
  const size_t close = readme.find("\n```", open + 6);
  if (open == std::string::npos || close == std::string::npos) return "";
  return readme.substr(open + 6, close - open - 6 + 1);
}

TEST(ToolReadme, ExamplesRunAsWritten) {
  const std::filesystem::path source(MORV8_SOURCE_DIR);
  if (!std::filesystem::exists(source / "samples" / "plasmids.gb")) GTEST_SKIP() << "no samples/ yet";
  const std::string block = ExampleBlock("The examples below run as written");
  ASSERT_FALSE(block.empty());
  AdminConnection admin;
  ASSERT_TRUE(admin.Run("DROP DATABASE IF EXISTS mygenes")) << admin.error();

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("morv8_readme_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::create_directory_symlink(source / "samples", dir / "samples");
  std::filesystem::create_directory_symlink(source / "scripts", dir / "scripts");
  std::filesystem::create_directory_symlink(MORV8_BINARY_DIR, dir / "build");
  // Every line must succeed; aliases work in a script only when asked for.
  std::ofstream(dir / "examples.sh") << "set -e\nshopt -s expand_aliases\n" << block;
  const std::string out = (dir / "out.txt").string();
  const int status = std::system(("cd " + dir.string() + " && bash examples.sh >" + out + " 2>&1").c_str());
  std::ifstream result(out);
  std::stringstream printed;
  printed << result.rdbuf();
  EXPECT_EQ(status, 0) << printed.str();
  EXPECT_THAT(printed.str(), ::testing::HasSubstr("samples/plasmids.gb: 3 records"));
  EXPECT_TRUE(std::filesystem::exists(std::string(MORV8_BINARY_DIR) + "/pMRV5-features.png"));

  std::filesystem::remove_all(dir);
  admin.Run("DROP DATABASE IF EXISTS mygenes");
}

}  // namespace
}  // namespace morv8::test
