#pragma once
// Quoting of names the library puts into SQL text.
#include <string>

namespace morv8 {

// The name as a MySQL quoted identifier: in backticks, each backtick inside
// doubled. Whatever the name holds (blanks, '-', ';', keywords, backticks),
// the server reads it as exactly one name, never as further SQL.
std::string QuoteIdentifier(const std::string& name);

}  // namespace morv8
