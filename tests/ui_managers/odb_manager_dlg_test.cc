// The oligo manager on real widgets against the private server: listing,
// the columns' formats, the connection commands, Add and Edit through the
// entry dialog, Import, Export, the filter and picking one oligo.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8.h"
#include "platform/host_window.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "platform/scripted_prompts.h"
#include "platform/system_services.h"
#include "seqdata/oligo_values.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"
#include "ui/controls/filter_header_ctrl.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/managers/codb_entry.h"
#include "ui/managers/inpt3dlg.h"
#include "ui/managers/manager_memory.h"
#include "ui/managers/odb_manager_dlg.h"

namespace morv8::test {
namespace {

using platform::qt::FindControl;
using platform::qt::FindControlAs;
using ::testing::ElementsAre;
using ui::CODBManagerDlg;
using ui::ManagerMode;

// One row for Fill; the default gc of -1 is below 0, so Fill stores the GC computed from the
// sequence, while any value of 0 or more is stored as given.
struct OligoRow {
  std::string name;
  std::string sequence;
  double gc = -1;  // below 0: computed from the sequence
};

// Every test starts and ends with Reset, so the shared oligo table, the connection state and the
// manager memory never carry over from one test to the next.
class OdbManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // Reset runs before this check, so even a failed check leaves a cleared shared state behind.
    ASSERT_FALSE(DbUser().empty()) << "run scripts/db-start.sh first";
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    // The table is closed first, before the connection state it was opened with is replaced by a
    // default one.
    OligoTable().Close();
    State() = ConnectionState{};
    OligoTable().holdOpen = false;
    OligoTable().idleSeconds = 0;
    OligoTable().whereText.SetText("");
    OligoTable().orderText.SetText("");
    ui::OligoManagerMemory() = ui::ManagerMemory{};
  }

  // Rows go through a separate writer table, not the shared OligoTable, so filling a database
  // never opens the connection the manager will see; Length and Tm always come from
  // ComputeOligoValues, and GC does too unless the row gives one.
  static void Fill(ScopedDatabase& db, const std::vector<OligoRow>& rows) {
    COligoTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_EQ(writer.Query(), 1);
    // The whole loop sits between BeginWriteGroup and EndWriteGroup; an empty row list still
    // creates the database and its table.
    writer.BeginWriteGroup(500);
    for (const OligoRow& row : rows) {
      ASSERT_TRUE(writer.AddNew());
      writer.Name.SetText(row.name.c_str());
      writer.Sequence.SetText(row.sequence.c_str());
      const OligoValues values = ComputeOligoValues(row.sequence);
      writer.Length = values.length;
      // For example, rows[0].gc = 5.5 stores 5.5 although its sequence ACGTACGTAC would compute
      // 50.
      writer.GC = row.gc >= 0 ? row.gc : values.gc;
      writer.Tm = values.tm;
      ASSERT_EQ(writer.Update(), 1);
    }
    writer.EndWriteGroup();
  }

  static std::vector<OligoRow> NumberedOligos(int count) {
    std::vector<OligoRow> rows;
    // Odd numbers get ACGTACGTAC (5 of 10 are G or C, GC 50) and even numbers get GGGCCCAAAT (6 of
    // 10, GC 60); both are 10 long, and a count of 0 gives no rows.
    for (int i = 1; i <= count; ++i) rows.push_back({"o" + std::to_string(i), i % 2 ? "ACGTACGTAC" : "GGGCCCAAAT"});
    return rows;
  }

  // Logs the library in as Login does (read-only) or as Create does (writable).
  static void Connect(ScopedDatabase& db, bool writable) {
    ConnectionState& state = State();
    state.odbName = db.name();
    CopyCredential(state.odbUser, DbUser().c_str());
    CopyCredential(state.odbPassword, DbPassword().c_str());
    // The table opens with the copies kept in the state, not the raw strings, so the manager and
    // the table share one set of credentials.
    COligoTbl& table = OligoTable();
    if (writable) {
      ASSERT_TRUE(table.OpenForWriting(db.c_str(), state.odbUser, state.odbPassword));
      // Only the writable path runs Query; the read-only path just opens.
      ASSERT_EQ(table.Query(), 1);
    } else {
      ASSERT_TRUE(table.Open(db.c_str(), state.odbUser, state.odbPassword));
    }
    // Marked connected only at the end: a failing ASSERT returns from Connect early and leaves the
    // state unconnected.
    state.odbConnected = true;
  }

