// Saves a picture of each dialog and of the record list with sample rows
// under <build>/test-output/gallery/, for a person to look at.
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/managers/input_chk_dlg.h"
#include "ui/managers/inpt3dlg.h"

namespace morv8::ui {
namespace {

// Builds the output path under the build-time test output folder and creates the gallery folder on
// each call; mkpath also succeeds when the folder already exists.
QString GalleryPath(const char* name) {
  const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR) + QStringLiteral("/gallery");
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + QLatin1String(name);
}

void Save(QWidget& widget, const char* name) {
  // Lets pending layout and paint events run first, so the grab shows the final geometry,
  // including after a resize in the same callback.
  QApplication::processEvents();
  const QPixmap picture = widget.grab();
  // An ASSERT in this void helper returns only from Save, so a null grab skips the save but the
  // calling test carries on.
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(GalleryPath(name)));
}

TEST(Gallery, LoginDialog) {
  INPT3DLG dialog;
  dialog.m_label1 = "Database name";
  dialog.m_label2 = "User name";
  dialog.m_label3 = "Password";
  dialog.m_field1 = "seq_db1";
  dialog.m_field2 = "alice";
  dialog.m_field3 = "secret";
  platform::qt::ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    Save(d, "inpt3dlg_login.png");
    // Enlarges by half in both directions using integer division, e.g. 300 x 200 becomes 450 x
    // 300, to picture how the controls spread.
    d.resize(d.width() * 3 / 2, d.height() * 3 / 2);
    Save(d, "inpt3dlg_login_resized.png");
    // Rejecting ends DoModal so the test can return; the saved pictures are its only output.
    d.reject();
  });
  dialog.DoModal();
}

TEST(Gallery, CreateDatabaseDialog) {
  INPT3DLG dialog;
  dialog.m_label1 = "Enter database name";
  dialog.m_label2 = "Administrator name";
  dialog.m_label3 = "Administrator password";
  dialog.m_field1 = "database1";
  dialog.m_field2 = "root";
  dialog.m_field3 = "admin-secret";
  platform::qt::ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    Save(d, "inpt3dlg_create.png");
    d.reject();
  });
  dialog.DoModal();
}

TEST(Gallery, SqlConsoleDialog) {
  CInputChkDlg dialog;
  dialog.m_windowCaption = "Execute SQL";
  dialog.m_prompt = "Enter SQL";
  dialog.m_checkCaption = "Apply to Current Entries";
  dialog.m_check = 1;
  dialog.m_value = "SELECT Name FROM QUELDA_Seq_DB WHERE Length>'1000' ORDER BY Name";
  platform::qt::ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    Save(d, "input_chk_dlg_sql.png");
    // Narrows to half the width plus 80, e.g. 400 becomes 280, keeping the height.
    d.resize(d.width() / 2 + 80, d.height());
    Save(d, "input_chk_dlg_sql_narrow.png");
    d.reject();
  });
  dialog.DoModal();
}

TEST(Gallery, RecordListWithFilterBar) {
  QDialog owner;
  owner.resize(720, 300);
  // The owner dialog is the parent, so it deletes the list when the test ends.
  auto* list = new CMyListCtrl(&owner);
  platform::qt::SetControlId(list, 1063);
  list->setGeometry(8, 8, 704, 284);
  const char* titles[] = {"Name", "Source", "Ref", "Length", "Definition", "ID"};
  const int widths[] = {120, 110, 70, 70, 240, 50};
  // The six widths add up to 660, which fits inside the 704-pixel-wide list.
  for (int i = 0; i < 6; ++i) list->InsertColumn(i, titles[i], widths[i]);
  const char* rows[][6] = {
      {"pUC19", "E. coli", "L09137", "2686", "Cloning vector pUC19", "1"},
      {"pBR322", "E. coli", "J01749", "4361", "Cloning vector pBR322", "2"},
      {"lambda", "Phage", "J02459", "48502", "Enterobacteria phage lambda", "3"},
      {"GFP", "A. victoria", "M62653", "717", "Green fluorescent protein", "4"},
      {"pET-28a", "Synthetic", "", "5369", "Expression vector", "5"},
      {"M13mp18", "Phage", "X02513", "7249", "Cloning vector M13mp18", "6"},
  };
  for (const auto& row : rows) {
    // Appending at GetItemCount() keeps the rows in table order; the returned row index is where
    // the remaining five texts go.
    const int r = list->InsertItem(list->GetItemCount(), row[0]);
    for (int c = 1; c < 6; ++c) list->SetItemText(r, c, row[c]);
  }
  // Length and ID hold numbers, so they are marked numeric before any sort.
  list->SetNumericColumn(3);
  list->SetNumericColumn(5);
  // One text per column, with "p" under Name and ">1000" under Length; the vector is passed by
  // address and lives until the test ends.
  const std::vector<std::string> filters{"p", "", "", ">1000", "", ""};
  list->EnableFilterBar(&filters);
  list->EnableMarkSortedColumn(true);
  // Sorts by Length ascending for the first picture; the second picture sorts by Name descending
  // and selects the third shown row.
  list->Sort(3, true);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  Save(owner, "my_list_ctrl_ascending.png");
  list->Sort(0, false);
  list->topLevelItem(2)->setSelected(true);
  Save(owner, "my_list_ctrl_descending_selected.png");
}

}  // namespace
}  // namespace morv8::ui
