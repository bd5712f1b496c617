/*
 * Scripts one pass through the sequence manager. Six queued steps capture the manager, open and
 * capture the entry dialog of its first record, open the record list's context menu, print from
 * that menu to a PDF, and close the manager. OpenSequenceManager blocks in the library's modal
 * loop while the script's timer drives the dialogs, and it returns once the manager closes or the
 * watchdog rejects it. The result is true only when no step was left waiting, the watchdog never
 * fired, and both PNG saves succeeded.
 */
#include "host/demo/manager_pictures.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>

#include "host/demo/dialog_script.h"
#include "host/host_window.h"

namespace morv8::host {
namespace {

// The template id of the manager's record list, found through its morv8_ctrl_id property.
constexpr int kManagerList = 1063;
constexpr int kManagerClose = 2;  // IDCANCEL

bool IsManager(QWidget* top) { return top->objectName() == QLatin1String("CSDBManagerDlg"); }

// Points the print dialog at a PDF file, through its own widgets so that
// accepting it keeps the choice.
bool PrintToPdf(QWidget* top, const QString& pdf) {
  auto* dialog = qobject_cast<QPrintDialog*>(top);
  if (dialog == nullptr) return false;
  // These widgets are looked up by object name inside the print dialog. If either one is missing,
  // the printer settings below still point the output at the PDF.
  if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
    for (int i = 0; i < printers->count(); ++i)
      if (printers->itemText(i).contains(QLatin1String("PDF"))) printers->setCurrentIndex(i);
  }
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(pdf);
  dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
  dialog->printer()->setOutputFileName(pdf);
  dialog->accept();
  return true;
}

}  // namespace

bool SaveManagerPictures(HostWindow& window, const ManagerPictures& files) {
  DialogScript script(60);
  bool entrySaved = false;
  bool managerSaved = false;
  script.Then([&](QWidget* top) {
    auto* list = qobject_cast<QTreeWidget*>(DialogScript::Control(top, kManagerList));
    // Waits until the list has at least one row, so the double click below has something to open.
    if (!IsManager(top) || list == nullptr || list->topLevelItemCount() == 0) return false;
    // Resized to a fixed size before the grab, so the picture has the same dimensions on every
    // run.
    top->resize(1240, 720);
    managerSaved = top->grab().save(files.managerPng);
    DialogScript::DoubleClickRow(list, 0);  // opens the entry dialog of record 1
    return true;
  });
  script.Then([&](QWidget* top) {
    if (top->objectName() != QLatin1String("DBEntry")) return false;
    entrySaved = top->grab().save(files.entryPng);
    // Rejecting the entry dialog returns control to the manager, which the next step waits for.
    static_cast<QDialog*>(top)->reject();
    return true;
  });
  script.Then([&](QWidget* top) {
    if (!IsManager(top)) return false;
    DialogScript::OpenContextMenu(DialogScript::Control(top, kManagerList));
    return true;
  });
  // Returns false until a menu holding that entry is on top.
  script.Then([&](QWidget* top) { return DialogScript::ChooseMenuEntry(top, QStringLiteral("Print Record List")); });
  script.Then([&](QWidget* top) { return PrintToPdf(top, files.listPdf); });
  // The manager is closed through its cancel button, and only once printing has returned to it.
  script.Then([&](QWidget* top) { return IsManager(top) && DialogScript::ClickButton(top, kManagerClose); });
  window.OpenSequenceManager();
  // The steps capture these flags by reference; that works because the script, and with it the
  // steps, lives until this return.
  return script.done() && managerSaved && entrySaved;
}

}  // namespace morv8::host
