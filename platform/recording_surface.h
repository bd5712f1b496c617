#pragma once
// RecordingSurface: a DrawSurface that draws nothing and logs every call with
// its arguments in logical units, together with the pen, brush, font, text
// and background settings in force when a drawing call ran. Tests assert on
// the log to check drawing to the point.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi_surface_base.h"

namespace morv8::platform {

struct SurfaceCall {
  std::string op;              // the operation's name, e.g. "Polygon"
  std::vector<int64_t> args;   // integer arguments in call order
  std::vector<Point> points;   // the points of a Polygon
  std::string text;            // TextOut's text; a font's face name
  int64_t result = 0;          // what the call returned (handles, previous values)
  // State when the call ran.
  PenInfo pen;
  BrushInfo brush;
  LOGFONTA font{};
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;
  unsigned textAlign = 0;
  Mapping mapping;

  // One line: the name and arguments, e.g. "Rectangle(0,-1,10,1)" or
  // "Polygon (100,0) (80,-10)".
  std::string ToString() const;
};

class RecordingSurface : public GdiSurfaceBase {
 public:
  const std::vector<SurfaceCall>& Calls() const { return calls_; }
  std::vector<SurfaceCall> CallsNamed(std::string_view op) const;
  // The drawing calls only (lines, shapes, text), without object handling.
  std::vector<SurfaceCall> DrawingCalls() const;
  std::vector<std::string> Lines() const;
  void Clear() { calls_.clear(); }

  HGDIOBJ CreatePen(int style, int width, COLORREF color) override;
  HGDIOBJ CreateSolidBrush(COLORREF color) override;
  HGDIOBJ CreateHatchBrush(int hatchStyle, COLORREF color) override;
  HGDIOBJ CreateFontIndirect(const LOGFONTA& font) override;
  HGDIOBJ GetStockObject(int index) override;
  HGDIOBJ SelectObject(HGDIOBJ object) override;
  bool DeleteObject(HGDIOBJ object) override;

  Point MoveTo(int32_t x, int32_t y) override;
  bool LineTo(int32_t x, int32_t y) override;
  bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                 int32_t ellipseHeight) override;
  bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
           int32_t xEnd, int32_t yEnd) override;
  bool Polygon(const Point* points, int count) override;

  unsigned SetTextAlign(unsigned flags) override;
  COLORREF SetTextColor(COLORREF color) override;
  COLORREF SetBkColor(COLORREF color) override;
  int SetBkMode(int mode) override;
  bool TextOut(int32_t x, int32_t y, const char* text, int length) override;

  int SetMapMode(int mode) override;
  Size SetWindowExt(int32_t cx, int32_t cy) override;
  Size SetViewportExt(int32_t cx, int32_t cy) override;
  Point SetViewportOrg(int32_t x, int32_t y) override;
  Point SetWindowOrg(int32_t x, int32_t y) override;

 private:
  SurfaceCall& Log(std::string op, std::vector<int64_t> args, int64_t result);

  std::vector<SurfaceCall> calls_;
};

}  // namespace morv8::platform
