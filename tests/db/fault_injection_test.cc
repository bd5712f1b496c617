// Failure paths of the table layer, walked by making the Nth client call fail
// (once, and from then on) for every N until the operation runs through
// without reaching the fault. Whatever fails, the caller hears of it, nothing
// crashes, no ROWID stands for a row the server does not hold, and every
// committed row is kept and counted.
#include <set>
#include <string>

#include "db/fault_injection.h"
#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

constexpr long kLargestN = 300;  // far more calls than any operation here makes

struct Mode {
  const char* name;
  bool persistent;
};
const Mode kModes[] = {{"once", false}, {"persistent", true}};

// Disarms the seam when a loop step ends, whatever the outcome.
struct Armed {
  Armed(long n, bool persistent) { FaultInjection::Arm(n, persistent); }
  ~Armed() { FaultInjection::Disarm(); }
};

class FaultInjectionTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    SmallTbl setup;
    ASSERT_TRUE(setup.Create(db.c_str(), user.c_str(), pass.c_str()));
    ASSERT_EQ(setup.Query(), 1);
    for (const char* name : {"first", "second", "third"}) ASSERT_EQ(AddRecord(setup, name, 1), 1);
  }
  // A table opened for writing on the test database, its selection loaded.
  void OpenWritable(SmallTbl& t) {
    ASSERT_TRUE(t.OpenForWriting(db.c_str(), user.c_str(), pass.c_str()));
  }
  std::set<int32_t> StoredIds() {
    std::set<int32_t> ids;
    MYSQL* m = admin.handle();
    std::string sql = "SELECT ROWID FROM " + db.name() + ".T";
    if (mysql_query(m, sql.c_str()) != 0) return ids;
    if (MYSQL_RES* r = mysql_store_result(m)) {
      while (MYSQL_ROW row = mysql_fetch_row(r)) ids.insert(std::atoi(row[0]));
      mysql_free_result(r);
    }
    return ids;
  }
  std::set<int32_t> SelectedIds(const SmallTbl& t) {
    std::set<int32_t> ids;
    for (int32_t i = 0; i < t.RowCount(); ++i) ids.insert(t.RowIdAt(i));
    return ids;
  }
  bool Logged(const std::string& start) {
    for (const std::string& line : host.LogLines())
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }

  ScopedDatabase db{"faults"};
  AdminConnection admin;
};

TEST_F(FaultInjectionTest, OpenFailsCleanlyAtEveryCall) {
  for (const Mode& mode : kModes) {
    long n = 1;
    for (; n <= kLargestN; ++n) {
      SCOPED_TRACE(std::string(mode.name) + " N=" + std::to_string(n));
      SmallTbl t;
      host.Clear();
      bool opened;
      {
        Armed armed(n, mode.persistent);
        opened = t.Open(db.c_str(), user.c_str(), pass.c_str());
        if (!FaultInjection::Fired()) break;
      }
      if (opened) {
        // An open that survived its fault has a working connection.
        ASSERT_EQ(t.Query(), 1);
        EXPECT_EQ(t.RowCount(), 3);
      } else {
        EXPECT_FALSE(t.IsConnected());
        EXPECT_TRUE(Logged("Failed connect to Database: ") || Logged("Incompatile Database: ")) << n;
      }
    }
    EXPECT_GT(n, 1) << mode.name;
    EXPECT_LE(n, kLargestN) << mode.name;
  }
}

TEST_F(FaultInjectionTest, QueryFailsOrListsEveryRecord) {
  for (const Mode& mode : kModes) {
    for (long n = 1; n <= kLargestN; ++n) {
      SCOPED_TRACE(std::string(mode.name) + " N=" + std::to_string(n));
      SmallTbl t;
      OpenWritable(t);
      host.Clear();
      int result;
      {
        Armed armed(n, mode.persistent);
        result = t.Query();
        if (!FaultInjection::Fired()) break;
      }
      if (result == 1) {
        EXPECT_EQ(SelectedIds(t), StoredIds());
        EXPECT_EQ(t.RowCount(), 3);
      } else {
        // No blank rows: an empty selection, count -1, and a line saying why.
        EXPECT_EQ(t.RowCount(), -1);
        EXPECT_EQ(t.LoadedIdCount(), 0);
        EXPECT_TRUE(Logged("Error executing SQL: "));
      }
    }
  }
}

TEST_F(FaultInjectionTest, MoveToLoadsTheRecordOrReportsFailure) {
  for (const Mode& mode : kModes) {
    for (long n = 1; n <= kLargestN; ++n) {
      SCOPED_TRACE(std::string(mode.name) + " N=" + std::to_string(n));
      SmallTbl t;
      OpenWritable(t);
      ASSERT_TRUE(t.MoveTo(1));
      ASSERT_STREQ(t.Name.text(), "first");
      host.Clear();
      bool moved;
      {
        Armed armed(n, mode.persistent);
        moved = t.MoveTo(2);
        if (!FaultInjection::Fired()) break;
      }
      if (moved) {
        // Read again on a new connection: the right record.
        EXPECT_STREQ(t.Name.text(), "second");
        EXPECT_EQ(t.Position(), 2);
        EXPECT_TRUE(Logged("Connection to "));
      } else {
        // Never the previous record under the new position.
        EXPECT_STRNE(t.Name.text(), "first");
        EXPECT_TRUE(Logged("Server said: "));
        EXPECT_TRUE(mode.persistent) << "a single fault is recovered by reconnecting";
      }
    }
  }
}

