// The sequence manager's list, connection commands and picking modes on real
// widgets against the private server.
#include <QCheckBox>
#include <QHeaderView>

#include <gmock/gmock.h>

#include "tests/ui_managers/sdb_manager_fixture.h"
#include "ui/controls/filter_header_ctrl.h"
#include "ui/managers/host_list_relist.h"
#include "include/morv8/morv8_qt_host_controls.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using ui::ManagerMode;

TEST_F(SdbManagerTest, ListsTheFirstSixtyOfAHundredAndLeavesTheTableOnTheNext) {
  ScopedDatabase db("mgr_limit");
  FillDatabase(db, NumberedRows(100));
  Connect(db);
  // The sequence manager opens over 100 rows in Manage mode.
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kRecordCountId), "100");
    // The count label shows all 100, while the list shows only as many as the limit field allows,
    // 60.
    EXPECT_EQ(d.list()->GetItemCount(), 60);
    EXPECT_EQ(d.list()->GetItemText(0, CSDBManagerDlg::kIdColumn), "1");
    EXPECT_EQ(d.list()->GetItemText(59, CSDBManagerDlg::kIdColumn), "60");
    // After listing, the table stays on record 61 (r61), the one right after the last row listed.
    EXPECT_EQ(SeqTable().Position(), 61);
    EXPECT_STREQ(SeqTable().Name.text(), "r61");
    EXPECT_TRUE(d.list()->topLevelItem(0)->isSelected());
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kListLimitId), "60");
    SavePicture(d, "sdb_manager_manage.png");
    // The second picture is taken at a larger size, so the resized layout is captured too.
    d.resize(1270, 760);
    SavePicture(d, "sdb_manager_manage_large.png");
    d.reject();
  });
}

TEST_F(SdbManagerTest, ListLimitTakesOnlyPositiveNumbers) {
  ScopedDatabase db("mgr_limit_text");
  FillDatabase(db, NumberedRows(5));
  Connect(db);
  // The limit is set before opening, so the first listing already shows 3 rows.
  recordListLimit = 3;
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    auto* limit = FindControlAs<QLineEdit>(&d, CSDBManagerDlg::kListLimitId);
    // Zero, negative numbers, text, a number with trailing text and an empty field are all
    // rejected, leaving the old limit of 3 and 3 rows.
    for (const char* ignored : {"0", "-4", "abc", "2x", ""}) {
      limit->setText(ignored);
      d.FillRecordList();
      EXPECT_EQ(recordListLimit, 3) << ignored;
      EXPECT_EQ(d.list()->GetItemCount(), 3) << ignored;
    }
    limit->setText("200");
    d.FillRecordList();
    EXPECT_EQ(recordListLimit, 200);
    // A limit of 200 is accepted, but only the 5 rows that exist are listed.
    EXPECT_EQ(d.list()->GetItemCount(), 5);
    d.reject();
  });
}

TEST_F(SdbManagerTest, ColumnsCellsAndNumericSort) {
  ScopedDatabase db("mgr_columns");
  // In these rows the second field is the sequence, whose length fills the Length column (9, 10
  // and 0); "mouse" lands in Source, "<gene" in Annotation, and any structure bytes turn Structure
  // into "Yes".
  FillDatabase(db, {{"beta", std::string(9, 'C'), 1, "mouse", "<gene"},
                    {"alpha", std::string(10, 'G'), 0, "", "", "MAPBYTES"},
                    {"gamma", "", 2}});
  Connect(db);
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    ui::CMyListCtrl& list = *d.list();
    ASSERT_EQ(list.GetColumnCount(), 10);
    std::vector<std::string> titles;
    for (int i = 0; i < 10; ++i) titles.push_back(list.headerItem()->text(i).toStdString());
    EXPECT_THAT(titles, ElementsAre("Name", "Source", "Ref", "Length", "Definition", "Keyword", "Annotation",
                                    "Misc", "Structure", "ID"));
    // Only Length and ID are marked numeric, so they sort by value.
    EXPECT_THAT(list.m_numericColumns, ElementsAre(0, 0, 0, 1, 0, 0, 0, 0, 0, 1));
    EXPECT_THAT(Column(list, 0), ElementsAre("beta", "alpha", "gamma"));
    EXPECT_THAT(Column(list, 1), ElementsAre("mouse", "", ""));
    EXPECT_THAT(Column(list, 3), ElementsAre("9", "10", "0"));
    EXPECT_THAT(Column(list, 6), ElementsAre("<gene", "", ""));
    EXPECT_THAT(Column(list, 8), ElementsAre("No", "Yes", "No"));
    EXPECT_THAT(Column(list, 9), ElementsAre("1", "2", "3"));
    list.Sort(3, true);
    // Because Length sorts numerically, the order is 0, 9, 10; sorted as text, "10" would come
    // before "9".
    EXPECT_THAT(Column(list, 3), ElementsAre("0", "9", "10"));
    list.Sort(9, false);
    EXPECT_THAT(Column(list, 9), ElementsAre("3", "2", "1"));
    d.reject();
  });
}

