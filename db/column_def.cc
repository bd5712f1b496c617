/*
 * Maps a column type code to its SQL texts through a table indexed by code minus one, so the rows
 * must stay in the order of the ColumnType values.
 */
#include "db/column_def.h"

namespace morv8 {

const ColumnTypeTexts* TextsOfColumnType(int32_t type) {
  static const ColumnTypeTexts kTexts[] = {
      {"%c %s TEXT", "ALTER TABLE %s ADD COLUMN %s TEXT", "UPDATE %s SET %s = \"\""},
      {"%c %s INT", "ALTER TABLE %s ADD COLUMN %s Integer", "UPDATE %s SET %s = 0"},
      {"%c %s DOUBLE", "ALTER TABLE %s ADD COLUMN %s Double", "UPDATE %s SET %s = 0.0"},
      {"%c %s BLOB", "ALTER TABLE %s ADD COLUMN %s BLOB", nullptr},
      {"%c %s LONGBLOB", "ALTER TABLE %s ADD COLUMN %s LONGBLOB", nullptr},
      {"%c %s MEDIUMTEXT", "ALTER TABLE %s ADD COLUMN %s MEDIUMTEXT", "UPDATE %s SET %s = \"\""},
  };
  if (type < kColumnText || type > kColumnMediumText) return nullptr;
  return &kTexts[type - 1];
}

}  // namespace morv8
