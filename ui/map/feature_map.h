#pragma once
// A map drawn from a record's features, for a record that has no stored map:
// circular or linear by the record's topology, one band per range of a
// feature (arrows show the strand), each band coloured by its feature's type,
// and one label per feature from its name. Bands that would overlap are put
// on lanes of their own (inside the circle, below the bar). The result is an
// ordinary DMPDataObj, so it draws with the library's own map drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "companion/annotation_v2.h"
#include "seqdata/dmp_data_obj.h"

namespace morv8::ui {

// `entries` as AnnotationObj::GetAnnList hands them out. A length below 1
// gives a map of a backbone alone (there is no scale for features).
seqdata::DMPDataObj FeatureMap(const std::string& name, int32_t length, bool circular,
                               const std::vector<ANNOTATION_v2>& entries);

}  // namespace morv8::ui
