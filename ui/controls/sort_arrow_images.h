#pragma once
// The two images the record list shows on its sorted column's header while
// the filter bar is on: 157 for ascending, 153 for descending. The library
// ships small arrows as its defaults (Qt resources); a host may replace
// either with its own picture.
#include <QPixmap>

namespace morv8::ui {

constexpr int kSortArrowAscending = 157;
constexpr int kSortArrowDescending = 153;

// The image for the identifier: the host's replacement when one was set,
// else the shipped default; a null pixmap for any other identifier.
QPixmap SortArrowImage(int resourceId);
// Replaces the image for the identifier; a null pixmap restores the default.
void SetSortArrowImage(int resourceId, const QPixmap& image);

}  // namespace morv8::ui
