/*
 * Builds a WHERE text clause by clause. AddColumnText picks LIKE or a comparison from the column's
 * numeric flag, the escape helpers quote the value, and Append joins clauses with " AND ". where()
 * returns the accumulated text, and the set is held by reference, so it must outlive the clause.
 */
#include "ui/managers/header_filter_clause.h"

namespace morv8::ui {

std::string HeaderFilterClause::EscapeLiteral(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A doubled quote is understood whatever the server's sql_mode; the
    // backslash is the server's default escape character.
    if (c == '\'') out += '\'';
    // A single backslash becomes two, which the literal parser reads back as one.
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A pattern backslash is doubled twice. "a\b" becomes "a\\\\b" in the SQL text; the literal reads
// it as "a\\b", and LIKE's escape turns that into a plain "\".
std::string HeaderFilterClause::EscapeLikePattern(const std::string& text) {
  std::string doubled;
  doubled.reserve(text.size());
  for (char c : text) {
    if (c == '\\') doubled += '\\';
    doubled += c;
  }
  return EscapeLiteral(doubled);
}

void HeaderFilterClause::Append(const std::string& clause) {
  // The separator goes only between clauses, so one clause has no " AND ".
  if (!where_.empty()) where_ += " AND ";
  where_ += clause;
}

void HeaderFilterClause::AddLike(const std::string& name, const std::string& text) {
  Append(name + " LIKE '%" + EscapeLikePattern(text) + "%'");
}

void HeaderFilterClause::AddColumnText(int column, const std::string& text) {
  // Rejecting an empty text here is what makes text[0] below valid.
  if (text.empty() || column < 0 || column >= static_cast<int>(columns_.size())) return;
  const FilterColumn& filter = columns_[static_cast<size_t>(column)];
  if (!filter.numeric) {
    AddLike(filter.name, text);
    return;
  }
  // Only this one character is the operator; any further operator character stays inside the
  // quoted value.
  const char first = text[0];
  if (first == '<' || first == '=' || first == '>')
    Append(filter.name + first + "'" + EscapeLiteral(text.substr(1)) + "'");
  else
    Append(filter.name + ">='" + EscapeLiteral(text) + "'");
}

}  // namespace morv8::ui
