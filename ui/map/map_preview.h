#pragma once
// The preview scaling of a map: the map's extent width W is mapped onto four
// fifths of the target's width b (isotropic, window W x W, viewport
// v x v with v = 4b/5, viewport origin (1, 1)), so map point (x, y) lands at
// device (1 + x·v/W, 1 + y·v/W). The map's own origin, not the extent's
// corner, sits at the target's top-left.
#include "platform/draw_surface.h"
#include "seqdata/dmp_data_obj.h"

namespace morv8::ui {

// Sets up the mapping, text alignment (centre, top) and opaque background,
// then draws a linear or circular map; any other mapType draws nothing.
// An extent of zero width, or a target too narrow for a viewport, draws
// nothing either. `target` is the button's (or picture's) rectangle in
// device pixels.
void PaintMapPreview(seqdata::DMPDataObj& map, platform::DrawSurface& dc, const platform::Rect& target);

// The height a picture of the given width needs to show the whole preview:
// the extent's bottom edge mapped as above, plus the same margin the width
// leaves on the right. At least 1.
int32_t MapPreviewHeight(const seqdata::DMPDataObj& map, int32_t width);

}  // namespace morv8::ui
