/*
 * Turns the library's message box, file, font and print requests into Qt dialogs, and turns their
 * results back into the library's own values. Each request is first translated by a Configure
 * helper or by ApplyPrinterChoice and then run with RunModalDialog. Only an accepted dialog writes
 * back into the caller's paths, font or choice; a rejected one returns false and leaves them as
 * they were. QtPrompts becomes the current prompts when constructed and hands back the previous
 * ones when destroyed.
 */
#include "platform/qt/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/file_filter.h"
#include "platform/qt/logfont_qt.h"
#include "platform/qt/modal_runner.h"
#include "platform/qt/printer_choice_qt.h"

namespace morv8::platform::qt {
namespace {

// The MB_* type keeps its button set in the low four bits and its icon in the next four.
constexpr unsigned kButtonMask = 0xF;
constexpr unsigned kIconMask = 0xF0;

QString FromText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Icon values other than the four listed, and types with no icon bits, show no icon.
QMessageBox::Icon IconFor(unsigned type) {
  switch (type & kIconMask) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QString BoxTitle(const std::string& title) {
  if (!title.empty()) return FromText(title);
  return QApplication::applicationDisplayName();
}

}  // namespace

void ConfigureMessageBox(QMessageBox& box, unsigned type) {
  box.setIcon(IconFor(type));
  // Any button set not listed here, MB_OK among them, gets a single OK button.
  switch (type & kButtonMask) {
    case MB_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      break;
  }
}

int MessageBoxAnswer(int result, unsigned type) {
  switch (result) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: break;
  }
  // Closed without a button: the answer a box gives when it is dismissed.
  switch (type & kButtonMask) {
    // A box with a Cancel button answers IDCANCEL, a Yes/No box answers IDNO, and an OK-only box
    // answers IDOK. For example, a YESNO box closed from its title bar returns IDNO.
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  // The widget-based dialog behaves the same everywhere and can be answered
  // by a test responder.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (request.open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multi-select takes precedence over must-exist; an open dialog with neither flag accepts
    // names that do not exist.
    if (request.flags & OFN_ALLOWMULTISELECT)
      dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (request.flags & OFN_FILEMUSTEXIST)
      dialog.setFileMode(QFileDialog::ExistingFile);
    else
      dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is asked only when OFN_OVERWRITEPROMPT is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
  }
  const QStringList filters = NameFiltersFromFilterString(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(FromText(request.defaultExt));
  if (!request.title.empty()) dialog.setWindowTitle(FromText(request.title));
  if (!request.fileName.empty()) {
    const QFileInfo info(FromText(request.fileName));
    // A name with a slash also moves the dialog to its folder: "out/a.csv" opens in the absolute
    // path of out with a.csv selected. A bare name is only preselected.
    if (request.fileName.find('/') != std::string::npos) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
}

// previous_ is read before SetPrompts replaces the current prompts.
QtPrompts::QtPrompts() : previous_(&CurrentPrompts()) { SetPrompts(this); }

QtPrompts::~QtPrompts() {
  // The previous prompts are restored only while this object is still current, so a QtPrompts
  // installed later and still alive is not displaced.
  if (&CurrentPrompts() == this) SetPrompts(previous_);
}

int QtPrompts::MessageBox(const std::string& text, const std::string& title, unsigned type) {
  QMessageBox box;
  box.setWindowTitle(BoxTitle(title));
  box.setText(FromText(text));
  ConfigureMessageBox(box, type);
  return MessageBoxAnswer(RunModalDialog(box), type);
}

void QtPrompts::MessageBeep(unsigned) { QApplication::beep(); }

bool QtPrompts::FileDialog(const FileDialogRequest& request, std::vector<std::string>* paths) {
  QFileDialog dialog;
  ConfigureFileDialog(dialog, request);
  if (RunModalDialog(dialog) != QDialog::Accepted) return false;
  if (paths != nullptr) {
    // The list is cleared only on acceptance, and a null paths pointer is allowed and skipped.
    paths->clear();
    for (const QString& path : dialog.selectedFiles()) paths->push_back(path.toStdString());
  }
  return true;
}

bool QtPrompts::ChooseFont(LOGFONTA* font) {
  // A null font shows no dialog and reports false.
  if (font == nullptr) return false;
  QFontDialog dialog(FontFromLogFont(*font));
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  if (RunModalDialog(dialog) != QDialog::Accepted) return false;
  StoreFontInLogFont(dialog.selectedFont(), font);
  return true;
}

bool QtPrompts::PrintDialog(PrinterChoice* choice) {
  if (choice == nullptr) return false;
  // The printer is filled from the choice before the dialog opens, so the dialog shows the
  // caller's settings, and the choice is overwritten only when the dialog is accepted.
  QPrinter printer(QPrinter::HighResolution);
  ApplyPrinterChoice(*choice, &printer);
  QPrintDialog dialog(&printer);
  OfferOnlyHonouredChoices(dialog);
  if (RunModalDialog(dialog) != QDialog::Accepted) return false;
  *choice = ReadPrinterChoice(printer);
  return true;
}

}  // namespace morv8::platform::qt
