#include "ui/map/map_geometry.h"

#include <cmath>
#include <cstdlib>

#include "companion/rect_center.h"

namespace morv8::ui {
namespace {

using platform::Clamp32;
using platform::Point;
using platform::TruncToInt32;

// firstNumber is moved by whole turns of L without looping: the result is
// what repeated subtraction and addition of L would give.
int64_t IntoSequence(int64_t n, int64_t length) {
  if (length <= 0) return n;
  if (n > length) n = (n - 1) % length + 1;
  if (n < 0) n = (n % length + length) % length;
  return n;
}

// The linear scale: x of a sequence position on the bar.
struct LinearScale {
  double scale;
  double x0;
  int32_t X(int32_t position) const { return TruncToInt32(position * scale + x0); }
};

LinearScale ScaleOf(const seqdata::DMPDataObj& map) {
  const int64_t r = map.Radius();
  const double length = map.SeqLength();
  return LinearScale{2.0 * static_cast<double>(r) / length, static_cast<double>(map.Center().x - r)};
}

}  // namespace

Point PointOnCircle(Point c, double d, double t) {
  return Point{TruncToInt32(c.x + d * std::sin(t)), TruncToInt32(c.y - d * std::cos(t))};
}

float PositionAngle(const seqdata::DMPDataObj& map, int32_t position) {
  const int64_t rel = int64_t{position} - map.FirstNumber();
  const int32_t length = map.SeqLength();
  if (!map.IsArc()) return static_cast<float>(static_cast<double>(rel) * (kMapTwoPi / length));
  const double s = map.ArcStartAngle();
  const double e = map.ArcEndAngle();
  const float f = static_cast<float>(rel) / static_cast<float>(length);
  const float t = static_cast<float>(f * (e - s));
  return static_cast<float>(t < 0 ? t + e : t + s);
}

std::optional<int32_t> OriginNumber(const seqdata::DMPDataObj& map) {
  if (map.ShowNumbers() <= 0) return std::nullopt;
  const double s = map.ArcStartAngle();
  const double e = map.ArcEndAngle();
  const bool arc = map.IsArc() != 0;
  if (arc && !((s <= 0 && 0 <= e) || (s <= kMapTwoPi && kMapTwoPi <= e))) return std::nullopt;
  const int64_t first = map.FirstNumber();
  if (!arc || s == 0) return Clamp32(first);
  // Only an arc that starts away from 12 o'clock moves the number, and only
  // that moved number is brought back into the sequence; a full circle shows
  // firstNumber as stored.
  int64_t n = first;
  const int64_t length = map.SeqLength();
  const double a = s < 0 ? -s : kMapTwoPi - s;
  const double v = a * static_cast<double>(length) / (e - s);
  if (std::isfinite(v) && std::fabs(v) < 9e15) {
    int64_t k = static_cast<int64_t>(v);
    if (v > static_cast<double>(k) + 0.5) k += 1;
    n += k;
  }
  return Clamp32(IntoSequence(n, length));
}

std::optional<int> FeatureDirection(const seqdata::MapFeature& f) {
  if (f.kind != 2) return 0;
  if (f.end > f.start) return 1;
  if (f.end < f.start) return 2;
  return std::nullopt;
}

namespace {

int32_t IntoOneTurn(const seqdata::DMPDataObj& map, int32_t position) {
  const int64_t length = map.SeqLength();
  const int64_t rel = int64_t{position} - map.FirstNumber();
  return length > 0 && rel >= length && rel < 2 * length ? Clamp32(position - length) : position;
}

}  // namespace

std::vector<ArcPiece> CircularFeaturePieces(const seqdata::DMPDataObj& map,
                                            const seqdata::MapFeature& f) {
  const std::optional<int> d = FeatureDirection(f);
  if (!d || map.SeqLength() == 0) return {};
  float a1 = PositionAngle(map, f.start);
  float a2 = PositionAngle(map, f.end);
  if (map.IsArc() > 0) {
    // A band across the origin of a circular sequence runs on past its
    // length (end = last base + length). A full circle draws it on through
    // 12 o'clock; an arc takes the position back into the sequence, so that
    // the band comes in two pieces at the arc's ends like any other.
    a1 = PositionAngle(map, IntoOneTurn(map, f.start));
    a2 = PositionAngle(map, IntoOneTurn(map, f.end));
    const float s = map.ArcStartAngle();
    const float e = map.ArcEndAngle();
    if (*d == 0 && a1 > a2 && f.start < f.end) return {{a1, e, 0}, {s, a2, 0}};
    if (*d == 0 && a2 > a1 && f.start > f.end) return {{a2, e, 0}, {s, a1, 0}};
    if (*d == 1 && a1 > a2) return {{a1, e, 0}, {s, a2, 1}};
    if (*d == 2 && a2 > a1) return {{a2, e, 2}, {s, a1, 0}};
  }
  return {{a1, a2, *d}};
}

int32_t DrawnWidth(int32_t width) { return Clamp32(int64_t{width} + (width % 2 != 0 ? 1 : 0)); }

std::array<Point, 7> LinearArrowPolygon(const seqdata::DMPDataObj& map, const seqdata::MapFeature& f) {
  const LinearScale scale = ScaleOf(map);
  const int64_t w = DrawnWidth(f.width);
  const int64_t xs = scale.X(f.start);
  const int64_t xe = scale.X(f.end);
  const int64_t headMax = 3 * ((6 * int64_t{map.Radius()}) / 60);
  const int64_t head = std::min<int64_t>(headMax, std::llabs(xs - xe));
  const int64_t yc = int64_t{map.Center().y} + f.offset;
  const int64_t xb = f.start < f.end ? xe - head : xe + head;
  const int64_t wing = w >= 4 ? w : 2 * w;
  const int64_t hw = w / 2;
  auto P = [](int64_t x, int64_t y) { return Point{Clamp32(x), Clamp32(y)}; };
  return {P(xe, yc),      P(xb, yc - wing), P(xb, yc - hw), P(xs, yc - hw),
          P(xs, yc + hw), P(xb, yc + hw),   P(xb, yc + wing)};
}

platform::Rect LinearBandRect(const seqdata::DMPDataObj& map, const seqdata::MapFeature& f) {
  const LinearScale scale = ScaleOf(map);
  const int64_t hw = DrawnWidth(f.width) / 2;
  const int64_t y = int64_t{map.Center().y} + f.offset;
  return platform::Rect{scale.X(f.start), Clamp32(y - hw), scale.X(f.end), Clamp32(y + hw + 1)};
}

std::array<Point, 7> ShapeArrowPolygon(const seqdata::MapShape& s) {
  const int64_t dx = int64_t{s.x1} - s.x2;
  const int64_t dy = int64_t{s.y1} - s.y2;
  float u;
  if (dx == 0) {
    u = dy < 0 ? -1.5707964f : 1.5707964f;
  } else if (dy == 0) {
    u = dx < 0 ? static_cast<float>(M_PI) : 0.0f;
  } else {
    u = std::atan(static_cast<float>(dy) / static_cast<float>(dx));
    if (dx < 0) u = static_cast<float>(static_cast<double>(u) + M_PI);
  }
  const float cosU = std::cos(-u);
  const float sinU = std::sin(-u);
  const int64_t hx = static_cast<int64_t>(static_cast<float>(s.sizeB + 1) * cosU * 2.0f);
  const int64_t hy = static_cast<int64_t>(static_cast<float>(s.sizeA + 1) * sinU * 2.0f);
  const int64_t wc = static_cast<int64_t>(static_cast<double>(static_cast<float>(s.penWidth) * cosU) / 1.999);
  const int64_t ws = static_cast<int64_t>(static_cast<double>(static_cast<float>(s.penWidth) * sinU) / 1.999);
  const int64_t bx = s.x2 + 2 * hx;
  const int64_t by = s.y2 - 2 * hy;
  auto P = [](int64_t x, int64_t y) { return Point{Clamp32(x), Clamp32(y)}; };
  return {P(s.x2, s.y2),        P(bx + hy, by + hx),  P(bx + ws, by + wc), P(s.x1 + ws, s.y1 + wc),
          P(s.x1 - ws, s.y1 - wc), P(bx - ws, by - wc), P(bx - hy, by - hx)};
}

Point CircularCalloutEnd(const seqdata::MapCallout& c) {
  const int64_t halfW = (int64_t{c.box.right} - c.box.left) / 2;
  const int64_t halfH = (int64_t{c.box.bottom} - c.box.top) / 2;
  const Point center = GetRectCenter(c.box);
  const int64_t cx = center.x;
  const int64_t cy = center.y;
  int64_t x = cx, y = cy;
  if (std::llabs(cx - c.p2.x) > halfW) {
    // Stop one average character short of the label's near edge; an empty
    // label has no character width, so the line ends at the edge itself.
    const int len = c.TextLength();
    const int64_t k = (len > 0 ? (2 * halfW) / len : 0) + halfW;
    x = cx > c.p2.x ? cx - k : cx + k;
  } else {
    y = cy > c.p2.y ? cy - halfH - 1 : cy + halfH;
  }
  return Point{Clamp32(x), Clamp32(y)};
}

}  // namespace morv8::ui
