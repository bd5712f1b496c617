/*
 * A horizontal Qt header view that can show a row of filter editors under its titles. Each section
 * has an Item holding its format, image and filter text, plus a line edit and funnel button while
 * the bar is on. SyncItemCount keeps items_ matched to the section count, and
 * PositionFilterEditors lays the editors into the space the viewport's bottom margin leaves free.
 * Typing restarts one shared single-shot timer whose timeout emits filterChanged for the waiting
 * column; Enter, ClearFilter and an edit in another column emit sooner. With the bar on,
 * paintSection draws each title itself.
 */
#include "ui/controls/filter_header_ctrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace morv8::ui {
namespace {

// The filter button's width; the edit gets the rest of the section less 2 pixels.
constexpr int kFilterButtonWidth = 18;
// The gap kept on each side of an item's image when painting.
constexpr int kBitmapMargin = 4;

// Enter in a filter edit commits the text; it must not reach the dialog,
// where it would press the default button.
class FilterEdit : public QLineEdit {
 public:
  FilterEdit(QWidget* parent, std::function<void()> onEnter)
      : QLineEdit(parent), onEnter_(std::move(onEnter)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      onEnter_();
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  std::function<void()> onEnter_;
};

// A small funnel, the sign of a filter button.
QIcon FunnelIcon() {
  QPixmap pixmap(10, 10);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(70, 70, 70));
  // Six corners in the 10x10 pixmap: a full-width top edge narrowing to a 2-pixel stem from y 5 to
  // y 9.
  painter.drawPolygon(QPolygon({QPoint(0, 1), QPoint(10, 1), QPoint(6, 5), QPoint(6, 9),
                                QPoint(4, 9), QPoint(4, 5)}));
  return QIcon(pixmap);
}

}  // namespace

FilterHeaderCtrl::FilterHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), changeTimer_(new QTimer(this)) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  changeTimer_->setSingleShot(true);
  connect(changeTimer_, &QTimer::timeout, this, &FilterHeaderCtrl::FirePendingChange);
  // Every change in the section count resizes items_, while resizes and moves only relayout the
  // editors.
  connect(this, &QHeaderView::sectionCountChanged, this, [this] { SyncItemCount(); });
  connect(this, &QHeaderView::sectionResized, this, [this] { PositionFilterEditors(); });
  connect(this, &QHeaderView::sectionMoved, this, [this] { PositionFilterEditors(); });
}

FilterHeaderCtrl::~FilterHeaderCtrl() = default;

void FilterHeaderCtrl::ModifyStyle(int remove, int add) {
  const bool had = HasFilterBar();
  style_ = (style_ & ~remove) | add;
  // Work is done only when HasFilterBar's answer changes. The bottom viewport margin then reserves
  // or frees the filter row, and editors are built or removed for every item.
  if (had == HasFilterBar()) return;
  setViewportMargins(0, 0, 0, HasFilterBar() ? FilterRowHeight() : 0);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (HasFilterBar())
      CreateEditors(i);
    else
      DestroyEditors(items_[i]);
  }
  updateGeometry();
  PositionFilterEditors();
}

void FilterHeaderCtrl::SetFilterChangeTimeout(int milliseconds) {
  // A negative time becomes 0, so a change is reported on the next pass of the event loop.
  changeTimer_->setInterval(std::max(milliseconds, 0));
}

int FilterHeaderCtrl::FilterChangeTimeout() const { return changeTimer_->interval(); }

int FilterHeaderCtrl::GetItemFormat(int item) const {
  return ValidItem(item) ? items_[item].format : 0;
}

void FilterHeaderCtrl::SetItemFormat(int item, int format) {
  if (!ValidItem(item)) return;
  items_[item].format = format;
  // Clearing HDF_BITMAP also drops the image and its id, so setting the flag again needs a new
  // SetItemBitmap.
  if ((format & HDF_BITMAP) == 0) {
    items_[item].bitmap = QPixmap();
    items_[item].bitmapId = 0;
  }
  viewport()->update();
}

void FilterHeaderCtrl::SetItemBitmap(int item, const QPixmap& bitmap, int resourceId) {
  if (!ValidItem(item)) return;
  items_[item].bitmap = bitmap;
  items_[item].bitmapId = resourceId;
  viewport()->update();
}

