#pragma once
// The feature colour list of DNA maps: 16 distinct colours that stay apart
// on screen and in print, none of them white. A feature's style byte picks
// one by its low four bits.
#include "platform/gdi_geometry.h"

namespace morv8 {

constexpr int kDefaultColorCount = 16;

// A static table of kDefaultColorCount COLORREF values; never null, never freed.
const platform::COLORREF* GetDefaultColorList();

}  // namespace morv8
