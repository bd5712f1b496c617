#pragma once
// Drawing of a DNA map onto a drawing surface: backbone, position numbers,
// features, and through the annotation painters the shapes, texts and
// labels. Coordinates are the map's own logical units; the caller sets up
// the surface's mapping (the preview button scales the map into its face).
//
// Every pen, brush and font is made for one element and deleted before the
// call returns; the pen, brush and font selected before are selected again,
// except that DrawLinearMap leaves the stock black brush selected. Only
// records that the header counts and the map holds are read, and a map with
// a seqLength of 0 is drawn without features (it gives no scale).
#include "platform/draw_surface.h"
#include "seqdata/dmp_data_obj.h"

namespace morv8::ui {

// Draws a circular map (mapType 2): a full circle or, with isArc, an arc.
// Rewrites p3 of every label (see DrawCircularCallouts).
void DrawCircularMap(seqdata::DMPDataObj& map, platform::DrawSurface& dc);
// Draws a linear map (mapType 1): a horizontal bar.
void DrawLinearMap(seqdata::DMPDataObj& map, platform::DrawSurface& dc);

// The feature bands and arrows alone, as the two draw operations use them.
void DrawCircularFeatures(const seqdata::DMPDataObj& map, platform::DrawSurface& dc);
void DrawLinearFeatures(const seqdata::DMPDataObj& map, platform::DrawSurface& dc);

// The rectangle the map's drawing covers; (1, 1, 3r, 3r) for a mapType other
// than 1 and 2.
platform::Rect GetMapExtent(const seqdata::DMPDataObj& map);

}  // namespace morv8::ui
