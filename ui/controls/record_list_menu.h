#pragma once
// The managers' right-click menu of the record list: "Copy Record List"
// copies the list to the clipboard, "Print Record List" prints it with the
// text of the manager's database label (control 1609) as document name.
// A manager creates one when its dialog opens and keeps it for the dialog's
// lifetime.
#include <QObject>
#include <QPoint>
#include <string>
#include <vector>

#include "ui/controls/line_number_edit.h"

class QMenu;
class QTreeWidget;
class QWidget;

namespace morv8::ui {

class CPrintListCtrl;

constexpr int kCmdCopyRecordList = 31222;
constexpr int kCmdPrintRecordList = 31223;
constexpr int kDatabaseLabelId = 1609;

class RecordListMenu : public QObject {
  Q_OBJECT

 public:
  // dialog owns the menu and is the print's owner; list and printer are the
  // manager's, not owned, and must outlive this object. Right-clicks in list
  // open the menu from now on.
  RecordListMenu(QWidget* dialog, QTreeWidget* list, CPrintListCtrl* printer);

  static std::vector<MenuItem> Items();
  // Runs Copy or Print; false for any other identifier.
  bool OnCommand(int id);
  // The document name: the database label's text, at most 249 bytes.
  std::string DocumentName() const;
  // Opens the menu at globalPos and runs the chosen entry.
  void Popup(const QPoint& globalPos);

 protected:
  // Shows menu and returns the chosen command, 0 for none. Tests override it.
  virtual int TrackMenu(QMenu& menu, const QPoint& globalPos);

 private:
  QWidget* dialog_;
  QTreeWidget* list_;
  CPrintListCtrl* printer_;
};

}  // namespace morv8::ui
