#pragma once
// Reading of INSDC feature locations ("complement(join(<12..40,50^51,60))").
//
// Grammar read: a..b, a single base a, a site between two bases a^b, the old
// one-of form a.b (read as a..b), partial marks <a and >b, parts on another
// entry (X12345.1:1..100), and the operators complement(), join() and
// order(), nested in any way. Text that cannot be read is skipped, and the
// parts read before it are kept; unclosed parentheses at the end are accepted,
// since long locations may come cut.
#include <string_view>
#include <vector>

namespace morv8 {

// One range of a location, in the order the location lists it.
struct LocationPart {
  int start = 0;             // 0-based first base
  int end = 0;               // 1-based last base; a site a^b has start == end == a
  bool complement = false;   // inside an odd number of complement()
  bool beforeStart = false;  // written "<a": the feature begins before a
  bool afterEnd = false;     // written ">b": the feature ends after b
  bool site = false;         // written "a^b"
  bool remote = false;       // on another entry; start and end are then 0
};

struct ParsedLocation {
  std::vector<LocationPart> parts;
  bool order = false;            // the parts are joined by order(), not join()
  bool outerComplement = false;  // complement() around the join: complement(join(...))
};

// Reads a location text (blanks around it are ignored). Ranges with b < a, a
// position below 1 or beyond 32 bits, and the contents of other operators
// (gap(), one-of()) give no part.
ParsedLocation ParseLocation(std::string_view text);

}  // namespace morv8
