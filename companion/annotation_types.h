#pragma once
// The feature types an annotation can have, named by their INSDC feature keys.
//
// The list is ordered and its order is part of the stored formats: an
// annotation keeps its type as an index into it (ANNOTATION_v2::type), and
// legacy .adb files hold indexes 0 to 17. The first 18 entries therefore never
// change; new keys may only be appended after them.
//
//   0 CDS          6 misc_feature   12 sig_peptide
//   1 gene         7 primer_bind    13 protein_bind
//   2 mRNA         8 RBS            14 LTR
//   3 promoter     9 exon           15 enhancer
//   4 terminator  10 intron         16 tRNA
//   5 rep_origin  11 polyA_signal   17 rRNA
//
// followed by every other INSDC feature key (repeat_region, misc_RNA, 5'UTR,
// retired ones such as -10_signal included) and the keys of protein records
// (Protein, Region, Site, Bond, SecStr, Het, NonStdResidue). A feature whose
// key is outside the list has the type misc_feature, while the annotation
// text keeps its own key.
//
// `source` has its place in the list, but the import skips source features:
// one restates the whole record (1..length, organism), which the record
// already holds in its own columns, and as a feature it would only add a
// full-length band to every map.
#include <string>
#include <vector>

namespace morv8 {

// Index of misc_feature, the type of unknown keys.
inline constexpr int kMiscFeatureType = 6;
// Number of leading entries whose indexes are fixed by legacy files.
inline constexpr int kFixedAnnotationTypes = 18;

// The whole list, in index order.
const std::vector<std::string>& AnnotationTypeNames();

// Index of the feature key `key` (compared exactly, INSDC keys are
// case-sensitive), or -1 when it is not in the list.
int FindAnnotationType(const char* key);

// Name of type `index`; misc_feature for an index outside the list.
const char* AnnotationTypeName(int index);

// Returns a new array of *count type names (each a new NUL-terminated text).
// The caller releases both with FreeAnnTypeList. `reserved` is not read
// (callers pass 0).
char** GetAnnotationIDs(int* count, int reserved);

// Releases an array made by GetAnnotationIDs. A null list is ignored.
void FreeAnnTypeList(int count, char** list);

}  // namespace morv8
