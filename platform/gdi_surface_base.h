#pragma once
// GdiSurfaceBase: the state every DrawSurface keeps, with the platform's
// rules: the table of drawing objects and the stock objects, the selected
// pen, brush and font, the current position, text and background settings,
// and the mapping from logical units to device pixels. Subclasses turn the
// drawing calls into pixels (QPainterSurface) or into a log
// (RecordingSurface) through the protected hooks.
//
// A fresh surface holds the black pen, the white brush and the system font,
// black text on an opaque white background, alignment TA_LEFT | TA_TOP and
// mapping mode MM_TEXT (one logical unit per device pixel).
#include <map>
#include <string>
#include <vector>

#include "platform/draw_surface.h"

namespace morv8::platform {

struct PenInfo {
  int style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
  friend bool operator==(const PenInfo&, const PenInfo&) = default;
};

enum class BrushKind { kSolid, kHatched, kHollow };

struct BrushInfo {
  BrushKind kind = BrushKind::kSolid;
  int hatch = 0;  // HS_* when kind is kHatched
  COLORREF color = 0;
  friend bool operator==(const BrushInfo&, const BrushInfo&) = default;
};

// Mapping mode, window and viewport, with the arithmetic that turns logical
// coordinates into device coordinates.
struct Mapping {
  int mode = MM_TEXT;
  Point windowOrg;
  Size windowExt{1, 1};
  Point viewportOrg;
  Size viewportExt{1, 1};

  double ScaleX() const;
  double ScaleY() const;
  // Device coordinates, not rounded.
  double DeviceX(double x) const;
  double DeviceY(double y) const;
  // Device point rounded to the nearest pixel, as the platform rounds.
  Point LPtoDP(Point p) const;
  // Isotropic mode keeps one unit equally long on both axes: the viewport
  // extent on the axis with the larger scale is shrunk to match the other.
  void FixIsotropic();
};

class GdiSurfaceBase : public DrawSurface {
 public:
  GdiSurfaceBase();
  ~GdiSurfaceBase() override;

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

  // --- State, for subclasses and tests ---
  const PenInfo& CurrentPen() const;
  const BrushInfo& CurrentBrush() const;
  const LOGFONTA& CurrentFont() const;
  HGDIOBJ SelectedPen() const { return pen_; }
  HGDIOBJ SelectedBrush() const { return brush_; }
  HGDIOBJ SelectedFont() const { return font_; }
  Point CurrentPosition() const { return position_; }
  unsigned TextAlign() const { return textAlign_; }
  COLORREF TextColor() const { return textColor_; }
  COLORREF BkColor() const { return bkColor_; }
  int BkMode() const { return bkMode_; }
  const Mapping& CurrentMapping() const { return mapping_; }
  // Objects created and not yet deleted (stock objects not counted).
  int LiveObjects() const;

 protected:
  // Painting hooks: called after the state has been checked, with logical
  // coordinates as given. The default implementations draw nothing.
  virtual void PaintLine(Point from, Point to);
  virtual void PaintRectangle(const Rect& box);
  virtual void PaintRoundRect(const Rect& box, int32_t ellipseWidth, int32_t ellipseHeight);
  virtual void PaintEllipse(const Rect& box);
  virtual void PaintArc(const Rect& box, Point start, Point end);
  virtual void PaintPolygon(const Point* points, int count);
  virtual void PaintText(Point at, const std::string& text);

 private:
  enum class Kind { kPen, kBrush, kFont };
  struct Object {
    explicit Object(Kind k, bool isStock = false) : kind(k), stock(isStock) {}
    Kind kind;
    bool stock;
    PenInfo pen;
    BrushInfo brush;
    LOGFONTA font{};
  };

  HGDIOBJ Add(Object object);
  const Object* Find(HGDIOBJ handle) const;

  std::map<HGDIOBJ, Object> objects_;
  HGDIOBJ nextHandle_ = 100;  // below are the stock objects, handle = index + 1
  HGDIOBJ pen_ = 0;
  HGDIOBJ brush_ = 0;
  HGDIOBJ font_ = 0;
  Point position_;
  unsigned textAlign_ = TA_LEFT | TA_TOP;
  COLORREF textColor_ = 0;
  COLORREF bkColor_ = RGB(255, 255, 255);
  int bkMode_ = OPAQUE;
  Mapping mapping_;
};

}  // namespace morv8::platform