QPixmap FilterHeaderCtrl::GetItemBitmap(int item) const {
  return ValidItem(item) ? items_[item].bitmap : QPixmap();
}

int FilterHeaderCtrl::GetItemBitmapId(int item) const {
  return ValidItem(item) ? items_[item].bitmapId : 0;
}

QString FilterHeaderCtrl::GetFilterText(int item) const {
  if (!ValidItem(item)) return QString();
  const Item& entry = items_[item];
  // Typing updates only the edit, so while an edit exists filterText may be stale and the edit's
  // text is the one to use.
  return entry.edit ? entry.edit->text() : entry.filterText;
}

void FilterHeaderCtrl::SetFilterText(int item, const QString& text) {
  if (!ValidItem(item)) return;
  Item& entry = items_[item];
  // The text is cut to kMaxFilterText, like the edit's own limit. setText emits no textEdited, so
  // this starts no timed filterChanged.
  entry.filterText = text.left(kMaxFilterText);
  if (entry.edit) entry.edit->setText(entry.filterText);
}

void FilterHeaderCtrl::ClearFilter(int item) {
  // An item of -1 clears every column and emits filterChanged once with -1; any other invalid item
  // does nothing at all.
  if (item == -1) {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) SetFilterText(i, QString());
  } else if (ValidItem(item)) {
    SetFilterText(item, QString());
  } else {
    return;
  }
  // The waiting timed change is cancelled, whichever column it was for.
  changeTimer_->stop();
  pendingItem_ = -1;
  emit filterChanged(item);
}

void FilterHeaderCtrl::SetSortColumn(int column, bool ascending) {
  setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  viewport()->update();
}

QLineEdit* FilterHeaderCtrl::FilterEdit(int item) const {
  return ValidItem(item) ? items_[item].edit.data() : nullptr;
}

QToolButton* FilterHeaderCtrl::FilterButton(int item) const {
  return ValidItem(item) ? items_[item].button.data() : nullptr;
}

void FilterHeaderCtrl::SyncItemCount() {
  const int wanted = count();
  // Items are removed and appended only at the end, so each item stays tied to its index.
  while (static_cast<int>(items_.size()) > wanted) {
    DestroyEditors(items_.back());
    items_.pop_back();
  }
  while (static_cast<int>(items_.size()) < wanted) {
    items_.emplace_back();
    if (HasFilterBar()) CreateEditors(static_cast<int>(items_.size()) - 1);
  }
  PositionFilterEditors();
}

void FilterHeaderCtrl::CreateEditors(int item) {
  Item& entry = items_[item];
  if (entry.edit) return;
  // The elaborated "class" is needed because the member function FilterEdit hides the helper
  // class's name. The lambda captures the index, so each edit reports its own column.
  entry.edit = new class FilterEdit(this, [this, item] {
    changeTimer_->stop();
    pendingItem_ = -1;
    emit filterChanged(item);
  });
  entry.edit->setMaxLength(kMaxFilterText);
  entry.edit->setText(entry.filterText);
  entry.edit->setToolTip(tr("Filter"));
  connect(entry.edit, &QLineEdit::textEdited, this, [this, item] { OnFilterEdited(item); });
  entry.button = new QToolButton(this);
  entry.button->setIcon(FunnelIcon());
  entry.button->setAutoRaise(true);
  // NoFocus keeps keyboard focus in the edit when the funnel is clicked.
  entry.button->setFocusPolicy(Qt::NoFocus);
  connect(entry.button, &QToolButton::clicked, this, [this, item] { emit filterButtonClicked(item); });
  entry.edit->show();
  entry.button->show();
}

void FilterHeaderCtrl::DestroyEditors(Item& entry) {
  if (entry.edit) {
    // The text is saved before the edit is deleted, so turning the bar back on restores it through
    // CreateEditors.
    entry.filterText = entry.edit->text();
    delete entry.edit.data();
  }
  delete entry.button.data();
}

