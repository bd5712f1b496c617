/*
 * Keeps a surface's drawing state: a handle-keyed table of pens, brushes and fonts, the three
 * selected handles, the current position, the text settings and a Mapping. The constructor enters
 * the stock objects under handle index + 1, and created objects take handles counting up from
 * nextHandle_. Each drawing call updates state where needed and then calls a protected Paint hook,
 * whose default does nothing. Mapping turns logical units into device pixels by an origin shift
 * and an extent ratio, and FixIsotropic keeps both isotropic scales equal.
 */
#include "platform/gdi_surface_base.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace morv8::platform {
namespace {

// Valid stock indexes are WHITE_BRUSH through NULL_PEN plus the two font indexes; 9 to 12 and
// every other value have no stock object.
bool IsStockIndex(int index) {
  return (index >= WHITE_BRUSH && index <= NULL_PEN) || index == SYSTEM_FONT ||
         index == DEFAULT_GUI_FONT;
}

// Only the height and weight are set; every other LOGFONTA field stays zero.
LOGFONTA StockFont(int height, int weight) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  return f;
}

}  // namespace

double Mapping::ScaleX() const {
  // A zero window extent falls back to a scale of 1 instead of dividing by zero; otherwise a
  // viewport of 200 over a window of 100 gives 2.0.
  if (mode == MM_TEXT || windowExt.cx == 0) return 1.0;
  return static_cast<double>(viewportExt.cx) / windowExt.cx;
}

double Mapping::ScaleY() const {
  if (mode == MM_TEXT || windowExt.cy == 0) return 1.0;
  return static_cast<double>(viewportExt.cy) / windowExt.cy;
}

// Shifts by the window origin, scales, then shifts by the viewport origin: with windowOrg.x 10,
// scale 2 and viewportOrg.x 5, x = 20 maps to (20 - 10) * 2 + 5 = 25.
double Mapping::DeviceX(double x) const { return (x - windowOrg.x) * ScaleX() + viewportOrg.x; }
double Mapping::DeviceY(double y) const { return (y - windowOrg.y) * ScaleY() + viewportOrg.y; }

Point Mapping::LPtoDP(Point p) const {
  // floor(v + 0.5) rounds halves upward, so 2.5 gives 3 and -2.5 gives -2; TruncToInt32 then
  // saturates anything beyond 32 bits.
  return Point{TruncToInt32(std::floor(DeviceX(p.x) + 0.5)),
               TruncToInt32(std::floor(DeviceY(p.y) + 0.5))};
}

void Mapping::FixIsotropic() {
  // Does nothing outside MM_ISOTROPIC, or while any extent is zero, because the ratios below would
  // be undefined.
  if (mode != MM_ISOTROPIC || windowExt.cx == 0 || windowExt.cy == 0) return;
  if (viewportExt.cx == 0 || viewportExt.cy == 0) return;
  const double xdim = static_cast<double>(viewportExt.cx) / windowExt.cx;
  const double ydim = static_cast<double>(viewportExt.cy) / windowExt.cy;
  // With window 100x100 and viewport 400x200, xdim is 4 and ydim is 2, so cx becomes 400 * 0.5 =
  // 200. fabs makes the factor positive, so an extent that points the other way keeps its sign.
  if (xdim > ydim) {
    const int32_t minimum = viewportExt.cx >= 0 ? 1 : -1;
    viewportExt.cx = TruncToInt32(std::floor(viewportExt.cx * std::fabs(ydim / xdim) + 0.5));
    // A shrink that rounds to zero becomes 1 or -1 with the original sign, since a zero extent
    // would disable the scale.
    if (viewportExt.cx == 0) viewportExt.cx = minimum;
  } else {
    const int32_t minimum = viewportExt.cy >= 0 ? 1 : -1;
    viewportExt.cy = TruncToInt32(std::floor(viewportExt.cy * std::fabs(xdim / ydim) + 0.5));
    if (viewportExt.cy == 0) viewportExt.cy = minimum;
  }
}

