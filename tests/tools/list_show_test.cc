// morv8 list, show and oligo-list against the private server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ToolListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSeqDBTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_EQ(t.Query(), 1);
    struct Row {
      const char* name;
      const char* definition;
      const char* sequence;
      int type;
    } rows[] = {{"pUC19", "cloning\tvector", "ACGTACGTAA", 1},
                {"lacZ", "beta-galactosidase\nfragment", "ATGACCATGATTACG", 0},
                {"gfp", "green", "ATGAGTAAAGGAGAAGAACTTTTCACTGGAGTTGTCCCAATTCTTGTTGAATTAGATGG", 0}};
    for (const Row& r : rows) {
      ASSERT_TRUE(t.AddNew());
      t.Name.SetText(r.name);
      t.Definition.SetText(r.definition);
      t.Type = r.type;
      t.Sequence.compressed = 1;
      t.Sequence.SetSequence(r.sequence);
      t.Length = static_cast<int32_t>(std::strlen(r.sequence));
      t.cds.SetText("CRC-0");
      t.NumAnnotation = 2;
      ASSERT_EQ(t.Update(), 1);
    }
  }
  ScopedDatabase db{"toollist"};
};

TEST_F(ToolListTest, ListPrintsTheSelectionInOrderOnOneLineEach) {
  ToolResult r = RunTool({"list", db.name(), "--where", "Length > 10", "--order", "Name"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.out), ElementsAre("ID\tName\tLength\tType\tNumAnnotation\tcds\tDefinition",
                                        "1\tgfp\t59\t0\t2\tCRC-0\tgreen",
                                        "2\tlacZ\t15\t0\t2\tCRC-0\tbeta-galactosidase fragment"));
  r = RunTool({"list", db.name(), "--limit", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.out), ElementsAre(::testing::_, "1\tpUC19\t10\t1\t2\tCRC-0\tcloning vector"));
}

TEST_F(ToolListTest, ShowPrintsEveryColumnThenTheSequence) {
  ToolResult r = RunTool({"show", db.name(), "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[2], "Name\tlacZ");
  EXPECT_EQ(lines[10], "Structure\t0");
  EXPECT_EQ(lines[12], "Length\t15");
  EXPECT_EQ(lines[14], "ATGACCATGATTACG");
}

TEST_F(ToolListTest, FailuresAndUsageErrorsHaveTheirStatus) {
  EXPECT_EQ(RunTool({"show", db.name(), "9"}).status, 1);
  EXPECT_EQ(RunTool({"show", db.name()}).status, 2);
  EXPECT_EQ(RunTool({"list", db.name(), "--limit", "x"}).status, 2);
  EXPECT_EQ(RunTool({"list", db.name(), "--bogus", "1"}).status, 2);
  EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
  ToolResult r = RunTool({"list", "t_no_such_database_for_list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("morv8: Failed connect to Database: t_no_such_database_for_list"));
}

TEST_F(ToolListTest, ExportTakesPositionsInTheirOrder) {
  std::string out = std::string(MORV8_BINARY_DIR) + "/test-output/tool_export_" + db.name() + ".gb";
  ToolResult r = RunTool({"export", db.name(), out, "--ids", "3, 1"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t gfp = text.find("LOCUS       gfp"), puc = text.find("LOCUS       pUC19");
  ASSERT_NE(gfp, std::string::npos);
  ASSERT_NE(puc, std::string::npos);
  EXPECT_LT(gfp, puc);
  EXPECT_EQ(text.find("lacZ"), std::string::npos);
  std::remove(out.c_str());
  for (const char* bad : {"0", "x", "1,,y", "", "2,-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RunTool({"export", db.name(), out, "--ids", bad}).status, 2);
    EXPECT_EQ(RunTool({"oligo-export", db.name(), out, "--ids", bad}).status, 2);
  }
}

TEST(ToolOligoList, PrintsOneDecimalForGcAndTm) {
  ScopedDatabase db("toololigo");
  {
    COligoTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.OpenForWriting(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_TRUE(t.AddNew());
    t.Name.SetText("M13F");
    t.Sequence.SetText("GTAAAACGACGGCCAGT");
    t.Length = 17;
    t.GC = 52.94;
    t.Tm = 53.79;
    ASSERT_EQ(t.Update(), 1);
  }
  ToolResult r = RunTool({"oligo-list", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.out), ElementsAre("ID\tName\tLength\tGC\tTm\tSequence", "1\tM13F\t17\t52.9\t53.8\tGTAAAACGACGGCCAGT"));
}

TEST(ToolCreateDb, CreatesTheDatabaseAndReportsTheHostLog) {
  ScopedDatabase db("toolcreate");
  ToolResult r = RunTool({"create-db", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.err), ElementsAre("morv8: Database driver loaded", "morv8: Database created: " + db.name(),
                                        "morv8: Database closed"));
  r = RunTool({"create-db", db.name()});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("morv8: Failed to create database"));
}

}  // namespace
}  // namespace morv8::test
