// Multi-line fields in dialogs are left with Tab like every other field:
// the sequence edit, the SQL statement and the entry dialog's texts.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "ui/controls/seq_edit.h"
#include "ui/managers/db_entry.h"
#include "ui/managers/input_chk_dlg.h"

namespace morv8::ui {
namespace {

using platform::qt::FindControlAs;
using platform::qt::ScopedModalResponder;

// Focuses the edit in its (shown) dialog, presses key with modifiers and
// reports whether the edit still has the focus; *text receives its text.
bool KeepsFocusAfter(QDialog& d, QPlainTextEdit* edit, Qt::Key key, Qt::KeyboardModifiers modifiers,
                     QString* text) {
  // The dialog is made the active window and waited for first, because the focus checks below
  // depend on Qt treating this dialog as the active window.
  QApplication::setActiveWindow(&d);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
  edit->setFocus();
  EXPECT_TRUE(edit->hasFocus());
  // keyClick sends the press and release straight to the edit, so the outcome reflects the edit's
  // own handling of the key: moving focus away, inserting text, or both.
  QTest::keyClick(edit, key, modifiers);
  *text = edit->toPlainText();
  // The text is read before this check, so it shows the edit's contents right after the key,
  // wherever focus went.
  return edit->hasFocus();
}

TEST(TabFocus, TabLeavesTheSequenceEditAndCtrlTabTypesNothingThere) {
  DBEntry entry;
  entry.m_sequence = "ACGTACGTACGT";
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    auto* edit = FindControlAs<SeqEdit>(&d, DBEntry::kSequenceId);
    QString text;
    EXPECT_FALSE(KeepsFocusAfter(d, edit, Qt::Key_Tab, Qt::NoModifier, &text));
    // The sequence edit shows the twelve bases with a space after the tenth; getting that same
    // text back after Tab means Tab inserted nothing.
    EXPECT_EQ(text, "ACGTACGTAC GT");
    EXPECT_FALSE(KeepsFocusAfter(d, edit, Qt::Key_Backtab, Qt::ShiftModifier, &text));
    // Focus is not checked for Ctrl+Tab here; the test requires only that the text and the
    // document's modified flag stay as they were.
    KeepsFocusAfter(d, edit, Qt::Key_Tab, Qt::ControlModifier, &text);
    EXPECT_EQ(text, "ACGTACGTAC GT");
    EXPECT_FALSE(edit->document()->isModified());
    // Rejecting closes the dialog, so DoModal returns and the test can continue.
    d.reject();
  });
  entry.DoModal();
  EXPECT_EQ(responder.unanswered, 0);
}

TEST(TabFocus, TabLeavesTheEntryTextsAndCtrlTabTypesATab) {
  DBEntry entry;
  entry.m_annotation = "note";
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    for (int id : {DBEntry::kDefinitionId, DBEntry::kRefId, DBEntry::kMiscId, DBEntry::kCdsId,
                   DBEntry::kAnnotationId}) {
      SCOPED_TRACE(id);
      auto* edit = FindControlAs<QPlainTextEdit>(&d, id);
      // Each field is reset to "note", so every id starts from the same text whatever DoModal
      // loaded into it.
      edit->setPlainText("note");
      QString text;
      EXPECT_FALSE(KeepsFocusAfter(d, edit, Qt::Key_Tab, Qt::NoModifier, &text));
      EXPECT_EQ(text, "note");
      // The cursor is moved to the end so the tab that Ctrl+Tab types lands after "note", giving
      // "note\t"; focus must stay in the field so typing can go on.
      edit->moveCursor(QTextCursor::End);
      EXPECT_TRUE(KeepsFocusAfter(d, edit, Qt::Key_Tab, Qt::ControlModifier, &text));
      EXPECT_EQ(text, "note\t");
    }
    d.reject();
  });
  entry.DoModal();
}

TEST(TabFocus, TabLeavesTheSqlStatement) {
  CInputChkDlg dialog;
  dialog.m_value = "SELECT Name FROM QUELDA_Seq_DB";
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    auto* edit = FindControlAs<QPlainTextEdit>(&d, CInputChkDlg::kValueId);
    QString text;
    EXPECT_FALSE(KeepsFocusAfter(d, edit, Qt::Key_Tab, Qt::NoModifier, &text));
    EXPECT_EQ(text, "SELECT Name FROM QUELDA_Seq_DB");
    // As in the entry dialog, Ctrl+Tab at the end appends a real tab to the statement and keeps
    // the focus.
    edit->moveCursor(QTextCursor::End);
    EXPECT_TRUE(KeepsFocusAfter(d, edit, Qt::Key_Tab, Qt::ControlModifier, &text));
    EXPECT_EQ(text, "SELECT Name FROM QUELDA_Seq_DB\t");
    d.reject();
  });
  dialog.DoModal();
}

}  // namespace
}  // namespace morv8::ui
