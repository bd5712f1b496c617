#pragma once
#include "platform/gdi_geometry.h"

namespace morv8 {

// The centre of a rectangle: half of (left + right), half of (top + bottom),
// each halved with truncation toward zero.
platform::Point GetRectCenter(const platform::Rect& rect);

}  // namespace morv8
