// MORV8_SetSortArrowImage: lets a host replace the record lists' sort arrows,
// which a host on Windows supplies as bitmaps 153 and 157 of its resources.
#include <QPixmap>
#include <QString>

#include "include/morv8/morv8.h"
#include "ui/controls/sort_arrow_images.h"

extern "C" MORV8_API bool MORV8_SetSortArrowImage(int resourceId, const char* imagePath) {
  if (resourceId != morv8::ui::kSortArrowAscending && resourceId != morv8::ui::kSortArrowDescending) return false;
  if (imagePath == nullptr || *imagePath == '\0') {
    morv8::ui::SetSortArrowImage(resourceId, QPixmap());
    return true;
  }
  QPixmap image(QString::fromUtf8(imagePath));
  if (image.isNull()) return false;
  morv8::ui::SetSortArrowImage(resourceId, image);
  return true;
}
