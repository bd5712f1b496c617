// The sequence manager's header filter, type box, keyboard in the filter bar
// and SQL console against the private server.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>

#include "tests/ui_managers/sdb_manager_fixture.h"
#include "ui/controls/filter_header_ctrl.h"
#include "ui/managers/input_chk_dlg.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using ui::ManagerMode;

// Four rows whose lengths are 100, 600, 500 and 50 and whose types are 0, 2, 2 and 1. One name
// holds a quote and one holds a backslash, so that filter texts containing these characters can be
// checked.
std::vector<SeqRow> FilterRows() {
  return {{"abc1", std::string(100, 'A'), 0, "xyz lab"},
          {"abc2", std::string(600, 'C'), 2, "other"},
          {"O'Brien", std::string(500, 'G'), 2, "xyz"},
          {"back\\slash", std::string(50, 'T'), 1, "xyz"}};
}

// Only sets the text in the header's filter box for the column. The list does not change until
// Filter, Clear Filter, Enter or a header filter button is used.
void TypeFilter(CSDBManagerDlg& d, int column, const char* text) {
  d.list()->GetHeaderCtrl()->SetFilterText(column, QString::fromUtf8(text));
}

class SdbFilterTest : public SdbManagerTest {
 protected:
  // The base class resets the library state before anything else. FillDatabase has to create the
  // table before Connect opens it read-only, so the order of these steps matters.
  void SetUp() override {
    SdbManagerTest::SetUp();
    db = std::make_unique<ScopedDatabase>("mgr_filter");
    FillDatabase(*db, FilterRows());
    Connect(*db);
  }
  // Created in SetUp after the reset, and dropped when the fixture is destroyed, after TearDown
  // has closed the table.
  std::unique_ptr<ScopedDatabase> db;
};

// Column 0 is Name and column 1 is Source. Each filter text becomes a LIKE '%text%' term, and the
// terms are joined by AND. Only abc1 matches both terms, because abc2 has the source "other".
TEST_F(SdbFilterTest, HeaderTextsBecomeTheWhereTextAndAreRemembered) {
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    TypeFilter(d, 0, "abc");
    TypeFilter(d, 1, "xyz");
    Click(d, CSDBManagerDlg::kFilterId);
    EXPECT_STREQ(SeqTable().whereText.text(), "Name LIKE '%abc%' AND Source LIKE '%xyz%'");
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("abc1"));
    TypeFilter(d, 0, "");
    TypeFilter(d, 1, "");
    TypeFilter(d, 3, ">=500");
    Click(d, CSDBManagerDlg::kFilterId);
    // A leading '>' is kept as the operator and the rest of the text is quoted, so ">=500" turns
    // into Length>'=500'.
    EXPECT_STREQ(SeqTable().whereText.text(), "Length>'=500'");
    TypeFilter(d, 3, "500");
    Click(d, CSDBManagerDlg::kFilterId);
    // A bare number on Length keeps the rows of length 600 and 500 and drops those of 100 and 50.
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("abc2", "O'Brien"));
    d.reject();
  });
  // Ten header texts are remembered. Columns 0 and 1 were emptied before closing, so only column 3
  // keeps its text.
  EXPECT_THAT(ui::SequenceManagerMemory().savedFilterTexts,
              ElementsAre("", "", "", "500", "", "", "", "", "", ""));
  // The next opening shows the same texts and the same selection.
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    EXPECT_EQ(d.list()->GetHeaderCtrl()->GetFilterText(3), "500");
    // The restored text "500" is applied when the manager opens, so the list starts with two rows
    // again.
    EXPECT_EQ(d.list()->GetItemCount(), 2);
    d.reject();
  });
}

// "O'B" must match O'Brien literally, and "k\s" must match back\slash. The text "' OR ''='" must
// find nothing instead of ending the quoted string.
TEST_F(SdbFilterTest, QuotesAndBackslashesInFilterTextsMatchThemselves) {
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    TypeFilter(d, 0, "O'B");
    Click(d, CSDBManagerDlg::kFilterId);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("O'Brien"));
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kRecordCountId), "1");
    TypeFilter(d, 0, "k\\s");
    Click(d, CSDBManagerDlg::kFilterId);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("back\\slash"));
    TypeFilter(d, 0, "");
    TypeFilter(d, 1, "' OR ''='");
    Click(d, CSDBManagerDlg::kFilterId);
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kRecordCountId), "0") << "a quote must not open the clause";
    d.reject();
  });
  // If any quote had broken the generated statement, the host log would contain an SQL error line.
  for (const std::string& line : host.LogLines()) EXPECT_EQ(line.find("Error executing SQL"), std::string::npos) << line;
}

