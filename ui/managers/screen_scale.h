#pragma once
// The screen scale the managers size their list columns by: column widths
// are given in pixels at 96 dots per inch and grow with the screen's
// logical resolution.
namespace morv8::ui {

// a * b / c rounded to the nearest integer; -1 when c is 0 or the result does
// not fit an int (MulDiv).
int MulDiv(int a, int b, int c);

// The primary screen's logical resolution in percent of 96 dots per inch.
int ScreenPercent();

// width (pixels at 96 dpi) at the screen scale percent; a scale of 10 or less
// is taken as no scale.
int ScaledWidth(int width, int percent);

}  // namespace morv8::ui
