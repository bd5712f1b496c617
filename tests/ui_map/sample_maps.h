#pragma once
// Maps for the drawing tests, built with the library's own map writer: a
// bare map for exact geometry cases, and three realistic maps (a circular
// plasmid, an arc map and a linear map) for pictures a person can judge.
#include <string>

#include "seqdata/dmp_data_obj.h"

namespace morv8::test {

LOGFONTA MapFont(int height, int weight = 400, int escapement = 0);

seqdata::MapText MapTextAt(const std::string& text, platform::Rect box, LOGFONTA font,
                           platform::COLORREF color = 0);
seqdata::MapFeature Feature(uint8_t kind, uint8_t style, int32_t start, int32_t end, int32_t width,
                            int32_t offset = 0);

// A circular (type 2) or linear (type 1) map with no records: centre
// (cx, cy), radius r, seqLength length, lineWidth 1, numbers off.
seqdata::DMPDataObj BareMap(uint8_t type, platform::Point center, int32_t radius, int32_t length);

// A 5,000-base circular plasmid with ten features (arrows both ways, plain
// and hatched bands, one band across the origin), labels with leader lines,
// a name, a size text and two shapes.
seqdata::DMPDataObj CircularPlasmid();
// A 3,000-base map drawn as an arc, with features split across its ends.
seqdata::DMPDataObj ArcMap();
// An 8,000-base linear map with arrows above and below the bar and labels.
seqdata::DMPDataObj LinearMap();

}  // namespace morv8::test
