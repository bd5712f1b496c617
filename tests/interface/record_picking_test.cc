// Picking records through the readers and the map exchange exports: each
// opens a manager in a picking mode, answered here on real widgets against
// the private server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "include/morv8/morv8_readers.h"
#include "tests/ui_managers/sdb_manager_fixture.h"
#include "ui/managers/odb_manager_dlg.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using ui::ManagerMode;

// Builds on SdbManagerTest, whose responder answers each manager dialog that an export opens,
// using callbacks queued in advance with Then.
class RecordPickingTest : public SdbManagerTest {
 protected:
  // Answers the next manager by choosing rows and pressing Load.
  void ChooseRows(std::initializer_list<int> chosen) {
    // The rows are copied into a vector because the initializer_list's elements do not outlive
    // this call, while the lambda runs later, when the dialog opens.
    responder.Then([rows = std::vector<int>(chosen)](QDialog& d) {
      auto& list = *static_cast<CSDBManagerDlg&>(d).list();
      // Clearing first makes the selection exactly the given rows, whatever the manager
      // preselected.
      list.clearSelection();
      for (int row : rows) list.topLevelItem(row)->setSelected(true);
      Click(d, CSDBManagerDlg::kSqlId);
    });
  }

  // Logs in writable, as Create database leaves the table.
  static void ConnectWritable(ScopedDatabase& db) {
    ConnectionState& state = State();
    state.sdbName = db.name();
    CopyCredential(state.sdbUser, DbUser().c_str());
    CopyCredential(state.sdbPassword, DbPassword().c_str());
    ASSERT_TRUE(SeqTable().OpenForWriting(db.c_str(), state.sdbUser, state.sdbPassword));
    ASSERT_EQ(SeqTable().Query(), 1);
    state.sdbConnected = true;
  }

  // Moves the shared table to the 1-based position and returns the Structure field's raw bytes,
  // sized by its count so that zero bytes inside a map are kept. An empty string means no map is
  // stored.
  static std::string StoredStructure(int position) {
    CSeqDBTbl& table = SeqTable();
    EXPECT_TRUE(table.MoveTo(position));
    return std::string(reinterpret_cast<const char*>(table.Structure.bytes()),
                       static_cast<size_t>(table.Structure.count()));
  }
};

TEST_F(RecordPickingTest, GetSelSeqsGivesOneThirtyCharacterLinePerChosenRecord) {
  ScopedDatabase db("pick_sel");
  FillDatabase(db, NumberedRows(5));
  Connect(db);
  ChooseRows({0, 2, 4});
  MYSQL_GetDBSeq reader;
  std::vector<std::string> lines{"old"};
  // Each line is the record name padded to 30 characters with the record number right-aligned:
  // "r1", then spaces, then "1" in the last column. The earlier "old" entry is replaced, not
  // appended to.
  EXPECT_EQ(reader.GetSelSeqs(lines), 3);
  EXPECT_THAT(lines, ElementsAre("r1                           1", "r3                           3",
                                 "r5                           5"));
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 30u);
  EXPECT_EQ(reader.name, db.name());
  // Cancelled: the array is emptied and nothing else changes.
  responder.Then([](QDialog& d) { d.reject(); });
  EXPECT_EQ(reader.GetSelSeqs(lines), 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(RecordPickingTest, GetSeqNowHandsOverTheChosenRecord) {
  ScopedDatabase db("pick_one");
  // Each row gives name, sequence, type, an unchecked field and the annotation; choosing row 1
  // picks "b".
  FillDatabase(db, {{"a", "ACGT", 0}, {"b", "GGCCTTAA", 1, "", "<exon"}});
  Connect(db);
  ChooseRows({1});
  MYSQL_GetDBSeq reader;
  ASSERT_TRUE(reader.GetSeqNow());
  EXPECT_EQ(reader.name, "b");
  EXPECT_EQ(reader.type, 1);
  ASSERT_NE(reader.sequence, nullptr);
  EXPECT_STREQ(reader.sequence, "GGCCTTAA");
  ASSERT_NE(reader.annotation, nullptr);
  EXPECT_STREQ(reader.annotation, "<exon");
  // GetSeqNow hands over buffers allocated with new[], and the caller frees them.
  delete[] reader.sequence;
  delete[] reader.annotation;
}

TEST_F(RecordPickingTest, NothingOpensWithoutAHostWindow) {
  // With the main window cleared, each export returns its failure value without opening a dialog.
  // The send export still returns 1 and the load export zeroes count. The window is restored
  // before the responder check so that later tests have it.
  platform::HostWindow* registered = platform::MainWindow();
  platform::SetMainWindow(nullptr);
  MYSQL_GetDBSeq reader;
  std::vector<std::string> lines{"old"};
  EXPECT_FALSE(reader.GetSeqNow());
  EXPECT_EQ(reader.GetSelSeqs(lines), 0);
  EXPECT_TRUE(lines.empty());
  MYSQL_GetOligoDBSeq oligo;
  EXPECT_FALSE(oligo.GetSeqNow());
  int32_t count = 5;
  EXPECT_EQ(MYSQL_LoadMapDataFromSDB(count), nullptr);
  EXPECT_EQ(count, 0);
  const unsigned char bytes[] = {1, 2};
  EXPECT_EQ(MYSQL_SendMapDataToSDB(bytes, 2), 1);
  platform::SetMainWindow(registered);
  EXPECT_EQ(responder.classNames.size(), 0u);
}

TEST_F(RecordPickingTest, MapBytesGoToExactlyOneChosenRecordAndComeBackUnchanged) {
  ScopedDatabase db("pick_map");
  FillDatabase(db, NumberedRows(3));
  ConnectWritable(db);
  std::string map(300, '\0');
  // Because 7 is odd, i × 7 + 3 passes through all 256 byte values, zero among them, within the
  // first 256 bytes.
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<char>(i * 7 + 3);  // every byte value matters
  const auto* bytes = reinterpret_cast<const unsigned char*>(map.data());
  // Two chosen: nothing is stored.
  ChooseRows({0, 1});
  // The send export returns 1 even when it stores nothing; with two rows chosen, neither record
  // gets the map.
  EXPECT_EQ(MYSQL_SendMapDataToSDB(bytes, static_cast<int32_t>(map.size())), 1);
  EXPECT_EQ(StoredStructure(1), "");
  EXPECT_EQ(StoredStructure(2), "");
  // A record without a map loads nothing.
  ChooseRows({1});
  // count starts at 9 to show that a record without a map overwrites it with 0.
  int32_t count = 9;
  EXPECT_EQ(MYSQL_LoadMapDataFromSDB(count), nullptr);
  EXPECT_EQ(count, 0);
  // Exactly one: stored byte for byte, and loaded back the same.
  ChooseRows({1});
  EXPECT_EQ(MYSQL_SendMapDataToSDB(bytes, static_cast<int32_t>(map.size())), 1);
  // Row 1 is record position 2, since positions are 1-based; only that record gets the map.
  EXPECT_EQ(StoredStructure(2), map);
  EXPECT_EQ(StoredStructure(1), "");
  ChooseRows({1});
  // The loaded buffer is allocated with new[] and its length is returned in count.
  unsigned char* loaded = MYSQL_LoadMapDataFromSDB(count);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded), static_cast<size_t>(count)), map);
  delete[] loaded;
  EXPECT_TRUE(host.LogLines().empty() || host.LogLines().back().find("not stored") == std::string::npos);
}

