/*
 * Wraps the name in backticks, doubling each inner backtick: a`b becomes `a``b`.
 */
#include "db/quote_identifier.h"

namespace morv8 {

std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "`";
  for (char c : name) {
    if (c == '`') quoted += '`';
    quoted += c;
  }
  return quoted + "`";
}

}  // namespace morv8
