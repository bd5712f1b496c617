/*
 * Builds the record list's right-click menu and carries out its two commands. The constructor
 * connects the list's context-menu signal to Popup. Popup fills a QMenu from Items, storing each
 * command identifier in its action's data, and lets TrackMenu show the menu. OnCommand then
 * forwards the chosen identifier to the printer. Print names the document after the dialog's
 * database label text, which DocumentName cuts to at most 249 UTF-8 bytes.
 */
#include "ui/controls/record_list_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "platform/qt/dialog_template.h"
#include "ui/controls/print_list_ctrl.h"

namespace morv8::ui {
namespace {

// The label was read into a 250-byte buffer; cut on a character boundary.
std::string Cut249(const QString& text) {
  std::string bytes = text.toStdString();
  if (bytes.size() <= 249) return bytes;
  size_t end = 249;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  return bytes.substr(0, end);
}

QString ControlText(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  // Any other widget is read through its "text" property; a null control yields an empty string,
  // so the document name is then empty.
  return control ? control->property("text").toString() : QString();
}

}  // namespace

RecordListMenu::RecordListMenu(QWidget* dialog, QTreeWidget* list, CPrintListCtrl* printer)
    : QObject(dialog), dialog_(dialog), list_(list), printer_(printer) {
  if (!list_) return;
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { Popup(list_->viewport()->mapToGlobal(pos)); });
}

std::vector<MenuItem> RecordListMenu::Items() {
  return {{QStringLiteral("Copy Record List"), kCmdCopyRecordList, true},
          {QStringLiteral("Print Record List"), kCmdPrintRecordList, true}};
}

bool RecordListMenu::OnCommand(int id) {
  if (!printer_) return false;
  switch (id) {
    case kCmdCopyRecordList:
      printer_->CopyListToClipboard();
      return true;
    case kCmdPrintRecordList:
      printer_->PrintList(dialog_, DocumentName());
      return true;
    default:
      return false;
  }
}

std::string RecordListMenu::DocumentName() const {
  return Cut249(ControlText(platform::qt::FindControl(dialog_, kDatabaseLabelId)));
}

void RecordListMenu::Popup(const QPoint& globalPos) {
  QMenu menu(dialog_);
  for (const MenuItem& item : Items()) menu.addAction(item.text)->setData(item.id);
  int id = TrackMenu(menu, globalPos);
  if (id != 0) OnCommand(id);
}

int RecordListMenu::TrackMenu(QMenu& menu, const QPoint& globalPos) {
  QAction* chosen = menu.exec(globalPos);
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace morv8::ui
