// morv8 import and oligo-import: no database made by a typo, a file that
// gives nothing is a failure that says why, a legacy set reports the rows it
// stored and is found whatever the case of its companion files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "include/morv8/morv8_legacy.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

using ::testing::HasSubstr;

const char kPlasmid[] =
    "LOCUS       pTOOL                     24 bp    DNA     circular SYN 01-JAN-2020\n"
    "DEFINITION  A tool test plasmid.\n"
    "FEATURES             Location/Qualifiers\n"
    "     gene            3..20\n"
    "                     /gene=\"tst\"\n"
    "ORIGIN\n"
    "        1 acgtacgtac gtacgtacgt acgt\n"
    "//\n";

class ToolImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("morv8_tool_import_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Count(const std::string& table = "QUELDA_Seq_DB") {
    return admin_.Scalar("SELECT COUNT(*) FROM " + db_.name() + "." + table);
  }
  bool DatabaseExists() {
    return admin_.Scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '" + db_.name() +
                         "'") == "1";
  }

  AdminConnection admin_;
  ScopedDatabase db_{"toolimport"};
  std::filesystem::path dir_;
};

TEST_F(ToolImportTest, AMissingDatabaseIsCreatedOnlyWithCreate) {
  const std::string gb = Write("p.gb", kPlasmid);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import", db_.name(), gb}, {"oligo-import", db_.name(), Write("o.txt", "//\nNAME a\nSEQ ACGT\n")}}) {
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("the database " + db_.name() + " does not exist; create it with morv8 create-db " +
                                 db_.name() + ", or import with --create"));
    EXPECT_FALSE(DatabaseExists());
  }
  ToolResult r = RunTool({"import", db_.name(), gb, "--create"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, gb + ": 1 records\n");
  EXPECT_EQ(Count(), "1");
  r = RunTool({"oligo-import", db_.name(), Path("o.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1 oligos imported\n");
}

// Files with content that give no record: each fails and says why.
TEST_F(ToolImportTest, AFileThatGivesNothingFailsAndSaysWhy) {
  ASSERT_EQ(RunTool({"create-db", db_.name()}).status, 0);
  std::filesystem::copy_file("/bin/ls", Path("ls.gb"));
  struct Case {
    std::string path;
    std::string why;
  } cases[] = {
      {Path("ls.gb"), "no GenBank or FASTA record found"},
      {Write("master.gb",
             "LOCUS       AAAA02000000           38 rc    DNA     linear   CON 01-JAN-2020\n"
             "DEFINITION  a WGS master record.\nWGS         AAAA02000001-AAAA02000038\n//\n"),
       "no record with a sequence: CONTIG/WGS master records carry none"},
      {Write("empty.gb", ""), "the file is empty"},
      {Path(""), "it is a folder"},
      {Path("missing.gb"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ToolResult r = RunTool({"import", db_.name(), c.path});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr(c.why));
  }
  EXPECT_EQ(Count(), "0");
  // An oligo file in another format: nothing imported is a failure.
  ToolResult r = RunTool({"oligo-import", db_.name(), Write("primers.csv", "name,sequence\nM13F,GTAAAACGACGGCCAGT\n")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0 oligos imported\n");
  EXPECT_THAT(r.err, HasSubstr("each record begins with a line \"//\""));
  // One good file among bad ones: the good one is stored, the run fails.
  r = RunTool({"import", db_.name(), Path("ls.gb"), Write("good.gb", kPlasmid)});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("good.gb: 1 records"));
  EXPECT_EQ(Count(), "1");
}

// A set with one live and one deleted record, its files named in capitals
// as a case-blind file system leaves them: the import finds the companions
// and prints the one row it stored.
TEST_F(ToolImportTest, LegacySetPrintsTheRowsStoredAndFindsCompanionsInAnyCase) {
  platform::ScriptedPrompts prompts;
  std::string base = Path("set");
  std::string label = "tool";
  CreateSeqDB(base.data(), label.data(), 0);
  MORV8_Record32 record{};
  std::snprintf(record.name, sizeof record.name, "kept");
  ASSERT_EQ(AddDBRecord((base + ".sdb").c_str(), record, "ACGTACGT", nullptr), 1);
  std::snprintf(record.name, sizeof record.name, "dropped");
  ASSERT_EQ(AddDBRecord((base + ".sdb").c_str(), record, "GGGG", nullptr), 2);
  std::string sdb = base + ".sdb";
  DelDBRecord(sdb.data(), 2);
  for (const char* ext : {"sdb", "ddb", "adb"})
    std::filesystem::rename(base + "." + ext, Path(std::string("SET.") + (char)std::toupper(ext[0]) + "DB"));
  ASSERT_EQ(RunTool({"create-db", db_.name()}).status, 0);
  ToolResult r = RunTool({"import", db_.name(), Path("SET.SDB")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Path("SET.SDB") + ": 1 records\n");
  r = RunTool({"show", db_.name(), "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).back(), "ACGTACGT");
}

TEST_F(ToolImportTest, LegacyCreateReplacesASetOnlyWithForce) {
  const std::string base = Path("lab");
  ASSERT_EQ(RunTool({"legacy-create", base, "first"}).status, 0);
  const auto ddbSize = std::filesystem::file_size(base + ".ddb");
  std::ofstream(base + ".ddb", std::ios::app) << "kept bytes";
  ToolResult r = RunTool({"legacy-create", base, "second"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr(base + ".sdb exists; legacy-create replaces a set only with --force"));
  EXPECT_EQ(std::filesystem::file_size(base + ".ddb"), ddbSize + 10);
  r = RunTool({"legacy-create", base, "second", "--force"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::filesystem::file_size(base + ".ddb"), ddbSize);
}

}  // namespace
}  // namespace morv8::test
