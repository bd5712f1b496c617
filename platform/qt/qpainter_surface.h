#pragma once
// QPainterSurface: the DrawSurface that paints with a QPainter, onto whatever
// the painter is open on: a widget, a QImage (PNG), an SVG generator or a
// printer (PDF). Logical units are turned into device pixels by the surface's
// mapping, applied on top of the transform the painter had when the surface
// was made. Pens of width 0 are one device pixel wide; hatch patterns keep
// their device-pixel spacing whatever the mapping, as on the platform.
//
// The painter is not owned and must stay active while the surface is used;
// the surface restores the painter's transform when it is destroyed.
#include <QPainter>
#include <QSize>
#include <QTransform>
#include <functional>
#include <string>

#include "platform/gdi_surface_base.h"

class QImage;

namespace morv8::platform::qt {

class QPainterSurface : public GdiSurfaceBase {
 public:
  explicit QPainterSurface(QPainter* painter);
  ~QPainterSurface() override;
  QPainterSurface(const QPainterSurface&) = delete;
  QPainterSurface& operator=(const QPainterSurface&) = delete;

 protected:
  void PaintLine(Point from, Point to) override;
  void PaintRectangle(const Rect& box) override;
  void PaintRoundRect(const Rect& box, int32_t ellipseWidth, int32_t ellipseHeight) override;
  void PaintEllipse(const Rect& box) override;
  void PaintArc(const Rect& box, Point start, Point end) override;
  void PaintPolygon(const Point* points, int count) override;
  void PaintText(Point at, const std::string& text) override;

 private:
  // Sets the painter's transform, pen, brush and background from the
  // surface's state; withBrush false leaves shapes unfilled (lines, arcs).
  void Prepare(bool withBrush);

  QPainter* painter_;
  QTransform base_;
};

// Draws with `draw` into pictures of width x height device pixels on a white
// ground (the draw function sets up its own mapping).
using DrawFunction = std::function<void(DrawSurface&)>;
QImage RenderToImage(int width, int height, const DrawFunction& draw);
bool SavePng(const std::string& path, int width, int height, const DrawFunction& draw);
// False when the library was built without SVG support or the file failed.
bool SaveSvg(const std::string& path, int width, int height, const DrawFunction& draw);
// A one-page PDF through the printer, the page as large as the picture at 96
// dots per inch.
bool SavePdf(const std::string& path, int width, int height, const DrawFunction& draw);

}  // namespace morv8::platform::qt
