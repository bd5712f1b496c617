#pragma once
// The bands a map draws for a record's features, from the entries that
// AnnotationObj::GetAnnList hands out (one per range of a location).
//
// Every range is a band of its own, so the exons of a joined feature show as
// separate bands; each feature has one label, on its first band. On a
// circular sequence, the two ranges of a feature that meet at the origin
// (one ends on the last base, one begins on the first, as in
// join(4801..5000,1..150) on a 5,000 bp plasmid) are one band across the
// origin: its end runs on past the length (5150), which the circular map
// draws through 12 o'clock.
#include <cstdint>
#include <string>
#include <vector>

#include "companion/annotation_v2.h"

namespace morv8::ui {

struct AnnotationBand {
  int32_t start = 0;     // map position of the first base (1-based)
  int32_t end = 0;       // map position of the last base; beyond the length across the origin
  bool reverse = false;  // on the complementary strand
  int type = 0;          // the entry's type index
  int feature = 0;       // which feature of the list (0-based, in list order)
  bool labelled = false; // the band that carries the feature's label
  std::string name;      // the feature's name, as the entry holds it
};

// Groups the entries into features by their part marks (kPartOfMany,
// kPartFirst; an unmarked entry is a feature of its own) and makes the
// bands. Entries with no valid range (start < 0, end < start) give none.
std::vector<AnnotationBand> AnnotationBands(const std::vector<ANNOTATION_v2>& entries, int32_t seqLength,
                                            bool circular);

}  // namespace morv8::ui