  // The body is queued as the answer to the next modal dialog, which is the manager itself, and
  // must end it, here by reject or by a picking double-click; the picked names and sequences are
  // copied out after DoModal returns.
  int RunManager(ManagerMode mode, const std::function<void(CODBManagerDlg&)>& body) {
    CODBManagerDlg dialog(nullptr, mode);
    // The responder hands over a plain QDialog, so it is cast back to the manager type.
    responder.Then([&](QDialog& d) { body(static_cast<CODBManagerDlg&>(d)); });
    const int result = dialog.DoModal();
    names = dialog.m_names;
    sequences = dialog.m_sequences;
    return result;
  }

  static void Click(QWidget& dialog, int id) {
    // An ASSERT inside this void helper only returns from the helper; the calling test goes on
    // after recording the failure.
    auto* button = FindControlAs<QPushButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  static std::vector<std::string> Column(const ui::CMyListCtrl& list, int column) {
    std::vector<std::string> cells;
    // Cells come in the list's current visual order, so after a Sort they follow the sorted order.
    for (int row = 0; row < list.GetItemCount(); ++row) cells.push_back(list.GetItemText(row, column));
    return cells;
  }

  static std::string Text(const QWidget& dialog, int id) {
    QWidget* control = FindControl(&dialog, id);
    // Reading the generic "text" property works for labels, line edits and buttons alike; a
    // missing control yields "(none)" so a comparison fails visibly instead of crashing.
    return control ? control->property("text").toString().toStdString() : std::string("(none)");
  }

  static void SelectRows(ui::CMyListCtrl& list, std::initializer_list<int> rows) {
    // The selection is cleared first, so only the listed rows end up selected; the indexes are
    // top-level positions in the current order.
    list.clearSelection();
    for (int row : rows) list.topLevelItem(row)->setSelected(true);
  }

  // An entry dialog responder: sets the four texts and presses OK.
  static platform::qt::ModalResponder FillEntry(const std::string& name, const std::string& sequence) {
    // The strings are copied into the lambda because it runs later, when the entry dialog opens;
    // only the name and sequence fields are set before accept.
    return [=](QDialog& d) {
      FindControlAs<QLineEdit>(&d, ui::CODBEntry::kNameId)->setText(QString::fromStdString(name));
      FindControlAs<QLineEdit>(&d, ui::CODBEntry::kSequenceId)->setText(QString::fromStdString(sequence));
      d.accept();
    };
  }

  // prompts answers file prompts from fileAnswers in order and records each one asked; responder
  // answers modal dialogs in the order queued with Then.
  platform::ScriptedPrompts prompts;
  RecordingHost host;
  platform::qt::ScopedModalResponder responder;
  // Filled by RunManager from the closed dialog, for checks made after it returns.
  std::vector<std::string> names, sequences;
};

TEST_F(OdbManagerTest, FiveHundredOligosAreAllListedWithTheirFigures) {
  ScopedDatabase db("odb_500");
  std::vector<OligoRow> rows = NumberedOligos(500);
  rows[0].gc = 5.5;
  Fill(db, rows);
  Connect(db, false);
  // The oligo manager is opened in Manage mode over 500 rows with a read-only login.
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    EXPECT_EQ(d.list()->GetItemCount(), 500);
    EXPECT_EQ(Text(d, CODBManagerDlg::kRecordCountId), "500");
    // Column 5 is GC; the forced 5.5 of the first row shows the leading space pad, and rows 1 and
    // 2 are o2 (60) and o3 (50).
    EXPECT_EQ(d.list()->GetItemText(0, 5), " 5.5");
    EXPECT_EQ(d.list()->GetItemText(1, 5), "60.0");
    EXPECT_EQ(d.list()->GetItemText(2, 5), "50.0");
    EXPECT_EQ(d.list()->GetItemText(1, 4), "10");
    EXPECT_EQ(d.list()->GetItemText(499, 7), "500");
    // Tm is compared through DecimalCell, so the test holds whatever value ComputeOligoValues
    // gives.
    EXPECT_EQ(d.list()->GetItemText(1, 6), CODBManagerDlg::DecimalCell(ComputeOligoValues("GGGCCCAAAT").tm));
    EXPECT_TRUE(d.list()->topLevelItem(0)->isSelected());
    // Read-only: nothing that writes is offered.
    EXPECT_FALSE(FindControl(&d, CODBManagerDlg::kAddRecordId)->isEnabled());
    EXPECT_FALSE(FindControl(&d, CODBManagerDlg::kImportId)->isEnabled());
    EXPECT_FALSE(FindControl(&d, CODBManagerDlg::kSqlId)->isEnabled());
    EXPECT_TRUE(FindControl(&d, CODBManagerDlg::kExportId)->isEnabled());
    // Login is disabled because a connection already exists.
    EXPECT_FALSE(FindControl(&d, CODBManagerDlg::kLoginId)->isEnabled());
    const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR) + QStringLiteral("/managers");
    QDir().mkpath(dir);
    // Pending events are processed so the dialog is laid out and painted before grab takes the
    // picture.
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/odb_manager.png")));
    d.reject();
  });
}

