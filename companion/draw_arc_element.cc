/*
 * Builds the outline of one circular-map band as a list of polygon vertices, then draws that
 * polygon in a single call. Ring turns a distance and an angle around the centre into rounded
 * points and samples arcs densely enough to look smooth. DrawArcElement chooses the vertex order
 * for a plain band or an arrow at either end, and swaps the brush and pen only for the duration of
 * the draw.
 */
#include "companion/draw_arc_element.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace morv8 {
namespace {

using platform::Point;

constexpr double kTwoPi = 6.283185307179586;
// This means at least one vertex per degree of arc.
constexpr double kMaxStep = kTwoPi / 360;  // polygon vertices at least every degree

struct Ring {
  Point center;
  std::vector<Point>* out;

  void At(double distance, double angle) const {
    // Using sin for x and -cos for y puts angle 0 straight up; with y growing downwards, larger
    // angles move clockwise.
    const double x = center.x + distance * std::sin(angle);
    const double y = center.y - distance * std::cos(angle);
    out->push_back(Point{platform::TruncToInt32(std::lround(x)), platform::TruncToInt32(std::lround(y))});
  }
  // Points along the circle of `distance` from angle a to angle b, both ends included.
  void Along(double distance, double a, double b) const {
    // A quarter turn takes ceil(90) = 90 steps, giving 91 points. A zero sweep still takes one
    // step, which repeats the same point.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(b - a) / kMaxStep)));
    for (int i = 0; i <= steps; ++i) At(distance, a + (b - a) * i / steps);
  }
};

}  // namespace

void DrawArcElement(platform::DrawSurface& dc, Point center, int32_t radius, float angle1, float angle2,
                    int32_t width, int direction, platform::COLORREF color, int fill, float headAngle,
                    int wing, int16_t outline) {
  if (!std::isfinite(angle1) || !std::isfinite(angle2)) return;
  const double lo = std::min<double>(angle1, angle2);
  // The sweep is capped at one turn; for example, angles 0 and 7 draw from 0 to 2π.
  const double hi = std::min<double>(std::max<double>(angle1, angle2), lo + kTwoPi);
  const double half = width / 2.0;
  const double outer = radius + half;
  const double inner = radius - half;
  // The head length is clamped to the band's sweep, and a non-finite value gives no head.
  const double head = std::clamp<double>(std::isfinite(headAngle) ? headAngle : 0, 0, hi - lo);
  // reach is measured from the centre line. For example, with width 10 and wing 3, half is 5 and
  // reach is 10, so the wing tips stick out 5 units past each edge.
  const double reach = half + std::max<double>(wing, half);

  std::vector<Point> points;
  const Ring ring{center, &points};
  // The vertices go around the outer edge first, then the arrow head if there is one, then back
  // along the inner edge, which makes a single closed outline.
  if (direction == 1) {
    const double base = hi - head;
    ring.Along(outer, lo, base);
    ring.At(radius + reach, base);
    ring.At(radius, hi);
    ring.At(radius - reach, base);
    ring.Along(inner, base, lo);
  } else if (direction == 2) {
    const double base = lo + head;
    ring.Along(outer, base, hi);
    ring.Along(inner, hi, base);
    ring.At(radius - reach, base);
    ring.At(radius, lo);
    ring.At(radius + reach, base);
  } else {
    ring.Along(outer, lo, hi);
    ring.Along(inner, hi, lo);
  }

  platform::HGDIOBJ oldBrush = 0, pen = 0, oldPen = 0;
  // The previous brush is kept so that it can be selected again after the polygon is drawn.
  if (!fill) oldBrush = dc.SelectStockObject(platform::NULL_BRUSH);
  if (!outline) {
    // The pen is created only when outline is 0, and it is deleted after the old pen has been
    // selected back.
    pen = dc.CreatePen(platform::PS_SOLID, 1, color);
    oldPen = dc.SelectObject(pen);
  }
  dc.Polygon(points.data(), static_cast<int>(points.size()));
  if (pen) {
    dc.SelectObject(oldPen);
    dc.DeleteObject(pen);
  }
  if (oldBrush) dc.SelectObject(oldBrush);
}

}  // namespace morv8
