/*
 * Each list item carries either a file path or map bytes under its own role. Adding an item makes
 * it current, and the currentItemChanged connection then calls Show, which draws the item with
 * DrawMapFile or DrawMapBytes into a label inside a scroll area. files() reports only the path
 * items.
 */
#include "host/map_list_pane.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>

#include "host/map_picture.h"

namespace morv8::host {
namespace {

// Path items and byte items are told apart by which role holds data.
constexpr int kPathRole = Qt::UserRole;
constexpr int kBytesRole = Qt::UserRole + 1;

}  // namespace

MapListPane::MapListPane(QWidget* parent) : QWidget(parent), list_(new QListWidget(this)), preview_(new QLabel) {
  setObjectName(QStringLiteral("mapListPane"));
  list_->setObjectName(QStringLiteral("mapList"));
  list_->setMaximumWidth(260);
  preview_->setObjectName(QStringLiteral("mapPreview"));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setStyleSheet(QStringLiteral("background: white"));
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(preview_);
  scroll->setWidgetResizable(true);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(scroll, 1);
  // Fires on the setCurrentItem calls below as well, which is how adding a map also draws it.
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { Show(item); });
}

void MapListPane::AddMapFile(const QString& path) {
  auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
  item->setData(kPathRole, path);
  item->setToolTip(path);
  // The same path added twice gives two items.
  list_->setCurrentItem(item);
}

void MapListPane::AddMapBytes(const QString& caption, const QByteArray& bytes) {
  auto* item = new QListWidgetItem(caption, list_);
  item->setData(kBytesRole, bytes);
  list_->setCurrentItem(item);
}

QStringList MapListPane::files() const {
  QStringList paths;
  for (int i = 0; i < list_->count(); ++i)
    if (const QString path = list_->item(i)->data(kPathRole).toString(); !path.isEmpty()) paths << path;
  return paths;
}

void MapListPane::Show(QListWidgetItem* item) {
  // Null when the list has no current item, for instance once it is emptied.
  if (item == nullptr) {
    preview_->clear();
    return;
  }
  const QString path = item->data(kPathRole).toString();
  // An empty path marks an item made by AddMapBytes.
  const QImage image = path.isEmpty() ? DrawMapBytes(item->data(kBytesRole).toByteArray()) : DrawMapFile(path);
  // The image is null when the library could not render the map.
  if (image.isNull()) preview_->setText(tr("This map cannot be drawn."));
  else preview_->setPixmap(QPixmap::fromImage(image));
}

}  // namespace morv8::host
