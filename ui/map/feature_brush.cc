/*
 * Builds the brush for one map feature and selects it for as long as the FeatureBrush lives; the
 * destructor selects the previous brush again before deleting it.
 */
#include "ui/map/feature_brush.h"

#include "companion/default_colors.h"

namespace morv8::ui {

FeatureBrush::FeatureBrush(platform::DrawSurface& dc, const seqdata::MapFeature& feature)
    : dc_(dc), color_(GetDefaultColorList()[feature.style & 0x0F]) {
  const int hatch = feature.style >> 4;
  // High nibbles 1 to 6 become hatch styles 0 to 5; a style of 0x23, for example, gives colour 3
  // with hatch style 1.
  brush_ = (hatch == 0 || hatch > 6) ? dc.CreateSolidBrush(color_)
                                     : dc.CreateHatchBrush(hatch - 1, color_);
  previous_ = dc.SelectObject(brush_);
}

FeatureBrush::~FeatureBrush() {
  if (previous_) dc_.SelectObject(previous_);
  dc_.DeleteObject(brush_);
}

}  // namespace morv8::ui