TEST_F(FaultInjectionTest, UpdateWritesOrReportsAndNeverListsAnUnstoredRow) {
  for (const Mode& mode : kModes) {
    for (long n = 1; n <= kLargestN; ++n) {
      SCOPED_TRACE(std::string(mode.name) + " N=" + std::to_string(n));
      admin.Run("DELETE FROM " + db.name() + ".T WHERE Name = 'added'");
      SmallTbl t;
      OpenWritable(t);
      host.Clear();
      int result;
      {
        Armed armed(n, mode.persistent);
        result = AddRecord(t, "added", 7);
        if (!FaultInjection::Fired()) break;
      }
      EXPECT_EQ(SelectedIds(t), StoredIds());
      EXPECT_EQ(t.RowCount(), result == 1 ? 4 : 3);
      if (result == 0) {
        EXPECT_TRUE(Logged("Error executing SQL: INSERT INTO T"));
      }
      EXPECT_FALSE(t.adding);
    }
  }
}

TEST_F(FaultInjectionTest, AWriteGroupCountsExactlyWhatItCommitted) {
  for (const Mode& mode : kModes) {
    for (long n = 1; n <= kLargestN; ++n) {
      SCOPED_TRACE(std::string(mode.name) + " N=" + std::to_string(n));
      admin.Run("DELETE FROM " + db.name() + ".T WHERE Name = 'grouped'");
      SmallTbl t;
      OpenWritable(t);
      host.Clear();
      bool begun, ended;
      int written = 0;
      {
        Armed armed(n, mode.persistent);
        begun = t.BeginWriteGroup(3);
        for (int i = 0; i < 8; ++i) written += AddRecord(t, "grouped", i);
        ended = t.EndWriteGroup();
        if (!FaultInjection::Fired()) break;
      }
      const std::set<int32_t> stored = StoredIds();
      // Every ROWID in the selection is stored, and every stored row is listed.
      EXPECT_EQ(SelectedIds(t), stored);
      EXPECT_EQ(t.RowCount(), static_cast<int32_t>(stored.size()));
      if (begun) {
        EXPECT_EQ(t.GroupCommittedRows(), static_cast<int>(stored.size()) - 3);
        // Committed groups are whole groups of three, or the last two.
        EXPECT_EQ(ended, t.GroupCommittedRows() == 8);
        EXPECT_EQ(t.WriteGroupFailed(), !ended);
        if (!ended) {
          EXPECT_TRUE(Logged("Error executing SQL: ") || Logged("Server said: "));
        }
      }
      EXPECT_LE(written, 8);
    }
  }
}

TEST_F(FaultInjectionTest, AFailedCommitTakesItsRowsBackOut) {
  SmallTbl t;
  OpenWritable(t);
  ASSERT_TRUE(t.BeginWriteGroup(2));
  ASSERT_EQ(AddRecord(t, "g1", 1), 1);
  ASSERT_EQ(AddRecord(t, "g2", 2), 1);  // the first group commits here
  ASSERT_EQ(t.RowCount(), 5);
  ASSERT_EQ(AddRecord(t, "g3", 3), 1);  // written, not yet committed: not counted
  EXPECT_EQ(t.RowCount(), 5);
  {
    // The COMMIT at the end is the first client call from here. Whether the
    // server committed is then asked on a new connection: it had not.
    Armed armed(1, false);
    EXPECT_FALSE(t.EndWriteGroup());
  }
  EXPECT_TRUE(t.WriteGroupFailed());
  EXPECT_EQ(t.GroupCommittedRows(), 2);
  EXPECT_EQ(t.RowCount(), 5);
  EXPECT_EQ(SelectedIds(t), StoredIds());
  EXPECT_TRUE(Logged("Error executing SQL: COMMIT"));
  // After the failed group, a write outside any group reconnects and works.
  EXPECT_EQ(AddRecord(t, "after", 4), 1);
  EXPECT_EQ(SelectedIds(t), StoredIds());
}

TEST_F(FaultInjectionTest, CloseEndsAnAddOrEditLeftOpen) {
  SmallTbl t;
  OpenWritable(t);
  ASSERT_TRUE(t.MoveTo(1));
  ASSERT_TRUE(t.Edit());
  t.Close();
  ASSERT_TRUE(t.OpenForWriting(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_TRUE(t.MoveTo(2));
  EXPECT_STREQ(t.Name.text(), "second");
  ASSERT_TRUE(t.AddNew());
  t.Close();
  ASSERT_TRUE(t.OpenForWriting(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_TRUE(t.MoveTo(3));
  EXPECT_TRUE(t.Edit());
}

}  // namespace
}  // namespace morv8::test
