// morv8's help, version, tm, dbs and default user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"
#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every command the tool must offer; each one is checked for help text.
const char* const kCommands[] = {"create-db", "dbs",        "export",       "import",     "legacy-create",
                                 "list",      "map-render", "oligo-export", "oligo-import", "oligo-list",
                                 "show",      "tm",         "upgrade"};

TEST(ToolHelp, EveryCommandHasHelpAndTheToolAVersion) {
  for (const char* name : kCommands) {
    SCOPED_TRACE(name);
    // "cmd --help" must exit 0 with a usage line naming the command, and "help cmd" must print
    // exactly the same.
    ToolResult asked = RunTool({name, "--help"});
    EXPECT_EQ(asked.status, 0);
    EXPECT_THAT(asked.out, StartsWith(std::string("usage: morv8 [GLOBAL OPTIONS] ") + name));
    ToolResult help = RunTool({"help", name});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, asked.out);
    // The tool's overall help lists each command at the start of an indented line.
    EXPECT_THAT(RunTool({"--help"}).out, HasSubstr(std::string("\n  ") + name));
  }
  // An unknown command name given to help exits with status 2.
  EXPECT_EQ(RunTool({"help", "frobnicate"}).status, 2);
  ToolResult version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_THAT(version.out, StartsWith("morv8 "));
}

TEST(ToolTm, PrintsAHeaderAndRefusesWhatIsNotABase) {
  // Twenty bases with ten G or C give GC% 50.0; Tm and the later columns are not checked.
  ToolResult r = RunTool({"tm", "acgtACGTacgtACGTacgt"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Lines(r.out).size(), 2u);
  EXPECT_EQ(Lines(r.out)[0], "Sequence\tLength\tGC%\tTm\tEnthalpy\tEntropy");
  EXPECT_THAT(Lines(r.out)[1], StartsWith("acgtACGTacgtACGTacgt\t20\t50.0\t"));
  struct Case {
    const char* sequence;
    const char* message;
  } cases[] = {{"HELLO", "HELLO: 'H' at position 1 is not a base"},
               {"ACGTNNACGT", "ACGTNNACGT: 'N' at position 5 is not a base"},
               {"ACGT ACGT", "' ' at position 5"}};
  // Positions are 1-based: the first N in ACGTNNACGT is at 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    // The bad sequence follows a valid one, yet nothing at all goes to stdout and the status is 2.
    r = RunTool({"tm", "ACGT", c.sequence});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
}

TEST(ToolDbs, ListsTheDatabasesThatHoldRecordsWithTheirCounts) {
  // both gets two sequences and one oligo, seqs gets an empty sequence table and no oligo table,
  // and other gets no tables.
  ScopedDatabase both("tooldbsboth"), seqs("tooldbsseq"), other("tooldbsother");
  {
    CSeqDBTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.Create(both.c_str(), DbUser().c_str(), DbPassword().c_str()));
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(t.AddNew());
      t.Name.SetText("r");
      ASSERT_EQ(t.Update(), 1);
    }
    // Closed before the same object opens the second database.
    t.Close();
    ASSERT_TRUE(t.Create(seqs.c_str(), DbUser().c_str(), DbPassword().c_str()));
    COligoTbl o;
    o.idleSeconds = 0;
    // Opening for writing adds the oligo table to the database that already holds the sequences.
    ASSERT_TRUE(o.OpenForWriting(both.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_TRUE(o.AddNew());
    o.Name.SetText("p");
    ASSERT_EQ(o.Update(), 1);
  }
  ASSERT_TRUE(other.CreateEmpty());
  ToolResult r = RunTool({"dbs"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Database\tSequences\tOligos");
  EXPECT_THAT(lines, Contains(both.name() + "\t2\t1"));
  // A database without an oligo table shows - rather than 0.
  EXPECT_THAT(lines, Contains(seqs.name() + "\t0\t-"));
  // A database without any record table is left out.
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr(other.name())));
}

// Without --user and without $USER the tool connects as the account it runs
// as, not as "anonymous".
TEST(ToolUser, DefaultsToTheOperatingSystemAccount) {
  const passwd* account = getpwuid(geteuid());
  ASSERT_NE(account, nullptr);
  // The test only means something when the server account and the operating system account have
  // the same name.
  if (DbUser() != account->pw_name) GTEST_SKIP() << "the test server's user is not this account";
  // USER and LOGNAME are unset for this tool run.
  ToolResult r = RunTool({"dbs"}, {"env -u USER -u LOGNAME", false});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace morv8::test
