#include "ui/managers/column_fit.h"

#include <QStyle>
#include <QTreeView>
#include <cstdint>

namespace morv8::ui {

void FitColumnsToList(QTreeView& view, int columnCount) {
  if (columnCount <= 0) return;
  int64_t sum = 0;
  for (int i = 0; i < columnCount; ++i) sum += view.columnWidth(i);
  if (sum <= 0) return;
  // The view's own size is current even while a resize of the hidden dialog
  // is still pending, its viewport's is not. Room for the vertical scroll bar
  // is kept whether it shows yet or not (the list may still be filling), and
  // widths are truncated rather than rounded, so the columns never outgrow the
  // list and bring up a horizontal scroll bar.
  const int64_t width = view.maximumViewportSize().width() -
                        view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
  if (width <= 0) return;
  for (int i = 0; i < columnCount; ++i)
    view.setColumnWidth(i, static_cast<int>(view.columnWidth(i) * width / sum));
}

}  // namespace morv8::ui
