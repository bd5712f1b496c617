// morv8 upgrade, and what the read-only commands leave of a table's schema.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A sequence table as versions without the index made it, with two records.
void MakeOldSequenceTable(AdminConnection& admin, const std::string& database) {
  // Creates the table without RowIdIndex. Inserting 'b' before 'a' makes ROWID order differ from
  // name order, which the ordering test relies on.
  ASSERT_TRUE(admin.Run("CREATE DATABASE " + database));
  ASSERT_TRUE(admin.Run("CREATE TABLE " + database +
                        ".QUELDA_Seq_DB (  ROWID INT NOT NULL AUTO_INCREMENT, Type INT, Name TEXT, Source TEXT, Ref "
                        "TEXT, Misc TEXT, Definition TEXT, Keyword TEXT, Annotation TEXT, cds TEXT, Structure BLOB, "
                        "Sequence LONGBLOB, Length INT, NumAnnotation INT, PRIMARY KEY (ROWID))"));
  ASSERT_TRUE(admin.Run("INSERT INTO " + database +
                        ".QUELDA_Seq_DB (Type, Name, Sequence, Length) VALUES (0, 'b', 'ACGT', 4), (0, 'a', 'GG', 2)"));
}

// Counts the rows information_schema lists for RowIdIndex in this database and returns the count
// as text, "0" before the upgrade and "1" after it.
std::string IndexCount(AdminConnection& admin, const std::string& database) {
  return admin.Scalar("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = '" + database +
                      "' AND index_name = 'RowIdIndex'");
}

TEST(ToolUpgrade, AddsTheIndexOnceAndReadOnlyCommandsChangeNothing) {
  ScopedDatabase db("toolupgrade");
  AdminConnection admin;
  MakeOldSequenceTable(admin, db.name());

  // Listing works on the old table and adds no index.
  ToolResult r = RunTool({"list", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(IndexCount(admin, db.name()), "0");

  // Upgrade reports on standard output and logs the added index on standard error, even without
  // -v.
  r = RunTool({"upgrade", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, db.name() + ": sequence table up to date\n");
  EXPECT_THAT(Lines(r.err), Contains("morv8: Index RowIdIndex added to QUELDA_Seq_DB"));
  EXPECT_EQ(IndexCount(admin, db.name()), "1");

  // A second upgrade finds the index in place and logs no addition, and the two records still
  // list.
  r = RunTool({"upgrade", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("added")));
  r = RunTool({"list", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 3u);  // header and the two records, as before
}

TEST(ToolUpgrade, FailsWithoutATableToUpgradeAndCreatesNothing) {
  ScopedDatabase missing("toolupgrademissing");
  // A database that does not exist makes upgrade fail at connect time, and no database is created
  // by the attempt.
  ToolResult r = RunTool({"upgrade", missing.name()});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("Failed connect to Database: " + missing.name()));
  AdminConnection admin;
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '" + missing.name() +
                         "'"),
            "0");

  ScopedDatabase empty("toolupgradeempty");
  ASSERT_TRUE(empty.CreateEmpty());
  // An empty database has no sequence table to upgrade; the run fails without creating one.
  r = RunTool({"upgrade", empty.name()});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("could not upgrade"));
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '" + empty.name() +
                         "'"),
            "0");
  // upgrade with no database name is a usage error (status 2).
  EXPECT_EQ(RunTool({"upgrade"}).status, 2);
}

// A misspelt ordering makes the record list fail, not print blank rows.
TEST(ToolUpgrade, ListWithABadOrderingFails) {
  ScopedDatabase db("toolbadorder");
  AdminConnection admin;
  MakeOldSequenceTable(admin, db.name());
  // A misspelt ordering fails with status 1 and prints nothing at all.
  ToolResult r = RunTool({"list", db.name(), "--order", "Nmae"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("Unknown column 'Nmae'"));
  EXPECT_EQ(r.out, "");  // not even the header
  r = RunTool({"list", db.name(), "--order", "Name"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Lines(r.out).size(), 3u);
  // Ordering by Name puts 'a', inserted second, on the first data row.
  EXPECT_THAT(Lines(r.out)[1], HasSubstr("\ta\t"));
}

}  // namespace
}  // namespace morv8::test