TEST_F(SdbManagerTest, ConnectedReadOnlyControlsAndTheDatabaseLabel) {
  ScopedDatabase db("mgr_controls");
  FillDatabase(db, NumberedRows(2));
  Connect(db);
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    // The label shows the host, a colon and the database name.
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kDatabaseLabelId), "localhost: " + db.name());
    // With a read-only connection, Create stays enabled while Add, Import and SQL are disabled.
    const std::pair<int, bool> enabled[] = {
        {CSDBManagerDlg::kListId, true},         {CSDBManagerDlg::kLoginId, false},
        {CSDBManagerDlg::kDisconnectId, true},   {CSDBManagerDlg::kAddRecordId, false},
        {CSDBManagerDlg::kImportId, false},      {CSDBManagerDlg::kSqlId, false},
        {CSDBManagerDlg::kFilterId, true},       {CSDBManagerDlg::kCreateDatabaseId, true},
        {CSDBManagerDlg::kExportId, true},       {CSDBManagerDlg::kClearFilterId, true},
        {CSDBManagerDlg::kDuplicatesId, true},   {CSDBManagerDlg::kListLimitId, true},
        {CSDBManagerDlg::kTypeCheckId, true}};
    for (const auto& [id, on] : enabled) EXPECT_EQ(FindControl(&d, id)->isEnabled(), on) << id;
    EXPECT_TRUE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    Click(d, CSDBManagerDlg::kDisconnectId);
    EXPECT_FALSE(State().sdbConnected);
    EXPECT_EQ(d.list()->GetItemCount(), 0);
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kRecordCountId), "0");
    EXPECT_TRUE(FindControl(&d, CSDBManagerDlg::kLoginId)->isEnabled());
    EXPECT_FALSE(FindControl(&d, CSDBManagerDlg::kListId)->isEnabled());
    // After Disconnect the label keeps the host but has no database name after it.
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kDatabaseLabelId), "localhost: ");
    SavePicture(d, "sdb_manager_disconnected.png");
    d.reject();
  });
}

TEST_F(SdbManagerTest, HoldsTheTableOpenWhileItExistsAndRestartsTheTimerAfter) {
  // No database is opened; only the dialog's own life is checked.
  SeqTable().idleSeconds = 600;
  {
    CSDBManagerDlg dialog;
    EXPECT_TRUE(SeqTable().holdOpen);
    // The host is cleared inside the scope, so the timer checked afterwards is the one set when
    // the dialog is destroyed.
    host.Clear();
  }
  EXPECT_FALSE(SeqTable().holdOpen);
  ASSERT_FALSE(host.timers.empty());
  // The timer's second value is idleSeconds in milliseconds: 600 seconds gives 600000.
  EXPECT_EQ(host.timers.back(), std::make_pair(32u, 600000u));
}

TEST_F(SdbManagerTest, LoginListsReadOnlyAndEmptyUserDoesNothing) {
  ScopedDatabase db("mgr_login");
  FillDatabase(db, NumberedRows(3));
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    // The first login has an empty user and must do nothing; the second, with real credentials,
    // connects.
    responder.Then(Fill3(db.name(), "", "x"));
    responder.Then(Fill3(db.name(), DbUser(), DbPassword()));
    Click(d, CSDBManagerDlg::kLoginId);
    EXPECT_FALSE(State().sdbConnected);
    EXPECT_EQ(d.list()->GetItemCount(), 0);
    Click(d, CSDBManagerDlg::kLoginId);
    EXPECT_TRUE(State().sdbConnected);
    EXPECT_FALSE(SeqTable().IsWritable());
    EXPECT_EQ(d.list()->GetItemCount(), 3);
    EXPECT_FALSE(FindControl(&d, CSDBManagerDlg::kAddRecordId)->isEnabled());
    d.reject();
  });
  // The manager's own dialog, then the two logins in the order they came.
  EXPECT_EQ(responder.titles.size(), 3u);
}

