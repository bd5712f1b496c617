#pragma once
// CODBManagerDlg: the oligo database manager, the modal dialog in which a
// user logs in, creates a database, lists, filters, adds, edits, imports,
// exports, prints and copies oligo records and runs SQL. It works on the
// library's one oligo table (OligoTable()) and on the oligo fields of the
// library's ConnectionState, both of which outlive the dialog.
//
// It is built like the sequence manager, with these differences: every
// record of the selection is listed (no list limit), there is no type box,
// Disconnect names the database "None" and drops the filter, closing leaves
// the host's list alone, and only PickOne exists besides Manage: it hides
// the commands that change the database, captions button 1625 "Load" (still
// enabled only for a writable login) and runs Load on a double-click. After
// IDOK the opener reads the chosen Name and Sequence from m_names and
// m_sequences.
#include <QDialog>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/dialog_template.h"
#include "ui/controls/print_list_ctrl.h"
#include "ui/managers/layout_list.h"
#include "ui/managers/manager_mode.h"

namespace morv8 {
class COligoTbl;
}

namespace morv8::ui {

class CMyListCtrl;
class RecordListMenu;

class CODBManagerDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 8140;
  static constexpr int kListId = 1063;
  static constexpr int kLoginId = 1601;
  static constexpr int kDisconnectId = 1602;
  static constexpr int kAddRecordId = 1603;
  static constexpr int kCreateDatabaseId = 1604;
  static constexpr int kImportId = 1605;
  static constexpr int kExportId = 1606;
  static constexpr int kDatabaseLabelId = 1609;
  static constexpr int kRecordCountId = 1610;
  static constexpr int kEditHintId = 1618;  // tells how to edit; no use while picking
  static constexpr int kFilterId = 1619;
  static constexpr int kSqlId = 1625;
  static constexpr int kClearFilterId = 1631;
  static constexpr int kDuplicatesId = 1632;
  static constexpr int kColumnCount = 8;
  static constexpr int kLengthColumn = 4;
  static constexpr int kIdColumn = 7;
  // The mode value the oligo manager export opens the dialog with; it
  // behaves as Manage.
  static constexpr ManagerMode kExportMode = static_cast<ManagerMode>(3);

  // parent: the host's main window, or null. Sets the table's holdOpen.
  explicit CODBManagerDlg(QWidget* parent = nullptr, ManagerMode mode = ManagerMode::Manage);
  // Restarts the table's idle timer and clears holdOpen.
  ~CODBManagerDlg() override;

  // Opens and runs the dialog modally: IDOK (after Load) or IDCANCEL.
  int DoModal();

  static const platform::qt::DialogTemplate& Template();
  // The titles and widths (pixels at 96 dpi) of the list's columns.
  static const std::vector<std::pair<std::string, int>>& Columns();
  // A GC or Tm value as its cell shows it: "%4.1f".
  static std::string DecimalCell(double value);

  ManagerMode m_mode = ManagerMode::Manage;

  // PickOne results, in choice order.
  std::vector<std::string> m_names;
  std::vector<std::string> m_sequences;

  // --- Operations (public for the opener and for tests) ---
  void UpdateControls();
  void FillRecordList();
  void OnLogin();
  void OnDisconnect();
  void OnCreateDatabase();
  void OnAddRecord();
  void OnEditRecord();
  void OnImport();
  void OnExport();
  void ShowDuplicateNames();
  void OnLoad();
  void ApplyHeaderFilter();
  void ClearHeaderFilter();
  void RunSqlConsole();

  CMyListCtrl* list() const { return list_; }
  CPrintListCtrl& printer() { return printer_; }
  RecordListMenu* listMenu() const { return menu_; }
  LayoutList& layoutList() { return layout_; }

 protected:
  virtual void OnInitDialog();
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool Picking() const { return m_mode == ManagerMode::PickOne; }
  void CreateList();
  void ConnectButtons();
  void InsertColumns(int percent);
  void WatchFilterEdits();
  void InsertRecordRow(int row, COligoTbl& table);
  // Positions of the selected rows in list order (ID cells read with "%d",
  // values above 0).
  std::vector<int32_t> SelectedPositions() const;
  // The ID of the first selected row, or 0 when none is selected.
  int32_t FirstSelectedPosition() const;
  void OnDoubleClick();
  void ResizeColumnsToFit();

  CMyListCtrl* list_ = nullptr;
  LayoutList layout_;
  CPrintListCtrl printer_;
  RecordListMenu* menu_ = nullptr;
};

}  // namespace morv8::ui
