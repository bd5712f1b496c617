// SQLiteTbl: the selection (BuildSelect, CountRows, Query, FindDuplicates) and
// moving through it (FetchRow, MoveTo, MoveNext, IsEOF).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db/client_calls.h"
#include "db/sq_lite_tbl.h"
#include "platform/host_log.h"

namespace morv8 {
namespace {

// A filter that ends in ";" (as FindDuplicates makes it) would end the
// statement early when more text follows it; the server rejects anything after
// the semicolon. The stored filter keeps its semicolon.
std::string FilterFollowedByMoreText(const char* filter) {
  std::string text = filter;
  size_t end = text.find_last_not_of(" \t\r\n");
  if (end != std::string::npos && text[end] == ';') {
    text.erase(end);
    size_t keep = text.find_last_not_of(" \t\r\n");
    text.erase(keep == std::string::npos ? 0 : keep + 1);
  }
  return text;
}

int32_t ParseRowId(const char* text, unsigned long length) {
  int32_t id = 0;
  std::from_chars(text, text + length, id);
  return id;
}

bool NonEmpty(const ValueBuffer& buffer) { return buffer.count() >= 1 && buffer.text()[0] != 0; }

// The filter FindDuplicates sets, without its semicolon.
std::string DuplicatesFilter(const char* table) {
  char text[512];
  std::snprintf(text, sizeof text, "%s IN (SELECT %s FROM %s GROUP BY %s HAVING COUNT(%s) > 1)", "Name", "Name",
                table, "Name", "Name");
  return text;
}

// The statement as the server is sent it. The server cannot keep the result
// of a grouped subquery over a TEXT column, so it runs the duplicates filter
// once per record, each time grouping the whole table: minutes at a few
// thousand records, days at a million. The same records (those whose
// non-null Name occurs more than once, under the column's collation) come
// from one pass that counts each name with a window function; a set of
// ROWIDs the server does keep. The statement texts the table shows
// (BuildSelect, LastStatement) keep the filter as FindDuplicates sets it.
std::string ForServer(const std::string& sql, const char* table, MYSQL* handle) {
  std::string filter = DuplicatesFilter(table);
  std::size_t at = sql.find(filter);
  if (at == std::string::npos || handle == nullptr || mysql_get_server_version(handle) < 100200) return sql;
  char once[512];
  std::snprintf(once, sizeof once,
                "ROWID IN (SELECT ROWID FROM (SELECT ROWID, COUNT(Name) OVER (PARTITION BY Name) AS NameCount "
                "FROM %s) AS Named WHERE NameCount > 1)",
                table);
  return sql.substr(0, at) + once + sql.substr(at + filter.size());
}

}  // namespace

const char* SQLiteTbl::BuildSelect(bool rowIdsOnly, bool useFilter, bool useOrder) {
  OnActivity(nullptr, nullptr, nullptr);
  std::string& sql = SharedStatementText();
  char head[512];
  if (rowIdsOnly)
    std::snprintf(head, sizeof head, "%s %s", "SELECT ROWID FROM", TableName());
  else
    std::snprintf(head, sizeof head, "SELECT * FROM %s", TableName());
  sql = head;
  bool withOrder = useOrder && NonEmpty(orderText);
  if (useFilter && NonEmpty(whereText)) {
    sql += " WHERE ";
    sql += withOrder ? FilterFollowedByMoreText(whereText.text()) : std::string(whereText.text());
  }
  if (withOrder) {
    sql += " ORDER BY ";
    sql += orderText.text();
  }
  return sql.c_str();
}

int32_t SQLiteTbl::CountRows() {
  if (!connected || !connection) return -1;
  char head[512];
  std::snprintf(head, sizeof head, "%s %s", "SELECT COUNT(*) FROM", TableName());
  std::string sql = head;
  if (NonEmpty(whereText)) {
    sql += " WHERE ";
    sql += whereText.text();
  }
  std::string sent = ForServer(sql, TableName(), Handle());
  MYSQL_RES* result = Execute(sent.c_str());
  lastStatement_ = sql;
  if (result == nullptr) return -1;
  int32_t count = -1;
  if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr) count = std::atoi(row[0]);
  mysql_free_result(result);
  return count;
}

int SQLiteTbl::Query(bool countJustTaken) {
  OnActivity(nullptr, nullptr, nullptr);
  if (!connected || !connection) return 0;
  if (connectionLost_) Reconnect();
  loadedIds = 0;
  if (!schemaChecked && !CheckSchema()) return 0;
  if (!countJustTaken || rowCount < 0) rowCount = CountRows();
  if (rowCount < 0 && connectionLost_ && Reconnect()) rowCount = CountRows();
  position = 1;
  // The one allocation of the list: the counted ids and room for the records
  // this connection adds.
  rowIds.assign(static_cast<size_t>(std::max(rowCount, 0)) + 5000, 0);
  // A count the server refused is a failed query (an empty selection, count
  // -1), not an empty table.
  if (rowCount < 0) return 0;
  if (rowCount < 1) return 1;
  bool loaded = LoadRowIds(BuildSelect(true, true, true));
  // A list cut short by a lost connection is read again, once, on a new one.
  if (!loaded && connectionLost_ && Reconnect()) {
    loadedIds = 0;
    loaded = LoadRowIds(BuildSelect(true, true, true));
  }
  if (!loaded) {
    // A list that could not be read must not pass for rowCount blank records.
    std::fill(rowIds.begin(), rowIds.begin() + loadedIds, 0);
    loadedIds = 0;
    rowCount = -1;
    return 0;
  }
  // Another client may add or remove records between the count and the list;
  // positions index the list, so the list decides how many there are.
  rowCount = loadedIds;
  return 1;
}

