#pragma once
// The brush of one map feature, selected for the time it is drawn: colour
// from the default colour list by the style's low four bits, solid for a
// high nibble of 0, else hatched with style (high nibble - 1). A high nibble
// above 6 names no hatch style and gives a solid brush.
#include "platform/draw_surface.h"
#include "seqdata/map_records.h"

namespace morv8::ui {

class FeatureBrush {
 public:
  FeatureBrush(platform::DrawSurface& dc, const seqdata::MapFeature& feature);
  // Selects the previous brush again and deletes the feature's brush.
  ~FeatureBrush();
  FeatureBrush(const FeatureBrush&) = delete;
  FeatureBrush& operator=(const FeatureBrush&) = delete;

  platform::COLORREF Color() const { return color_; }

 private:
  platform::DrawSurface& dc_;
  platform::COLORREF color_;
  platform::HGDIOBJ brush_;
  platform::HGDIOBJ previous_;
};

}  // namespace morv8::ui