// Column 9 yields "ID LIKE '%3%'". The server rejects this filter, and the dialog reports this as
// a count of -1 with an empty list.
TEST_F(SdbFilterTest, AFilterTheServerRefusesShowsACountOfMinusOneAndAnEmptyList) {
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    // ID is a position in the list, not a column of the table.
    TypeFilter(d, 9, "3");
    // The log is cleared just before the click, so the first line left in it comes from this
    // filter's COUNT query.
    host.Clear();
    Click(d, CSDBManagerDlg::kFilterId);
    EXPECT_STREQ(SeqTable().whereText.text(), "ID LIKE '%3%'");
    EXPECT_EQ(ControlText(d, CSDBManagerDlg::kRecordCountId), "-1");
    EXPECT_EQ(d.list()->GetItemCount(), 0);
    ASSERT_FALSE(host.LogLines().empty());
    EXPECT_THAT(host.LogLines()[0], ::testing::StartsWith("Error executing SQL: SELECT COUNT(*)"));
    d.reject();
  });
}

// Ticking the type box takes effect only at the next filter command. Clear Filter empties the
// header texts, but it still applies the ticked box, which gives "Type LIKE '%2%'" and the two
// rows of type 2.
TEST_F(SdbFilterTest, TypeBoxCountsOnlyAtTheNextFilterAndClearKeepsIt) {
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    auto* box = FindControlAs<QCheckBox>(&d, CSDBManagerDlg::kTypeCheckId);
    box->setChecked(true);
    EXPECT_EQ(d.list()->GetItemCount(), 4) << "ticking alone changes nothing";
    TypeFilter(d, 0, "abc");
    Click(d, CSDBManagerDlg::kClearFilterId);
    EXPECT_STREQ(SeqTable().whereText.text(), "Type LIKE '%2%'");
    EXPECT_EQ(d.list()->GetHeaderCtrl()->GetFilterText(0), "");
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("abc2", "O'Brien"));
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    Click(d, CSDBManagerDlg::kFilterId);
    // With the box unticked and no header texts left, the filter is empty and all four rows come
    // back.
    EXPECT_STREQ(SeqTable().whereText.text(), "");
    EXPECT_EQ(d.list()->GetItemCount(), 4);
    d.reject();
  });
  // The state of the box is stored when the manager closes, so the last unticked state is the one
  // kept, as 0.
  EXPECT_EQ(ui::SequenceManagerMemory().typeFilterChecked, 0);
}

// Escape in a filter box must not close the manager or clear the typed text. Return runs the
// filter on the box's text "abc2".
TEST_F(SdbFilterTest, EnterInAFilterBoxFiltersAndEscapeKeepsTheManagerOpen) {
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    QLineEdit* edit = d.list()->GetHeaderCtrl()->FilterEdit(0);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "abc2");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(edit->text(), "abc2");
    EXPECT_EQ(d.list()->GetItemCount(), 4);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("abc2"));
    // The header's filter buttons filter too.
    TypeFilter(d, 0, "abc");
    // Pressing the button of column 1 uses every header text. Only column 0 holds text ("abc"), so
    // abc1 and abc2 remain.
    QTest::mouseClick(d.list()->GetHeaderCtrl()->FilterButton(1), Qt::LeftButton);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("abc1", "abc2"));
    d.reject();
  });
}

// Answers the console dialog with a statement and the check box state.
platform::qt::ModalResponder Console(const std::string& statement, bool apply) {
  // Checks that the dialog is the console, then fills in the statement and the apply box and
  // accepts.
  return [=](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Execute SQL");
    FindControlAs<QPlainTextEdit>(&dialog, ui::CInputChkDlg::kValueId)->setPlainText(QString::fromStdString(statement));
    FindControlAs<QCheckBox>(&dialog, ui::CInputChkDlg::kCheckId)->setChecked(apply);
    dialog.accept();
  };
}

// The upper-case WHERE and ORDER BY parts are moved into the table's filter and order. Only rows
// longer than 60 are listed, in the order the server gives for Name DESC, so back\slash (length
// 50) is left out.
TEST_F(SdbFilterTest, ConsoleSelectSplitsAndLogsOneLinePerRow) {
  SeqTable().writable = true;  // the console needs a writable table in this mode
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    d.UpdateControls();
    responder.Then(Console("SELECT Name FROM QUELDA_Seq_DB WHERE Length>60 ORDER BY Name DESC", true));
    // The log is cleared so that the console's single line is the only entry. That line holds the
    // statement, followed by one name per row, joined by CRLF.
    host.Clear();
    Click(d, CSDBManagerDlg::kSqlId);
    EXPECT_STREQ(SeqTable().whereText.text(), "Length>60");
    EXPECT_STREQ(SeqTable().orderText.text(), "Name DESC");
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("O'Brien", "abc2", "abc1"));
    // The split statement runs without its WHERE part: every row.
    EXPECT_THAT(host.LogLines(), ElementsAre("Execute SQL: SELECT Name FROM QUELDA_Seq_DB\r\nabc1\r\nabc2\r\n"
                                             "O'Brien\r\nback\\slash"));
    d.reject();
  });
  // The statement is remembered exactly as typed, including the parts that were split off.
  EXPECT_EQ(ui::SequenceManagerMemory().console.savedSqlText,
            "SELECT Name FROM QUELDA_Seq_DB WHERE Length>60 ORDER BY Name DESC");
}

