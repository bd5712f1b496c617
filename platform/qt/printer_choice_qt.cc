/*
 * Carries settings between a PrinterChoice and a QPrinter in both directions and trims the Qt
 * print dialog to the settings that survive that trip. ApplyPrinterChoice fills the printer before
 * the dialog opens, and ReadPrinterChoice reads the printer back after it is accepted; the two
 * read and write the same units and flags, so an applied choice reads back unchanged.
 * OfferOnlyHonouredChoices switches off dialog options and hides named widgets. It also leaves a
 * PropertiesTrimmer on the dialog, which hides the same kinds of controls in the properties dialog
 * each time that dialog is shown.
 */
#include "platform/qt/printer_choice_qt.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QEvent>
#include <QMarginsF>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <algorithm>

namespace morv8::platform::qt {
namespace {

QString FromText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool HasMargins(const PrinterChoice& c) {
  return c.marginLeftMm >= 0 && c.marginTopMm >= 0 && c.marginRightMm >= 0 && c.marginBottomMm >= 0;
}

// Hides and disables the named descendants of root. Qt's dialogs enable and
// disable their widgets as the printer changes, but never show them again.
void Withdraw(QWidget& root, std::initializer_list<const char*> names) {
  // findChildren searches all descendants, so a name matches at any depth, and every widget with
  // that name is withdrawn.
  for (const char* name : names)
    for (QWidget* widget : root.findChildren<QWidget*>(QLatin1String(name))) {
      widget->setEnabled(false);
      widget->hide();
    }
}

// Trims the printer properties dialog the print dialog opens on demand.
class PropertiesTrimmer : public QObject {
 public:
  // The filter watches every object in the application because the print dialog creates the
  // properties dialog only when asked for it. Parented to the print dialog, the trimmer is
  // destroyed with it, and Qt drops the event filters of a destroyed object.
  explicit PropertiesTrimmer(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false lets the Show event through, so the dialog opens already trimmed.
    if (event->type() == QEvent::Show && watched->inherits("QPrintPropertiesDialog"))
      Trim(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  static void Trim(QWidget& properties) {
    Withdraw(properties, {"pagesPerSheetButtonGroup", "paperSource", "paperSourceLabel"});
    // The job options (hold, billing, priority, banners) and the printer's
    // own option list are sent by the print system alone; a printout made
    // from a PrinterChoice cannot carry them.
    for (QTabWidget* tabs : properties.findChildren<QTabWidget*>()) {
      for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        // Tabs are hidden rather than removed so the indexes the loop walks stay valid.
        if (page->inherits("QCupsJobWidget") || page->objectName() == QLatin1String("cupsPropertiesPage"))
          tabs->setTabVisible(i, false);
      }
    }
  }
};

}  // namespace

void ApplyPrinterChoice(const PrinterChoice& choice, QPrinter* printer) {
  // A file name takes precedence over a printer name, so a choice with both prints to PDF. With
  // neither, the printer keeps its destination.
  if (!choice.outputFile.empty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(FromText(choice.outputFile));
  } else if (!choice.printerName.empty()) {
    printer->setPrinterName(FromText(choice.printerName));
  }
  // FuzzyMatch lets a size close to a standard one take that standard size, so 210 x 297 mm
  // becomes A4.
  if (choice.paperWidthMm > 0 && choice.paperHeightMm > 0)
    printer->setPageSize(QPageSize(QSizeF(choice.paperWidthMm, choice.paperHeightMm), QPageSize::Millimeter,
                                   QString(), QPageSize::FuzzyMatch));
  printer->setPageOrientation(choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (HasMargins(choice))
    printer->setPageMargins(
        QMarginsF(choice.marginLeftMm, choice.marginTopMm, choice.marginRightMm, choice.marginBottomMm),
        QPageLayout::Millimeter);
  // Zero or negative copy counts become one.
  printer->setCopyCount(std::max(1, choice.copies));
  printer->setCollateCopies(choice.collate);
  printer->setColorMode(choice.grayscale ? QPrinter::GrayScale : QPrinter::Color);
  QPageRanges ranges;
  // Ranges that start below 1 or end before they start, such as {0,3} or {5,2}, are dropped; when
  // none is left, all pages print.
  for (const PageRange& range : choice.pageRanges)
    if (range.from >= 1 && range.to >= range.from) ranges.addRange(range.from, range.to);
  printer->setPageRanges(ranges);
  printer->setPrintRange(ranges.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
}

PrinterChoice ReadPrinterChoice(const QPrinter& printer) {
  PrinterChoice choice;
  // A PDF printer reports only its file and a device printer only its name, so applying the result
  // picks the same destination again.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    choice.outputFile = printer.outputFileName().toStdString();
  else
    choice.printerName = printer.printerName().toStdString();
  const QPageLayout layout = printer.pageLayout();
  choice.landscape = layout.orientation() == QPageLayout::Landscape;
  // Paper is read in millimetres, as ApplyPrinterChoice sets it, with orientation kept separate,
  // so reading and then applying gives back the same page.
  const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
  choice.paperWidthMm = paper.width();
  choice.paperHeightMm = paper.height();
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  choice.marginLeftMm = margins.left();
  choice.marginTopMm = margins.top();
  choice.marginRightMm = margins.right();
  choice.marginBottomMm = margins.bottom();
  choice.copies = std::max(1, printer.copyCount());
  choice.collate = printer.collateCopies();
  choice.grayscale = printer.colorMode() == QPrinter::GrayScale;
  // Ranges are read only when a page range was chosen; with all pages the list stays empty, which
  // ApplyPrinterChoice turns back into AllPages.
  if (printer.printRange() == QPrinter::PageRange)
    for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
      choice.pageRanges.push_back({range.from, range.to});
  return choice;
}

void OfferOnlyHonouredChoices(QPrintDialog& dialog) {
  // setOptions replaces the whole set, so current page, selection and every option not listed here
  // are switched off.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
  Withdraw(dialog, {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo", "reverse", "duplex"});
  // Owned by the dialog, so the trimming lasts as long as the dialog does.
  new PropertiesTrimmer(&dialog);
}

}  // namespace morv8::platform::qt
