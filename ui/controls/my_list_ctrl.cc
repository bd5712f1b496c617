/*
 * Implements the record list on a tree widget used as a flat table with a FilterHeaderCtrl as its
 * header. Each row carries an integer item data in a user role of column 0; a sort overwrites it
 * with the row index for text columns or with the cell's number for numeric columns, and BaseSort
 * then orders row indices through OnCompareItems and reinserts the items in that order. A header
 * click drives Sort, and with the filter bar on, the sorted column gets an arrow image on its
 * right. Filter signals from the header and double-clicks reach the parent as notifications and a
 * posted command, and a delegate asks the list for each cell's colours as it is painted.
 */
#include "ui/controls/my_list_ctrl.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/qt/command_event.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/notify_event.h"
#include "ui/controls/sort_arrow_images.h"

namespace morv8::ui {
namespace {

// The item data lives under this role in column 0 of each row.
constexpr int kItemDataRole = Qt::UserRole + 1;
constexpr int kFilterBarFormatBits = FilterHeaderCtrl::HDF_BITMAP | FilterHeaderCtrl::HDF_BITMAP_ON_RIGHT;

QColor FromColorRef(COLORREF color) {
  // The low byte is red: RGB(128, 37, 0) becomes QColor(128, 37, 0).
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// atoi as the C library does it on this platform: leading blanks, a sign,
// digits; the long result narrowed to 32 bits.
int32_t AtoI(const std::string& text) {
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Asks the list for every cell's colours as the cell is painted.
class CellColorDelegate : public QStyledItemDelegate {
 public:
  explicit CellColorDelegate(CMyListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor text = FromColorRef(list_->OnGetCellTextColor(index.row(), index.column()));
    option->palette.setColor(QPalette::Text, text);
    // Called for each cell as it is painted, so the colours follow the row and sort state at that
    // moment.
    option->backgroundBrush = FromColorRef(list_->OnGetCellBkColor(index.row(), index.column()));
  }

 private:
  CMyListCtrl* list_;
};

}  // namespace

CMyListCtrl::CMyListCtrl(QWidget* parent) : QTreeWidget(parent), header_(new FilterHeaderCtrl(this)) {
  setHeader(header_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list sorts by itself on a header click; Qt's own sorting is off, and
  // turning it off also made the header unclickable, so that comes after.
  setSortingEnabled(false);
  // Re-enabling clicks must follow setSortingEnabled(false), as the comment above explains.
  header_->setSectionsClickable(true);
  setColumnCount(0);
  setItemDelegate(new CellColorDelegate(this));
  header_->setStretchLastSection(false);
  header_->setSortIndicatorShown(false);
  connect(header_, &QHeaderView::sectionClicked, this, &CMyListCtrl::OnHeaderClicked);
  connect(header_, &FilterHeaderCtrl::filterChanged, this, &CMyListCtrl::OnFilterChange);
  connect(header_, &FilterHeaderCtrl::filterButtonClicked, this, &CMyListCtrl::OnFilterButtonClick);
  // Horizontal scrolling moves the columns, so the filter edits are put under them again.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_,
          &FilterHeaderCtrl::PositionFilterEditors);
}

CMyListCtrl::~CMyListCtrl() = default;

int CMyListCtrl::InsertColumn(int column, const std::string& title, int width) {
  const int count = columnCount();
  // An out-of-range column appends: with three columns, column 7 or -1 becomes column 3.
  if (column < 0 || column > count) column = count;
  if (column == count)
    setColumnCount(count + 1);
  else
    model()->insertColumn(column);
  headerItem()->setText(column, ToQt(title));
  headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
  setColumnWidth(column, width);
  return column;
}

int CMyListCtrl::InsertItem(int row, const std::string& text) {
  const int count = topLevelItemCount();
  if (row < 0 || row > count) row = count;
  auto* item = new QTreeWidgetItem();
  item->setText(0, ToQt(text));
  // Every new row starts with item data 0.
  item->setData(0, kItemDataRole, QVariant::fromValue<qlonglong>(0));
  insertTopLevelItem(row, item);
  return row;
}

bool CMyListCtrl::SetItemText(int row, int column, const std::string& text) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr || column < 0 || column >= columnCount()) return false;
  item->setText(column, ToQt(text));
  return true;
}

std::string CMyListCtrl::GetItemText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr || column < 0 || column >= columnCount()) return {};
  return item->text(column).toStdString();
}