TEST_F(RecordPickingTest, AMapARefusedWriteDoesNotStoreIsReportedInTheHostLog) {
  ScopedDatabase db("pick_map_ro");
  FillDatabase(db, NumberedRows(2));
  // This connection is read-only, so the write is refused. The export still returns 1, reports the
  // record number in the host log and leaves the record empty.
  Connect(db);  // read-only
  ChooseRows({0});
  const unsigned char bytes[] = {12, 3, 0, 7};
  EXPECT_EQ(MYSQL_SendMapDataToSDB(bytes, 4), 1);
  EXPECT_THAT(host.LogLines(), ::testing::Contains(::testing::HasSubstr("Map data not stored in record 1")));
  EXPECT_EQ(StoredStructure(1), "");
}

TEST_F(RecordPickingTest, OligoGetSeqNowTakesTheLoadedOligo) {
  ScopedDatabase db("pick_oligo");
  {
    // A separate writer creates the oligo table and adds two rows, with its idle time at 0. It is
    // destroyed at the end of the block, before the shared OligoTable opens the same table.
    COligoTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    for (const char* name : {"fwd", "rev"}) {
      ASSERT_TRUE(writer.AddNew());
      writer.Name.SetText(name);
      writer.Sequence.SetText(name[0] == 'f' ? "GTAAAACGACGGCCAGT" : "CAGGAAACAGCTATGAC");
      ASSERT_EQ(writer.Update(), 1);
    }
  }
  ConnectionState& state = State();
  state.odbName = db.name();
  ASSERT_TRUE(OligoTable().OpenForWriting(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  ASSERT_EQ(OligoTable().Query(), 1);
  state.odbConnected = true;
  responder.Then([](QDialog& d) {
    auto& manager = static_cast<ui::CODBManagerDlg&>(d);
    SelectRows(*manager.list(), {1});
    Click(d, ui::CODBManagerDlg::kSqlId);
  });
  MYSQL_GetOligoDBSeq reader;
  // "stale" shows that a successful pick replaces the names rather than appending to them.
  reader.names = {"stale"};
  ASSERT_TRUE(reader.GetSeqNow());
  EXPECT_THAT(reader.names, ElementsAre("rev"));
  EXPECT_THAT(reader.sequences, ElementsAre("CAGGAAACAGCTATGAC"));
  responder.Then([](QDialog& d) { d.reject(); });
  EXPECT_FALSE(reader.GetSeqNow());
  EXPECT_THAT(reader.names, ElementsAre("rev"));  // a cancelled pick changes nothing
  // The shared oligo table is closed so that the next test starts without it open.
  OligoTable().Close();
}

}  // namespace
}  // namespace morv8::test
