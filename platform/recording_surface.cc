/*
 * Records every drawing, object and state call made on a surface as a SurfaceCall, and still hands
 * each call to GdiSurfaceBase so the surface's state changes as it otherwise would. Each override
 * calls Log with the operation's name, its arguments and a result. Log adds a snapshot of the pen,
 * brush, font, colours, background mode, alignment and mapping at that moment. Calls are kept in
 * order in calls_, and the query methods filter or format that list, so a test can check both what
 * was drawn and with which settings.
 */
#include "platform/recording_surface.h"

#include <cstring>
#include <set>
#include <utility>

namespace morv8::platform {
namespace {

// x goes in the high 32 bits and y in the low 32. y is cast to uint32_t so that a negative y does
// not sign-extend over x, so (1, -1) packs to 8589934591.
int64_t Packed(Point p) { return (int64_t{p.x} << 32) | static_cast<uint32_t>(p.y); }
int64_t Packed(Size s) { return (int64_t{s.cx} << 32) | static_cast<uint32_t>(s.cy); }

}  // namespace

std::string SurfaceCall::ToString() const {
  std::string s = op;
  // A call with points prints as op followed by each point, such as "Polygon (0,0) (10,0) (5,5)",
  // without its args.
  if (!points.empty()) {
    for (const Point& p : points) s += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
  }
  // Otherwise the form is op(args) with any text quoted last. TextOut at (10,20) with "hello"
  // gives TextOut(10,20,5,"hello"), and a call with text but no args gives op("text").
  s += "(";
  for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + std::to_string(args[i]);
  if (!text.empty()) s += std::string(args.empty() ? "" : ",") + "\"" + text + "\"";
  return s + ")";
}

std::vector<SurfaceCall> RecordingSurface::CallsNamed(std::string_view op) const {
  std::vector<SurfaceCall> out;
  for (const SurfaceCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

// Keeps only calls that put marks on the surface or set where a line starts; object creation,
// selection and state changes are left out.
std::vector<SurfaceCall> RecordingSurface::DrawingCalls() const {
  static const std::set<std::string, std::less<>> kDrawing = {
      "MoveTo", "LineTo", "Rectangle", "RoundRect", "Ellipse", "Arc", "Polygon", "TextOut"};
  std::vector<SurfaceCall> out;
  for (const SurfaceCall& c : calls_)
    if (kDrawing.count(c.op)) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingSurface::Lines() const {
  std::vector<std::string> out;
  for (const SurfaceCall& c : calls_) out.push_back(c.ToString());
  return out;
}

// The returned reference lets a caller add text or points to the entry just logged. It is valid
// only until the next Log, since push_back may reallocate.
SurfaceCall& RecordingSurface::Log(std::string op, std::vector<int64_t> args, int64_t result) {
  SurfaceCall c;
  c.op = std::move(op);
  c.args = std::move(args);
  c.result = result;
  // The snapshot is taken when Log runs. For setters and selection that is after the base call, so
  // it shows the new state; for the drawing calls logged first, it is before drawing.
  c.pen = CurrentPen();
  c.brush = CurrentBrush();
  c.font = CurrentFont();
  c.textColor = TextColor();
  c.bkColor = BkColor();
  c.bkMode = BkMode();
  c.textAlign = TextAlign();
  c.mapping = CurrentMapping();
  calls_.push_back(std::move(c));
  return calls_.back();
}

HGDIOBJ RecordingSurface::CreatePen(int style, int width, COLORREF color) {
  const HGDIOBJ h = GdiSurfaceBase::CreatePen(style, width, color);
  Log("CreatePen", {style, width, color}, h);
  return h;
}

HGDIOBJ RecordingSurface::CreateSolidBrush(COLORREF color) {
  const HGDIOBJ h = GdiSurfaceBase::CreateSolidBrush(color);
  Log("CreateSolidBrush", {color}, h);
  return h;
}

HGDIOBJ RecordingSurface::CreateHatchBrush(int hatchStyle, COLORREF color) {
  const HGDIOBJ h = GdiSurfaceBase::CreateHatchBrush(hatchStyle, color);
  Log("CreateHatchBrush", {hatchStyle, color}, h);
  return h;
}

HGDIOBJ RecordingSurface::CreateFontIndirect(const LOGFONTA& font) {
  const HGDIOBJ h = GdiSurfaceBase::CreateFontIndirect(font);
  SurfaceCall& c = Log("CreateFontIndirect",
                       {font.lfHeight, font.lfWeight, font.lfEscapement, font.lfItalic}, h);
  // The face name is taken up to its first NUL, or as the whole array when it has none.
  const void* nul = std::memchr(font.lfFaceName, 0, sizeof font.lfFaceName);
  c.text.assign(font.lfFaceName,
                nul ? static_cast<const char*>(nul) - font.lfFaceName : sizeof font.lfFaceName);
  return h;
}

HGDIOBJ RecordingSurface::GetStockObject(int index) {
  const HGDIOBJ h = GdiSurfaceBase::GetStockObject(index);
  Log("GetStockObject", {index}, h);
  return h;
}

HGDIOBJ RecordingSurface::SelectObject(HGDIOBJ object) {
  const HGDIOBJ previous = GdiSurfaceBase::SelectObject(object);
  // The logged result is the object that was selected before this call.
  Log("SelectObject", {object}, previous);
  return previous;
}

bool RecordingSurface::DeleteObject(HGDIOBJ object) {
  const bool ok = GdiSurfaceBase::DeleteObject(object);
  Log("DeleteObject", {object}, ok);
  return ok;
}

Point RecordingSurface::MoveTo(int32_t x, int32_t y) {
  const Point previous = GdiSurfaceBase::MoveTo(x, y);
  Log("MoveTo", {x, y}, Packed(previous));
  return previous;
}

bool RecordingSurface::LineTo(int32_t x, int32_t y) {
  // The position is read before the base call moves it, so the logged result is the line's
  // starting point.
  const Point from = CurrentPosition();
  Log("LineTo", {x, y}, Packed(from));
  return GdiSurfaceBase::LineTo(x, y);
}

bool RecordingSurface::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  // Logged with result 1 before drawing, whatever the base call then returns.
  Log("Rectangle", {l, t, r, b}, 1);
  return GdiSurfaceBase::Rectangle(l, t, r, b);
}

bool RecordingSurface::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
  Log("RoundRect", {l, t, r, b, w, h}, 1);
  return GdiSurfaceBase::RoundRect(l, t, r, b, w, h);
}

bool RecordingSurface::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  Log("Ellipse", {l, t, r, b}, 1);
  return GdiSurfaceBase::Ellipse(l, t, r, b);
}

bool RecordingSurface::Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
                           int32_t xe, int32_t ye) {
  Log("Arc", {l, t, r, b, xs, ys, xe, ye}, 1);
  return GdiSurfaceBase::Arc(l, t, r, b, xs, ys, xe, ye);
}