TEST_F(OdbManagerTest, ColumnsAndDecimalCells) {
  // Cells have one decimal and are padded to four characters: 5.5 gives " 5.5", 53.79 rounds to
  // "53.8" and 0 gives " 0.0".
  EXPECT_EQ(CODBManagerDlg::DecimalCell(5.5), " 5.5");
  EXPECT_EQ(CODBManagerDlg::DecimalCell(53.79), "53.8");
  EXPECT_EQ(CODBManagerDlg::DecimalCell(0), " 0.0");
  std::vector<std::string> titles;
  for (const auto& [title, width] : CODBManagerDlg::Columns()) titles.push_back(title);
  // This title order fixes the indexes used by the other tests: Sequence 3, Length 4, GC 5, Tm 6
  // and ID 7.
  EXPECT_THAT(titles, ElementsAre("Name", "Source", "Memo", "Sequence", "Length", "GC", "Tm", "ID"));
}

TEST_F(OdbManagerTest, AddAndEditComputeLengthGcAndTm) {
  ScopedDatabase db("odb_add");
  Fill(db, {});
  Connect(db, true);
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    // The two entry answers are used in order, one for each Add click.
    responder.Then(FillEntry("four", "ACGT")).Then(FillEntry("empty", ""));
    Click(d, CODBManagerDlg::kAddRecordId);
    Click(d, CODBManagerDlg::kAddRecordId);
    ASSERT_EQ(d.list()->GetItemCount(), 2);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("four", "empty"));
    EXPECT_THAT(Column(*d.list(), 4), ElementsAre("4", "0"));
    // ACGT has 2 of 4 G or C, giving "50.0"; the empty sequence gives length 0 and " 0.0" instead
    // of failing.
    EXPECT_THAT(Column(*d.list(), 5), ElementsAre("50.0", " 0.0"));
    d.reject();
  });
  COligoTbl& table = OligoTable();
  // After the dialog closes, the shared table still reads the first stored record, so the figures
  // were written to the database and not only shown.
  ASSERT_TRUE(table.MoveTo(1));
  EXPECT_EQ(table.Length, 4);
  EXPECT_FLOAT_EQ(table.GC, 50.0f);
  EXPECT_FLOAT_EQ(table.Tm, ComputeOligoValues("ACGT").tm);
  // Edit: the dialog shows the stored texts; a new sequence gets new figures.
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    responder.Then([](QDialog& entry) {
      EXPECT_EQ(FindControlAs<QLineEdit>(&entry, ui::CODBEntry::kNameId)->text(), "four");
      EXPECT_FALSE(FindControlAs<QLineEdit>(&entry, ui::CODBEntry::kNameId)->isReadOnly());
      FindControlAs<QLineEdit>(&entry, ui::CODBEntry::kSequenceId)->setText("GGGGCC");
      entry.accept();
    });
    SelectRows(*d.list(), {0});
    const QPoint at = d.list()->visualItemRect(d.list()->topLevelItem(0)).center();
    // A double-click at the row's centre opens the entry dialog for that row.
    QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(d.list()->GetItemText(0, 3), "GGGGCC");
    EXPECT_EQ(d.list()->GetItemText(0, 4), "6");
    // GGGGCC is all G and C, so GC is 100, and "100.0" is wider than the four-character pad.
    EXPECT_EQ(d.list()->GetItemText(0, 5), "100.0");
    d.reject();
  });
  // Every queued answer was used, so each Add and the Edit opened exactly one entry dialog.
  EXPECT_EQ(responder.unanswered, 0);
}

