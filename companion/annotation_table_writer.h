#pragma once
// Writing of a FEATURES table in the INSDC layout: the key in column 6, the
// location from column 22, qualifiers from column 22, every line at most 79
// columns wide where the text allows a break.
//
// Breaks are placed so that a reader joins the lines back to the same text:
// a location breaks after a comma (readers join location lines as they are);
// a qualifier value breaks at a single blank, which readers put back when
// they join the lines, and never before a '/', which would start a qualifier.
// /translation breaks anywhere, since readers drop all blanks from it. A
// stretch without such a place runs past column 79 rather than being changed.
#include <string>
#include <string_view>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/annotation_v2.h"

namespace morv8 {

// Appends "\n     key             location", wrapped.
void AppendFeatureKeyLines(std::string* out, std::string_view key, std::string_view location);

// Appends "\n                     /key=value" (or "/key" without value),
// wrapped. Line ends inside the value are written as blanks.
void AppendQualifierLines(std::string* out, std::string_view key, std::string_view value, bool hasValue);

// Appends a feature read from a feature table: its key, its location as
// written and all its qualifiers in order.
void AppendAnnotationFeature(std::string* out, const AnnotationObj::Feature& feature);

// The location of the entries [first, first + count) of one feature (marked
// by GetAnnList), or of one entry of the old form: "a..b", "a", "a^a+1",
// partial marks, complement() and join()/order() as the marks say. Entries
// whose positions are not a valid range, or that end beyond `length` (when
// length >= 0), are left out; "" when none is left.
std::string EntriesLocation(const ANNOTATION_v2* first, std::size_t count, long length);

}  // namespace morv8
