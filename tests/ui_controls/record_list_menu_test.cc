// The managers' record list menu: its entries, copy, and print with the
// database label as document name.
#include "ui/controls/record_list_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/qt/dialog_template.h"
#include "platform/scripted_prompts.h"
#include "tests/ui_controls/edits_test_support.h"
#include "ui/controls/print_list_ctrl.h"

namespace morv8::ui {
namespace {

// Stands in for the real popup: TrackMenu records each offered action as "caption=data" in offered
// and returns answer as though the user had picked that command, so RecordListMenu's dispatch runs
// without any input.
class AnsweringMenu : public RecordListMenu {
 public:
  using RecordListMenu::RecordListMenu;
  int answer = 0;
  QStringList offered;

 protected:
  int TrackMenu(QMenu& menu, const QPoint&) override {
    for (QAction* action : menu.actions()) offered << action->text() + "=" + action->data().toString();
    return answer;
  }
};

class RecordListMenuTest : public ::testing::Test {
 protected:
  // Builds the smallest parent the menu works with: a label tagged kDatabaseLabelId, whose text
  // becomes the document name, and a two-column list with one row, which is also handed to the
  // printer.
  void SetUp() override {
    label = new QLabel("seq_db1", &dialog);
    platform::qt::SetControlId(label, kDatabaseLabelId);
    list = new QTreeWidget(&dialog);
    list->setHeaderLabels({"Name", "Length"});
    new QTreeWidgetItem(list, QStringList{"A1", "120"});
    printer.SetManagerOptions(list);
  }

  // dialog owns label and list as Qt children, so the raw pointers are freed with it; one test
  // deletes the label early, and Qt then removes it from its parent.
  QWidget dialog;
  QLabel* label;
  QTreeWidget* list;
  CPrintListCtrl printer;
  platform::ScriptedPrompts prompts;
};

TEST_F(RecordListMenuTest, RightClickOffersCopyAndPrintAndCopies) {
  AnsweringMenu menu(&dialog, list, &printer);
  menu.answer = kCmdCopyRecordList;
  // Emitting the signal runs the menu's handler just as a right click at (5, 5) would, without
  // synthesising a mouse event.
  emit list->customContextMenuRequested(QPoint(5, 5));
  EXPECT_EQ(menu.offered, (QStringList{"Copy Record List=31222", "Print Record List=31223"}));
  // The copy is the header line followed by each row, with cells separated by tabs and every line
  // ending in a newline.
  EXPECT_EQ(QApplication::clipboard()->text(), "Name\tLength\nA1\t120\n");
  // A command the menu does not own is reported as unhandled.
  EXPECT_FALSE(menu.OnCommand(4711));
}

TEST_F(RecordListMenuTest, PrintUsesTheDatabaseLabelAsDocumentName) {
  std::string pdf = testing::OutputDir("print_list") + "/record_list_menu.pdf";
  // Queues a PDF-file printer choice, so Print writes the pages to pdf instead of opening a
  // printer dialog.
  prompts.printAnswers.push_back(platform::PrinterChoice::PdfFile(pdf, true));
  AnsweringMenu menu(&dialog, list, &printer);
  menu.answer = kCmdPrintRecordList;
  emit list->customContextMenuRequested(QPoint(5, 5));
  // pdfinfo prints the document title padded into its own column, which is why the expected string
  // carries that run of blanks.
  std::string info = testing::RunTool("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Title:           seq_db1\n"), std::string::npos) << info;
  // The label text must also appear in the page content, which pdftotext writes to standard output
  // because of the "-" argument.
  EXPECT_NE(testing::RunTool("pdftotext '" + pdf + "' -").find("seq_db1"), std::string::npos);
}

TEST_F(RecordListMenuTest, DocumentNameIsCutTo249BytesOnACharacterBoundary) {
  RecordListMenu menu(&dialog, list, &printer);
  label->setText(QString(300, 'x'));
  // 300 single-byte characters are cut to the 249-byte limit.
  EXPECT_EQ(menu.DocumentName(), std::string(249, 'x'));
  label->setText(QString(248, 'x') + QString::fromUtf8("\xc3\xa9") + "tail");  // 'é' spans bytes 249 and 250
  // Keeping 249 bytes would split the two-byte 'é', so the cut falls back to 248 bytes and drops
  // the whole character.
  EXPECT_EQ(menu.DocumentName(), std::string(248, 'x'));
  delete label;
  // Once the label is gone the name is empty.
  EXPECT_EQ(menu.DocumentName(), "");
}

}  // namespace
}  // namespace morv8::ui
