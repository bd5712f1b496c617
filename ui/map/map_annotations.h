#pragma once
// The painters of a map's annotations: free shapes, free texts and labels
// with leader lines. The map draw operations call them in a fixed order.
#include <string>

#include "platform/draw_surface.h"
#include "seqdata/dmp_data_obj.h"

namespace morv8::ui {

// Every MapShape in record order; unfilled shapes are hollow whatever brush
// the surface held.
void DrawMapShapes(const seqdata::DMPDataObj& map, platform::DrawSurface& dc);
// Every MapText in record order, except record 1 on linear maps (its font
// serves the end numbers there).
void DrawMapTexts(const seqdata::DMPDataObj& map, platform::DrawSurface& dc);
// Every MapCallout as stored: leader line p1 -> p2 -> p3, then the label.
void DrawLinearCallouts(const seqdata::DMPDataObj& map, platform::DrawSurface& dc);
// Every MapCallout, after moving p3 next to its label; the moved p3 is
// stored back into the record.
void DrawCircularCallouts(seqdata::DMPDataObj& map, platform::DrawSurface& dc);

// Draws text at a box: with escapement 0 centred on the box's top edge,
// otherwise at the middle of its left edge; alignment as the surface has it.
void DrawTextAtBox(platform::DrawSurface& dc, const std::string& text, const platform::Rect& box,
                   int32_t escapement);

// The font and colour of the position numbers: MapText record 1's, or a
// plain black default when the map has fewer than two texts.
LOGFONTA NumberFont(const seqdata::DMPDataObj& map);
platform::COLORREF NumberColor(const seqdata::DMPDataObj& map);

}  // namespace morv8::ui
