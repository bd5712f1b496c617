// Batched adds: many records in one multi-row INSERT, and the fall-back that
// writes them one at a time when the server refuses the statement.
#include <string>

#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

class RowBatchTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
    ASSERT_EQ(t.Query(), 1);
  }
  void Capture(const std::string& name, int length) {
    ASSERT_TRUE(t.AddNew());
    t.Name.SetText(name.c_str());
    t.Length = length;
    t.Score = length / 2.0;
    if (length % 2) t.Data.Set("\x00\x01\x02", 3);
    ASSERT_TRUE(t.CaptureNewRow(batch));
    EXPECT_FALSE(t.adding);
  }
  std::string Column(const std::string& column, int32_t rowId) {
    return admin.Scalar("SELECT " + column + " FROM " + db.name() + ".T WHERE ROWID = " + std::to_string(rowId));
  }
  ScopedDatabase db{"rowbatch"};
  SmallTbl t;
  RowBatch batch;
  AdminConnection admin;
};

TEST_F(RowBatchTest, OneStatementWritesEveryRecordInOrder) {
  ASSERT_EQ(AddRecord(t, "before", 1), 1);
  for (int i = 0; i < 5; ++i) Capture(i == 2 ? "" : "r" + std::to_string(i), 10 + i);
  EXPECT_EQ(batch.size(), 5u);
  EXPECT_EQ(t.InsertBatch(batch), 5);
  EXPECT_TRUE(batch.empty());
  EXPECT_EQ(t.RowCount(), 6);
  EXPECT_EQ(t.Position(), 6);
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T"), "6");
  for (int i = 0; i < 5; ++i) {
    int32_t id = t.RowIdAt(1 + i);
    EXPECT_EQ(Column("Name", id), i == 2 ? "" : "r" + std::to_string(i));
    EXPECT_EQ(Column("Length", id), std::to_string(10 + i));
    // Values are stored as Update stores them: compare with the record it wrote.
    if (i % 2 == 0) {
      EXPECT_EQ(Column("Data IS NULL", id), Column("Data IS NULL", t.RowIdAt(0)));
    }
  }
  EXPECT_EQ(Column("Name IS NULL", t.RowIdAt(3)), "0");  // an empty text stays a text
  EXPECT_EQ(Column("LENGTH(Data)", t.RowIdAt(2)), "3");
  ASSERT_TRUE(t.MoveTo(6));
  EXPECT_STREQ(t.Name.text(), "r4");
  EXPECT_DOUBLE_EQ(t.Score, 7.0);
}

TEST_F(RowBatchTest, ARefusedStatementFallsBackToOneRecordAtATime) {
  Capture("good1", 1);
  Capture(std::string(70000, 'x'), 2);  // more than a TEXT column holds
  Capture("good2", 3);
  host.Clear();
  EXPECT_EQ(t.InsertBatch(batch), 2);
  EXPECT_EQ(t.RowCount(), 2);
  // Nothing of the refused statement stays: the good records are stored once.
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".T"), "2");
  ASSERT_EQ(host.LogLines().size(), 2u);
  EXPECT_EQ(host.LogLines()[0], "Error executing SQL: INSERT INTO T VALUES(?,?,?,?,?) ");
  EXPECT_THAT(host.LogLines()[1], ::testing::StartsWith("Server said: Data too long"));
  EXPECT_EQ(Column("Name", t.RowIdAt(0)), "good1");
  EXPECT_EQ(Column("Name", t.RowIdAt(1)), "good2");
  // The table goes on batching afterwards.
  Capture("after1", 4);
  Capture("after2", 5);
  EXPECT_EQ(t.InsertBatch(batch), 2);
  EXPECT_EQ(Column("Name", t.RowIdAt(3)), "after2");
}

TEST_F(RowBatchTest, RecordsWithTheirOwnKeysAreWrittenOneByOne) {
  ASSERT_TRUE(t.AddNew());
  t.ROWID = 500;
  t.Name.SetText("keyed");
  ASSERT_TRUE(t.CaptureNewRow(batch));
  Capture("numbered", 1);
  EXPECT_EQ(t.InsertBatch(batch), 2);
  EXPECT_EQ(t.RowIdAt(0), 500);
  EXPECT_EQ(Column("Name", 500), "keyed");
  EXPECT_EQ(Column("Name", t.RowIdAt(1)), "numbered");
}

// A cluster numbers rows in steps of its size and other clients' rows come in
// between: the list must hold the ids the server gave, in the order written.
TEST_F(RowBatchTest, TheListGetsTheIdsTheServerGave) {
  ASSERT_EQ(mysql_query(t.Handle(), "SET SESSION auto_increment_increment = 3, auto_increment_offset = 2"), 0);
  for (int i = 0; i < 4; ++i) Capture("b" + std::to_string(i), i);
  EXPECT_EQ(t.InsertBatch(batch), 4);
  ASSERT_TRUE(admin.Run("INSERT INTO " + db.name() + ".T (Name) VALUES ('other')"));
  for (int i = 4; i < 7; ++i) Capture("b" + std::to_string(i), i);
  EXPECT_EQ(t.InsertBatch(batch), 3);
  std::string listed;
  for (int i = 0; i < t.RowCount(); ++i) listed += (i ? "," : "") + std::to_string(t.RowIdAt(i));
  EXPECT_EQ(listed, admin.Scalar("SELECT GROUP_CONCAT(ROWID ORDER BY Name) FROM " + db.name() + ".T WHERE Name LIKE 'b%'"));
  ASSERT_TRUE(t.MoveTo(7));
  EXPECT_STREQ(t.Name.text(), "b6");
}

TEST_F(RowBatchTest, NothingIsCapturedOrWrittenOutsideTheRules) {
  EXPECT_FALSE(t.CaptureNewRow(batch));  // not adding
  Capture("a", 1);
  ASSERT_TRUE(t.MoveTo(1));
  t.Close();
  EXPECT_EQ(t.InsertBatch(batch), 0);
  EXPECT_TRUE(batch.empty());
}

}  // namespace
}  // namespace morv8::test
