#pragma once
// DrawSurface: the library's drawing surface, with the meaning of the
// platform's device context and its graphics objects.
//
// - Drawing objects (pens, brushes, fonts) are created on the surface and
//   named by handles. SelectObject makes one current and returns the handle
//   of the same kind it replaces (0 for an unknown handle, which changes
//   nothing). DeleteObject frees an object that is not selected; stock
//   objects are never freed.
// - Pens: style (PS_*), width in logical units (0 = one device pixel whatever
//   the mapping), colour. Brushes: solid, hatched (HS_*, the gaps take the
//   background colour while the background mode is OPAQUE) or hollow. Fonts:
//   a LOGFONTA (negative height = character height in logical units,
//   escapement in tenths of a degree counter-clockwise).
// - Coordinates are logical units, x to the right and y downwards, turned
//   into device pixels by the mapping mode, window and viewport.
// - Rectangle, RoundRect, Ellipse and Polygon are outlined with the current
//   pen and filled with the current brush. Arc draws the part of the ellipse
//   in the box counter-clockwise (as seen on screen) from the radial through
//   the first point to the radial through the second; with both radials the
//   same it draws the whole ellipse.
// - TextOut places its text by the text alignment flags (TA_*) around the
//   reference point, in the text colour, over a background box in the
//   background colour when the background mode is OPAQUE.
#include <cstdint>

#include "platform/gdi_geometry.h"
#include "platform/logfont.h"

namespace morv8::platform {

using HGDIOBJ = uint32_t;  // 0: no object

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
// Hatch styles.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;  // downward from left to right
constexpr int HS_BDIAGONAL = 3;  // upward from left to right
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;
// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Text alignment flags.
constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // --- Drawing objects ---
  virtual HGDIOBJ CreatePen(int style, int width, COLORREF color) = 0;
  virtual HGDIOBJ CreateSolidBrush(COLORREF color) = 0;
  virtual HGDIOBJ CreateHatchBrush(int hatchStyle, COLORREF color) = 0;
  virtual HGDIOBJ CreateFontIndirect(const LOGFONTA& font) = 0;
  virtual HGDIOBJ GetStockObject(int index) = 0;
  virtual HGDIOBJ SelectObject(HGDIOBJ object) = 0;
  virtual bool DeleteObject(HGDIOBJ object) = 0;
  // Selects a stock object; returns the object it replaces.
  HGDIOBJ SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

  // --- Lines and shapes, in logical units ---
  virtual Point MoveTo(int32_t x, int32_t y) = 0;  // returns the previous position
  virtual bool LineTo(int32_t x, int32_t y) = 0;
  virtual bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual bool RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t ellipseWidth, int32_t ellipseHeight) = 0;
  virtual bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                   int32_t yStart, int32_t xEnd, int32_t yEnd) = 0;
  virtual bool Polygon(const Point* points, int count) = 0;

  // --- Text ---
  virtual unsigned SetTextAlign(unsigned flags) = 0;  // returns the previous flags
  virtual COLORREF SetTextColor(COLORREF color) = 0;  // returns the previous colour
  virtual COLORREF SetBkColor(COLORREF color) = 0;
  virtual int SetBkMode(int mode) = 0;                // returns the previous mode
  virtual bool TextOut(int32_t x, int32_t y, const char* text, int length) = 0;

  // --- Mapping ---
  virtual int SetMapMode(int mode) = 0;  // returns the previous mode
  virtual Size SetWindowExt(int32_t cx, int32_t cy) = 0;
  virtual Size SetViewportExt(int32_t cx, int32_t cy) = 0;
  virtual Point SetViewportOrg(int32_t x, int32_t y) = 0;
  virtual Point SetWindowOrg(int32_t x, int32_t y) = 0;
};

}  // namespace morv8::platform