// The ROWID statement's rows are read as they arrive (mysql_use_result), not
// copied into a result set first: a million ids would otherwise be held twice,
// once as a million small row allocations. Each id goes straight into the
// list, which only grows when the server sends more rows than it counted.
bool SQLiteTbl::LoadRowIds(const char* sql) {
  MYSQL* handle = Handle();
  lastStatement_ = sql;
  MYSQL_RES* result = nullptr;
  std::string sent = ForServer(sql, TableName(), handle);
  if (client::Query(handle, sent.c_str()) != 0 || (result = client::UseResult(handle)) == nullptr) {
    NoteFailure(client::Errno(handle), client::Error(handle));
    HostLog("Error executing SQL: %s", sql);
    HostLog("Server said: %s", lastError_.c_str());
    return false;
  }
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    if (loadedIds >= static_cast<int32_t>(rowIds.size())) rowIds.resize(rowIds.size() + 5000, 0);
    rowIds[loadedIds++] = row[0] ? ParseRowId(row[0], mysql_fetch_lengths(result)[0]) : 0;
  }
  // A fetch that ends early (connection lost mid-list) is a failure, not a
  // shorter selection.
  bool complete = mysql_errno(handle) == 0;
  if (!complete) {
    NoteFailure(mysql_errno(handle), mysql_error(handle));
    HostLog("Error executing SQL: %s", sql);
    HostLog("Server said: %s", lastError_.c_str());
  }
  mysql_free_result(result);
  return complete;
}

int SQLiteTbl::FindDuplicates() {
  const char* table = TableName();
  whereText.Format("%s IN (SELECT %s FROM %s GROUP BY %s HAVING COUNT(%s) > 1);", "Name", "Name", table, "Name",
                   "Name");
  return Query();
}

void SQLiteTbl::ClearValues() {
  int count = ColumnCount();
  if (!connection || !columns || count < 1) return;
  for (int i = 0; i < count; ++i) {
    ColumnDef& column = columns[i];
    if (column.field == nullptr) continue;
    switch (column.type) {
      case kColumnText:
      case kColumnMediumText:
        static_cast<ValueBuffer*>(column.field)->SetText("");
        break;
      case kColumnInt:
        *static_cast<int32_t*>(column.field) = 0;
        break;
      case kColumnDouble:
        *static_cast<double*>(column.field) = 0.0;
        break;
      case kColumnBlob:
      case kColumnLongBlob:
        static_cast<ValueBuffer*>(column.field)->Free();
        break;
      default:
        break;
    }
  }
}

void SQLiteTbl::FetchRow(MYSQL_RES* result) {
  if (!connected || !connection || !columns) return;
  ClearValues();
  MYSQL_ROW row = result ? mysql_fetch_row(result) : nullptr;
  if (row != nullptr) {
    unsigned long* lengths = mysql_fetch_lengths(result);
    int fields = static_cast<int>(mysql_num_fields(result));
    int count = std::min(ColumnCount(), fields);
    for (int i = 0; i < count; ++i) {
      ColumnDef& column = columns[i];
      if (column.field == nullptr) continue;
      const char* value = row[i];
      switch (column.type) {
        case kColumnText:
        case kColumnMediumText:
          if (value) static_cast<ValueBuffer*>(column.field)->SetText(value);
          break;
        case kColumnInt:
          *static_cast<int32_t*>(column.field) = value ? std::atoi(value) : 0;
          break;
        case kColumnDouble:
          *static_cast<double*>(column.field) = value ? std::atof(value) : 0.0;
          break;
        case kColumnBlob:
        case kColumnLongBlob:
          if (value && lengths && lengths[i] >= 1)
            static_cast<ValueBuffer*>(column.field)->Set(value, static_cast<int32_t>(lengths[i]));
          break;
        default:
          break;
      }
    }
  }
  editRowId = 0;
  adding = false;
}

bool SQLiteTbl::MoveTo(int32_t n) {
  OnActivity(nullptr, nullptr, nullptr);
  if (!connected || rowIds.empty() || editRowId != 0 || adding || n < 1) return false;
  if (rowCount == 0) return true;
  if (n <= rowCount) {
    char where[64];
    std::snprintf(where, sizeof where, " WHERE ROWID = %d", RowIdAt(n - 1));
    char head[512];
    std::snprintf(head, sizeof head, "SELECT * FROM %s", TableName());
    std::string& sql = SharedStatementText();
    sql = std::string(head) + where;
    MYSQL_RES* result = nullptr;
    if (!RunSelect(sql, &result)) {
      // The fields must not keep the previous record under the new position.
      // The position still moves, so that a caller stepping through the
      // selection ends.
      ClearValues();
      position = n;
      HostLog("Server said: %s", lastError_.c_str());
      return false;
    }
    FetchRow(result);
    mysql_free_result(result);
  }
  position = n;
  return true;
}

// Runs a SELECT through Execute. When the connection turns out lost (the
// server restarted, or closed an idle connection), it is made again once and
// the SELECT repeated: a read changes nothing, so repeating it is safe.
bool SQLiteTbl::RunSelect(const std::string& sql, MYSQL_RES** result) {
  if (connectionLost_) Reconnect();
  *result = Execute(sql.c_str());
  if (*result == nullptr && connectionLost_ && Reconnect()) *result = Execute(sql.c_str());
  return *result != nullptr;
}

bool SQLiteTbl::MoveNext() {
  if (!connected || !connection) return false;
  if (position > rowCount) return false;
  return MoveTo(position + 1);
}

bool SQLiteTbl::IsEOF() const { return rowCount == 0 || position > rowCount; }

}  // namespace morv8
