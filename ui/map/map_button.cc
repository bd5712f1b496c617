/*
 * A Qt paint event wraps the widget's QPainter in a drawing surface and hands it to DrawItem,
 * which passes the map and the widget's rectangle to PaintMapPreview. The button owns map_ through
 * SetMap, DeleteMap and the destructor.
 */
#include "ui/map/map_button.h"

#include <QPainter>

#include "platform/qt/qpainter_surface.h"
#include "ui/map/map_preview.h"

namespace morv8::ui {

CMapButton::CMapButton(QWidget* parent) : QPushButton(parent) {}

CMapButton::~CMapButton() { delete map_; }

void CMapButton::SetMap(seqdata::DMPDataObj* map) {
  // Passing the pointer already held keeps that map alive instead of deleting it.
  if (map != map_) delete map_;
  map_ = map;
  update();
}

void CMapButton::DeleteMap() {
  delete map_;
  map_ = nullptr;
  update();
}

void CMapButton::DrawItem(const DrawItemStruct& item) {
  // Without a map or surface nothing is painted, not even a button face.
  if (map_ == nullptr || item.dc == nullptr) return;
  PaintMapPreview(*map_, *item.dc, item.rcItem);
}

void CMapButton::paintEvent(QPaintEvent*) {
  if (map_ == nullptr) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  platform::qt::QPainterSurface surface(&painter);
  DrawItem(DrawItemStruct{&surface, platform::Rect{0, 0, width(), height()}});
}

}  // namespace morv8::ui
