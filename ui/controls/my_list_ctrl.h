#pragma once
// CMyListCtrl: the report-style record list of the database managers, one
// row per record and one column per field (a QTreeWidget with root items
// only, so printing and copying code can read any QTreeWidget the same way).
//
// What it adds to a plain list:
// - a header click sorts the column, as numbers (columns marked with
//   SetNumericColumn) or as text; every row's item data is overwritten by a
//   sort, so owners must not keep their own values there;
// - per-cell colours: text alternating RGB(128, 37, 0) and black, light
//   backgrounds with the sorted column tinted when marking is enabled;
// - a filter bar under the column titles (EnableFilterBar); a filter change
//   naming a column and every filter-button click are forwarded to the parent
//   widget as a NotifyEvent carrying the list's own control identifier;
// - while the filter bar is on, the sorted column's header shows image 157
//   (ascending) or 153 (descending) on its right;
// - a double click on a row sets m_lastDblClkRow and posts command 31001
//   (a CommandEvent with lParam 0) to the parent widget.
//
// Colours are COLORREF values (0x00BBGGRR). Rows count from 0.
#include <QTreeWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/filter_header_ctrl.h"

namespace morv8::ui {

using COLORREF = uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

class CMyListCtrl : public QTreeWidget {
  Q_OBJECT

 public:
  // Header notification codes and the command posted on a double click.
  static constexpr int HDN_FILTERCHANGE = -312;
  static constexpr int HDN_FILTERBTNCLICK = -313;
  static constexpr int kDoubleClickCommand = 31001;
  static constexpr int kFilterChangeTimeout = 10000;  // milliseconds

  explicit CMyListCtrl(QWidget* parent = nullptr);
  ~CMyListCtrl() override;

  // --- Columns and rows (thin helpers over QTreeWidget) ---
  // Inserts a column before column (or appends) with a title and a width in
  // pixels. Header formats and filter texts belong to positions, so columns
  // are inserted before the filter bar is enabled, as the managers do.
  int InsertColumn(int column, const std::string& title, int width);
  int GetColumnCount() const { return columnCount(); }
  // Inserts a row at row (or appends) with the first cell's text; returns its index.
  int InsertItem(int row, const std::string& text);
  bool SetItemText(int row, int column, const std::string& text);
  std::string GetItemText(int row, int column) const;
  int GetItemCount() const { return topLevelItemCount(); }
  void DeleteAllItems() { clear(); }
  // The item data kept with each row (LPARAM).
  bool SetItemData(int row, intptr_t data);
  intptr_t GetItemData(int row) const;

  FilterHeaderCtrl* GetHeaderCtrl() const { return header_; }

  // --- Operations of the record list ---
  // Marks a column as numeric. The marks are sized to the header's column
  // count by the first call (and rebuilt, all cleared, when the header has
  // gained columns since). Returns false, changing nothing, for a column
  // outside the header's columns.
  bool SetNumericColumn(int column);
  // Turns the filter bar on with a change timeout of 10,000 ms and gives each
  // column its initial filter text: texts[i] when texts is given and holds
  // column i, else empty. Texts are cut to 127 characters.
  void EnableFilterBar(const std::vector<std::string>* texts);

  // Sorts the rows by column (the header calls it on a click). Returns false
  // and sorts nothing when the numeric marks are configured for the current
  // column count and column lies outside it.
  virtual bool Sort(int column, bool ascending, bool add = false);
  // Numeric sort: item1 - item2 as a wrapping 32-bit signed difference.
  // Text sort: the sign of the byte-wise comparison of the two rows' texts.
  virtual int OnCompareItems(intptr_t item1, intptr_t item2, int column);
  virtual COLORREF OnGetCellTextColor(int row, int column);
  virtual COLORREF OnGetCellBkColor(int row, int column);

  // Tints the sorted column's background (off at construction).
  void EnableMarkSortedColumn(bool mark = true);
  bool IsMarkSortedColumn() const { return markSortedColumn_; }
  int GetSortColumn() const { return sortColumn_; }
  bool IsAscending() const { return ascending_; }

  // Header notification handlers; their return value is the handler's
  // result: 0 when nothing was forwarded, else non-zero.
  intptr_t OnFilterChange(int item);
  intptr_t OnFilterButtonClick(int item);

  // The control identifier forwarded notifications carry (ControlId of this
  // widget; -1 when it has none).
  int GetDlgCtrlID() const;

  std::vector<int> m_numericColumns;
  int m_textCompare = 1;
  int m_lastDblClkRow = -1;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void OnHeaderClicked(int column);
  void BaseSort(int column, bool ascending);
  void UpdateHeaderBitmaps(int column, bool ascending);
  intptr_t ForwardHeaderNotification(int code, int item);

  FilterHeaderCtrl* header_;
  int sortColumn_ = -1;
  bool ascending_ = true;
  bool markSortedColumn_ = false;
  bool customColors_ = false;
};

}  // namespace morv8::ui
