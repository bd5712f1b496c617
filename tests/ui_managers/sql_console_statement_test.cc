// How the SQL console splits a typed statement, without a window or a server.
#include <gtest/gtest.h>

#include "ui/managers/sql_console_statement.h"

namespace morv8::ui {
namespace {

// One split case. A null where or order means the console leaves the table's current one
// unchanged.
struct Case {
  const char* name;
  const char* typed;
  const char* currentWhere;
  bool apply;
  const char* statement;  // what runs
  const char* where;      // the new filter, or null when it stays
  const char* order;      // the new order, or null when it stays
};

class SqlConsoleStatementTest : public ::testing::TestWithParam<Case> {};

// Besides the statement that runs, checks that a new filter or order is produced exactly when the
// case expects one.
TEST_P(SqlConsoleStatementTest, Splits) {
  const Case& c = GetParam();
  const SqlConsoleStatement split(c.typed, c.currentWhere, c.apply);
  EXPECT_EQ(split.statement(), c.statement);
  EXPECT_EQ(split.setsWhere(), c.where != nullptr);
  if (c.where) {
    EXPECT_EQ(split.where(), c.where);
  }
  EXPECT_EQ(split.setsOrder(), c.order != nullptr);
  if (c.order) {
    EXPECT_EQ(split.order(), c.order);
  }
}

// The case name becomes the test name. Only upper-case WHERE and ORDER BY in a SELECT are split
// off, and only when text follows them. When appending, the typed statement loses its trailing
// semicolon and blanks, and so does the filter ("Name IN (SELECT 1);"). An UPDATE that has an
// ORDER BY gets the filter inserted before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlConsoleStatementTest,
    ::testing::Values(
        Case{"select_where_and_order_split", "SELECT Name FROM T WHERE Length>5 ORDER BY Name DESC", "", true,
             "SELECT Name FROM T", "Length>5", "Name DESC"},
        Case{"select_where_replaces_the_filter", "SELECT * FROM T WHERE Name='a'", "Length>'100'", true,
             "SELECT * FROM T", "Name='a'", nullptr},
        Case{"lower_case_keywords_not_split", "select * from T where Name='a' order by Name", "Length>'100'",
             false, "select * from T where Name='a' order by Name", nullptr, nullptr},
        Case{"order_by_with_nothing_after_not_split", "SELECT * FROM T ORDER BY ", "", true,
             "SELECT * FROM T ORDER BY ", nullptr, nullptr},
        Case{"where_with_nothing_after_changes_nothing", "SELECT * FROM T WHERE ", "Length>'100'", true,
             "SELECT * FROM T WHERE ", nullptr, nullptr},
        Case{"filter_appended_without_semicolon_and_blanks", "SELECT Name FROM T;  ", "Length>'100'", true,
             "SELECT Name FROM T WHERE Length>'100'", nullptr, nullptr},
        Case{"filter_not_appended_when_switch_off", "SELECT Name FROM T;", "Length>'100'", false,
             "SELECT Name FROM T;", nullptr, nullptr},
        Case{"no_filter_nothing_appended", "SELECT Name FROM T", "", true, "SELECT Name FROM T", nullptr,
             nullptr},
        Case{"order_split_then_filter_appended", "SELECT Name FROM T ORDER BY Length", "Length>'100'", true,
             "SELECT Name FROM T WHERE Length>'100'", nullptr, "Length"},
        Case{"update_with_where_runs_whole", "UPDATE T SET Misc='x' WHERE Name='a'", "Length>'100'", true,
             "UPDATE T SET Misc='x' WHERE Name='a'", nullptr, nullptr},
        Case{"delete_with_where_and_limit_runs_whole", "DELETE FROM T WHERE Length<5 ORDER BY Name LIMIT 1", "",
             true, "DELETE FROM T WHERE Length<5 ORDER BY Name LIMIT 1", nullptr, nullptr},
        Case{"update_with_lower_case_where_gets_no_second_where", "update T set Misc='x' where Name='a'",
             "Length>'100'", true, "update T set Misc='x' where Name='a'", nullptr, nullptr},
        Case{"update_without_where_acts_on_the_listed_records", "UPDATE T SET Misc='x'; ", "Length>'100'", true,
             "UPDATE T SET Misc='x' WHERE Length>'100'", nullptr, nullptr},
        Case{"update_without_where_and_switch_off_runs_as_typed", "UPDATE T SET Misc='x'", "Length>'100'", false,
             "UPDATE T SET Misc='x'", nullptr, nullptr},
        Case{"update_with_order_gets_the_filter_before_it", "UPDATE T SET Misc='x' ORDER BY Name LIMIT 2",
             "Name IN (SELECT 1);", true, "UPDATE T SET Misc='x' WHERE Name IN (SELECT 1) ORDER BY Name LIMIT 2",
             nullptr, nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// SELECT must be a whole word, in any case, after optional blanks and an opening parenthesis.
// "SELECTED", other verbs and the empty string do not count.
TEST(SqlConsoleStatement, ListingStatementsStartWithSelect) {
  EXPECT_TRUE(SqlConsoleStatement::IsListingStatement("SELECT 1"));
  EXPECT_TRUE(SqlConsoleStatement::IsListingStatement("  (select Name FROM T)"));
  EXPECT_FALSE(SqlConsoleStatement::IsListingStatement("SELECTED"));
  EXPECT_FALSE(SqlConsoleStatement::IsListingStatement("UPDATE T SET a=1"));
  EXPECT_FALSE(SqlConsoleStatement::IsListingStatement("DROP TABLE T"));
  EXPECT_FALSE(SqlConsoleStatement::IsListingStatement(""));
}

}  // namespace
}  // namespace morv8::ui