TEST_F(SdbManagerTest, CreateOfAnExistingNameFailsAndLeavesTheManagerDisconnected) {
  ScopedDatabase db("mgr_create_exists");
  // The database is made to exist beforehand, so Create must fail on that name.
  ASSERT_TRUE(db.CreateEmpty());
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    responder.Then([&](QDialog& dialog) {
      // The create dialog's first field is preset to "seq_db1" before the answer overwrites it.
      EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField1Id)->text(), "seq_db1");
      Fill3(db.name(), DbUser(), DbPassword())(dialog);
    });
    Click(d, CSDBManagerDlg::kCreateDatabaseId);
    EXPECT_FALSE(State().sdbConnected);
    // Even though creation failed, the state keeps the typed name.
    EXPECT_EQ(State().sdbName, db.name());
    EXPECT_TRUE(FindControl(&d, CSDBManagerDlg::kLoginId)->isEnabled());
    d.reject();
  });
  EXPECT_THAT(host.LogLines(), ::testing::Contains("Failed to create database"));
}

TEST_F(SdbManagerTest, AfterCreateTheListStaysEmptyAndTheManagerIsWritable) {
  ScopedDatabase db("mgr_create");
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    responder.Then(Fill3(db.name(), DbUser(), DbPassword()));
    Click(d, CSDBManagerDlg::kCreateDatabaseId);
    EXPECT_TRUE(State().sdbConnected);
    EXPECT_TRUE(SeqTable().IsWritable());
    EXPECT_EQ(d.list()->GetItemCount(), 0);
    for (int id : {CSDBManagerDlg::kAddRecordId, CSDBManagerDlg::kImportId, CSDBManagerDlg::kSqlId})
      EXPECT_TRUE(FindControl(&d, id)->isEnabled()) << id;
    // After Create the state keeps the user typed into the create dialog.
    EXPECT_EQ(std::string(State().sdbUser), DbUser());
    d.reject();
  });
}

TEST_F(SdbManagerTest, PickingModesHideCommandsAndCaptionLoad) {
  ScopedDatabase db("mgr_pick_controls");
  FillDatabase(db, NumberedRows(2));
  Connect(db);
  for (ManagerMode mode : {ManagerMode::PickOne, ManagerMode::PickMany}) {
    RunManager(mode, [&](CSDBManagerDlg& d) {
      for (int id : {CSDBManagerDlg::kImportId, CSDBManagerDlg::kCreateDatabaseId, CSDBManagerDlg::kAddRecordId})
        EXPECT_TRUE(FindControl(&d, id)->isHidden()) << id;
      EXPECT_EQ(ControlText(d, CSDBManagerDlg::kSqlId), "Load");
      // Read-only login: Load is still there.
      EXPECT_TRUE(FindControl(&d, CSDBManagerDlg::kSqlId)->isEnabled());
      if (mode == ManagerMode::PickOne) SavePicture(d, "sdb_manager_pick_one.png");
      d.reject();
    });
  }
}