TEST_F(OdbManagerTest, EditingInAReadOnlyLoginWritesNothing) {
  ScopedDatabase db("odb_readonly");
  Fill(db, {{"kept", "ACGT"}});
  Connect(db, false);
  // With a read-only login the entry dialog shows the sequence as read-only, and the list must
  // keep the stored sequence even after an accept.
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    responder.Then([](QDialog& entry) {
      auto* sequence = FindControlAs<QLineEdit>(&entry, ui::CODBEntry::kSequenceId);
      EXPECT_TRUE(sequence->isReadOnly());
      sequence->setText("TTTT");  // even a text set behind the user's back
      entry.accept();
    });
    const QPoint at = d.list()->visualItemRect(d.list()->topLevelItem(0)).center();
    QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(d.list()->GetItemText(0, 3), "ACGT");
    d.reject();
  });
}

TEST_F(OdbManagerTest, ExportWritesAllUnlessTwoOrMoreAreSelected) {
  ScopedDatabase db("odb_export");
  Fill(db, NumberedOligos(4));
  Connect(db, false);
  // The export target is Untitled.txt in the temporary directory; each exported record has a line
  // starting with "NAME ".
  const std::string file = platform::GetTempPathA() + "Untitled.txt";
  auto exportedNames = [&] {
    std::ifstream in(file);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("NAME ", 0) == 0) found.push_back(line.substr(5));
    return found;
  };
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    SelectRows(*d.list(), {2});
    // A single selected row still exports all four, in list order.
    Click(d, CODBManagerDlg::kExportId);
    EXPECT_THAT(exportedNames(), ElementsAre("o1", "o2", "o3", "o4"));
    // Sorting by ID in descending order puts o4 first and o2 third, so rows 0 and 2 are o4 and o2.
    d.list()->Sort(CODBManagerDlg::kIdColumn, false);
    SelectRows(*d.list(), {0, 2});  // o4 and o2, in list order
    Click(d, CODBManagerDlg::kExportId);
    EXPECT_THAT(exportedNames(), ElementsAre("o4", "o2"));
    d.reject();
  });
  // Each export asked the host to open the written file once.
  EXPECT_THAT(host.Texts(platform::kHostOpenTextFile), ElementsAre(file, file));
}

TEST_F(OdbManagerTest, DisconnectNamesNoneDropsTheFilterAndAlwaysCloses) {
  ScopedDatabase db("odb_disconnect");
  Fill(db, NumberedOligos(3));
  Connect(db, false);
  // The filter is set before opening, to check that Disconnect clears it.
  OligoTable().whereText.SetText("Length>='1'");
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    Click(d, CODBManagerDlg::kDisconnectId);
    const std::string label = Text(d, CODBManagerDlg::kDatabaseLabelId);
    // After Disconnect the label shows the table's host with "None" as the database.
    EXPECT_EQ(label, std::string(OligoTable().host) + ": None");
    EXPECT_EQ(d.list()->GetItemCount(), 0);
    EXPECT_EQ(Text(d, CODBManagerDlg::kRecordCountId), "0");
    EXPECT_TRUE(FindControl(&d, CODBManagerDlg::kLoginId)->isEnabled());
    EXPECT_FALSE(FindControl(&d, CODBManagerDlg::kExportId)->isEnabled());
    d.reject();
  });
  EXPECT_FALSE(State().odbConnected);
  EXPECT_FALSE(OligoTable().IsConnected());
  // Once the manager has closed, the connection, the table and the where filter are all gone.
  EXPECT_STREQ(OligoTable().whereText.text(), "");
}

