#pragma once
// The columns a manager's record list filters on: for each list column, in
// column order, the table column its filter text is matched against and
// whether the text is compared as a number (an operator and a value) or
// searched for as a text (LIKE). Both managers' sets are defined here so the
// filter and the console code stay free of either table.
#include <string>
#include <vector>

namespace morv8::ui {

struct FilterColumn {
  std::string name;  // the list column's title, which is also the table column's name
  bool numeric = false;
};

using FilterColumnSet = std::vector<FilterColumn>;

// Name, Source, Ref, Length, Definition, Keyword, Annotation, Misc,
// Structure, ID; Length is numeric.
const FilterColumnSet& SequenceFilterColumns();
// Name, Source, Memo, Sequence, Length, GC, Tm, ID; Length, GC, Tm and ID are
// numeric.
const FilterColumnSet& OligoFilterColumns();

}  // namespace morv8::ui