TEST_F(SdbManagerTest, PickOneLoadReturnsTheThirdRowWhateverIsCurrent) {
  ScopedDatabase db("mgr_pick_one");
  FillDatabase(db, {{"first", "AAAA"}, {"second", "CCCC"}, {"third", "GGTTA", 0, "", "<exon"}, {"empty", ""}});
  Connect(db);
  const int result = RunManager(ManagerMode::PickOne, [&](CSDBManagerDlg& d) {
    // Row 3 has no sequence, so Load leaves the dialog open; row 2 then loads and closes it.
    SelectRows(*d.list(), {3});
    Click(d, CSDBManagerDlg::kSqlId);
    EXPECT_TRUE(d.isVisible()) << "a record without sequence keeps the dialog open";
    SelectRows(*d.list(), {2});
    Click(d, CSDBManagerDlg::kSqlId);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(result, platform::IDOK);
  // The returned values come from the selected row, including its annotation.
  EXPECT_EQ(lastName, "third");
  EXPECT_EQ(lastSequence, "GGTTA");
  EXPECT_EQ(lastAnnotation, "<exon");
}

TEST_F(SdbManagerTest, PickOneDoubleClickLoadsAndPickManyReturnsPositionsInListOrder) {
  ScopedDatabase db("mgr_pick_many");
  FillDatabase(db, NumberedRows(5));
  Connect(db);
  int result = RunManager(ManagerMode::PickOne, [&](CSDBManagerDlg& d) {
    QTreeWidgetItem* item = d.list()->topLevelItem(1);
    const QPoint at = d.list()->visualItemRect(item).center();
    QTest::mouseClick(d.list()->viewport(), Qt::LeftButton, {}, at);
    // The click selects row 1 and the double-click loads it, so r2 comes back.
    QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(lastName, "r2");
  // This row has no annotation, and "(none)" is what the test expects in its place.
  EXPECT_EQ(lastAnnotation, "(none)");
  result = RunManager(ManagerMode::PickMany, [&](CSDBManagerDlg& d) {
    d.list()->clearSelection();
    // Load with nothing selected leaves the dialog open.
    Click(d, CSDBManagerDlg::kSqlId);
    EXPECT_TRUE(d.isVisible()) << "nothing chosen keeps the dialog open";
    d.list()->Sort(9, false);
    // After the descending ID sort, rows 0 and 3 hold positions 5 and 2, and they come back in
    // that list order, not sorted.
    SelectRows(*d.list(), {0, 3});  // positions 5 and 2
    Click(d, CSDBManagerDlg::kSqlId);
  });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_THAT(lastPositions, ElementsAre(5, 2));
}

TEST_F(SdbManagerTest, CancelListsTheHostsListOnlyWhenRegisteredAndConnected) {
  // The relister lambda captures nothing, so it counts through a static; the counter is reset here
  // because a static keeps its value between runs.
  static int relisted = 0;
  relisted = 0;
  ui::SetHostListRelister([] { ++relisted; });
  ScopedDatabase db("mgr_cancel");
  FillDatabase(db, NumberedRows(1));
  Connect(db);
  QTreeWidget hostList;
  QtTreeWidgetList adapter(&hostList);
  // Cancelling without a host list control set must not relist.
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) { d.reject(); });
  EXPECT_EQ(relisted, 0) << "no host list registered";
  // The manager's state now points to a tree-widget adapter, so a cancel while connected relists
  // once.
  State().dbListCtrl = &adapter;
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) { d.reject(); });
  EXPECT_EQ(relisted, 1);
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    Click(d, CSDBManagerDlg::kDisconnectId);
    d.reject();
  });
  // A cancel after Disconnect does not relist, even with the host list control set.
  EXPECT_EQ(relisted, 1) << "disconnected";
  ui::SetHostListRelister(nullptr);
}

TEST_F(SdbManagerTest, ShowDuplicatesListsOnlyNamesThatOccurMoreThanOnce) {
  ScopedDatabase db("mgr_duplicates");
  // pUC19 appears twice with different sequences, and pBR322 appears once.
  FillDatabase(db, {{"pUC19", "ACGT"}, {"pBR322", "GG"}, {"pUC19", "ACGTT"}});
  Connect(db);
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    Click(d, CSDBManagerDlg::kDuplicatesId);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("pUC19", "pUC19"));
    EXPECT_THAT(Column(*d.list(), 3), ElementsAre("4", "5"));
    // Only the two pUC19 rows are listed, in ID order, with their own lengths of 4 and 5.
    EXPECT_THAT(Column(*d.list(), 9), ElementsAre("1", "2"));
    d.reject();
  });
}

TEST_F(SdbManagerTest, ProportionalColumnsFillTheListWhenResized) {
  ScopedDatabase db("mgr_resize");
  FillDatabase(db, NumberedRows(1));
  Connect(db);
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    const int before0 = d.list()->columnWidth(0), before6 = d.list()->columnWidth(6);
    // Making the dialog 300 pixels wider must spread the extra space over the columns.
    d.resize(d.width() + 300, d.height());
    QApplication::processEvents();
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += d.list()->columnWidth(i);
    EXPECT_LE(sum, d.list()->viewport()->width());
    // The widths must fit inside the viewport and leave less than 40 pixels unused.
    EXPECT_GT(sum, d.list()->viewport()->width() - 40);
    EXPECT_GT(d.list()->columnWidth(0), before0);
    // Proportions stay: Annotation was 160 against Name's 100.
    EXPECT_NEAR(d.list()->columnWidth(6) * 100.0 / d.list()->columnWidth(0), 160.0, 4.0);
    (void)before6;
    d.reject();
  });
}

}  // namespace
}  // namespace morv8::test