// The list is first queried with "Length>'100'". The filter text is then changed to "Length>=100"
// without a new query, which shows that the console appends the text held at click time. Length
// 100 now qualifies, so abc1 is among the three rows logged.
TEST_F(SdbFilterTest, ConsoleAppendsTheFilterAndLogsThreeRowsInFourLines) {
  SeqTable().writable = true;
  SeqTable().whereText.SetText("Length>'100'");
  SeqTable().Query();
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    d.UpdateControls();
    SeqTable().whereText.SetText("Length>=100");
    // The trailing semicolon and blanks are removed before " WHERE Length>=100" is appended.
    responder.Then(Console("SELECT Name FROM QUELDA_Seq_DB;  ", true));
    host.Clear();
    Click(d, CSDBManagerDlg::kSqlId);
    ASSERT_EQ(host.LogLines().size(), 1u);
    EXPECT_EQ(host.LogLines()[0],
              "Execute SQL: SELECT Name FROM QUELDA_Seq_DB WHERE Length>=100\r\nabc1\r\nabc2\r\nO'Brien");
    d.reject();
  });
}

// The list is limited to the two rows of type 2. An UPDATE that has its own WHERE runs unchanged,
// and the list's filter and row count stay the same.
TEST_F(SdbFilterTest, ConsoleUpdateWithItsOwnWhereChangesOnlyTheRowsItNames) {
  SeqTable().writable = true;
  SeqTable().whereText.SetText("Type LIKE '%2%'");
  SeqTable().Query();
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    d.UpdateControls();
    EXPECT_EQ(d.list()->GetItemCount(), 2);
    responder.Then(Console("UPDATE QUELDA_Seq_DB SET Misc='checked' WHERE Name='abc1'", true));
    Click(d, CSDBManagerDlg::kSqlId);
    EXPECT_STREQ(SeqTable().whereText.text(), "Type LIKE '%2%'") << "the list's filter stays";
    EXPECT_EQ(d.list()->GetItemCount(), 2);
    // Without its own WHERE it acts on the listed records only.
    responder.Then(Console("UPDATE QUELDA_Seq_DB SET Ref='listed';", true));
    Click(d, CSDBManagerDlg::kSqlId);
    d.reject();
  });
  AdminConnection admin;
  // The table name is prefixed with the backquoted test database, so the admin connection's
  // queries name that database explicitly.
  const std::string table = "`" + db->name() + "`.QUELDA_Seq_DB";
  EXPECT_EQ(admin.Scalar("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM " + table + " WHERE Misc='checked'"), "abc1");
  EXPECT_EQ(admin.Scalar("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM " + table + " WHERE Ref='listed'"),
            "abc2,O'Brien");
}

// The saved "SELECT 1" is preloaded into the console. The first answer cancels. The second accepts
// an empty statement with the box unticked, and nothing is logged.
TEST_F(SdbFilterTest, ConsoleCancelOrEmptyStatementChangesNothing) {
  SeqTable().writable = true;
  ui::SequenceManagerMemory().console.savedSqlText = "SELECT 1";
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    d.UpdateControls();
    responder.Then([](QDialog& dialog) {
      EXPECT_EQ(FindControlAs<QPlainTextEdit>(&dialog, ui::CInputChkDlg::kValueId)->toPlainText(), "SELECT 1");
      EXPECT_EQ(FindControlAs<QCheckBox>(&dialog, ui::CInputChkDlg::kCheckId)->text(), "Apply to Current Entries");
      dialog.reject();
    });
    Click(d, CSDBManagerDlg::kSqlId);
    responder.Then(Console("", false));
    host.Clear();
    Click(d, CSDBManagerDlg::kSqlId);
    EXPECT_TRUE(host.LogLines().empty());
    d.reject();
  });
  // Neither answer overwrites what is remembered. The saved text stays "SELECT 1" and the apply
  // flag stays 1, even though the second answer unticked the box.
  EXPECT_EQ(ui::SequenceManagerMemory().console.savedSqlText, "SELECT 1");
  EXPECT_EQ(ui::SequenceManagerMemory().console.applyToCurrentEntries, 1);
}

}  // namespace
}  // namespace morv8::test
