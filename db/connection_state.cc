/*
 * Holds the single connection-state object and the record list limit, and fills the fixed-size
 * credential fields.
 */
#include "db/connection_state.h"

#include <cstring>

namespace morv8 {

int32_t recordListLimit = 60;

ConnectionState& State() {
  static ConnectionState state;
  return state;
}

void CopyCredential(char (&field)[128], const char* text) {
  std::memset(field, 0, sizeof field);
  if (text == nullptr) return;
  // The field is zeroed first and strncpy copies at most 127 bytes, so the last byte always stays
  // NUL.
  std::strncpy(field, text, sizeof field - 1);
}

}  // namespace morv8