TEST_F(OdbManagerTest, LoginAndCreateAskWithTheirLabels) {
  ScopedDatabase db("odb_login");
  Fill(db, NumberedOligos(2));
  // Only the name and user are in the state and nothing is connected, so the manager starts with
  // Login enabled.
  State().odbName = db.name();
  CopyCredential(State().odbUser, DbUser().c_str());
  std::vector<std::string> asked;
  ScopedDatabase created("odb_created");
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    // The first answer is for Login: it records the labels and the preset first field, types the
    // database name and the password, and leaves the user field as it was.
    responder.Then([&](QDialog& dialog) {
      auto& login = static_cast<ui::INPT3DLG&>(dialog);
      asked = {login.m_label1, login.m_label2, login.m_label3, login.m_field1};
      FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField1Id)->setText(QString::fromStdString(db.name()));
      FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField3Id)->setText(QString::fromStdString(DbPassword()));
      dialog.accept();
    });
    // The second answer is for Create Database, whose first field is preset to "database1"; only
    // that field is replaced, with the new name.
    responder.Then([&](QDialog& dialog) {
      auto& create = static_cast<ui::INPT3DLG&>(dialog);
      EXPECT_EQ(create.m_label1, "Enter database name");
      EXPECT_EQ(create.m_label2, "Administrator name");
      EXPECT_EQ(create.m_label3, "Administrator password");
      EXPECT_EQ(create.m_field1, "database1");
      FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField1Id)->setText(QString::fromStdString(created.name()));
      dialog.accept();
    });
    Click(d, CODBManagerDlg::kLoginId);
    EXPECT_EQ(d.list()->GetItemCount(), 2);
    // Login gives a read-only table, and Create then leaves it writable and connected to the new
    // database.
    EXPECT_FALSE(OligoTable().IsWritable());
    Click(d, CODBManagerDlg::kCreateDatabaseId);
    EXPECT_TRUE(State().odbConnected);
    EXPECT_TRUE(OligoTable().IsWritable());
    EXPECT_EQ(Text(d, CODBManagerDlg::kDatabaseLabelId), std::string(OligoTable().host) + ": " + created.name());
    EXPECT_TRUE(FindControl(&d, CODBManagerDlg::kAddRecordId)->isEnabled());
    d.reject();
  });
  // Disconnect came first, so the login offered "None".
  EXPECT_THAT(asked, ElementsAre("Database name", "User name", "Password", "None"));
}

TEST_F(OdbManagerTest, ImportSkipsOdbFilesAndReadsOthers) {
  ScopedDatabase db("odb_import");
  Fill(db, {});
  Connect(db, true);
  const std::string dir = ::testing::TempDir();
  // Both files get the same two records, separated by "//" lines with NAME and SEQ lines, so only
  // the extension can make a difference.
  const std::string legacy = dir + "primers.ODB", text = dir + "primers.seq";
  for (const std::string& path : {legacy, text}) {
    std::ofstream out(path);
    out << "//\nNAME p1\nSEQ ACGTGG\n//\nNAME p2\nSEQ TTGA\n";
  }
  // Each Import click takes the next file answer: the .ODB file first, then the .seq file.
  prompts.fileAnswers.push_back({legacy});
  prompts.fileAnswers.push_back({text});
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    Click(d, CODBManagerDlg::kImportId);
    // The .ODB file adds nothing, and no message box is shown for it.
    EXPECT_EQ(d.list()->GetItemCount(), 0);
    Click(d, CODBManagerDlg::kImportId);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("p1", "p2"));
    // ACGTGG has 4 of 6 G or C, giving "66.7"; TTGA has 1 of 4, giving "25.0".
    EXPECT_THAT(Column(*d.list(), 5), ElementsAre("66.7", "25.0"));
    d.reject();
  });
  ASSERT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(prompts.asked[0].file.filter, "Sequence Files(*.seq)|*.seq|Previous DB Files(*.odb)|*.odb|All Files(*.*)|*.*||");
  EXPECT_EQ(prompts.asked[0].file.defaultExt, "All");
  EXPECT_TRUE(prompts.BoxTexts().empty());
}

