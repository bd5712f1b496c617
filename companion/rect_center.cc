#include "companion/rect_center.h"

namespace morv8 {

platform::Point GetRectCenter(const platform::Rect& r) {
  // Summed in 64 bits: two large coordinates must not overflow.
  return platform::Point{static_cast<int32_t>((int64_t{r.left} + r.right) / 2),
                         static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2)};
}

}  // namespace morv8
