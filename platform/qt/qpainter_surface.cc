/*
 * Paints the shapes that GdiSurfaceBase hands down by turning its state into QPainter settings on
 * each call. Every Paint method first calls Prepare, which rebuilds the world transform from the
 * surface's mapping on top of the painter's original transform and sets the pen, brush and
 * background. Text is drawn inside a saved painter state with its own font, colour and rotation.
 * The free functions open a QPainter on an image, an SVG generator or a PDF printer, paint a white
 * ground and run the caller's draw function on a surface. They end the painter only after that
 * surface is gone.
 */
#include "platform/qt/qpainter_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainterPath>
#include <QPrinter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#ifdef MORV8_HAVE_QT_SVG
#include <QSvgGenerator>
#endif

#include "platform/qt/logfont_qt.h"

namespace morv8::platform::qt {
namespace {

constexpr double kPi = 3.14159265358979323846;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Normalising makes a box given right to left or bottom to top draw the same as its ordered form.
QRectF BoxF(const Rect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

QPen ToQPen(const PenInfo& p) {
  // PS_NULL draws no outline, but the shape's fill still shows.
  if (p.style == PS_NULL) return QPen(Qt::NoPen);
  QPen pen(ToQColor(p.color));
  pen.setWidth(p.width);  // 0 is Qt's cosmetic one-pixel pen as well
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // Dashed styles apply to thin pens only; wider ones draw solid.
  if (p.width <= 1) {
    switch (p.style) {
      case PS_DASH: pen.setStyle(Qt::DashLine); break;
      case PS_DOT: pen.setStyle(Qt::DotLine); break;
      case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
      case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
      default: break;
    }
  }
  return pen;
}

// Hatch values not listed here fall through to the diagonal cross.
Qt::BrushStyle HatchPattern(int hatch) {
  switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
  }
}

// A positive LOGFONTA height is the cell height: shrink the pixel size so
// ascent plus descent matches it.
QFont SurfaceFont(const LOGFONTA& lf) {
  QFont font = FontFromLogFont(lf);
  if (lf.lfHeight == 0) font.setPixelSize(16);
  // The size is scaled by lfHeight / cell. For example, lfHeight 20 with a measured cell of 25
  // gives round(20 * 20 / 25) = 16 pixels, and the result is never less than 1. Negative heights
  // keep the size FontFromLogFont gave.
  if (lf.lfHeight > 0) {
    const QFontMetricsF fm(font);
    const double cell = fm.ascent() + fm.descent();
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(lf.lfHeight * lf.lfHeight / cell))));
  }
  return font;
}

double DegreesOf(QPointF centre, Point p) {
  // Gives the angle of p seen from centre, counter-clockwise from the positive x axis. y is
  // negated because it grows downward, so a point straight above the centre gives 90.
  return std::atan2(-(p.y - centre.y()), p.x - centre.x()) * 180.0 / kPi;
}

}  // namespace

QPainterSurface::QPainterSurface(QPainter* painter) : painter_(painter), base_(painter->worldTransform()) {}

QPainterSurface::~QPainterSurface() { painter_->setWorldTransform(base_); }