bool CMyListCtrl::SetItemData(int row, intptr_t data) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr) return false;
  item->setData(0, kItemDataRole, QVariant::fromValue<qlonglong>(data));
  return true;
}

intptr_t CMyListCtrl::GetItemData(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item == nullptr ? 0 : static_cast<intptr_t>(item->data(0, kItemDataRole).toLongLong());
}

bool CMyListCtrl::SetNumericColumn(int column) {
  const int n = header_->count();
  // Without columns there is nothing to mark and the call succeeds.
  if (n < 1) return true;
  // The flags are resized, and all of them cleared, whenever the header has more columns than the
  // vector, so marks made before columns were added are dropped.
  if (static_cast<int>(m_numericColumns.size()) < n) m_numericColumns.assign(n, 0);
  // The original raised an invalid-argument exception here; an exception
  // must not cross Qt's event handling, so the call refuses instead.
  if (column < 0 || column >= static_cast<int>(m_numericColumns.size())) return false;
  m_numericColumns[column] = 1;
  return true;
}

void CMyListCtrl::EnableFilterBar(const std::vector<std::string>* texts) {
  header_->ModifyStyle(0, FilterHeaderCtrl::HDS_FILTERBAR);
  header_->SetFilterChangeTimeout(kFilterChangeTimeout);
  // A null or empty list clears every filter text; texts beyond the column count are ignored, and
  // columns beyond the list get an empty text.
  const bool haveTexts = texts != nullptr && !texts->empty();
  for (int i = 0; i < header_->count(); ++i) {
    const bool given = haveTexts && i < static_cast<int>(texts->size());
    header_->SetFilterText(i, given ? ToQt((*texts)[i]) : QString());
  }
}

void CMyListCtrl::OnHeaderClicked(int column) {
  // A second click on the sorted column reverses the order; a click on
  // another column sorts it ascending.
  const bool ascending = column == sortColumn_ ? !ascending_ : true;
  Sort(column, ascending, false);
}

bool CMyListCtrl::Sort(int column, bool ascending, bool /*add*/) {
  const int n = header_->count();
  const int rows = topLevelItemCount();
  m_textCompare = 1;
  // Until SetNumericColumn has sized the flags to the column count, every column compares as text
  // and the column is not range-checked.
  if (static_cast<int>(m_numericColumns.size()) == n) {
    if (column < 0 || column >= n) return false;
    if (m_numericColumns[column] > 0) m_textCompare = 0;
  }
  // This overwrites any item data the caller set: for text columns each row's data becomes its
  // current index, which OnCompareItems reads back as a row number.
  for (int r = 0; r < rows; ++r) {
    // Numbers are kept zero-extended from 32 bits, as a 32-bit item data was.
    const intptr_t data = m_textCompare == 0
                              ? static_cast<intptr_t>(static_cast<uint32_t>(AtoI(GetItemText(r, column))))
                              : r;
    SetItemData(r, data);
  }
  BaseSort(column, ascending);
  if (header_->GetStyle() & FilterHeaderCtrl::HDS_FILTERBAR) UpdateHeaderBitmaps(column, ascending);
  return true;
}

void CMyListCtrl::BaseSort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  const int rows = topLevelItemCount();
  std::vector<intptr_t> data(rows);
  for (int r = 0; r < rows; ++r) data[r] = GetItemData(r);
  // The rows stay in place while they are compared, so a text comparison
  // reads each row at the index it had before the sort.
  std::vector<int> order(rows);
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps rows that compare equal in their previous order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int result = OnCompareItems(data[a], data[b], column);
    return ascending ? result < 0 : result > 0;
  });
  // The current and selected items are read before the rows are taken out and restored after they
  // are added back.
  QTreeWidgetItem* current = currentItem();
  const QList<QTreeWidgetItem*> selected = selectedItems();
  QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
  QList<QTreeWidgetItem*> sorted;
  sorted.reserve(rows);
  for (int index : order) sorted.append(items[index]);
  addTopLevelItems(sorted);
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
  // NoUpdate makes the item current again without changing the restored selection.
  if (current != nullptr) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  header_->SetSortColumn(column, ascending);
  viewport()->update();
}

