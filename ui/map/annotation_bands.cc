/*
 * Turns a record's annotation entries into display bands. Consecutive entries after a many-part
 * first entry, each marked as part of many but not first, form one feature with a shared index.
 * Ranges with a negative start, or with an end before the start, are dropped. On a circular
 * sequence, a feature's range that ends on the last base and its range that starts at zero merge
 * into one band that runs past the length. The first band of each feature carries the label.
 */
#include "ui/map/annotation_bands.h"

#include <cstring>

namespace morv8::ui {
namespace {

bool Continues(const ANNOTATION_v2& a) { return (a.part & kPartOfMany) != 0 && (a.part & kPartFirst) == 0; }

AnnotationBand BandOf(const ANNOTATION_v2& a, int feature) {
  AnnotationBand band;
  // Example: start 10, end 20 gives a band from 11 to 20, while start 15, end 15 stays 15 as a
  // site.
  band.start = a.start == a.end ? a.start : a.start + 1;  // a site sits between two bases
  band.end = a.end;
  band.reverse = a.direction != 0;
  band.type = a.type;
  band.feature = feature;
  // strnlen bounds the read by the array size, so a name that fills the array without a terminator
  // is still copied.
  band.name.assign(a.name, strnlen(a.name, sizeof a.name));
  return band;
}

// Joins the range that ends on the last base and the one that begins on the
// first into one band across the origin.
void JoinAcrossOrigin(std::vector<const ANNOTATION_v2*>* ranges, int32_t seqLength,
                      std::vector<AnnotationBand>* bands, int feature) {
  const ANNOTATION_v2* tail = nullptr;
  const ANNOTATION_v2* head = nullptr;
  for (const ANNOTATION_v2* a : *ranges) {
    if (a->end == seqLength && tail == nullptr) tail = a;
    if (a->start == 0 && a->end > 0 && head == nullptr) head = a;
  }
  for (const ANNOTATION_v2* a : *ranges) {
    if (tail != nullptr && head != nullptr && tail != head && a == head) continue;
    AnnotationBand band = BandOf(*a, feature);
    // Example: with seqLength 5000, a tail of 4800–5000 and a head of 0–200 give one band from
    // 4801 to 5200, and the head is skipped. A single range that is both head and tail is left
    // unchanged.
    if (tail != nullptr && head != nullptr && tail != head && a == tail) band.end = seqLength + head->end;
    bands->push_back(band);
  }
}

}  // namespace

std::vector<AnnotationBand> AnnotationBands(const std::vector<ANNOTATION_v2>& entries, int32_t seqLength,
                                            bool circular) {
  std::vector<AnnotationBand> bands;
  int feature = -1;
  for (std::size_t i = 0; i < entries.size();) {
    ++feature;
    std::size_t end = i + 1;
    while (end < entries.size() && Continues(entries[end]) && (entries[i].part & kPartOfMany) != 0) ++end;
    std::vector<const ANNOTATION_v2*> ranges;
    for (std::size_t k = i; k < end; ++k) {
      if (entries[k].start >= 0 && entries[k].end >= entries[k].start) ranges.push_back(&entries[k]);
    }
    i = end;
    std::size_t first = bands.size();
    if (circular && seqLength > 0 && ranges.size() > 1) {
      JoinAcrossOrigin(&ranges, seqLength, &bands, feature);
    } else {
      for (const ANNOTATION_v2* a : ranges) bands.push_back(BandOf(*a, feature));
    }
    // A feature whose ranges were all dropped adds no band and no label, but it still uses up a
    // feature number.
    if (bands.size() > first) bands[first].labelled = true;
  }
  return bands;
}

}  // namespace morv8::ui