void QPainterSurface::Prepare(bool withBrush) {
  const Mapping& m = CurrentMapping();
  const double sx = m.ScaleX(), sy = m.ScaleY();
  // Maps logical x to viewportOrg.x + (x - windowOrg.x) * sx, and y likewise. With windowOrg 10,
  // viewportOrg 0 and sx 2, x = 15 lands on 10.
  const QTransform mapping(sx, 0, 0, sy, m.viewportOrg.x - m.windowOrg.x * sx,
                           m.viewportOrg.y - m.windowOrg.y * sy);
  // The mapping is applied first and the painter's original transform after it, so a surface on a
  // translated or scaled painter still draws in place.
  painter_->setWorldTransform(mapping * base_);
  painter_->setPen(ToQPen(CurrentPen()));
  const BrushInfo& b = CurrentBrush();
  // Lines and arcs pass false, so they never fill even while a solid brush is selected.
  if (!withBrush || b.kind == BrushKind::kHollow) {
    painter_->setBrush(Qt::NoBrush);
  } else if (b.kind == BrushKind::kSolid) {
    painter_->setBrush(QBrush(ToQColor(b.color)));
  } else {
    QBrush hatch(ToQColor(b.color), HatchPattern(b.hatch));
    // Undo the mapping's scale on the pattern so its lines keep their
    // device-pixel spacing.
    if (sx != 0 && sy != 0) hatch.setTransform(QTransform::fromScale(1.0 / std::fabs(sx), 1.0 / std::fabs(sy)));
    painter_->setBrush(hatch);
  }
  // In opaque mode Qt also fills the gaps of dashed pens and hatch patterns with the background
  // colour.
  painter_->setBackgroundMode(BkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_->setBackground(QBrush(ToQColor(BkColor())));
}

void QPainterSurface::PaintLine(Point from, Point to) {
  Prepare(false);
  painter_->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QPainterSurface::PaintRectangle(const Rect& box) {
  Prepare(true);
  painter_->drawRect(BoxF(box));
}

void QPainterSurface::PaintRoundRect(const Rect& box, int32_t w, int32_t h) {
  Prepare(true);
  // Qt takes radii, so the corner ellipse's width and height are halved and their signs dropped.
  painter_->drawRoundedRect(BoxF(box), std::abs(w) / 2.0, std::abs(h) / 2.0, Qt::AbsoluteSize);
}

void QPainterSurface::PaintEllipse(const Rect& box) {
  Prepare(true);
  painter_->drawEllipse(BoxF(box));
}

void QPainterSurface::PaintArc(const Rect& box, Point start, Point end) {
  Prepare(false);
  const QRectF r = BoxF(box);
  const double from = DegreesOf(r.center(), start);
  // For example, a start straight above the centre (90) and an end to its right (0) give a sweep
  // of -90, raised to 270, so the arc runs counter-clockwise through the left side.
  double sweep = DegreesOf(r.center(), end) - from;
  while (sweep <= 0) sweep += 360.0;  // counter-clockwise; equal radials give the whole ellipse
  QPainterPath path;
  // arcMoveTo starts the path on the ellipse, so no line is drawn from the origin to the arc's
  // start.
  path.arcMoveTo(r, from);
  path.arcTo(r, from, sweep);
  painter_->drawPath(path);
}

void QPainterSurface::PaintPolygon(const Point* points, int count) {
  Prepare(true);
  QPolygonF polygon;
  polygon.reserve(count);
  for (int i = 0; i < count; ++i) polygon << QPointF(points[i].x, points[i].y);
  // Odd-even fill leaves the overlapping middle of a self-crossing polygon, such as a five-point
  // star, unfilled.
  painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

void QPainterSurface::PaintText(Point at, const std::string& text) {
  Prepare(false);
  const LOGFONTA& lf = CurrentFont();
  const QFont font = SurfaceFont(lf);
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetricsF fm(font);
  const double width = fm.horizontalAdvance(s);
  const unsigned align = TextAlign();
  double dx = 0;
  // TA_CENTER's bits include TA_RIGHT's, so centre must be tested first; when neither is set the
  // text is left-aligned with dx 0.
  if ((align & TA_CENTER) == TA_CENTER) dx = -width / 2;
  else if ((align & TA_CENTER) == TA_RIGHT) dx = -width;
  // drawText puts the baseline at y, so top alignment moves the text down by the ascent and bottom
  // alignment moves it up by the descent.
  double baseline = fm.ascent();
  if ((align & TA_BASELINE) == TA_BASELINE) baseline = 0;
  else if (align & TA_BOTTOM) baseline = -fm.descent();

  painter_->save();
  painter_->translate(at.x, at.y);
  // lfEscapement is in tenths of a degree counter-clockwise, while Qt rotates clockwise on a
  // downward y axis. An escapement of 900 gives rotate(-90), and the text runs upward.
  if (lf.lfEscapement != 0) painter_->rotate(-lf.lfEscapement / 10.0);
  // The background box is filled here and opaque mode is then turned off, so drawText does not
  // paint a second background over it.
  if (BkMode() == OPAQUE)
    painter_->fillRect(QRectF(dx, baseline - fm.ascent(), width, fm.ascent() + fm.descent()),
                       ToQColor(BkColor()));
  painter_->setBackgroundMode(Qt::TransparentMode);
  painter_->setFont(font);
  painter_->setPen(ToQColor(TextColor()));
  painter_->drawText(QPointF(dx, baseline), s);
  painter_->restore();
}

QImage RenderToImage(int width, int height, const DrawFunction& draw) {
  // Zero or negative sizes are raised to one pixel so the QImage is never null.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  {
    // The surface is scoped so it restores the painter's transform before end() is called.
    QPainterSurface surface(&painter);
    draw(surface);
  }
  painter.end();
  return image;
}

bool SavePng(const std::string& path, int width, int height, const DrawFunction& draw) {
  return RenderToImage(width, height, draw).save(QString::fromStdString(path), "PNG");
}

bool SaveSvg(const std::string& path, int width, int height, const DrawFunction& draw) {
#ifdef MORV8_HAVE_QT_SVG
  QSvgGenerator svg;
  svg.setFileName(QString::fromStdString(path));
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  QPainter painter;
  // When the file cannot be opened, begin fails and the function reports false.
  if (!painter.begin(&svg)) return false;
  painter.fillRect(QRect(0, 0, width, height), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  {
    QPainterSurface surface(&painter);
    draw(surface);
  }
  return painter.end();
#else
  (void)path, (void)width, (void)height, (void)draw;
  return false;
#endif
}

bool SavePdf(const std::string& path, int width, int height, const DrawFunction& draw) {
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  // Pixels at 96 per inch become points at 72. A 960 x 480 picture gives a 720 x 360 point page,
  // 10 by 5 inches.
  printer.setPageSize(QPageSize(QSizeF(width * 72.0 / 96.0, height * 72.0 / 96.0), QPageSize::Point));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Full-page mode with zero margins puts the painter's origin at the corner of the paper.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  {
    QPainterSurface surface(&painter);
    draw(surface);
  }
  return painter.end();
}

}  // namespace morv8::platform::qt
