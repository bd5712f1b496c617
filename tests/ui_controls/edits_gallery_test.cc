// Pictures for a person to look at: the sequence edit with grouped text and
// margin numbers, and a printed record list page. Saved under
// MORV8_TEST_OUTPUT_DIR/gallery/.
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/scripted_prompts.h"
#include "tests/ui_controls/edits_test_support.h"
#include "ui/controls/print_list_ctrl.h"
#include "ui/controls/seq_edit.h"

namespace morv8::ui {
namespace {

std::string Gallery() { return testing::OutputDir("gallery"); }

// Builds a sequence that is the same on every run by taking bases from the 32-letter table at
// index (i * 7 + i / 3) % 32.
std::string SampleSequence(int length) {
  static const char kBases[] = "ACGTTGCAAGCTTAGCGGATCCATGAATTCGA";
  std::string sequence;
  for (int i = 0; i < length; ++i) sequence += kBases[(i * 7 + i / 3) % 32];
  return sequence;
}

TEST(EditsGallery, SequenceEditWithGroupedTextAndMarginNumbers) {
  // Draws the edit both enabled and disabled, to two separate pictures.
  for (bool enabled : {true, false}) {
    SeqEdit edit;
    edit.setFont(testing::MonoFont(14));
    edit.resize(640, 260);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // Six blocks of ten a line.
    int wanted = static_cast<int>(70 * QFontMetricsF(edit.font()).horizontalAdvance('A')) +
                 2 * static_cast<int>(edit.document()->documentMargin());
    edit.resize(edit.width() + wanted - edit.viewport()->width(), edit.height());
    edit.SetGroupedText(SampleSequence(1000).c_str());
    edit.setEnabled(enabled);
    // The second margin number must be 00061, so each line holds 60 bases.
    ASSERT_EQ(edit.m_margin.NumberTexts().value(1), "00061");
    std::string path = Gallery() + (enabled ? "/seq_edit_grouped.png" : "/seq_edit_disabled.png");
    EXPECT_TRUE(edit.grab().save(QString::fromStdString(path)));
  }
}

TEST(EditsGallery, PrintedRecordListPage) {
  QTreeWidget list;
  list.setHeaderLabels({"ID", "Name", "Length", "Type", "Memo"});
  list.headerItem()->setTextAlignment(2, Qt::AlignRight);
  const int widths[] = {50, 160, 80, 80, 300};
  for (int col = 0; col < 5; ++col) list.setColumnWidth(col, widths[col]);
  for (int i = 1; i <= 40; ++i) {
    auto* item = new QTreeWidgetItem(&list);
    item->setText(0, QString::number(i));
    item->setText(1, QString::asprintf("pUC19-variant-%02d", i));
    item->setText(2, QString::number(2686 + i * 37));
    item->setTextAlignment(2, Qt::AlignRight);
    item->setText(3, i % 3 ? "circular" : "linear");
    item->setText(4, i % 4 ? "cloning vector, ampicillin resistance, lacZ alpha fragment" : "");
  }
  platform::ScriptedPrompts prompts;
  // A fixed clock keeps the printed date and time the same on every run; it is cleared after
  // printing.
  platform::SYSTEMTIME at{2024, 3, 2, 5, 14, 7, 9, 0};
  platform::SetFixedSystemTime(&at);
  std::string pdf = Gallery() + "/print_list_page.pdf";
  // The scripted print dialog answers with a PDF file, so PrintList writes the page there instead
  // of asking.
  prompts.printAnswers.push_back(platform::PrinterChoice::PdfFile(pdf, true));
  CPrintListCtrl printer;
  printer.SetManagerOptions(&list);
  EXPECT_EQ(printer.PrintList(nullptr, "seq_db1"), 1);
  platform::SetFixedSystemTime(nullptr);
  std::string png = Gallery() + "/print_list_page";
  // pdftoppm renders page 1 at 80 dpi, and -singlefile writes exactly `png` + ".png", the file
  // checked below.
  testing::RunTool("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(png + ".png")));
}

}  // namespace
}  // namespace morv8::ui
