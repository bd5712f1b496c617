/*
 * Supplies the two sort-arrow images. A replacement set by the host is kept in a process-wide map
 * and wins; otherwise the default is loaded from compiled-in Qt resources, which are registered on
 * first use.
 */
#include "ui/controls/sort_arrow_images.h"

#include <QString>
#include <map>

// Resources compiled into a static library are registered only when asked.
static void InitSortArrowResources() { Q_INIT_RESOURCE(sort_arrows); }

namespace morv8::ui {
namespace {

std::map<int, QPixmap>& Replacements() {
  static std::map<int, QPixmap> replacements;
  return replacements;
}

}  // namespace

QPixmap SortArrowImage(int resourceId) {
  if (resourceId != kSortArrowAscending && resourceId != kSortArrowDescending) return QPixmap();
  const auto found = Replacements().find(resourceId);
  if (found != Replacements().end()) return found->second;
  // This function-local static registers the resources once, on the first request that needs a
  // default image.
  static const bool initialised = (InitSortArrowResources(), true);
  (void)initialised;
  return QPixmap(QStringLiteral(":/morv8/sort_arrow_%1.xpm").arg(resourceId));
}

void SetSortArrowImage(int resourceId, const QPixmap& image) {
  if (image.isNull())
    Replacements().erase(resourceId);
  else
    Replacements()[resourceId] = image;
}

}  // namespace morv8::ui
