/*
 * Both column sets are function-local statics, built on first call and returned by reference, so a
 * HeaderFilterClause can hold the reference safely. Entry i filters list column i.
 */
#include "ui/managers/filter_columns.h"

namespace morv8::ui {

const FilterColumnSet& SequenceFilterColumns() {
  static const FilterColumnSet kColumns{
      {"Name", false},     {"Source", false},  {"Ref", false},       {"Length", true},
      {"Definition", false}, {"Keyword", false}, {"Annotation", false}, {"Misc", false},
      {"Structure", false}, {"ID", false},
  };
  return kColumns;
}

const FilterColumnSet& OligoFilterColumns() {
  // The order must match CODBManagerDlg::Columns(), because AddColumnText looks the set up by list
  // column index.
  static const FilterColumnSet kColumns{
      {"Name", false},  {"Source", false}, {"Memo", false}, {"Sequence", false},
      {"Length", true}, {"GC", true},      {"Tm", true},    {"ID", true},
  };
  return kColumns;
}

}  // namespace morv8::ui
