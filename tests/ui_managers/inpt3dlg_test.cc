// INPT3DLG on real widgets, answered through the modal runner's responder.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "platform/scripted_prompts.h"
#include "ui/managers/inpt3dlg.h"

namespace morv8::ui {
namespace {

using platform::qt::FindControlAs;
using platform::qt::ScopedModalResponder;

// Looks the edit up by its control id, typed as a QLineEdit.
QLineEdit* Field(QDialog& dialog, int id) { return FindControlAs<QLineEdit>(&dialog, id); }

// A real mouse click, so the button's own handlers decide whether the dialog closes.
void Click(QDialog& dialog, int id) {
  QTest::mouseClick(FindControlAs<QPushButton>(&dialog, id), Qt::LeftButton);
}

void SetLoginLabels(INPT3DLG& dialog) {
  dialog.m_label1 = "Database name";
  dialog.m_label2 = "User name";
  dialog.m_label3 = "Password";
}

// The default limit is 32 for each field; CallerLimitsApply shows that 0 lifts a limit.
TEST(INPT3DLG, StartsEmptyWithLimitsOf32) {
  INPT3DLG dialog;
  EXPECT_TRUE(dialog.m_field1.empty() && dialog.m_field2.empty() && dialog.m_field3.empty());
  EXPECT_TRUE(dialog.m_label1.empty() && dialog.m_label2.empty() && dialog.m_label3.empty());
  EXPECT_EQ(dialog.m_limit1, 32);
  EXPECT_EQ(dialog.m_limit2, 32);
  EXPECT_EQ(dialog.m_limit3, 32);
}

TEST(INPT3DLG, LoginShowsLabelsAndValuesAndReadsThemBackOnOk) {
  INPT3DLG dialog;
  SetLoginLabels(dialog);
  dialog.m_field1 = "seq_db1";
  dialog.m_field2 = "alice";
  dialog.m_field3 = "secret";
  ScopedModalResponder responder;
  // The callback runs while the dialog is up, so everything checked here happens before DoModal
  // returns.
  responder.Then([](QDialog& d) {
    EXPECT_EQ(FindControlAs<QLabel>(&d, INPT3DLG::kLabel1Id)->text(), "Database name");
    EXPECT_EQ(FindControlAs<QLabel>(&d, INPT3DLG::kLabel2Id)->text(), "User name");
    EXPECT_EQ(FindControlAs<QLabel>(&d, INPT3DLG::kLabel3Id)->text(), "Password");
    EXPECT_EQ(Field(d, INPT3DLG::kField1Id)->text(), "seq_db1");
    EXPECT_EQ(Field(d, INPT3DLG::kField2Id)->text(), "alice");
    EXPECT_EQ(Field(d, INPT3DLG::kField3Id)->text(), "secret");
    QLineEdit* user = Field(d, INPT3DLG::kField2Id);
    // Clearing first makes the typed text replace the old value instead of adding to it.
    user->clear();
    QTest::keyClicks(user, "bob");
    Click(d, platform::IDOK);
  });
  // On OK all three members are read back from the edits, including the two left untouched.
  EXPECT_EQ(dialog.DoModal(), platform::IDOK);
  EXPECT_EQ(dialog.m_field1, "seq_db1");
  EXPECT_EQ(dialog.m_field2, "bob");
  EXPECT_EQ(dialog.m_field3, "secret");
  EXPECT_EQ(responder.unanswered, 0);
}

TEST(INPT3DLG, CancelLeavesTheMembersAlone) {
  INPT3DLG dialog;
  SetLoginLabels(dialog);
  dialog.m_field1 = "kept";
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    QTest::keyClicks(Field(d, INPT3DLG::kField1Id), "typed");
    // Cancel discards the typed text, so m_field1 keeps the value set before DoModal.
    Click(d, platform::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dialog.m_field1, "kept");
}

TEST(INPT3DLG, A33rdCharacterCannotBeTyped) {
  const std::string thirtyThree(33, 'x');
  // Runs the same check for each edit in turn, with a fresh dialog per id so limits and members
  // start from their defaults.
  for (int id : {INPT3DLG::kField1Id, INPT3DLG::kField2Id, INPT3DLG::kField3Id}) {
    SCOPED_TRACE(id);
    INPT3DLG dialog;
    SetLoginLabels(dialog);
    ScopedModalResponder responder;
    responder.Then([&](QDialog& d) {
      // Typing 33 characters one key at a time lets the edit's limit of 32 drop the last one.
      QTest::keyClicks(Field(d, id), QString::fromStdString(thirtyThree));
      EXPECT_EQ(Field(d, id)->text().size(), 32);
      Click(d, platform::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), platform::IDOK);
    const std::string* values[] = {&dialog.m_field1, &dialog.m_field2, &dialog.m_field3};
    // The index id - kField1Id assumes the three field ids are consecutive and in order, mapping
    // field 1 to 0 and field 3 to 2.
    EXPECT_EQ(*values[id - INPT3DLG::kField1Id], std::string(32, 'x'));
  }
}

TEST(INPT3DLG, CallerLimitsApply) {
  INPT3DLG dialog;
  dialog.m_limit2 = 4;
  dialog.m_limit3 = 0;  // no limit
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    // "abcdef" against a limit of 4 keeps "abcd"; all 40 characters in field 3 stay because its
    // limit is 0.
    QTest::keyClicks(Field(d, INPT3DLG::kField2Id), "abcdef");
    QTest::keyClicks(Field(d, INPT3DLG::kField3Id), QString(40, 'p'));
    Click(d, platform::IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), platform::IDOK);
  EXPECT_EQ(dialog.m_field2, "abcd");
  EXPECT_EQ(dialog.m_field3, std::string(40, 'p'));
}

// In these cases "Password" and "Administrator password" mask fields 2 and 3 and "PASSWORD" masks
// nothing, so the label check is case-sensitive; field 1 stays plain even under a password label.
TEST(INPT3DLG, LabelsWithAsswMaskTheirField) {
  struct Case {
    const char* name;
    std::string label1, label2, label3;
    bool masked2, masked3;
  } cases[] = {
      {"login", "Database name", "User name", "Password", false, true},
      {"create", "Database name", "Administrator name", "Administrator password", false, true},
      {"oligo create", "Enter database name", "Administrator name", "Administrator password", false, true},
      {"second field", "Database name", "Password", "Comment", true, false},
      {"case-sensitive", "Database name", "User name", "PASSWORD", false, false},
      {"first field never", "Password", "User name", "Host", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INPT3DLG dialog;
    dialog.m_label1 = c.label1;
    dialog.m_label2 = c.label2;
    dialog.m_label3 = c.label3;
    ScopedModalResponder responder;
    responder.Then([&](QDialog& d) {
      EXPECT_EQ(Field(d, INPT3DLG::kField1Id)->echoMode(), QLineEdit::Normal);
      EXPECT_EQ(Field(d, INPT3DLG::kField2Id)->echoMode() == QLineEdit::Password, c.masked2);
      EXPECT_EQ(Field(d, INPT3DLG::kField3Id)->echoMode() == QLineEdit::Password, c.masked3);
      d.reject();
    });
    dialog.DoModal();
  }
}

TEST(INPT3DLG, MaskedFieldShowsStars) {
  INPT3DLG dialog;
  SetLoginLabels(dialog);
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    QLineEdit* password = Field(d, INPT3DLG::kField3Id);
    // Asks the edit's style for its password character and expects '*'.
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), '*');
    d.reject();
  });
  dialog.DoModal();
}

