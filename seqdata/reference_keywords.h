#pragma once
// The sub-keywords of a GenBank REFERENCE block.
#include <cstddef>

namespace morv8 {

// True when `line` starts in column 1 with a sub-keyword of a reference
// block (AUTHORS, CONSRTM, TITLE, JOURNAL, MEDLINE, PUBMED, REMARK) followed
// by a blank or the end of the line. Some writers put them there instead of
// indenting them; such a line belongs to the block, while any other line that
// starts in column 1 is the next top-level keyword. *valueStart receives the
// index of the first character of the value (after the keyword's blanks).
bool ColumnOneReferenceKeyword(const char* line, std::size_t* valueStart);

}  // namespace morv8
