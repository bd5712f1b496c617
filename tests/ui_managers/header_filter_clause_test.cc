// The WHERE text of the header filter, built from typed texts without a window.
#include <gtest/gtest.h>

#include "ui/managers/filter_columns.h"
#include "ui/managers/header_filter_clause.h"

namespace morv8::ui {
namespace {

// One table row: the test name, which column set to use, the (column, text) pairs in the order
// they are added, and the expected WHERE text.
struct Case {
  const char* name;
  bool oligo;
  std::vector<std::pair<int, std::string>> texts;  // column, text
  const char* where;
};

class HeaderFilterClauseTest : public ::testing::TestWithParam<Case> {};

TEST_P(HeaderFilterClauseTest, BuildsTheWhereText) {
  const Case& c = GetParam();
  // The oligo set has 8 columns and the sequence set 10, so the same index can name different
  // fields, e.g. Length is column 3 for sequences but 4 for oligos.
  HeaderFilterClause clause(c.oligo ? OligoFilterColumns() : SequenceFilterColumns());
  for (const auto& [column, text] : c.texts) clause.AddColumnText(column, text);
  EXPECT_EQ(clause.where(), c.where);
}

// The cases pin these rules. A numeric column takes a leading <, > or = as its operator, and
// ">=500" gives ">" and "=500". A plain number becomes >=. A text column becomes LIKE '%text%'.
// Quotes are doubled in both kinds. One backslash becomes four inside LIKE and two in a number. %
// and _ pass through. Empty texts and out-of-range columns add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderFilterClauseTest,
    ::testing::Values(
        Case{"name_and_source_joined_in_column_order", false, {{0, "abc"}, {1, "xyz"}},
             "Name LIKE '%abc%' AND Source LIKE '%xyz%'"},
        Case{"no_texts_no_clause", false, {{0, ""}, {3, ""}}, ""},
        Case{"length_first_character_only_is_operator", false, {{3, ">=500"}}, "Length>'=500'"},
        Case{"length_less_than", false, {{3, "<500"}}, "Length<'500'"},
        Case{"length_plain_number_is_at_least", false, {{3, "500"}}, "Length>='500'"},
        Case{"structure_is_a_text_column", false, {{8, "Yes"}}, "Structure LIKE '%Yes%'"},
        Case{"sequence_id_is_a_text_column", false, {{9, "3"}}, "ID LIKE '%3%'"},
        Case{"oligo_gc_plain_number", true, {{5, "60"}}, "GC>='60'"},
        Case{"oligo_gc_less_than", true, {{5, "<40"}}, "GC<'40'"},
        Case{"oligo_sequence_text", true, {{3, "ACGT"}, {6, ">50"}}, "Sequence LIKE '%ACGT%' AND Tm>'50'"},
        Case{"quote_is_doubled", false, {{0, "O'Brien"}}, "Name LIKE '%O''Brien%'"},
        Case{"quote_in_a_number_is_doubled", false, {{3, "='1' OR '1'='1"}}, "Length='''1'' OR ''1''=''1'"},
        Case{"backslash_in_like_matches_itself", false, {{0, "a\\b"}}, "Name LIKE '%a\\\\\\\\b%'"},
        Case{"backslash_in_number_is_doubled", true, {{4, "\\"}}, "Length>='\\\\'"},
        Case{"wildcards_keep_their_meaning", false, {{0, "a%b_c"}}, "Name LIKE '%a%b_c%'"},
        Case{"column_outside_the_set_adds_nothing", false, {{10, "x"}, {-1, "y"}}, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HeaderFilterClause, TypeBoxAloneHasNoLeadingAnd) {
  HeaderFilterClause clause(SequenceFilterColumns());
  // AddLike takes a column name instead of an index; the first term gets no AND, and later terms
  // are joined after it.
  clause.AddLike("Type", "2");
  EXPECT_EQ(clause.where(), "Type LIKE '%2%'");
  clause.AddColumnText(0, "abc");
  EXPECT_EQ(clause.where(), "Type LIKE '%2%' AND Name LIKE '%abc%'");
}

TEST(FilterColumns, NumericColumnsOfBothManagers) {
  std::vector<std::string> numeric;
  for (const FilterColumn& c : SequenceFilterColumns())
    if (c.numeric) numeric.push_back(c.name);
  EXPECT_EQ(numeric, std::vector<std::string>{"Length"});
  numeric.clear();
  for (const FilterColumn& c : OligoFilterColumns())
    if (c.numeric) numeric.push_back(c.name);
  EXPECT_EQ(numeric, (std::vector<std::string>{"Length", "GC", "Tm", "ID"}));
  // These sizes also fix which indexes AddColumnText accepts, e.g. 10 already lies outside the
  // sequence set.
  EXPECT_EQ(SequenceFilterColumns().size(), 10u);
  EXPECT_EQ(OligoFilterColumns().size(), 8u);
}

}  // namespace
}  // namespace morv8::ui
