#pragma once
// GetSeqDescription: a record's full text in the GenBank flat-file layout.
//
//   LOCUS       name  length bp    DNA     linear   UNA 06-MAY-2023
//   <heading text, as given>
//   FEATURES             Location/Qualifiers
//        CDS             complement(14..22)
//                        /label="beta"
//                        /product="beta protein"
//                        /note="second feature"
//   ORIGIN
//           1 acgtacgtac gtacgtacgt acgt
//
// The text ends after the last sequence line (or after "ORIGIN" when there is
// no sequence), without a line end: the caller closes the record ("\n//\n").
//
// Choices:
// - LOCUS: the name with blanks turned into '_' ("unnamed" when empty) in
//   columns 13-28 (a longer one runs on, narrowing the length field); the
//   length ending in column 40; "aa" and no molecule when the sequence reads as protein
//   (SeqTypeByContent over its first 20 characters), else "bp" and "DNA";
//   "circular" when the heading's KEYWORDS line holds "CIRCULAR", else
//   "linear"; division "UNA"; the current UTC date.
// - The heading is written as given, followed by a line end when it has none.
// - The feature table in the INSDC layout (annotation_table_writer.h).
// - One feature per ANNOTATION_v2 entry, except that the entries GetAnnList
//   made of one joined location (kPartOfMany) are written as that one
//   location again. Location: "a..b", a single base "a", a site "a^a+1" when
//   start == end, partial marks as marked; complement() when the direction
//   flag is set. Entries whose positions are not a valid range (start < 0,
//   end < start, a site at 0), or that lie beyond the end of the sequence
//   given, are left out. The key is the type's name (misc_feature for an
//   unknown index).
// - Qualifiers: /label with the name when it is not empty; with
//   `descriptions` non-zero also /product and /note when not empty. Values
//   are quoted, a quote inside doubled, line ends turned into blanks.
// - The AnnotationObj form writes a feature read from a feature table with
//   its own key, its location as written and all its qualifiers in order,
//   whatever `descriptions` says (they are the feature, not a description of
//   it); a feature of the old form is written as its entries are above.
// - ORIGIN: 60 letters a line in blocks of 10, each line led by the position
//   of its first letter right-aligned in 9 columns; the letters as stored.
// The three trailing integers are reserved and not read (callers pass 0).
#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/annotation_v2.h"

namespace morv8 {

std::string GetSeqDescription(int descriptions, const std::vector<ANNOTATION_v2>* features,
                              int hasSequence, const char* sequence, const char* name,
                              const char* heading, int reserved1, int reserved2, int reserved3);

std::string GetSeqDescription(int descriptions, const AnnotationObj& annotations, int hasSequence,
                              const char* sequence, const char* name, const char* heading,
                              int reserved1, int reserved2, int reserved3);

}  // namespace morv8
