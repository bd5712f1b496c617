/*
 * Scales manager column widths from pixels at 96 dpi to the primary screen's logical resolution,
 * with a rounding MulDiv helper.
 */
#include "ui/managers/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <cstdint>

namespace morv8::ui {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const int64_t half = (c > 0 ? c : -c) / 2;
  // Half of |c| moves the quotient away from zero before truncation, so halves round outward:
  // MulDiv(-5, 1, 2) gives (-5 - 1) / 2 = -3, and MulDiv(100, 144, 96) gives 150.
  const int64_t rounded = ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
  if (rounded > INT_MAX || rounded < INT_MIN) return -1;
  return static_cast<int>(rounded);
}

int ScreenPercent() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
  return MulDiv(100, dpi, 96);
}

int ScaledWidth(int width, int percent) { return percent > 10 ? MulDiv(width, percent, 100) : width; }

}  // namespace morv8::ui
