#include "companion/default_colors.h"

namespace morv8 {

const platform::COLORREF* GetDefaultColorList() {
  using platform::RGB;
  // Chosen for contrast with each other, with a black backbone and with
  // white paper; dark and light ones alternate so neighbours differ in print.
  static constexpr platform::COLORREF kColors[kDefaultColorCount] = {
      RGB(220, 20, 60),   RGB(0, 114, 178),  RGB(0, 158, 115),  RGB(230, 159, 0),
      RGB(204, 121, 167), RGB(86, 180, 233), RGB(213, 94, 0),   RGB(240, 228, 66),
      RGB(128, 128, 128), RGB(106, 61, 154), RGB(51, 160, 44),  RGB(177, 89, 40),
      RGB(251, 154, 153), RGB(0, 0, 128),    RGB(128, 128, 0),  RGB(0, 128, 128),
  };
  return kColors;
}

}  // namespace morv8
