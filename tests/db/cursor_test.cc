// The selection and the cursor over it: statement texts, moving, editing and
// adding records, and how a failed write is reported.
#include <string>

#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

class CursorTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
    ASSERT_EQ(t.Query(), 1);
  }
  ScopedDatabase db{"cursor"};
  SmallTbl t;
};

TEST_F(CursorTest, WriteStatementTexts) {
  ASSERT_EQ(AddRecord(t, "a", 1), 1);
  EXPECT_EQ(t.LastWriteStatement(), "INSERT INTO T VALUES(?,?,?,?,?) ");
  ASSERT_TRUE(t.MoveTo(1));
  ASSERT_TRUE(t.Edit());
  int id = t.editRowId;
  t.Name.SetText("b");
  ASSERT_EQ(t.Update(), 1);
  // "UPDATE T SET " is followed by column 0's blank separator and the blank
  // of its "%c %s = ?" piece: three blanks before ROWID.
  EXPECT_EQ(t.LastWriteStatement(), "UPDATE T SET   ROWID = ?, Name = ?, Length = ?, Score = ?, Data = ? WHERE ROWID = " +
                                        std::to_string(id));
}

TEST_F(CursorTest, SelectStatementsWithFilterAndOrder) {
  t.whereText.SetText("Length > 100");
  t.orderText.SetText("Name");
  EXPECT_STREQ(t.BuildSelect(true, true, true), "SELECT ROWID FROM T WHERE Length > 100 ORDER BY Name");
  EXPECT_STREQ(t.BuildSelect(false, false, true), "SELECT * FROM T ORDER BY Name");
  EXPECT_STREQ(t.BuildSelect(false, true, false), "SELECT * FROM T WHERE Length > 100");
  t.CountRows();
  EXPECT_EQ(t.LastStatement(), "SELECT COUNT(*) FROM T WHERE Length > 100");
}

TEST_F(CursorTest, MoveToLoadsOneRecordByItsRowId) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(AddRecord(t, ("n" + std::to_string(i)).c_str(), 100 + i), 1);
  t.whereText.SetText("Length > 100");
  t.orderText.SetText("Name DESC");
  ASSERT_EQ(t.Query(), 1);
  EXPECT_EQ(t.RowCount(), 3);
  ASSERT_TRUE(t.MoveTo(3));
  EXPECT_EQ(t.LastStatement(), "SELECT * FROM T WHERE ROWID = " + std::to_string(t.RowIdAt(2)));
  EXPECT_STREQ(t.Name.text(), "n1");
  EXPECT_EQ(t.Length, 101);
}

TEST_F(CursorTest, MovingPastTheEnd) {
  ASSERT_EQ(AddRecord(t, "only", 5), 1);
  ASSERT_EQ(t.Query(), 1);
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_FALSE(t.IsEOF());
  EXPECT_TRUE(t.MoveNext());  // to position 2, which is the end
  EXPECT_TRUE(t.IsEOF());
  EXPECT_EQ(t.Position(), 2);
  EXPECT_STREQ(t.Name.text(), "only");  // nothing loaded past the end
  EXPECT_FALSE(t.MoveNext());
  EXPECT_TRUE(t.MoveTo(7));
  EXPECT_EQ(t.Position(), 7);
  EXPECT_TRUE(t.IsEOF());
}

TEST_F(CursorTest, EmptySelectionMovesWithoutLoading) {
  t.Name.SetText("kept");
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_TRUE(t.MoveTo(1));
  EXPECT_EQ(t.Position(), 1);
  EXPECT_STREQ(t.Name.text(), "kept");
  EXPECT_TRUE(t.IsEOF());
  EXPECT_FALSE(t.MoveTo(0));
}

TEST_F(CursorTest, AddNewAppendsTheNewRowIdAndMakesItCurrent) {
  ASSERT_EQ(AddRecord(t, "first", 1), 1);
  ASSERT_EQ(AddRecord(t, "second", 2), 1);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.Position(), 2);
  AdminConnection admin;
  EXPECT_EQ(std::to_string(t.RowIdAt(1)), admin.Scalar("SELECT ROWID FROM " + db.name() + ".T WHERE Name='second'"));
  EXPECT_EQ(t.editRowId, 0);
  EXPECT_FALSE(t.adding);
}

TEST_F(CursorTest, EditingRefusesMovesUntilUpdate) {
  ASSERT_EQ(AddRecord(t, "a", 1), 1);
  ASSERT_TRUE(t.MoveTo(1));
  ASSERT_TRUE(t.Edit());
  EXPECT_FALSE(t.MoveTo(1));
  EXPECT_FALSE(t.AddNew());
  ASSERT_EQ(t.Update(), 1);
  EXPECT_TRUE(t.MoveTo(1));
}

TEST_F(CursorTest, WritesAreRefusedOnATableOpenedReadOnly) {
  ASSERT_EQ(AddRecord(t, "a", 1), 1);
  t.Close();
  ASSERT_TRUE(t.Open(db.c_str(), user.c_str(), pass.c_str()));
  ASSERT_EQ(t.Query(), 1);
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_FALSE(t.Edit());
  EXPECT_FALSE(t.AddNew());
  EXPECT_EQ(t.Update(), 0);
}

