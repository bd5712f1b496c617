// CInputChkDlg on real widgets, answered through the modal runner's responder.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "ui/managers/input_chk_dlg.h"

namespace morv8::ui {
namespace {

using platform::qt::FindControl;
using platform::qt::FindControlAs;
using platform::qt::ScopedModalResponder;

// Each helper finds its control by id; the value is a multi-line QPlainTextEdit, not a line edit.
QCheckBox* Check(QDialog& d) { return FindControlAs<QCheckBox>(&d, CInputChkDlg::kCheckId); }
QPlainTextEdit* Value(QDialog& d) { return FindControlAs<QPlainTextEdit>(&d, CInputChkDlg::kValueId); }

// Clicks the box itself: a wide check box reacts only on its box and caption.
void ClickCheck(QDialog& d) {
  // x = 8 lands on the box, and half the height centres the click vertically.
  QTest::mouseClick(Check(d), Qt::LeftButton, {}, QPoint(8, Check(d)->height() / 2));
}

void Click(QDialog& dialog, int id) {
  QTest::mouseClick(FindControlAs<QPushButton>(&dialog, id), Qt::LeftButton);
}

TEST(CInputChkDlg, StartsEmptyAndUnchecked) {
  CInputChkDlg dialog;
  EXPECT_TRUE(dialog.m_value.empty() && dialog.m_checkCaption.empty() && dialog.m_prompt.empty());
  EXPECT_TRUE(dialog.m_windowCaption.empty() && dialog.m_text1058.empty() && dialog.m_text1055.empty());
  EXPECT_EQ(dialog.m_check, 0);
}

TEST(CInputChkDlg, SqlConsoleShowsItsTextsAndReadsBackValueAndCheck) {
  CInputChkDlg dialog;
  dialog.m_windowCaption = "Execute SQL";
  dialog.m_prompt = "Enter SQL";
  dialog.m_checkCaption = "Apply to Current Entries";
  dialog.m_check = 1;
  dialog.m_value = "SELECT Name FROM QUELDA_Seq_DB";
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Execute SQL");
    EXPECT_EQ(FindControlAs<QLabel>(&d, CInputChkDlg::kPromptId)->text(), "Enter SQL");
    EXPECT_EQ(Check(d)->text(), "Apply to Current Entries");
    EXPECT_TRUE(Check(d)->isChecked());
    EXPECT_EQ(Value(d)->toPlainText(), "SELECT Name FROM QUELDA_Seq_DB");
    // The two hidden controls exist in the dialog but are not shown.
    EXPECT_FALSE(FindControl(&d, CInputChkDlg::kHidden1Id)->isVisible());
    EXPECT_FALSE(FindControl(&d, CInputChkDlg::kHidden2Id)->isVisible());
    // Moving the cursor to the end makes the typed text append to the preset query.
    Value(d)->moveCursor(QTextCursor::End);
    QTest::keyClicks(Value(d), " WHERE Length>'100'");
    // The box starts checked because m_check is 1, so one click clears it and m_check reads back
    // 0.
    ClickCheck(d);
    Click(d, platform::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), platform::IDOK);
  EXPECT_EQ(dialog.m_value, "SELECT Name FROM QUELDA_Seq_DB WHERE Length>'100'");
  EXPECT_EQ(dialog.m_check, 0);
}

TEST(CInputChkDlg, EmptyCaptionsKeepTheTemplates) {
  CInputChkDlg dialog;
  ScopedModalResponder responder;
  QString checkText, title;
  responder.Then([&](QDialog& d) {
    checkText = Check(d)->text();
    title = d.windowTitle();
    d.reject();
  });
  dialog.DoModal();
  // Template() is the static description the dialog is built from; the loop takes the caption of
  // the control whose id is kCheckId.
  const auto& tmpl = CInputChkDlg::Template();
  std::string templateCheck;
  for (const auto& control : tmpl.controls)
    if (control.id == CInputChkDlg::kCheckId) templateCheck = control.caption;
  // A non-empty template caption stops the next comparison from passing on two empty strings.
  ASSERT_FALSE(templateCheck.empty());
  EXPECT_EQ(checkText.toStdString(), templateCheck);
  EXPECT_EQ(title.toStdString(), tmpl.caption);
}

TEST(CInputChkDlg, CancelLeavesTheMembersAlone) {
  CInputChkDlg dialog;
  dialog.m_value = "kept";
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    // Cancel drops both the typed text and the check click, so m_value stays "kept" and m_check
    // stays 0.
    QTest::keyClicks(Value(d), "typed");
    ClickCheck(d);
    Click(d, platform::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dialog.m_value, "kept");
  EXPECT_EQ(dialog.m_check, 0);
}

TEST(CInputChkDlg, HiddenFieldsStillCarryTheirTexts) {
  CInputChkDlg dialog;
  dialog.m_text1058 = "a";
  dialog.m_text1055 = "b";
  ScopedModalResponder responder;
  // Clicking OK without touching anything still writes the hidden texts back unchanged.
  responder.Then([](QDialog& d) { Click(d, platform::IDOK); });
  ASSERT_EQ(dialog.DoModal(), platform::IDOK);
  EXPECT_EQ(dialog.m_text1058, "a");
  EXPECT_EQ(dialog.m_text1055, "b");
}

TEST(CInputChkDlg, ResizingMovesTheControls) {
  CInputChkDlg dialog;
  ScopedModalResponder responder;
  QRect before, after;
  responder.Then([&](QDialog& d) {
    before = Value(d)->geometry();
    // Doubling the height, e.g. from 200 to 400, should double the value edit's top and height and
    // leave its left edge alone.
    d.resize(d.width(), d.height() * 2);
    QApplication::processEvents();
    after = Value(d)->geometry();
    d.reject();
  });
  dialog.DoModal();
  EXPECT_EQ(after.top(), before.top() * 2);
  EXPECT_EQ(after.height(), before.height() * 2);
  EXPECT_EQ(after.left(), before.left());
}

}  // namespace
}  // namespace morv8::ui
