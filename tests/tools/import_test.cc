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

namespace morv8::test {
namespace {

std::string Fasta(int first, int count, int bases = 8) {
  std::string text, sequence;
  for (int i = 0; i < bases; ++i) sequence += "ACGTTGCA"[i % 8];
  for (int i = first; i < first + count; ++i) text += ">r" + std::to_string(i) + " read\n" + sequence + "\n";
  return text;
}

TEST_F(ToolImportTest, SkipDuplicatesLeavesOutRecordsTheTableHolds) {
  ASSERT_EQ(RunTool({"create-db", db_.name()}).status, 0);
  const std::string first = Write("first.fa", Fasta(0, 3));
  ASSERT_EQ(RunTool({"import", db_.name(), first}).status, 0);
  ToolResult r = RunTool({"import", db_.name(), Write("more.fa", Fasta(1, 4)), "--skip-duplicates"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Path("more.fa") + ": 2 records (2 already in " + db_.name() + ", skipped)\n");
  EXPECT_EQ(Count(), "5");
  // The same name with another sequence is not a duplicate.
  r = RunTool({"import", db_.name(), Write("changed.fa", ">r0 read\nGGGG\n"), "--skip-duplicates"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(), "6");
  EXPECT_EQ(RunTool({"import", db_.name(), first, "--skip-duplicates"}).status, 0);
  EXPECT_EQ(Count(), "6");
  EXPECT_EQ(RunTool({"import", db_.name(), Path("set.sdb"), "--skip-duplicates"}).status, 2);
}

// Ctrl-C in the middle of a long import: the tool says how many records are
// stored, the table holds exactly those, and the same import run again with
// --skip-duplicates adds the rest.
TEST_F(ToolImportTest, AnInterruptedImportReportsWhatIsStoredAndCanBeCompleted) {
  ASSERT_EQ(RunTool({"create-db", db_.name()}).status, 0);
  const int records = 400000;
  const std::string big = Write("big.fa", Fasta(0, records, 60));
  // Ctrl-C once the first rows are committed, well before the end.
  const std::string tool = "\"$MORV8\" --user '" + DbUser() + "' ";
  ToolResult r = RunShell(tool + "import " + db_.name() + " " + big + " & pid=$!; for i in $(seq 400); do " +
                          "n=$(" + tool + "dbs | awk -v d=" + db_.name() + " '$1 == d { print $2 }'); " +
                          "[ \"${n:-0}\" -gt 0 ] && break; sleep 0.02; done; kill -INT $pid; wait $pid");
  ASSERT_EQ(r.status, 1) << r.out << r.err;
  ASSERT_THAT(r.err, HasSubstr("import of " + big + " interrupted: "));
  const std::string stored = r.err.substr(r.err.find("interrupted: ") + 13);
  EXPECT_EQ(stored.substr(0, stored.find(' ')), Count());
  EXPECT_LT(std::stoi(Count()), records);
  r = RunTool({"import", db_.name(), big, "--skip-duplicates"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(), std::to_string(records));
}

}  // namespace
}  // namespace morv8::test