TEST_F(CursorTest, AFailedWriteIsReportedAndNotCounted) {
  ASSERT_EQ(AddRecord(t, "a", 1), 1);
  host.Clear();
  int32_t rows = t.RowCount();
  int32_t position = t.Position();
  // A TEXT column holds at most 65535 bytes; the server refuses more.
  std::string tooLong(70000, 'x');
  ASSERT_TRUE(t.AddNew());
  t.Name.SetText(tooLong.c_str());
  EXPECT_EQ(t.Update(), 0);
  EXPECT_EQ(t.RowCount(), rows);
  EXPECT_EQ(t.Position(), position);
  EXPECT_FALSE(t.adding);
  EXPECT_EQ(t.editRowId, 0);
  // The statement, then the server's reason.
  ASSERT_EQ(host.LogLines().size(), 2u);
  EXPECT_EQ(host.LogLines()[0], "Error executing SQL: INSERT INTO T VALUES(?,?,?,?,?) ");
  EXPECT_THAT(host.LogLines()[1], ::testing::StartsWith("Server said: Data too long for column 'Name'"));
  EXPECT_EQ(t.LastErrno(), 1406u);
  // The table goes on working after the failure.
  EXPECT_EQ(AddRecord(t, "b", 2), 1);
  EXPECT_EQ(t.RowCount(), rows + 1);
}

TEST_F(CursorTest, ValuesRoundTripThroughEveryColumnType) {
  ASSERT_TRUE(t.AddNew());
  t.Name.SetText("name with 'quote' and \\ backslash");
  t.Length = -42;
  t.Score = 53.79;
  const unsigned char blob[] = {0, 1, 2, 255, 'A', 0};
  t.Data.Set(blob, sizeof blob);
  ASSERT_EQ(t.Update(), 1);
  t.Name.SetText("");
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_STREQ(t.Name.text(), "name with 'quote' and \\ backslash");
  EXPECT_EQ(t.Length, -42);
  EXPECT_DOUBLE_EQ(t.Score, 53.79);
  ASSERT_EQ(t.Data.count(), static_cast<int32_t>(sizeof blob));
  EXPECT_EQ(0, memcmp(t.Data.bytes(), blob, sizeof blob));
}

TEST_F(CursorTest, DuplicatesCanBeListedWithAnOrderingSet) {
  for (const char* name : {"x", "y", "x", "z", "y", "x"}) ASSERT_EQ(AddRecord(t, name, 1), 1);
  t.orderText.SetText("Name");
  ASSERT_EQ(t.FindDuplicates(), 1);
  EXPECT_STREQ(t.whereText.text(), "Name IN (SELECT Name FROM T GROUP BY Name HAVING COUNT(Name) > 1);");
  EXPECT_EQ(t.RowCount(), 5);
  EXPECT_EQ(t.LoadedIdCount(), 5);
  EXPECT_STREQ(t.BuildSelect(true, true, true),
               "SELECT ROWID FROM T WHERE Name IN (SELECT Name FROM T GROUP BY Name HAVING COUNT(Name) > 1) ORDER BY "
               "Name");
  // Without an ordering the statement ends with the filter, semicolon included.
  t.orderText.SetText("");
  EXPECT_STREQ(t.BuildSelect(true, true, true),
               "SELECT ROWID FROM T WHERE Name IN (SELECT Name FROM T GROUP BY Name HAVING COUNT(Name) > 1);");
}

// The duplicates list holds exactly the records the filter text selects:
// names equal under the collation, no NULL names, empty names counted.
TEST_F(CursorTest, DuplicatesAreTheRecordsTheFilterSelects) {
  AdminConnection admin;
  ASSERT_TRUE(admin.Run("INSERT INTO " + db.name() +
                        ".T (Name) VALUES ('x'),('y'),('X'),(NULL),(NULL),(''),('z'),(''),('y '),('w')"));
  ASSERT_EQ(t.FindDuplicates(), 1);
  std::string listed;
  for (int i = 0; i < t.RowCount(); ++i) listed += (i ? "," : "") + std::to_string(t.RowIdAt(i));
  std::string table = db.name() + ".T";
  EXPECT_EQ(listed, admin.Scalar("SELECT GROUP_CONCAT(ROWID ORDER BY ROWID) FROM " + table + " WHERE Name IN (SELECT "
                                 "Name FROM " + table + " GROUP BY Name HAVING COUNT(Name) > 1)"));
  EXPECT_EQ(t.RowCount(), 6);  // x X, y 'y ', and the two empty names
  EXPECT_EQ(t.LastStatement(), "SELECT ROWID FROM T WHERE Name IN (SELECT Name FROM T GROUP BY Name HAVING COUNT(Name) > 1);");
}

TEST_F(CursorTest, WriteGroupsCommitEveryGroupAndAtTheEnd) {
  ASSERT_TRUE(t.BeginWriteGroup(3));
  for (int i = 0; i < 7; ++i) ASSERT_EQ(AddRecord(t, "g", i), 1);
  AdminConnection admin;
  // Six rows are committed in two groups; the seventh waits for the end.
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T"), "6");
  ASSERT_TRUE(t.EndWriteGroup());
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T"), "7");
}

TEST_F(CursorTest, AnInnerWriteGroupJoinsTheOuterOne) {
  ASSERT_TRUE(t.BeginWriteGroup(100));
  ASSERT_TRUE(t.BeginWriteGroup(100));
  ASSERT_EQ(AddRecord(t, "inner", 1), 1);
  ASSERT_TRUE(t.EndWriteGroup());
  AdminConnection admin;
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T"), "0");
  ASSERT_EQ(AddRecord(t, "outer", 2), 1);
  // Closing with the outer group open commits it: nothing written is lost.
  t.Close();
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T"), "2");
}

}  // namespace
}  // namespace morv8::test
