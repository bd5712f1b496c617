// The ROWID list behind every selection: the narrow index it is read from,
// how it is loaded, and what a failed list statement leaves.
#include <cstdlib>

#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"
#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The key the server reads a statement from, as EXPLAIN names it.
std::string KeyOf(AdminConnection& admin, const std::string& database, const std::string& sql) {
  if (!admin.Run("USE " + database)) return "?";
  if (mysql_query(admin.handle(), ("EXPLAIN " + sql).c_str()) != 0) return "?";
  MYSQL_RES* result = mysql_store_result(admin.handle());
  if (result == nullptr) return "?";
  std::string key;
  unsigned n = mysql_num_fields(result);
  MYSQL_FIELD* fields = mysql_fetch_fields(result);
  if (MYSQL_ROW row = mysql_fetch_row(result))
    for (unsigned i = 0; i < n; ++i)
      if (std::string(fields[i].name) == "key") key = row[i] ? row[i] : "NULL";
  mysql_free_result(result);
  return key;
}

TEST_F(DbTest, NewApplicationTablesCountAndListFromTheNarrowIndex) {
  ScopedDatabase db("rowidindex");
  CSeqDBTbl seq;
  COligoTbl oligo;
  seq.idleSeconds = oligo.idleSeconds = 0;
  ASSERT_TRUE(seq.Create(db.c_str(), user.c_str(), pass.c_str()));
  // The index comes after the CREATE TABLE, whose text is unchanged.
  EXPECT_THAT(seq.LastStatement(), HasSubstr("NumAnnotation INT, PRIMARY KEY (ROWID))"));
  ASSERT_TRUE(oligo.OpenForWriting(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_TRUE(seq.HasRowIdIndex());
  EXPECT_TRUE(oligo.HasRowIdIndex());
  EXPECT_THAT(host.LogLines(), ::testing::Not(Contains(HasSubstr("added to"))));
  AdminConnection admin;
  for (const char* table : {"QUELDA_Seq_DB", "Oligo_Seq"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(KeyOf(admin, db.name(), std::string("SELECT COUNT(*) FROM ") + table), "RowIdIndex");
    EXPECT_EQ(KeyOf(admin, db.name(), std::string("SELECT ROWID FROM ") + table), "RowIdIndex");
  }
}

// A table made before the index existed: a read-only open leaves it alone, the
// first writable open adds the index and says so once.
TEST_F(DbTest, AnExistingTableGetsTheIndexOnlyOnAWritableConnection) {
  ScopedDatabase db("rowidupgrade");
  AdminConnection admin;
  ASSERT_TRUE(admin.Run("CREATE DATABASE " + db.name()));
  ASSERT_TRUE(admin.Run("CREATE TABLE " + db.name() +
                        ".T (ROWID INT NOT NULL AUTO_INCREMENT, Name TEXT, Length INT, Score DOUBLE, Data BLOB, "
                        "PRIMARY KEY (ROWID))"));
  ASSERT_TRUE(admin.Run("INSERT INTO " + db.name() + ".T (Name, Length) VALUES ('a', 1), ('b', 2)"));
  SmallTbl t;
  ASSERT_TRUE(t.Open(db.c_str(), user.c_str(), pass.c_str()));
  ASSERT_EQ(t.Query(), 1);
  EXPECT_FALSE(t.HasRowIdIndex());
  t.Close();
  host.Clear();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(t.OpenForWriting(db.c_str(), user.c_str(), pass.c_str()));
    EXPECT_TRUE(t.HasRowIdIndex());
    EXPECT_EQ(t.RowCount(), 2);
    t.Close();
  }
  std::vector<std::string> added;
  for (const std::string& line : host.LogLines())
    if (line.find("RowIdIndex") != std::string::npos) added.push_back(line);
  EXPECT_THAT(added, ElementsAre("Index RowIdIndex added to T"));
}

// Without ordering text the list follows the key, as it did before the index:
// an index on another column would hand the ids out in that column's order.
TEST_F(DbTest, TheListIsStreamedInKeyOrderAndSizedFromTheCount) {
  ScopedDatabase db("rowidstream");
  SmallTbl t;
  ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  AdminConnection admin;
  const int kRows = 20000;
  ASSERT_TRUE(admin.Run("INSERT INTO " + db.name() + ".T (Name, Length) SELECT CONCAT('r', seq), " +
                        std::to_string(kRows) + " - seq FROM " + db.name() + ".seq_1_to_" + std::to_string(kRows)));
  ASSERT_TRUE(admin.Run("DELETE FROM " + db.name() + ".T WHERE ROWID % 7 = 0"));
  ASSERT_EQ(t.Query(), 1);
  // A cluster numbers rows in steps of its size: ask the server what is left.
  int expected = std::atoi(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T").c_str());
  ASSERT_GT(expected, kRows / 2);
  ASSERT_EQ(t.RowCount(), expected);
  EXPECT_EQ(t.LoadedIdCount(), expected);
  EXPECT_EQ(t.rowIds.size(), static_cast<size_t>(expected) + 5000);
  int previous = 0;
  bool ascending = true, noSevens = true;
  for (int i = 0; i < expected; ++i) {
    ascending = ascending && t.RowIdAt(i) > previous;
    noSevens = noSevens && t.RowIdAt(i) % 7 != 0;
    previous = t.RowIdAt(i);
  }
  EXPECT_TRUE(ascending);
  EXPECT_TRUE(noSevens);
  EXPECT_EQ(std::to_string(t.RowIdAt(expected - 1)), admin.Scalar("SELECT MAX(ROWID) FROM " + db.name() + ".T"));
  ASSERT_TRUE(t.MoveTo(expected));
  EXPECT_STREQ(t.Name.text(), ("r" + std::to_string(kRows)).c_str());
}

// The count succeeds and the list statement fails (a misspelt ordering): the
// selection is empty and says so, instead of holding the old count of blank
// records.
TEST_F(DbTest, AFailedListStatementLeavesAnEmptySelectionAndFails) {
  ScopedDatabase db("rowidfail");
  SmallTbl t;
  ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(AddRecord(t, name, 1), 1);
  ASSERT_EQ(t.Query(), 1);
  ASSERT_EQ(t.RowCount(), 3);
  t.orderText.SetText("Nmae");
  host.Clear();
  EXPECT_EQ(t.Query(), 0);
  EXPECT_EQ(t.RowCount(), -1);
  EXPECT_EQ(t.LoadedIdCount(), 0);
  EXPECT_EQ(t.RowIdAt(0), 0);
  EXPECT_TRUE(t.IsEOF());
  EXPECT_THAT(host.LogLines(), ElementsAre("Error executing SQL: SELECT ROWID FROM T ORDER BY Nmae",
                                          HasSubstr("Unknown column 'Nmae'")));
  t.Name.SetText("kept");
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_STREQ(t.Name.text(), "kept");  // nothing loaded for a position that does not exist

  // The table stays usable: a good ordering loads the selection again, and a
  // record added after a failed list is counted from zero.
  t.orderText.SetText("Name DESC");
  ASSERT_EQ(t.Query(), 1);
  EXPECT_EQ(t.RowCount(), 3);
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_STREQ(t.Name.text(), "c");
  t.orderText.SetText("Nmae");
  EXPECT_EQ(t.Query(), 0);
  ASSERT_EQ(AddRecord(t, "d", 1), 1);
  EXPECT_EQ(t.RowCount(), 1);
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_STREQ(t.Name.text(), "d");
}

// The application tables wrap Query into their open: a bad ordering fails the
// open, which closes the table.
TEST_F(DbTest, AnApplicationTableDoesNotOpenOnAFailedList) {
  ScopedDatabase db("rowidappfail");
  {
    CSeqDBTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.Create(db.c_str(), user.c_str(), pass.c_str()));
    ASSERT_TRUE(writer.AddNew());
    writer.Name.SetText("one");
    ASSERT_EQ(writer.Update(), 1);
  }
  CSeqDBTbl seq;
  seq.idleSeconds = 0;
  seq.orderText.SetText("Nmae");
  EXPECT_FALSE(seq.Open(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_FALSE(seq.IsConnected());
  EXPECT_EQ(seq.RowCount(), -1);
}

}  // namespace
}  // namespace morv8::test
