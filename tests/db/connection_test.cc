// Opening, creating and closing a table's own connection against the private
// server, with the host-log lines each outcome sends.
#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;

// With a wrong password, "Database closed" comes before the failure line, and the connection
// pointer is left null.
TEST_F(DbTest, OpenWithWrongCredentialsClosesThenReportsTheFailure) {
  ScopedDatabase db("wrongpw");
  ASSERT_TRUE(db.CreateEmpty());
  SmallTbl t;
  EXPECT_FALSE(t.Open(db.c_str(), user.c_str(), "not-the-password"));
  EXPECT_FALSE(t.IsConnected());
  EXPECT_EQ(t.connection, nullptr);
  EXPECT_THAT(host.LogLines(), ElementsAre("Database closed", "Failed connect to Database: " + db.name()));
}

// The database exists but has no table T, so the row count fails; here the order is SQL error,
// then the incompatible line, and the close comes last, unlike the wrong-password case.
TEST_F(DbTest, OpenOfADatabaseWithoutTheTableIsIncompatible) {
  ScopedDatabase db("notable");
  ASSERT_TRUE(db.CreateEmpty());
  SmallTbl t;
  EXPECT_FALSE(t.Open(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_FALSE(t.IsConnected());
  EXPECT_THAT(host.LogLines(), ElementsAre("Error executing SQL: SELECT COUNT(*) FROM T",
                                           "Incompatile Database: " + db.name(), "Database closed"));
}

// Only the last two log lines are checked, because this test does not fix how many lines come
// before them.
TEST_F(DbTest, OneCharacterNameIsNotSelectedAndThusIncompatible) {
  SmallTbl t;
  EXPECT_FALSE(t.Open("x", user.c_str(), pass.c_str()));
  std::vector<std::string> lines = host.LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Incompatile Database: x");
  EXPECT_EQ(lines.back(), "Database closed");
}

// Close returns true and logs its line even when there never was a connection.
TEST_F(DbTest, CloseOfATableNeverConnectedStillLogs) {
  SmallTbl t;
  EXPECT_TRUE(t.Close());
  EXPECT_THAT(host.LogLines(), ElementsAre("Database closed"));
}

TEST_F(DbTest, CreateSendsCreateDatabaseAndMakesTheTableWritable) {
  ScopedDatabase db("create");
  SmallTbl t;
  ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_TRUE(t.IsConnected());
  EXPECT_TRUE(t.IsWritable());
  EXPECT_EQ(t.LastStatement(),
            "CREATE TABLE T (  ROWID INT NOT NULL AUTO_INCREMENT, Name TEXT, Length INT, Score DOUBLE, Data BLOB, "
            "PRIMARY KEY (ROWID))");
  EXPECT_THAT(host.LogLines(), ElementsAre("Database created: " + db.name()));
  // Create keeps no credentials; Open keeps them and is read-only.
  EXPECT_STREQ(t.userName.text(), "");
  t.Close();
  ASSERT_TRUE(t.Open(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_FALSE(t.IsWritable());
  EXPECT_EQ(t.userName.text(), user);
}

TEST_F(DbTest, CreateStartsWithAnEmptySelectionAfterAnotherDatabase) {
  ScopedDatabase first("create_first");
  ScopedDatabase second("create_second");
  SmallTbl t;
  ASSERT_TRUE(t.Create(first.c_str(), user.c_str(), pass.c_str()));
  ASSERT_EQ(AddRecord(t, "old1", 1), 1);
  ASSERT_EQ(AddRecord(t, "old2", 2), 1);
  t.Close();
  // Creating the second database starts with a row count of 0, so no ids from the first database
  // remain, and the one new record is found at position 1.
  ASSERT_TRUE(t.Create(second.c_str(), user.c_str(), pass.c_str()));
  EXPECT_EQ(t.RowCount(), 0);
  ASSERT_EQ(AddRecord(t, "new", 3), 1);
  EXPECT_EQ(t.RowCount(), 1);
  ASSERT_TRUE(t.MoveTo(1));
  EXPECT_STREQ(t.Name.text(), "new");
}

// Creating a database whose name already exists logs only "Failed to create database"; the
// connection object stays non-null until Close sets it to null.
TEST_F(DbTest, CreateOfAnExistingNameFails) {
  ScopedDatabase db("exists");
  ASSERT_TRUE(db.CreateEmpty());
  SmallTbl t;
  EXPECT_FALSE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_FALSE(t.IsConnected());
  EXPECT_NE(t.connection, nullptr);  // the failed object stays until the next close
  EXPECT_THAT(host.LogLines(), ElementsAre("Failed to create database"));
  t.Close();
  EXPECT_EQ(t.connection, nullptr);
}

TEST_F(DbTest, OpenOnAConnectedTableIsRefusedAndKeepsTheConnection) {
  ScopedDatabase db("reopen");
  SmallTbl t;
  ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  // The handle is kept so the check after the refused open can show that the same MYSQL connection
  // stays in use, with nothing logged.
  MYSQL* before = t.Handle();
  host.Clear();
  EXPECT_FALSE(t.Open(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_TRUE(t.IsConnected());
  EXPECT_EQ(t.Handle(), before);
  EXPECT_TRUE(host.LogLines().empty());
}

TEST_F(DbTest, ExecuteLogsAFailedStatementAndStaysConnected) {
  ScopedDatabase db("exec");
  SmallTbl t;
  ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  host.Clear();
  EXPECT_EQ(t.Execute("SELECT nonsense FROM nowhere"), nullptr);
  EXPECT_THAT(host.LogLines(), ElementsAre("Error executing SQL: SELECT nonsense FROM nowhere"));
  EXPECT_TRUE(t.IsConnected());
  // Statements without a result set give none, and that is not a failure.
  host.Clear();
  // "DO 1" returns no result set and logs nothing, so a null return from Execute alone does not
  // mean failure; only the log line tells the two cases apart.
  EXPECT_EQ(t.Execute("DO 1"), nullptr);
  EXPECT_TRUE(host.LogLines().empty());
}

}  // namespace
}  // namespace morv8::test