bool RecordingSurface::Polygon(const Point* points, int count) {
  const bool ok = GdiSurfaceBase::Polygon(points, count);
  SurfaceCall& c = Log("Polygon", {count}, ok);
  // Points are copied only when the base call succeeded. A failed polygon keeps its count but no
  // points, so ToString prints it in the op(args) form.
  if (ok) c.points.assign(points, points + count);
  return ok;
}

unsigned RecordingSurface::SetTextAlign(unsigned flags) {
  const unsigned previous = GdiSurfaceBase::SetTextAlign(flags);
  Log("SetTextAlign", {flags}, previous);
  return previous;
}

COLORREF RecordingSurface::SetTextColor(COLORREF color) {
  const COLORREF previous = GdiSurfaceBase::SetTextColor(color);
  Log("SetTextColor", {color}, previous);
  return previous;
}

COLORREF RecordingSurface::SetBkColor(COLORREF color) {
  const COLORREF previous = GdiSurfaceBase::SetBkColor(color);
  Log("SetBkColor", {color}, previous);
  return previous;
}

int RecordingSurface::SetBkMode(int mode) {
  const int previous = GdiSurfaceBase::SetBkMode(mode);
  Log("SetBkMode", {mode}, previous);
  return previous;
}

bool RecordingSurface::TextOut(int32_t x, int32_t y, const char* text, int length) {
  const bool ok = GdiSurfaceBase::TextOut(x, y, text, length);
  SurfaceCall& c = Log("TextOut", {x, y, length}, ok);
  if (ok) {
    // The text is cut at the first NUL within length, so "ab\0cd" with length 5 records "ab".
    const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
    c.text.assign(text, nul ? static_cast<const char*>(nul) - text : length);
  }
  return ok;
}

int RecordingSurface::SetMapMode(int mode) {
  const int previous = GdiSurfaceBase::SetMapMode(mode);
  Log("SetMapMode", {mode}, previous);
  return previous;
}

Size RecordingSurface::SetWindowExt(int32_t cx, int32_t cy) {
  const Size previous = GdiSurfaceBase::SetWindowExt(cx, cy);
  // The previous extent is packed into the result like a point, with cx in the high half and cy in
  // the low half.
  Log("SetWindowExt", {cx, cy}, Packed(previous));
  return previous;
}

Size RecordingSurface::SetViewportExt(int32_t cx, int32_t cy) {
  const Size previous = GdiSurfaceBase::SetViewportExt(cx, cy);
  Log("SetViewportExt", {cx, cy}, Packed(previous));
  return previous;
}

Point RecordingSurface::SetViewportOrg(int32_t x, int32_t y) {
  const Point previous = GdiSurfaceBase::SetViewportOrg(x, y);
  Log("SetViewportOrg", {x, y}, Packed(previous));
  return previous;
}

Point RecordingSurface::SetWindowOrg(int32_t x, int32_t y) {
  const Point previous = GdiSurfaceBase::SetWindowOrg(x, y);
  Log("SetWindowOrg", {x, y}, Packed(previous));
  return previous;
}

}  // namespace morv8::platform