// Stock handles are index + 1 so that 0 stays free to mean no object; the grays array must follow
// the order WHITE_BRUSH to BLACK_BRUSH.
GdiSurfaceBase::GdiSurfaceBase() {
  const COLORREF grays[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                            RGB(64, 64, 64), RGB(0, 0, 0)};
  for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) {
    Object o(Kind::kBrush, true);
    o.brush = BrushInfo{BrushKind::kSolid, 0, grays[i]};
    objects_.emplace(static_cast<HGDIOBJ>(i + 1), o);
  }
  Object hollow(Kind::kBrush, true);
  hollow.brush = BrushInfo{BrushKind::kHollow, 0, 0};
  objects_.emplace(NULL_BRUSH + 1, hollow);
  // The pens array is read at i - WHITE_PEN, so its order must be WHITE_PEN, BLACK_PEN, NULL_PEN.
  const PenInfo pens[] = {{PS_SOLID, 0, RGB(255, 255, 255)}, {PS_SOLID, 0, 0}, {PS_NULL, 0, 0}};
  for (int i = WHITE_PEN; i <= NULL_PEN; ++i) {
    Object o(Kind::kPen, true);
    o.pen = pens[i - WHITE_PEN];
    objects_.emplace(static_cast<HGDIOBJ>(i + 1), o);
  }
  Object system(Kind::kFont, true);
  system.font = StockFont(16, 700);
  objects_.emplace(SYSTEM_FONT + 1, system);
  Object gui(Kind::kFont, true);
  gui.font = StockFont(-11, 400);
  objects_.emplace(DEFAULT_GUI_FONT + 1, gui);

  // All three start on stock objects, so each selected handle names an entry in the table from the
  // start.
  pen_ = BLACK_PEN + 1;
  brush_ = WHITE_BRUSH + 1;
  font_ = SYSTEM_FONT + 1;
}

GdiSurfaceBase::~GdiSurfaceBase() = default;

HGDIOBJ GdiSurfaceBase::Add(Object object) {
  // The counter only increments, so a deleted handle is not handed out again and stays unknown to
  // Find.
  const HGDIOBJ h = nextHandle_++;
  objects_.emplace(h, std::move(object));
  return h;
}

const GdiSurfaceBase::Object* GdiSurfaceBase::Find(HGDIOBJ handle) const {
  const auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : &it->second;
}

HGDIOBJ GdiSurfaceBase::CreatePen(int style, int width, COLORREF color) {
  Object o(Kind::kPen);
  // A negative width is stored as 0, the one-device-pixel pen.
  o.pen = PenInfo{style, width < 0 ? 0 : width, color};
  return Add(o);
}

HGDIOBJ GdiSurfaceBase::CreateSolidBrush(COLORREF color) {
  Object o(Kind::kBrush);
  o.brush = BrushInfo{BrushKind::kSolid, 0, color};
  return Add(o);
}

HGDIOBJ GdiSurfaceBase::CreateHatchBrush(int hatchStyle, COLORREF color) {
  // An unknown hatch style creates nothing and returns 0.
  if (hatchStyle < HS_HORIZONTAL || hatchStyle > HS_DIAGCROSS) return 0;
  Object o(Kind::kBrush);
  o.brush = BrushInfo{BrushKind::kHatched, hatchStyle, color};
  return Add(o);
}

HGDIOBJ GdiSurfaceBase::CreateFontIndirect(const LOGFONTA& font) {
  Object o(Kind::kFont);
  o.font = font;
  return Add(o);
}

HGDIOBJ GdiSurfaceBase::GetStockObject(int index) {
  return IsStockIndex(index) ? static_cast<HGDIOBJ>(index + 1) : 0;
}

HGDIOBJ GdiSurfaceBase::SelectObject(HGDIOBJ object) {
  const Object* o = Find(object);
  if (o == nullptr) return 0;
  // The object's kind picks which slot it replaces, so selecting a font leaves the pen and brush
  // alone; exchange returns the previous handle of that kind.
  HGDIOBJ* slot = o->kind == Kind::kPen ? &pen_ : o->kind == Kind::kBrush ? &brush_ : &font_;
  return std::exchange(*slot, object);
}

bool GdiSurfaceBase::DeleteObject(HGDIOBJ object) {
  const Object* o = Find(object);
  if (o == nullptr) return false;
  // A stock object reports success but is kept; a created object that is currently selected is
  // refused, so the selected handles stay valid.
  if (o->stock) return true;
  if (object == pen_ || object == brush_ || object == font_) return false;
  objects_.erase(object);
  return true;
}

Point GdiSurfaceBase::MoveTo(int32_t x, int32_t y) { return std::exchange(position_, Point{x, y}); }

bool GdiSurfaceBase::LineTo(int32_t x, int32_t y) {
  // The end point becomes the new current position, so consecutive LineTo calls draw a connected
  // path.
  const Point from = std::exchange(position_, Point{x, y});
  PaintLine(from, position_);
  return true;
}

bool GdiSurfaceBase::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  PaintRectangle(Rect{l, t, r, b});
  return true;
}

bool GdiSurfaceBase::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
  PaintRoundRect(Rect{l, t, r, b}, w, h);
  return true;
}

