#pragma once
// CSDBManagerDlg: the sequence database manager, the modal dialog in which a
// user logs in, creates a database, lists, filters, edits, adds, imports,
// exports, prints and copies sequence records and runs SQL. It works on the
// library's one sequence table (SeqTable()) and on the sequence fields of the
// library's ConnectionState, both of which outlive the dialog: reopening it
// shows the same database, filter and list limit.
//
// Modes: Manage offers every command. PickOne and PickMany hide Import,
// Create database and Add record, caption button 1625 "Load", and end with
// IDOK only through Load; the opener then reads the results below.
//
// The record list's ID column holds each record's 1-based position in the
// table's selection; every command on selected rows moves the table there.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/dialog_template.h"
#include "ui/controls/print_list_ctrl.h"
#include "ui/managers/layout_list.h"
#include "ui/managers/manager_mode.h"

namespace morv8 {
class CSeqDBTbl;
}

namespace morv8::ui {

class CMyListCtrl;
class RecordListMenu;

class CSDBManagerDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 8139;
  static constexpr int kListId = 1063;
  static constexpr int kLoginId = 1601;
  static constexpr int kDisconnectId = 1602;
  static constexpr int kAddRecordId = 1603;
  static constexpr int kCreateDatabaseId = 1604;
  static constexpr int kImportId = 1605;
  static constexpr int kExportId = 1606;
  static constexpr int kDatabaseLabelId = 1609;
  static constexpr int kRecordCountId = 1610;
  static constexpr int kFilterId = 1619;
  static constexpr int kSqlId = 1625;
  static constexpr int kClearFilterId = 1631;
  static constexpr int kDuplicatesId = 1632;
  static constexpr int kListLimitId = 1639;
  static constexpr int kTypeCheckId = 2881;
  static constexpr int kColumnCount = 10;
  static constexpr int kIdColumn = 9;
  // Records longer than this reach the entry dialog without their sequence.
  static constexpr int32_t kMaxEditedLength = 22999;

  // parent: the host's main window, or null. Sets the table's holdOpen.
  explicit CSDBManagerDlg(QWidget* parent = nullptr);
  // Restarts the table's idle timer, clears holdOpen, releases what the
  // opener left of the results.
  ~CSDBManagerDlg() override;

  // Opens and runs the dialog modally: IDOK (after Load) or IDCANCEL.
  int DoModal();

  static const platform::qt::DialogTemplate& Template();
  // The titles and widths (pixels at 96 dpi) of the list's columns.
  static const std::vector<std::pair<std::string, int>>& Columns();

  ManagerMode m_mode = ManagerMode::Manage;

  // --- Results for the opener ---
  std::string m_name;                  // PickOne: the chosen record's Name
  std::vector<int32_t> m_positions;    // PickMany: the chosen positions, in list order
  // PickOne: a copy of the annotation text (null when it had none) and the
  // plain sequence, both made with new[]. The opener takes them over with
  // TakeAnnotation/TakeSequence; what it leaves is released with the dialog.
  const char* annotation() const { return annotation_; }
  const char* sequence() const { return sequence_; }
  char* TakeAnnotation();
  char* TakeSequence();

  // --- Operations (public for the opener and for tests) ---
  void UpdateControls();
  void FillRecordList();
  void OnLogin();
  void OnDisconnect();
  void OnCreateDatabase();
  void ShowDuplicateNames();
  void OnLoad();
  void ApplyHeaderFilter();
  void ClearHeaderFilter();
  void RunSqlConsole();
  void OnAddRecord();
  void OnEditRecord();
  void OnImport();
  void OnExport();

  // Which importer a path goes to, by its last four characters in any case.
  enum class ImportKind { MapFile, LegacyDatabase, SequenceFile };
  static ImportKind ImportKindForPath(const std::string& path);

  CMyListCtrl* list() const { return list_; }
  CPrintListCtrl& printer() { return printer_; }
  RecordListMenu* listMenu() const { return menu_; }
  LayoutList& layoutList() { return layout_; }

 public slots:
  // Cancel, the close box and Escape: the host's list is listed again when it
  // is registered and the database connected; then IDCANCEL.
  void reject() override;

 protected:
  virtual void OnInitDialog();
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateList();
  void ConnectButtons();
  void InsertColumns(int percent);
  void WatchFilterEdits();
  void EndConnection();
  void ResizeColumnsToFit();
  int32_t ReadListLimit() const;
  void InsertRecordRow(int row, CSeqDBTbl& table);
  // Positions of the selected rows in list order (ID cells read with "%d").
  std::vector<int32_t> SelectedPositions() const;
  // The ID of the first selected row, or 0 when none is selected.
  int32_t FirstSelectedPosition() const;
  void OnListCommand(int commandId);
  void OnDoubleClick();
  void ReleaseResults();

  CMyListCtrl* list_ = nullptr;
  LayoutList layout_;
  CPrintListCtrl printer_;
  RecordListMenu* menu_ = nullptr;
  char* annotation_ = nullptr;
  char* sequence_ = nullptr;
};

}  // namespace morv8::ui
