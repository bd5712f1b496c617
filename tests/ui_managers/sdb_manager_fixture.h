#pragma once
// A fixture for the sequence manager on real widgets against the private
// server: a recording host window, scripted prompts, a responder queue for
// every dialog the manager opens, and databases filled with records.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "platform/scripted_prompts.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/managers/inpt3dlg.h"
#include "ui/managers/manager_memory.h"
#include "ui/managers/sdb_manager_dlg.h"

namespace morv8::test {

using platform::qt::FindControl;
using platform::qt::FindControlAs;
using ui::CSDBManagerDlg;

struct SeqRow {
  std::string name;
  std::string sequence;  // Length is its size
  int type = 0;
  std::string source = "";
  std::string annotation = "";
  std::string structure = "";  // raw Structure bytes
};

class SdbManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryState();
    ASSERT_FALSE(DbUser().empty()) << "run scripts/db-start.sh first";
  }
  void TearDown() override {
    SeqTable().Close();
    ResetLibraryState();
  }

  static void ResetLibraryState() {
    SeqTable().Close();
    State() = ConnectionState{};
    recordListLimit = 60;
    SeqTable().holdOpen = false;
    SeqTable().idleSeconds = 0;
    SeqTable().whereText.SetText("");
    SeqTable().orderText.SetText("");
    ui::SequenceManagerMemory() = ui::ManagerMemory{};
  }

  // Creates the database with its table and the rows, through a table
  // object of the test's own.
  static void FillDatabase(ScopedDatabase& db, const std::vector<SeqRow>& rows) {
    CSeqDBTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_EQ(writer.Query(), 1);
    writer.BeginWriteGroup(500);
    for (const SeqRow& row : rows) {
      ASSERT_TRUE(writer.AddNew());
      writer.Name.SetText(row.name.c_str());
      writer.Source.SetText(row.source.c_str());
      writer.Annotation.SetText(row.annotation.c_str());
      writer.Type = row.type;
      writer.Sequence.compressed = 1;
      if (!row.sequence.empty()) writer.Sequence.SetSequence(row.sequence.c_str());
      writer.Length = static_cast<int32_t>(row.sequence.size());
      if (!row.structure.empty()) writer.Structure.Set(row.structure.data(), static_cast<int32_t>(row.structure.size()));
      ASSERT_EQ(writer.Update(), 1);
    }
    writer.EndWriteGroup();
  }

  // count records named r1, r2, ... with sequences of i bases.
  static std::vector<SeqRow> NumberedRows(int count) {
    std::vector<SeqRow> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({"r" + std::to_string(i), std::string(static_cast<size_t>(i), 'A')});
    return rows;
  }

  // Logs the library in as the login command would (read-only).
  static void Connect(ScopedDatabase& db) {
    ConnectionState& state = State();
    state.sdbName = db.name();
    CopyCredential(state.sdbUser, DbUser().c_str());
    CopyCredential(state.sdbPassword, DbPassword().c_str());
    ASSERT_TRUE(SeqTable().Open(db.c_str(), state.sdbUser, state.sdbPassword));
    state.sdbConnected = true;
  }

  // Runs the manager modally in mode; body acts on the open dialog. The
  // dialog is closed with Cancel afterwards unless body closed it.
  int RunManager(ui::ManagerMode mode, const std::function<void(CSDBManagerDlg&)>& body) {
    CSDBManagerDlg dialog;
    dialog.m_mode = mode;
    responder.Then([&](QDialog& d) { body(static_cast<CSDBManagerDlg&>(d)); });
    const int result = dialog.DoModal();
    lastName = dialog.m_name;
    lastPositions = dialog.m_positions;
    lastSequence = dialog.sequence() ? dialog.sequence() : "";
    lastAnnotation = dialog.annotation() ? dialog.annotation() : "(none)";
    return result;
  }

  static void Click(QWidget& dialog, int id) {
    auto* button = FindControlAs<QPushButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Fills the login (or creation) dialog and presses OK.
  static platform::qt::ModalResponder Fill3(const std::string& a, const std::string& b, const std::string& c) {
    return [=](QDialog& dialog) {
      FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField1Id)->setText(QString::fromStdString(a));
      FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField2Id)->setText(QString::fromStdString(b));
      FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField3Id)->setText(QString::fromStdString(c));
      dialog.accept();
    };
  }

  static std::vector<std::string> Column(const ui::CMyListCtrl& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetItemCount(); ++row) cells.push_back(list.GetItemText(row, column));
    return cells;
  }

  static std::string ControlText(const QWidget& dialog, int id) {
    QWidget* control = FindControl(&dialog, id);
    return control ? control->property("text").toString().toStdString() : std::string("(none)");
  }

  static void SelectRows(ui::CMyListCtrl& list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (int row : rows) list.topLevelItem(row)->setSelected(true);
  }

  static void SavePicture(QWidget& widget, const std::string& name) {
    const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR) + QStringLiteral("/managers");
    QDir().mkpath(dir);
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(dir + QLatin1Char('/') + QString::fromStdString(name)));
  }

  platform::ScriptedPrompts prompts;
  RecordingHost host;
  platform::qt::ScopedModalResponder responder;
  std::string lastName, lastSequence, lastAnnotation;
  std::vector<int32_t> lastPositions;
};

}  // namespace morv8::test