bool GdiSurfaceBase::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  PaintEllipse(Rect{l, t, r, b});
  return true;
}

bool GdiSurfaceBase::Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
                         int32_t xe, int32_t ye) {
  PaintArc(Rect{l, t, r, b}, Point{xs, ys}, Point{xe, ye});
  return true;
}

bool GdiSurfaceBase::Polygon(const Point* points, int count) {
  // A null array or fewer than two points is refused before the hook runs.
  if (points == nullptr || count < 2) return false;
  PaintPolygon(points, count);
  return true;
}

unsigned GdiSurfaceBase::SetTextAlign(unsigned flags) { return std::exchange(textAlign_, flags); }
COLORREF GdiSurfaceBase::SetTextColor(COLORREF c) { return std::exchange(textColor_, c); }
COLORREF GdiSurfaceBase::SetBkColor(COLORREF c) { return std::exchange(bkColor_, c); }

int GdiSurfaceBase::SetBkMode(int mode) {
  // Any other mode is refused with 0 and leaves the current mode unchanged.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(bkMode_, mode);
}

bool GdiSurfaceBase::TextOut(int32_t x, int32_t y, const char* text, int length) {
  if (text == nullptr || length < 0) return false;
  // Stop at a terminator inside the given length: never read past the text.
  const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
  // For length 5 and the bytes a, b, NUL, c, d, n is 2.
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : length;
  PaintText(Point{x, y}, std::string(text, n));
  return true;
}

int GdiSurfaceBase::SetMapMode(int mode) {
  // Out-of-range modes return 0; a fixed mode resets both extents to 1x1 but keeps both origins.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int previous = std::exchange(mapping_.mode, mode);
  if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
    mapping_.windowExt = Size{1, 1};
    mapping_.viewportExt = Size{1, 1};
  }
  return previous;
}

Size GdiSurfaceBase::SetWindowExt(int32_t cx, int32_t cy) {
  const Size previous = mapping_.windowExt;
  // Extents only change in the two scalable modes; in any other mode the stored extent is returned
  // unchanged.
  if (mapping_.mode != MM_ISOTROPIC && mapping_.mode != MM_ANISOTROPIC) return previous;
  if (cx == 0 || cy == 0) return previous;  // refused, as the platform refuses it
  mapping_.windowExt = Size{cx, cy};
  // Each change shrinks the stored viewport again in isotropic mode, so the order of SetWindowExt
  // and SetViewportExt calls changes the final viewport.
  mapping_.FixIsotropic();
  return previous;
}

Size GdiSurfaceBase::SetViewportExt(int32_t cx, int32_t cy) {
  const Size previous = mapping_.viewportExt;
  if (mapping_.mode != MM_ISOTROPIC && mapping_.mode != MM_ANISOTROPIC) return previous;
  if (cx == 0 || cy == 0) return previous;
  mapping_.viewportExt = Size{cx, cy};
  mapping_.FixIsotropic();
  return previous;
}

Point GdiSurfaceBase::SetViewportOrg(int32_t x, int32_t y) {
  return std::exchange(mapping_.viewportOrg, Point{x, y});
}

Point GdiSurfaceBase::SetWindowOrg(int32_t x, int32_t y) {
  return std::exchange(mapping_.windowOrg, Point{x, y});
}

// These lookups rely on the selected handle being in the table, which the constructor and
// DeleteObject's refusal keep true.
const PenInfo& GdiSurfaceBase::CurrentPen() const { return Find(pen_)->pen; }
const BrushInfo& GdiSurfaceBase::CurrentBrush() const { return Find(brush_)->brush; }
const LOGFONTA& GdiSurfaceBase::CurrentFont() const { return Find(font_)->font; }

int GdiSurfaceBase::LiveObjects() const {
  int n = 0;
  // Stock entries are skipped, so a fresh surface reports 0.
  for (const auto& [handle, object] : objects_) n += object.stock ? 0 : 1;
  return n;
}

// The default hooks draw nothing; subclasses override them to produce output.
void GdiSurfaceBase::PaintLine(Point, Point) {}
void GdiSurfaceBase::PaintRectangle(const Rect&) {}
void GdiSurfaceBase::PaintRoundRect(const Rect&, int32_t, int32_t) {}
void GdiSurfaceBase::PaintEllipse(const Rect&) {}
void GdiSurfaceBase::PaintArc(const Rect&, Point, Point) {}
void GdiSurfaceBase::PaintPolygon(const Point*, int) {}
void GdiSurfaceBase::PaintText(Point, const std::string&) {}

}  // namespace morv8::platform
