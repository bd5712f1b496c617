#pragma once
// HeaderFilterClause builds the WHERE text of a record list's header filter:
// one clause per column with a filter text, joined with " AND " in column
// order. A numeric column's text that starts with '<', '=' or '>' compares
// with that one character as operator (Length <500 gives Length<'500', >=500
// gives Length>'=500'); any other numeric text gives name>='text'; a text
// column gives name LIKE '%text%'.
//
// Values are escaped before they go between the quotes, so a filter text is
// always one string literal: a quote matches a quote and a backslash matches
// a backslash. The LIKE wildcards '%' and '_' keep their meaning.
#include <string>

#include "ui/managers/filter_columns.h"

namespace morv8::ui {

class HeaderFilterClause {
 public:
  explicit HeaderFilterClause(const FilterColumnSet& columns) : columns_(columns) {}

  // Adds the clause of column `column` for `text`; an empty text, or a column
  // outside the set, adds nothing.
  void AddColumnText(int column, const std::string& text);
  // Adds name LIKE '%text%' (the sequence manager's type box uses it).
  void AddLike(const std::string& name, const std::string& text);

  // The WHERE text without the keyword; empty when nothing was added.
  const std::string& where() const { return where_; }

  // The text as the inside of a quoted literal: ' doubled, \ doubled.
  static std::string EscapeLiteral(const std::string& text);
  // The same for the pattern of a LIKE: a backslash is also LIKE's escape
  // character, so it is doubled once more to match itself.
  static std::string EscapeLikePattern(const std::string& text);

 private:
  void Append(const std::string& clause);

  const FilterColumnSet& columns_;
  std::string where_;
};

}  // namespace morv8::ui