TEST(INPT3DLG, OverlongTextIsRefusedAndTheDialogStaysOpen) {
  // The prompts object collects the texts of message boxes shown during the test, read back
  // through BoxTexts.
  platform::ScriptedPrompts prompts;
  INPT3DLG dialog;
  SetLoginLabels(dialog);
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    // Only a program can put more into the edit than its limit allows.
    QLineEdit* name = Field(d, INPT3DLG::kField1Id);
    name->setMaxLength(100);
    name->setText(QString(40, 'n'));
    // 40 characters exceed the default limit of 32, so this OK shows the message and leaves the
    // dialog open.
    Click(d, platform::IDOK);
    EXPECT_TRUE(d.isVisible());
    name->setText(QStringLiteral("short"));
    Click(d, platform::IDOK);
  });
  // Only the second OK closed the dialog, so exactly one message appeared and the short value was
  // stored.
  EXPECT_EQ(dialog.DoModal(), platform::IDOK);
  EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Please enter no more than 32 characters."});
  EXPECT_EQ(dialog.m_field1, "short");
}

TEST(INPT3DLG, ResizingKeepsProportionsAndTheGripInTheCorner) {
  INPT3DLG dialog;
  SetLoginLabels(dialog);
  ScopedModalResponder responder;
  QRect before, after;
  QSize size;
  QRect grip;
  responder.Then([&](QDialog& d) {
    before = Field(d, INPT3DLG::kField1Id)->geometry();
    // Doubling the width, e.g. from 300 to 600, should double field 1's left edge and width while
    // its height stays the same.
    d.resize(d.width() * 2, d.height());
    QApplication::processEvents();
    after = Field(d, INPT3DLG::kField1Id)->geometry();
    size = d.size();
    // The static_cast presumes that the dialog handed to the callback is the INPT3DLG object
    // itself.
    grip = static_cast<INPT3DLG&>(d).layoutList().grip()->geometry();
    d.reject();
  });
  dialog.DoModal();
  EXPECT_EQ(after.left(), before.left() * 2);
  EXPECT_EQ(after.width(), before.width() * 2);
  EXPECT_EQ(after.height(), before.height());
  // The grip is 12 x 12 and sits flush with the bottom-right corner of the resized dialog.
  EXPECT_EQ(grip, QRect(size.width() - 12, size.height() - 12, 12, 12));
}

}  // namespace
}  // namespace morv8::ui