int CMyListCtrl::OnCompareItems(intptr_t item1, intptr_t item2, int column) {
  if (m_textCompare == 0)
    return static_cast<int32_t>(static_cast<uint32_t>(item1) - static_cast<uint32_t>(item2));
  const std::string text1 = GetItemText(static_cast<int>(item1), column);
  const std::string text2 = GetItemText(static_cast<int>(item2), column);
  const int result = text1.compare(text2);
  // The string comparison is reduced to -1, 0 or 1.
  return (result > 0) - (result < 0);
}

void CMyListCtrl::UpdateHeaderBitmaps(int column, bool ascending) {
  for (int i = 0; i < header_->count(); ++i) {
    if (i == column) {
      const int id = ascending ? kSortArrowAscending : kSortArrowDescending;
      // The sorted column's format gains the bitmap bits so the arrow image is drawn on its right.
      header_->SetItemFormat(i, header_->GetItemFormat(i) | kFilterBarFormatBits);
      header_->SetItemBitmap(i, SortArrowImage(id), id);
    } else {
      // Every other column is reset to a plain left-aligned string, dropping any image format.
      header_->SetItemFormat(i, FilterHeaderCtrl::HDF_STRING | FilterHeaderCtrl::HDF_LEFT);
    }
  }
}

COLORREF CMyListCtrl::OnGetCellTextColor(int row, int /*column*/) {
  // Both colour callbacks mark the list as using custom colours whenever a cell is painted.
  customColors_ = true;
  return row % 2 == 0 ? RGB(128, 37, 0) : RGB(0, 0, 0);
}

COLORREF CMyListCtrl::OnGetCellBkColor(int row, int column) {
  customColors_ = true;
  const bool even = row % 2 == 0;
  // Rows alternate colours; with marking on, the sorted column gets a darker pair of its own.
  if (markSortedColumn_ && column == sortColumn_) return even ? RGB(233, 221, 229) : RGB(176, 218, 234);
  return even ? RGB(253, 241, 249) : RGB(196, 238, 254);
}

void CMyListCtrl::EnableMarkSortedColumn(bool mark) {
  markSortedColumn_ = mark;
  viewport()->update();
}

int CMyListCtrl::GetDlgCtrlID() const { return platform::qt::ControlId(this); }

intptr_t CMyListCtrl::ForwardHeaderNotification(int code, int item) {
  QWidget* parent = parentWidget();
  // Without a parent nothing is sent and the result is 0.
  if (parent == nullptr) return 0;
  platform::qt::NotifyRecord record;
  record.hwndFrom = header_;
  record.idFrom = GetDlgCtrlID();
  record.code = code;
  record.item = item;
  // The record names the header as its source and the list's control id; the result is 1 when
  // SendNotify reports the notification as handled.
  return platform::qt::SendNotify(parent, record) ? 1 : 0;
}

intptr_t CMyListCtrl::OnFilterChange(int item) {
  // Item -1, the header's report that every filter text was cleared, is not passed on.
  if (item < 0) return 0;
  return ForwardHeaderNotification(HDN_FILTERCHANGE, item);
}

intptr_t CMyListCtrl::OnFilterButtonClick(int item) {
  return ForwardHeaderNotification(HDN_FILTERBTNCLICK, item);
}

void CMyListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  // A double-click that hits no row neither records a row nor posts the command.
  if (item == nullptr) return;
  m_lastDblClkRow = indexOfTopLevelItem(item);
  // The row is stored first so that the parent, handling the posted command later, can read
  // m_lastDblClkRow.
  platform::qt::PostCommand(parentWidget(), kDoubleClickCommand, 0);
}

}  // namespace morv8::ui
