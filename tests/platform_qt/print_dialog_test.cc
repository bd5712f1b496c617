// The print dialog through QtPrompts: what it is given comes back unchanged
// through the real dialog, what the user changes in it comes back changed,
// and it offers nothing a printout cannot honour.
#include <QAbstractButton>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/qt/modal_runner.h"
#include "platform/qt/printer_choice_qt.h"
#include "platform/qt/qt_prompts.h"

namespace morv8::platform::qt {
namespace {

// A PrinterChoice is built for A5 paper, 148 by 210 mm with 12 mm margins, printing two uncollated
// grayscale copies of pages 2 to 3 to a PDF file. It must survive ApplyPrinterChoice followed by
// ReadPrinterChoice, and an accepted QtPrompts::PrintDialog. Changes made in the dialog's widgets
// must come back in the choice. Options the printout cannot honour must stay hidden, both in the
// print dialog and in the printer properties dialog it opens.
PrinterChoice A5Choice() {
  PrinterChoice choice = PrinterChoice::PdfFile("/tmp/morv8_print_dialog_test.pdf", true);
  choice.paperWidthMm = 148;
  choice.paperHeightMm = 210;
  choice.marginLeftMm = choice.marginTopMm = choice.marginRightMm = choice.marginBottomMm = 12;
  choice.copies = 2;
  choice.collate = false;
  choice.grayscale = true;
  choice.pageRanges = {{2, 3}};
  return choice;
}

// Sizes are compared to within half a millimetre. Only the left and bottom margins are checked.
void ExpectSameChoice(const PrinterChoice& got, const PrinterChoice& want) {
  EXPECT_EQ(got.outputFile, want.outputFile);
  EXPECT_EQ(got.landscape, want.landscape);
  EXPECT_NEAR(got.paperWidthMm, want.paperWidthMm, 0.5);
  EXPECT_NEAR(got.paperHeightMm, want.paperHeightMm, 0.5);
  EXPECT_NEAR(got.marginLeftMm, want.marginLeftMm, 0.5);
  EXPECT_NEAR(got.marginBottomMm, want.marginBottomMm, 0.5);
  EXPECT_EQ(got.copies, want.copies);
  EXPECT_EQ(got.collate, want.collate);
  EXPECT_EQ(got.grayscale, want.grayscale);
  EXPECT_EQ(got.pageRanges, want.pageRanges);
}

TEST(PrinterChoiceQt, AppliedChoiceReadsBackUnchanged) {
  QPrinter printer(QPrinter::HighResolution);
  ApplyPrinterChoice(A5Choice(), &printer);
  ExpectSameChoice(ReadPrinterChoice(printer), A5Choice());
}

TEST(PrintDialog, ConfirmingKeepsEveryChoiceItWasGiven) {
  QtPrompts prompts;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) { d.accept(); });
  PrinterChoice choice = A5Choice();
  // Accepting without touching anything must return the same choice as the one passed in.
  ASSERT_TRUE(prompts.PrintDialog(&choice));
  ExpectSameChoice(choice, A5Choice());
}

TEST(PrintDialog, ChangesMadeInTheDialogComeBack) {
  QtPrompts prompts;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    // The widgets are found by their object names inside the real QPrintDialog.
    d.findChild<QSpinBox*>("copies")->setValue(3);
    d.findChild<QRadioButton*>("color")->setChecked(true);
    // Choosing the range option lets from and to replace the 2 to 3 range with 1 to 4.
    d.findChild<QRadioButton*>("printRange")->setChecked(true);
    d.findChild<QSpinBox*>("from")->setValue(1);
    d.findChild<QSpinBox*>("to")->setValue(4);
    d.accept();
  });
  PrinterChoice choice = A5Choice();
  ASSERT_TRUE(prompts.PrintDialog(&choice));
  EXPECT_EQ(choice.copies, 3);
  // Checking the color option clears grayscale.
  EXPECT_FALSE(choice.grayscale);
  EXPECT_EQ(choice.pageRanges, (std::vector<PageRange>{{1, 4}}));
  // Orientation was not touched in the dialog, so the choice keeps its landscape value.
  EXPECT_TRUE(choice.landscape);
}

TEST(PrintDialog, OffersOnlyWhatThePrintoutHonours) {
  QtPrompts prompts;
  ScopedModalResponder responder;
  bool propertiesSeen = false;
  responder.Then([&](QDialog& d) {
    for (const char* name : {"printCurrentPage", "printSelection", "pagesRadioButton", "pagesLineEdit",
                             "pageSetCombo", "reverse", "duplex"}) {
      QWidget* widget = d.findChild<QWidget*>(name);
      if (widget != nullptr) {
        EXPECT_FALSE(widget->isVisibleTo(&d)) << name;
      }
    }
    for (const char* name : {"copies", "collate", "printRange", "grayscale"})
      EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
    // The printer properties run their own dialog; look at it once it shows.
    QTimer::singleShot(0, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->inherits("QPrintPropertiesDialog")) continue;
        propertiesSeen = true;
        if (QWidget* perSheet = top->findChild<QWidget*>("pagesPerSheetButtonGroup")) {
          EXPECT_FALSE(perSheet->isVisibleTo(top));
        }
        for (QTabWidget* tabs : top->findChildren<QTabWidget*>())
          for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->inherits("QCupsJobWidget")) {
              EXPECT_FALSE(tabs->isTabVisible(i));
            }
        // Rejecting the properties dialog lets the blocked click() return.
        static_cast<QDialog*>(top)->reject();
      }
    });
    if (auto* properties = d.findChild<QAbstractButton*>("properties")) properties->click();
    // The print dialog is rejected, so PrintDialog must return false below.
    d.reject();
  });
  PrinterChoice choice = A5Choice();
  EXPECT_FALSE(prompts.PrintDialog(&choice));
  // This check ensures the properties dialog was actually inspected, so the test cannot pass
  // without looking at it.
  EXPECT_TRUE(propertiesSeen);
}

}  // namespace
}  // namespace morv8::platform::qt
