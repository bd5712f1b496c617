#pragma once
// A map drawn into a picture file for the command-line tool, as the map
// preview button draws it, on a white ground.
#include <string>

#include "seqdata/dmp_data_obj.h"

namespace morv8 {

// Draws the map into a picture `width` pixels wide (800 when width is 0 or
// less; at most 16384) and as high as the map needs: SVG for a path ending in
// ".svg", PDF for ".pdf" (any case), else PNG. Starts a headless GUI for the
// call when the process has none. True when the file was written.
bool SaveMapPicture(seqdata::DMPDataObj& map, const std::string& outPath, int width);

// Whether a loaded map is one the drawing knows (linear or circular); a file
// of another kind reads without error but would draw as a blank picture.
bool IsDrawableMap(const seqdata::DMPDataObj& map);

}  // namespace morv8
