// Dialog templates build real controls that are found by identifier.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/clipboard.h"
#include "platform/qt/command_event.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "platform/qt/notify_event.h"

namespace morv8::platform::qt {
namespace {

// A dialog is built from a DialogTemplate, and each control kind becomes the matching Qt widget at
// its rectangle, found again by its numeric id through FindControl or the typed FindControlAs.
// Buttons 1 and 2 end a dialog run by RunModalDialog as accepted or rejected, with a
// ScopedModalResponder doing the clicking. Further tests round-trip UTF-8 text through the
// clipboard and deliver CommandEvent and NotifyEvent to a Receiver: PostCommand queues its event
// for the event loop, while SendNotify delivers before it returns. kSample holds one control of
// each kind, including a Custom entry that BuildDialog leaves uncreated.
const DialogTemplate kSample{
    9000,
    "Sample",
    QSize(300, 200),
    {
        {1053, ControlKind::Label, "Name", QRect(10, 10, 80, 20)},
        {1165, ControlKind::Edit, "start", QRect(100, 10, 180, 24)},
        {1056, ControlKind::MultiLineEdit, "", QRect(10, 40, 270, 60)},
        {1057, ControlKind::CheckBox, "Apply", QRect(10, 110, 200, 20)},
        {1070, ControlKind::GroupBox, "Group", QRect(5, 5, 290, 130)},
        {1063, ControlKind::Custom, "", QRect(0, 0, 10, 10)},
        {1, ControlKind::DefaultButton, "OK", QRect(110, 160, 80, 26)},
        {2, ControlKind::PushButton, "Cancel", QRect(200, 160, 80, 26)},
    }};

TEST(DialogTemplate, BuildsEachKindAtItsRectangle) {
  QDialog dialog;
  BuildDialog(dialog, kSample);
  EXPECT_EQ(dialog.windowTitle(), "Sample");
  EXPECT_EQ(dialog.size(), QSize(300, 200));
  EXPECT_EQ(FindControlAs<QLabel>(&dialog, 1053)->text(), "Name");
  EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, 1165)->text(), "start");
  EXPECT_NE(FindControlAs<QPlainTextEdit>(&dialog, 1056), nullptr);
  EXPECT_EQ(FindControlAs<QCheckBox>(&dialog, 1057)->text(), "Apply");
  EXPECT_NE(FindControlAs<QGroupBox>(&dialog, 1070), nullptr);
  EXPECT_TRUE(FindControlAs<QPushButton>(&dialog, 1)->isDefault());
  EXPECT_FALSE(FindControlAs<QPushButton>(&dialog, 2)->isDefault());
  for (const ControlTemplate& control : kSample.controls) {
    // Custom entries are skipped because BuildDialog creates no widget for them, as the lookup of
    // 1063 in the next test shows.
    if (control.kind == ControlKind::Custom) continue;
    ASSERT_NE(FindControl(&dialog, control.id), nullptr) << control.id;
    EXPECT_EQ(FindControl(&dialog, control.id)->geometry(), control.rect) << control.id;
    // ControlId reads back the tag that FindControl matched on, so tagging and lookup agree for
    // every created control.
    EXPECT_EQ(ControlId(FindControl(&dialog, control.id)), control.id);
  }
}

TEST(DialogTemplate, LookupMissesUnknownAndCustomIdentifiers) {
  QDialog dialog;
  BuildDialog(dialog, kSample);
  EXPECT_EQ(FindControl(&dialog, 4242), nullptr);
  EXPECT_EQ(FindControl(&dialog, 1063), nullptr);  // the dialog creates custom controls itself
  EXPECT_EQ(FindControl(nullptr, 1), nullptr);
  // FindControlAs returns null when the widget under that id is of another type, rather than
  // handing back a wrong cast.
  EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, 1053), nullptr);  // a label is no edit
  auto* custom = new QWidget(&dialog);
  // SetControlId tags a widget made outside the template, and from then on the same lookup finds
  // it.
  SetControlId(custom, 1063);
  EXPECT_EQ(FindControl(&dialog, 1063), custom);
  // A null widget and an untagged widget both report -1.
  EXPECT_EQ(ControlId(nullptr), -1);
  QWidget untagged;
  EXPECT_EQ(ControlId(&untagged), -1);
}

TEST(DialogTemplate, OkAndCancelButtonsCloseTheDialog) {
  for (int id : {1, 2}) {
    QDialog dialog;
    BuildDialog(dialog, kSample);
    // The responder gets the dialog that RunModalDialog opens. Clicking button 1 accepts and
    // clicking button 2 rejects.
    ScopedModalResponder responder;
    responder.Then([id](QDialog& d) { QTest::mouseClick(FindControlAs<QPushButton>(&d, id), Qt::LeftButton); });
    EXPECT_EQ(RunModalDialog(dialog), id == 1 ? QDialog::Accepted : QDialog::Rejected);
    // Zero unanswered shows that the click closed the dialog, rather than the runner rejecting a
    // dialog left open.
    EXPECT_EQ(responder.unanswered, 0);
  }
}

TEST(Clipboard, KeepsUtf8TextWhole) {
  // Tabs, CRLF line ends and a multi-byte UTF-8 sequence must all come back byte for byte.
  const std::string text = "Name\tLength\r\npUC19 \xc2\xb5g\t2686\r\n";
  SetClipboardText(text);
  EXPECT_EQ(GetClipboardText(), text);
  // An empty string also round-trips, and no earlier text is left behind.
  SetClipboardText("");
  EXPECT_EQ(GetClipboardText(), "");
}

// Records commands and notifications the way a dialog receives them.
class Receiver : public QObject {
 public:
  std::vector<int> commands;
  std::vector<NotifyRecord> notes;
  // Both custom event types are consumed by returning true. Every other event goes on to QObject.
  bool event(QEvent* e) override {
    if (e->type() == CommandEvent::EventType()) {
      commands.push_back(static_cast<CommandEvent*>(e)->commandId());
      return true;
    }
    if (e->type() == NotifyEvent::EventType()) {
      notes.push_back(static_cast<NotifyEvent*>(e)->record());
      return true;
    }
    return QObject::event(e);
  }
};

TEST(WindowEvents, CommandsArePostedAndNotificationsSent) {
  Receiver receiver;
  EXPECT_TRUE(PostCommand(&receiver, 31001, 0));
  EXPECT_TRUE(receiver.commands.empty());  // posted: delivered by the event loop
  // Delivering the queued event is what makes the posted command arrive.
  QApplication::processEvents();
  EXPECT_EQ(receiver.commands, std::vector<int>{31001});
  NotifyRecord record;
  record.idFrom = 1063;
  record.code = -313;
  record.item = 2;
  EXPECT_TRUE(SendNotify(&receiver, record));
  ASSERT_EQ(receiver.notes.size(), 1u);  // sent: handled before SendNotify returns
  EXPECT_EQ(receiver.notes[0].idFrom, 1063);
  EXPECT_EQ(receiver.notes[0].item, 2);
  // A null receiver makes both calls return false.
  EXPECT_FALSE(PostCommand(nullptr, 1, 0));
  EXPECT_FALSE(SendNotify(nullptr, record));
}

}  // namespace
}  // namespace morv8::platform::qt