TEST_F(OdbManagerTest, FilterUsesTheOligoColumns) {
  ScopedDatabase db("odb_filter");
  Fill(db, NumberedOligos(6));  // GC 50 at odd, 60 at even positions
  Connect(db, false);
  RunManager(ManagerMode::Manage, [&](CODBManagerDlg& d) {
    // Typing 60 into the GC column's filter edit (index 5) becomes a >= condition on the GC
    // column, so only the even-numbered oligos at 60 pass.
    d.list()->GetHeaderCtrl()->FilterEdit(5)->setText("60");
    Click(d, CODBManagerDlg::kFilterId);
    EXPECT_STREQ(OligoTable().whereText.text(), "GC>='60'");
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("o2", "o4", "o6"));
    // One saved filter text is kept for each of the eight columns.
    EXPECT_EQ(ui::OligoManagerMemory().savedFilterTexts.size(), 8u);
    Click(d, CODBManagerDlg::kClearFilterId);
    EXPECT_EQ(d.list()->GetItemCount(), 6);
    d.reject();
  });
}

TEST_F(OdbManagerTest, PickOneReadOnlyLoadsByDoubleClick) {
  ScopedDatabase db("odb_pick");
  Fill(db, NumberedOligos(3));
  Connect(db, false);
  const int result = RunManager(ManagerMode::PickOne, [&](CODBManagerDlg& d) {
    // In PickOne mode the SQL button reads Load, and it is disabled because the login is
    // read-only.
    EXPECT_EQ(Text(d, CODBManagerDlg::kSqlId), "Load");
    EXPECT_FALSE(FindControl(&d, CODBManagerDlg::kSqlId)->isEnabled());
    for (int id : {CODBManagerDlg::kCreateDatabaseId, CODBManagerDlg::kAddRecordId, CODBManagerDlg::kImportId,
                   CODBManagerDlg::kExportId, CODBManagerDlg::kDisconnectId, CODBManagerDlg::kEditHintId})
      EXPECT_FALSE(FindControl(&d, id)->isVisibleTo(&d)) << id;
    const QPoint at = d.list()->visualItemRect(d.list()->topLevelItem(1)).center();
    QTest::mouseClick(d.list()->viewport(), Qt::LeftButton, {}, at);
    // A click selects row 1 and a double-click picks it, closing the dialog with IDOK; this body
    // never calls reject.
    QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_THAT(names, ElementsAre("o2"));
  EXPECT_THAT(sequences, ElementsAre("GGGCCCAAAT"));
}

TEST_F(OdbManagerTest, ExportOpensTheManagerInManageModeOnlyWithAHostWindow) {
  ScopedDatabase db("odb_export_fn");
  Fill(db, NumberedOligos(2));
  Connect(db, false);
  bool seen = false;
  // The answer is queued before MYSQL_ODBManager is called, because the manager dialog opens
  // inside that call.
  responder.Then([&](QDialog& d) {
    auto& manager = static_cast<CODBManagerDlg&>(d);
    seen = true;
    EXPECT_EQ(static_cast<int>(manager.m_mode), 3);
    // A visible Add button and the "SQL..." caption show the Manage layout, not a picking one.
    EXPECT_TRUE(FindControl(&d, CODBManagerDlg::kAddRecordId)->isVisibleTo(&d));
    EXPECT_EQ(Text(d, CODBManagerDlg::kSqlId), "SQL...");
    d.reject();
  });
  // The host log is cleared so the empty-log check covers only this call.
  host.Clear();
  MYSQL_ODBManager();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(host.LogLines().empty());
  // After the call the table is no longer held open.
  EXPECT_FALSE(OligoTable().holdOpen);
  platform::HostWindow* registered = platform::MainWindow();
  platform::SetMainWindow(nullptr);
  // The registered window is put back straight afterwards, so later tests keep their host window.
  MYSQL_ODBManager();  // no host window: nothing opens
  platform::SetMainWindow(registered);
  // No answer is left unused and no dialog went unanswered: the first call used the only answer,
  // and the second opened nothing.
  EXPECT_EQ(responder.unanswered, 0);
}

}  // namespace
}  // namespace morv8::test
