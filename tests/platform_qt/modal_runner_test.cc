// The modal runner hands dialogs that code under test opens to the test's
// responders, in order, and never leaves one blocking.
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/modal_runner.h"

namespace morv8::platform::qt {
namespace {

// Stands for library code that builds and runs a dialog of its own.
int OpenDialogTitled(const QString& title, QString* typed = nullptr) {
  // RunModalDialog hands each dialog to the current ScopedModalResponder, which runs its queued
  // callbacks one per dialog, in order, and records each dialog's title. A dialog with no callback
  // left, or one that its callback leaves open, ends Rejected and adds to unanswered. Responders
  // nest, and destroying an inner one makes the outer current again. OpenDialogTitled opens a
  // dialog the test never sees, so the test can only reach it through a responder.
  QDialog dialog;
  dialog.setWindowTitle(title);
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("edit"));
  const int result = RunModalDialog(dialog);
  // The edit is read after RunModalDialog returns but while the dialog still exists, so the text
  // typed by the responder reaches the caller.
  if (typed != nullptr) *typed = edit->text();
  return result;
}

TEST(ModalRunner, ResponderFillsAndConfirmsADialogItDidNotOpen) {
  ScopedModalResponder responder;
  bool wasVisible = false;
  responder.Then([&](QDialog& d) {
    // The dialog is already shown when the callback runs.
    wasVisible = d.isVisible();
    QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("edit")), "hello");
    d.accept();
  });
  QString typed;
  EXPECT_EQ(OpenDialogTitled(QStringLiteral("First"), &typed), QDialog::Accepted);
  EXPECT_TRUE(wasVisible);
  EXPECT_EQ(typed, "hello");
  EXPECT_EQ(responder.titles, std::vector<std::string>{"First"});
  EXPECT_EQ(responder.unanswered, 0);
}

TEST(ModalRunner, RespondersAnswerDialogsInOrder) {
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) { d.reject(); }).Then([](QDialog& d) { d.done(7); });
  EXPECT_EQ(OpenDialogTitled(QStringLiteral("A")), QDialog::Rejected);
  // done(7) shows that a custom result code passes through unchanged.
  EXPECT_EQ(OpenDialogTitled(QStringLiteral("B")), 7);
  EXPECT_EQ(responder.titles, (std::vector<std::string>{"A", "B"}));
}

TEST(ModalRunner, UnansweredOrLeftOpenDialogsAreRejected) {
  ScopedModalResponder responder;
  responder.Then([](QDialog&) {});  // leaves the dialog open
  EXPECT_EQ(OpenDialogTitled(QStringLiteral("left open")), QDialog::Rejected);
  EXPECT_EQ(OpenDialogTitled(QStringLiteral("no responder left")), QDialog::Rejected);
  // The dialog left open and the dialog with no callback both count as unanswered.
  EXPECT_EQ(responder.unanswered, 2);
}

TEST(ModalRunner, AResultFromAnEarlierRunIsNotReused) {
  ScopedModalResponder responder;
  QDialog dialog;
  responder.Then([](QDialog& d) { d.accept(); }).Then([](QDialog&) {});
  EXPECT_EQ(RunModalDialog(dialog), QDialog::Accepted);
  // The second run ends Rejected even though the first was accepted, so an earlier result is never
  // returned again.
  EXPECT_EQ(RunModalDialog(dialog), QDialog::Rejected);
}

TEST(ModalRunner, NestedRespondersRestoreTheOuterOne) {
  ScopedModalResponder outer;
  outer.Then([](QDialog& d) { d.accept(); });
  {
    ScopedModalResponder inner;
    inner.Then([](QDialog& d) { d.reject(); });
    EXPECT_EQ(OpenDialogTitled(QStringLiteral("inner")), QDialog::Rejected);
  }
  // Once the inner responder goes out of scope, Current is the outer one again, and it answers the
  // next dialog.
  EXPECT_EQ(ScopedModalResponder::Current(), &outer);
  EXPECT_EQ(OpenDialogTitled(QStringLiteral("outer")), QDialog::Accepted);
}

}  // namespace
}  // namespace morv8::platform::qt
