#pragma once
// One registered column of a table and the column type codes with their SQL
// texts. The codes are stored nowhere but fix how values move between the
// bound fields, result rows and statement parameters.
#include <cstdint>

namespace morv8 {

enum ColumnType : int32_t {
  kColumnText = 1,      // ValueBuffer holding text
  kColumnInt = 2,       // int32_t
  kColumnDouble = 3,    // double
  kColumnBlob = 4,      // ValueBuffer
  kColumnLongBlob = 5,  // ValueBuffer or SeqBuffer
  // ValueBuffer holding text, in a MEDIUMTEXT column: a TEXT column holds at
  // most 65,535 bytes, fewer than the features of a bacterial chromosome.
  kColumnMediumText = 6,
};

// TEXT and MEDIUMTEXT: a ValueBuffer holding text.
inline bool IsTextColumn(int32_t type) { return type == kColumnText || type == kColumnMediumText; }
// The largest value a TEXT column holds.
constexpr unsigned long kTextColumnBytes = 65535;

struct ColumnDef {
  int32_t type = 0;
  void* field = nullptr;     // the bound field in the table object
  int32_t resultIndex = -1;  // position in the known-name list, -1 until found
  char name[68] = {};
};

// The SQL texts of a type code, or null for a code outside 1 to 6.
struct ColumnTypeTexts {
  const char* createText;  // formatted with the separator character and the name
  const char* alterText;   // formatted with the table name and the column name
  const char* defaultText; // run after a successful ALTER; null when none
};
const ColumnTypeTexts* TextsOfColumnType(int32_t type);

}  // namespace morv8