void FilterHeaderCtrl::OnFilterEdited(int item) {
  // One timer serves the whole bar: a change in another column first
  // reports the column still waiting.
  if (pendingItem_ >= 0 && pendingItem_ != item) FirePendingChange();
  // Each keystroke restarts the timer, so with a 300 ms timeout, typing "abc" quickly gives a
  // single filterChanged 300 ms after the "c".
  pendingItem_ = item;
  changeTimer_->start();
}

void FilterHeaderCtrl::FirePendingChange() {
  // pendingItem_ is cleared before the emit, so a slot that edits again starts a fresh wait. The
  // stop covers calls made while the timer is still running.
  const int item = pendingItem_;
  pendingItem_ = -1;
  changeTimer_->stop();
  if (item >= 0) emit filterChanged(item);
}

// The row is 12 pixels taller than the font; the editors use the height less 4, leaving 2 pixels
// above and below.
int FilterHeaderCtrl::FilterRowHeight() const { return fontMetrics().height() + 12; }

QSize FilterHeaderCtrl::sizeHint() const {
  QSize hint = QHeaderView::sizeHint();
  // Layouts are asked for room for the filter row below the titles.
  if (HasFilterBar()) hint.setHeight(hint.height() + FilterRowHeight());
  return hint;
}

void FilterHeaderCtrl::updateGeometries() {
  QHeaderView::updateGeometries();
  // The base class may move the viewport, so the editors are placed after it runs.
  PositionFilterEditors();
}

void FilterHeaderCtrl::PositionFilterEditors() {
  if (!HasFilterBar()) return;
  // The filter row starts just below the viewport, in the bottom margin that ModifyStyle reserved.
  const int top = viewport()->geometry().bottom() + 1;
  const int height = FilterRowHeight();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    Item& entry = items_[i];
    if (!entry.edit) continue;
    // Hidden or zero-width sections hide their editors, though their geometry is still set.
    const bool shown = !isSectionHidden(i) && sectionSize(i) > 0;
    // The editors are children of the header, not the viewport, so the viewport's left offset is
    // added.
    const int left = sectionViewportPosition(i) + viewport()->geometry().left();
    const int width = sectionSize(i);
    // For example, a 100-pixel section gives an 80-pixel edit at left+1 and the button at left+81.
    // Below 20 pixels the edit's width becomes 0.
    const int editWidth = std::max(width - kFilterButtonWidth - 2, 0);
    entry.edit->setGeometry(left + 1, top + 2, editWidth, height - 4);
    entry.button->setGeometry(left + 1 + editWidth, top + 2, kFilterButtonWidth, height - 4);
    entry.edit->setVisible(shown);
    entry.button->setVisible(shown);
  }
}

void FilterHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!HasFilterBar()) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  // With the filter bar on, the sort direction is shown by the item's image
  // on the right; the title is plain left-aligned text.
  painter->save();
  QStyleOptionHeader option;
  initStyleOptionForIndex(&option, logicalIndex);
  option.rect = rect;
  option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  // The base header's sort arrow is suppressed, so only the item's image marks the sort.
  option.sortIndicator = QStyleOptionHeader::None;
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
  const Item* entry = ValidItem(logicalIndex) ? &items_[logicalIndex] : nullptr;
  // An image is drawn only when HDF_BITMAP is set and a non-null pixmap is stored.
  const bool withBitmap = entry != nullptr && (entry->format & HDF_BITMAP) && !entry->bitmap.isNull();
  QStyleOptionHeader label = option;
  // The label's rect stops short of the image plus both margins, so the title text does not run
  // under it.
  if (withBitmap) label.rect.setRight(rect.right() - entry->bitmap.width() - 2 * kBitmapMargin);
  style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
  if (withBitmap) {
    const QPixmap& bitmap = entry->bitmap;
    // For example, in a rect running from x 0 to 99, a 16-pixel image sits at 99-4-16 = 79 on the
    // right, or at 4 otherwise; either way it is centred vertically.
    const int x = (entry->format & HDF_BITMAP_ON_RIGHT) ? rect.right() - kBitmapMargin - bitmap.width()
                                                        : rect.left() + kBitmapMargin;
    painter->drawPixmap(x, rect.top() + (rect.height() - bitmap.height()) / 2, bitmap);
  }
  painter->restore();
}

}  // namespace morv8::ui
