#pragma once
// The record list's header: column titles that sort on a click, per-item
// formats with an optional image on the right, and an optional filter bar
// under the titles (one text and one filter button per column).
//
// The filter bar only reports: filterChanged(item) when a column's text has
// rested unchanged for the change timeout (or Enter was pressed in it, or the
// texts were cleared: item -1 when all were), filterButtonClicked(item) when
// a filter button is pressed. What the texts mean is the owner's business.
#include <QHeaderView>
#include <QPixmap>
#include <QPointer>
#include <vector>

class QLineEdit;
class QTimer;
class QToolButton;

namespace morv8::ui {

class FilterHeaderCtrl : public QHeaderView {
  Q_OBJECT

 public:
  // Header style and item format bits, with their Windows values.
  static constexpr int HDS_FILTERBAR = 0x100;
  static constexpr int HDF_LEFT = 0x0000;
  static constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
  static constexpr int HDF_BITMAP = 0x2000;
  static constexpr int HDF_STRING = 0x4000;
  // The filter text buffer holds 128 bytes with the NUL.
  static constexpr int kMaxFilterText = 127;

  explicit FilterHeaderCtrl(QWidget* parent);
  ~FilterHeaderCtrl() override;

  int GetStyle() const { return style_; }
  // Removes, then adds style bits; HDS_FILTERBAR shows or hides the filter bar.
  void ModifyStyle(int remove, int add);
  bool HasFilterBar() const { return (style_ & HDS_FILTERBAR) != 0; }

  // Milliseconds a filter text must rest before filterChanged is emitted.
  void SetFilterChangeTimeout(int milliseconds);
  int FilterChangeTimeout() const;

  int GetItemFormat(int item) const;
  void SetItemFormat(int item, int format);
  // The image shown on the right of an item with HDF_BITMAP | HDF_BITMAP_ON_RIGHT,
  // and the identifier it was loaded from (0 for none).
  void SetItemBitmap(int item, const QPixmap& bitmap, int resourceId);
  QPixmap GetItemBitmap(int item) const;
  int GetItemBitmapId(int item) const;

  // A column's filter text (UTF-8); empty for a column without one.
  QString GetFilterText(int item) const;
  // Sets a text without announcing it; longer texts are cut to kMaxFilterText.
  void SetFilterText(int item, const QString& text);
  // Clears one column's text, or all with item -1, and emits filterChanged(item).
  void ClearFilter(int item);

  // The sort state drawn by the header when the filter bar is off.
  void SetSortColumn(int column, bool ascending);

  // The filter edit and filter button of a column, for tests; null without a filter bar.
  QLineEdit* FilterEdit(int item) const;
  QToolButton* FilterButton(int item) const;

  // Puts the filter edits under their columns; the owner calls it when the
  // list scrolls sideways.
  void PositionFilterEditors();

  QSize sizeHint() const override;

 signals:
  void filterChanged(int item);
  void filterButtonClicked(int item);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void updateGeometries() override;

 private:
  struct Item {
    int format = HDF_STRING | HDF_LEFT;
    QPixmap bitmap;
    int bitmapId = 0;
    QString filterText;
    QPointer<QLineEdit> edit;
    QPointer<QToolButton> button;
  };

  void SyncItemCount();
  void CreateEditors(int item);
  void DestroyEditors(Item& item);
  void OnFilterEdited(int item);
  void FirePendingChange();
  int FilterRowHeight() const;
  bool ValidItem(int item) const { return item >= 0 && item < static_cast<int>(items_.size()); }

  int style_ = 0;
  std::vector<Item> items_;
  QTimer* changeTimer_;
  int pendingItem_ = -1;
};

}  // namespace morv8::ui
