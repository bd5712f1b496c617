#pragma once
// SqlConsoleStatement: what the SQL console makes of a typed statement before
// running it. No widgets and no connection: it takes the statement, the
// table's current WHERE text and the "Apply to Current Entries" switch, and
// says what to execute and which filter and order the list takes.
//
// A listing statement (one that starts with SELECT) is split:
// - " ORDER BY " (upper case, one blank each side, found at position 1 or
//   later with text after it): the text after it becomes the list's order and
//   the statement is cut there;
// - then " WHERE " (same rules): the text after it becomes the list's filter
//   and the statement is cut there;
// - with no such WHERE part and the switch on, the current filter is appended
//   (after trailing blanks, then trailing ';', are removed).
// Any other statement (UPDATE, DELETE, INSERT, ALTER, ...) changes data and is
// never narrowed or widened by a split: it runs whole with its own WHERE and
// ORDER BY parts, and the list's filter and order stay. Only when it has no
// WHERE part of its own (in any letter case) and the switch is on, the current
// filter is added, before its ORDER BY part when it has one, so it acts on the
// records the list shows.
#include <string>

namespace morv8::ui {

class SqlConsoleStatement {
 public:
  // typed: the statement as confirmed (not empty); currentWhere: the table's
  // WHERE text without the keyword; applyToCurrentEntries: the check box.
  SqlConsoleStatement(const std::string& typed, const std::string& currentWhere, bool applyToCurrentEntries);

  // The statement to execute.
  const std::string& statement() const { return statement_; }
  // Whether the list's filter or order is replaced, and by what.
  bool setsWhere() const { return setsWhere_; }
  const std::string& where() const { return where_; }
  bool setsOrder() const { return setsOrder_; }
  const std::string& order() const { return order_; }

  // True for a statement whose first word is SELECT (any case, after leading
  // blanks and opening parentheses).
  static bool IsListingStatement(const std::string& statement);
  // The position of an exact part such as " WHERE " that counts for a split:
  // at position 1 or later with at least one character after it; npos when
  // there is none.
  static size_t SplitPosition(const std::string& statement, const std::string& part);
  // The statement without trailing blanks and then without trailing ';'.
  static std::string WithoutTrailingTerminator(const std::string& statement);

 private:
  void SplitListing(const std::string& currentWhere, bool apply);
  void KeepChanging(const std::string& currentWhere, bool apply);

  std::string statement_;
  bool setsWhere_ = false;
  std::string where_;
  bool setsOrder_ = false;
  std::string order_;
};

}  // namespace morv8::ui
