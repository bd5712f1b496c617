#pragma once
// Readers of the lines of a FEATURES table, and the release of feature arrays.
#include <string>
#include <vector>

#include "companion/annotation_v2.h"

namespace morv8 {

// Reads one feature location line,
//
//   "     CDS             complement(join(12..40,<50..>60))"
//
// with the feature key in columns 6 to 20 (the first five columns blank) and
// the location after it (column 22 in the standard layout; any blanks after
// the key are accepted). Appends one entry to *list for every range of the
// location and returns the new size of the list.
//
// Location grammar (INSDC): a..b, a single base a, a site a^b (start == end
// == a), the old one-of form a.b (read as a..b), partial marks <a and >b
// (read as plain positions; the marks are not kept), and the operators
// complement(), join() and order(), nested in any way. Every range becomes one
// entry; a range inside an odd number of complement() gets direction 1.
// Skipped, without entries: ranges on another entry (X12345.1:1..100),
// operators other than those three (with their contents), ranges with b < a
// or a position below 1 or beyond 32-bit, and any text that cannot be read.
// Ranges read before an unreadable part are kept. Unclosed parentheses at the
// end of the line are accepted, since long locations may come cut.
//
// The type is the index of the key in typeNames[0 .. typeCount); a key
// outside the list becomes misc_feature (its index in typeNames). Lines of the
// `source` feature add nothing: the source feature restates the whole record.
// Null arguments add nothing; the result is then the size of the list (0
// without one).
int BrowseAnnotation(const char* line, std::vector<ANNOTATION_v2>* list,
                     int typeCount, char** typeNames);

// Reads a qualifier line of a FEATURES table,
//
//   "                     /gene="lacZ""
//
// Returns 0 when the line is not part of a qualifier (a feature key line, a
// blank line, a null line). Otherwise returns 1 with *kind and *value set:
//   2  a name:       /gene, /label, /locus_tag, /standard_name
//   3  a product:    /product
//   4  a note:       /note
//   5  a direction:  /direction, /strand (the caller tests the value for
//                    "m", "M" or "-")
//   1  read and ignored: a qualifier without a value (/pseudo) and a
//      continuation line of a value that began on an earlier line (only
//      blanks in columns 1 to 21); *value holds the text
//   0  read and ignored: every other qualifier (/translation, /db_xref, ...)
// The value is the text after '=', without its enclosing double quotes, with
// each doubled quote ("") read as one quote, and without the line end.
int BrowseAnnotationName(const char* line, std::string* value, int* kind);

// Releases a feature array made with new[] (null is ignored).
void DeleteAnnotationV2(ANNOTATION_v2* array);

}  // namespace morv8
