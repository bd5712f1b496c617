#pragma once
// DrawArcElement: one feature band of a circular DNA map.
//
// Angles are radians clockwise from 12 o'clock. The band spans the smaller to
// the larger of the two angles, clockwise, centred on `radius` and `width`
// logical units wide, and is drawn as one polygon filled with the surface's
// selected brush.
//
// direction: 1 puts an arrow head at the larger ("second") angle, 2 at the
// smaller ("first") angle, anything else none. The head is `headAngle`
// radians long, but never longer than the band; its wings reach beyond the
// band on each side by the larger of `wing` and half the band width.
//
// fill: non-zero fills with the selected brush, 0 leaves the band hollow.
// outline: non-zero outlines with the selected pen; 0 outlines in `color`
// with a one-unit pen made for the call.
//
// A sweep of more than one turn is drawn as one turn; non-finite angles draw
// nothing. The selected objects are the same after the call as before.
#include <cstdint>

#include "platform/draw_surface.h"

namespace morv8 {

void DrawArcElement(platform::DrawSurface& dc, platform::Point center, int32_t radius, float angle1,
                    float angle2, int32_t width, int direction, platform::COLORREF color, int fill,
                    float headAngle, int wing, int16_t outline);

}  // namespace morv8
