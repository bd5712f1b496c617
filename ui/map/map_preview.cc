/*
 * Paints a map preview onto a target and gives the picture height that shows it whole; both scale
 * by the extent width in the same way.
 */
#include "ui/map/map_preview.h"

#include <algorithm>

#include "ui/map/map_drawing.h"

namespace morv8::ui {

void PaintMapPreview(seqdata::DMPDataObj& map, platform::DrawSurface& dc, const platform::Rect& target) {
  const platform::Rect extent = GetMapExtent(map);
  const int64_t w = extent.Width();
  dc.SetMapMode(platform::MM_ISOTROPIC);
  // The mapping mode is set before this check, so it stays set even when nothing is drawn.
  if (w <= 0) return;
  const int32_t window = platform::Clamp32(w);
  dc.SetWindowExt(window, window);
  // A 250-pixel target gives v = 200.
  const int32_t v = platform::Clamp32((4 * target.Width()) / 5);
  if (v <= 0) return;
  dc.SetViewportExt(v, v);
  dc.SetViewportOrg(1, 1);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  dc.SetBkMode(platform::OPAQUE);
  if (map.MapType() == seqdata::DMPDataObj::kLinear) DrawLinearMap(map, dc);
  else if (map.MapType() == seqdata::DMPDataObj::kCircular) DrawCircularMap(map, dc);
}

int32_t MapPreviewHeight(const seqdata::DMPDataObj& map, int32_t width) {
  const platform::Rect extent = GetMapExtent(map);
  const int64_t w = extent.Width();
  if (w <= 0 || width <= 0) return std::max(width, 1);
  const int64_t v = (4 * int64_t{width}) / 5;
  // Rounds up: bottom 300, v 200, w 400 gives 150, plus the origin offset 1 gives 151.
  const int64_t bottom = 1 + (int64_t{extent.bottom} * v + w - 1) / w;
  // Width 250 adds (250 − 200)/2 = 25, giving 176.
  return platform::Clamp32(std::clamp<int64_t>(bottom + (width - v) / 2, 1, 16384));
}

}  // namespace morv8::ui
