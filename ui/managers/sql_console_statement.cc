/*
 * Turns a typed console statement into the text to execute, plus an optional filter and order for
 * the list, using plain string searches. For a SELECT, " ORDER BY " and " WHERE " are matched
 * exactly and in upper case only. For other statements, ORDER BY is found in any case, and a WHERE
 * in any case counts only between blanks.
 */
#include "ui/managers/sql_console_statement.h"

#include <cctype>

namespace morv8::ui {
namespace {

constexpr char kOrderBy[] = " ORDER BY ";
constexpr char kWhere[] = " WHERE ";

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// WHERE as a word of its own, in any letter case: blank before and after.
bool HasWhereWord(const std::string& statement) {
  const std::string upper = Upper(statement);
  // Example: "UPDATE t SET a=1\nWHERE b=2" counts, because a newline is blank. "NOWHERE", and a
  // WHERE that starts or ends the statement, do not count.
  for (size_t at = upper.find("WHERE"); at != std::string::npos; at = upper.find("WHERE", at + 1)) {
    const bool before = at > 0 && IsBlank(upper[at - 1]);
    const bool after = at + 5 < upper.size() && IsBlank(upper[at + 5]);
    if (before && after) return true;
  }
  return false;
}

}  // namespace

SqlConsoleStatement::SqlConsoleStatement(const std::string& typed, const std::string& currentWhere,
                                         bool applyToCurrentEntries)
    : statement_(typed) {
  if (IsListingStatement(typed))
    SplitListing(currentWhere, applyToCurrentEntries);
  else
    KeepChanging(currentWhere, applyToCurrentEntries);
}

bool SqlConsoleStatement::IsListingStatement(const std::string& statement) {
  size_t at = 0;
  while (at < statement.size() && (IsBlank(statement[at]) || statement[at] == '(')) ++at;
  // Example: "  (select* from t" skips three characters, matches "select", and is followed by '*',
  // which is not alphanumeric, so it is a listing. "SELECTED x" fails on the 'E' after the word.
  if (statement.size() - at < 6) return false;
  if (Upper(statement.substr(at, 6)) != "SELECT") return false;
  return at + 6 == statement.size() || !std::isalnum(static_cast<unsigned char>(statement[at + 6]));
}

size_t SqlConsoleStatement::SplitPosition(const std::string& statement, const std::string& part) {
  const size_t at = statement.find(part);
  if (at == std::string::npos || at < 1) return std::string::npos;
  // A part that ends the statement is rejected. For example, "SELECT * FROM t WHERE " puts " WHERE
  // " flush with the end, so it gives npos.
  if (at + part.size() >= statement.size()) return std::string::npos;
  return at;
}

std::string SqlConsoleStatement::WithoutTrailingTerminator(const std::string& statement) {
  std::string out = statement;
  while (!out.empty() && IsBlank(out.back())) out.pop_back();
  while (!out.empty() && out.back() == ';') out.pop_back();
  return out;
}

void SqlConsoleStatement::SplitListing(const std::string& currentWhere, bool apply) {
  const std::string orderBy = kOrderBy;
  // ORDER BY is cut first, so any " WHERE " after it stays in the order text. Example: "SELECT *
  // FROM t WHERE a=1 ORDER BY b" gives order "b", then filter "a=1", and runs "SELECT * FROM t".
  if (size_t at = SplitPosition(statement_, orderBy); at != std::string::npos) {
    setsOrder_ = true;
    order_ = statement_.substr(at + orderBy.size());
    statement_.erase(at);
  }
  const std::string where = kWhere;
  const size_t found = statement_.find(where);
  if (size_t at = SplitPosition(statement_, where); at != std::string::npos) {
    setsWhere_ = true;
    where_ = statement_.substr(at + where.size());
    statement_.erase(at);
    return;
  }
  // A WHERE that ends the statement leaves everything as it is.
  if (found != std::string::npos && found >= 1) return;
  // Example: "SELECT * FROM t;" with the filter "Type=2" and the switch on runs "SELECT * FROM t
  // WHERE Type=2", and the list keeps its filter.
  if (apply && !currentWhere.empty())
    statement_ = WithoutTrailingTerminator(statement_) + where + currentWhere;
}

void SqlConsoleStatement::KeepChanging(const std::string& currentWhere, bool apply) {
  // A statement with its own WHERE is never combined with the list's filter. Example: "DELETE FROM
  // t;" with the filter "Type=2" becomes "DELETE FROM t WHERE Type=2". The ORDER BY position found
  // in the upper-cased copy also holds in the original, because toupper keeps the length.
  if (!apply || currentWhere.empty() || HasWhereWord(statement_)) return;
  const size_t orderAt = Upper(statement_).find(kOrderBy);
  if (orderAt != std::string::npos && orderAt >= 1) {
    // Inside the statement the filter must not end it with its own ';'.
    statement_.insert(orderAt, std::string(kWhere) + WithoutTrailingTerminator(currentWhere));
    return;
  }
  statement_ = WithoutTrailingTerminator(statement_) + kWhere + currentWhere;
}

}  // namespace morv8::ui
