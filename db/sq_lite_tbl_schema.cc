// SQLiteTbl: column registry, table creation and the schema check that adds
// missing columns.
#include <cstdio>
#include <cstring>
#include <string>

#include "db/client_calls.h"
#include "db/sq_lite_tbl.h"

namespace morv8 {
namespace {
// Formats into a fixed scratch buffer of ValueBuffer::kFormatScratchSize bytes, so snprintf cuts
// off any longer text; callers whose format has one %s pass "" as the second argument.
std::string Printf(const char* format, const char* a, const char* b) {
  char text[ValueBuffer::kFormatScratchSize];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}
}  // namespace

// The column array is made on the first call, sized by ColumnCount(); an index out of range, a
// null name or one longer than ColumnDef::name can hold with its NUL changes nothing.
void SQLiteTbl::AddColumn(int index, const char* name, int32_t type, void* field) {
  int count = ColumnCount();
  if (!columns && count != 0) {
    columns = std::make_unique<ColumnDef[]>(count);
    columnCount = count;
  }
  if (!columns || index < 0 || index >= count || name == nullptr) return;
  if (std::strlen(name) > sizeof(ColumnDef::name) - 1) return;
  ColumnDef& column = columns[index];
  std::memset(column.name, 0, sizeof column.name);
  std::strcpy(column.name, name);
  column.type = type;
  column.field = field;
  // -1 means the column has not yet been matched to a table column; CheckSchema sets it and
  // AddMissingColumns adds every column still at -1.
  column.resultIndex = -1;
}

bool SQLiteTbl::CreateTable() {
  int count = ColumnCount();
  if (!writable || !connected || !connection || !columns || count <= 0) return false;
  std::string sql = Printf("CREATE TABLE %s (", TableName(), "");
  for (int i = 0; i < count; ++i) {
    const ColumnDef& column = columns[i];
    if (const ColumnTypeTexts* texts = TextsOfColumnType(column.type)) {
      char piece[256];
      // Each type's createText takes the separator (a space for the first column, a comma after)
      // and the column name; a type with no texts adds no column text.
      std::snprintf(piece, sizeof piece, texts->createText, i == 0 ? ' ' : ',', column.name);
      sql += piece;
    }
    if (i == 0) sql += " NOT NULL AUTO_INCREMENT";
    // The key clause follows the last column, so a table of a single column gets none.
    if (i == count - 1 && i != 0) sql += std::string(", PRIMARY KEY (") + columns[0].name + ")";
  }
  sql += ")";
  MYSQL_RES* result = Execute(sql.c_str());
  // The client's error number is read before the result is checked, so the index follows any
  // CREATE the server accepted.
  if (connection && client::Errno(Handle()) == 0) AddRowIdIndex();
  if (result == nullptr) return false;
  mysql_free_result(result);
  return true;
}

bool SQLiteTbl::TestTable() {
  if (!connected || !connection || !columns) return false;
  // The table counts as present when selecting its first column succeeds; the stored result is
  // freed only to finish the query.
  std::string sql = Printf("SELECT %s FROM %s", columns[0].name, TableName());
  MYSQL* handle = connection->db.handle;
  if (client::Query(handle, sql.c_str()) != 0) return false;
  if (MYSQL_RES* result = client::StoreResult(handle)) mysql_free_result(result);
  return true;
}

bool SQLiteTbl::CheckSchema() {
  columnCount = ColumnCount();
  if (!connection || !columns || columnCount <= 0) return false;
  // Known name j gives the column with that name resultIndex j: with known names ROWID, Name and
  // columns ROWID, Name, Note, only Note stays -1.
  if (knownNames != nullptr) {
    for (int j = 0; j < columnCount; ++j) {
      if (knownNames[j] == nullptr) continue;
      for (int i = 0; i < columnCount; ++i) {
        if (std::strcmp(columns[i].name, knownNames[j]) == 0) {
          columns[i].resultIndex = j;
          break;
        }
      }
    }
  }
  AddMissingColumns();
  schemaChecked = true;
  return true;
}

// Every column not found in the known-name list is added to the table. The
// ALTER gives no result set either way, so its success is read from the
// client's status; only then does the new column get its empty value.
void SQLiteTbl::AddMissingColumns() {
  for (int i = 0; i < columnCount; ++i) {
    const ColumnDef& column = columns[i];
    if (column.resultIndex != -1) continue;
    const ColumnTypeTexts* texts = TextsOfColumnType(column.type);
    if (texts == nullptr) continue;
    std::string alter = Printf(texts->alterText, TableName(), column.name);
    if (MYSQL_RES* result = Execute(alter.c_str())) mysql_free_result(result);
    if (!connection || client::Errno(connection->db.handle) != 0) continue;
    if (texts->defaultText == nullptr) continue;
    std::string fill = Printf(texts->defaultText, TableName(), column.name);
    if (MYSQL_RES* result = Execute(fill.c_str())) mysql_free_result(result);
  }
}

}  // namespace morv8
