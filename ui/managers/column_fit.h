#pragma once
// Both managers keep their list columns within the list's width: the columns
// share it in proportion to their current widths whenever the dialog resizes.
class QTreeView;

namespace morv8::ui {

// Scales every column of view so that together they fill the visible width,
// leaving room for the vertical scroll bar, so no horizontal scroll bar appears.
void FitColumnsToList(QTreeView& view, int columnCount);

}  // namespace morv8::ui
