// SQLiteTbl: batched adds. Many records go to the server in one multi-row
// INSERT, which saves a round trip and a statement per record. The statement
// returns the ROWID the server gave each row (INSERT ... RETURNING), in the
// order of its rows, so the list gets exactly those ids whatever the server's
// numbering: a Galera cluster (lock mode 2, an increment of the cluster size)
// or another client's rows numbered in between. A server without RETURNING
// gets the ids from the first one only where it numbers the rows of a
// statement consecutively, and one record at a time otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db/client_calls.h"
#include "db/sq_lite_tbl.h"
#include "platform/host_log.h"

namespace morv8 {

bool SQLiteTbl::CaptureNewRow(RowBatch& batch) {
  int count = ColumnCount();
  if (!adding || !columns || count < 1) return false;
  std::vector<RowBatch::Value> row(count);
  for (int i = 0; i < count; ++i) {
    const ColumnDef& column = columns[i];
    RowBatch::Value& value = row[i];
    switch (column.type) {
      case kColumnInt:
        value.i = *static_cast<int32_t*>(column.field);
        value.present = true;
        break;
      case kColumnDouble:
        value.d = *static_cast<double*>(column.field);
        value.present = true;
        break;
      case kColumnText:
      case kColumnMediumText:
      case kColumnBlob:
      case kColumnLongBlob: {
        auto* buffer = static_cast<ValueBuffer*>(column.field);
        if (IsTextColumn(column.type)) MakeStorable(*buffer);
        int32_t n = buffer->count();
        value.present = n > 0 && buffer->bytes() != nullptr;
        // A text travels without its NUL, bytes as held, as Update binds them.
        int32_t length = IsTextColumn(column.type) ? n - 1 : n;
        if (value.present && length > 0) value.bytes.assign(reinterpret_cast<const char*>(buffer->bytes()), length);
        batch.bytes_ += value.bytes.size();
        break;
      }
      default:
        break;
    }
  }
  batch.rows_.push_back(std::move(row));
  EndEditState();
  return true;
}

// Puts a captured record back into the bound fields.
void SQLiteTbl::RestoreRow(const std::vector<RowBatch::Value>& row) {
  for (int i = 0; i < ColumnCount() && i < static_cast<int>(row.size()); ++i) {
    const ColumnDef& column = columns[i];
    const RowBatch::Value& value = row[i];
    switch (column.type) {
      case kColumnInt:
        *static_cast<int32_t*>(column.field) = value.i;
        break;
      case kColumnDouble:
        *static_cast<double*>(column.field) = value.d;
        break;
      case kColumnText:
      case kColumnMediumText: {
        auto* buffer = static_cast<ValueBuffer*>(column.field);
        if (value.present) buffer->Set((value.bytes + '\0').data(), static_cast<int32_t>(value.bytes.size() + 1));
        else buffer->Free();
        break;
      }
      case kColumnBlob:
      case kColumnLongBlob: {
        auto* buffer = static_cast<ValueBuffer*>(column.field);
        if (value.present && !value.bytes.empty())
          buffer->Set(value.bytes.data(), static_cast<int32_t>(value.bytes.size()));
        else
          buffer->Free();
        break;
      }
      default:
        break;
    }
  }
}

int SQLiteTbl::InsertRowsOneByOne(RowBatch& batch, std::vector<bool>* written) {
  int count = 0;
  size_t r = 0;
  for (const auto& row : batch.rows_) {
    if ((groupSize_ > 0 && groupFailed_) || !AddNew()) break;
    RestoreRow(row);
    bool ok = Update() == 1;
    if (written) (*written)[r] = ok;
    count += ok ? 1 : 0;
    ++r;
  }
  batch.clear();
  return count;
}

// The rows of one multi-row INSERT get consecutive ROWIDs (apart from the
// server's increment step) unless the server interleaves automatic numbers
// of concurrent statements (lock mode 2).
bool SQLiteTbl::ConsecutiveRowIds(int32_t* step) {
  MYSQL* handle = Handle();
  if (handle == nullptr) return false;
  if (consecutiveIds_ < 0) {
    consecutiveIds_ = 0;
    if (client::Query(handle, "SELECT @@innodb_autoinc_lock_mode, @@auto_increment_increment") != 0) {
      NoteFailure(client::Errno(handle), client::Error(handle));
      return false;
    }
    if (MYSQL_RES* result = client::StoreResult(handle)) {
      if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] && row[1]) {
        idStep_ = std::atoi(row[1]);
        consecutiveIds_ = std::atoi(row[0]) < 2 && idStep_ >= 1 ? 1 : 0;
      }
      mysql_free_result(result);
    }
  }
  *step = idStep_;
  return consecutiveIds_ == 1;
}

namespace {

// INSERT ... RETURNING came with MariaDB 10.5; MySQL has none.
bool ServerReturnsInsertedRows(MYSQL* handle) {
  const char* info = mysql_get_server_info(handle);
  return info != nullptr && std::strstr(info, "MariaDB") != nullptr && mysql_get_server_version(handle) >= 100500;
}

}  // namespace

std::string SQLiteTbl::BuildBatchInsert(size_t rows, bool returning) {
  int count = ColumnCount();
  char head[512];
  std::snprintf(head, sizeof head, "INSERT INTO %s VALUES", TableName());
  std::string one = "(";
  for (int i = 0; i < count; ++i) one += i == 0 ? "?" : ",?";
  one += ")";
  std::string sql = head;
  sql.reserve(sql.size() + rows * (one.size() + 1) + 1);
  for (size_t r = 0; r < rows; ++r) sql += (r == 0 ? "" : ",") + one;
  if (returning) sql += std::string(" RETURNING ") + columns[0].name;
  return sql + " ";
}

namespace {

MYSQL_BIND BindOfValue(int32_t type, const RowBatch::Value& value) {
  MYSQL_BIND bind;
  std::memset(&bind, 0, sizeof bind);
  switch (type) {
    case kColumnInt:
      bind.buffer_type = MYSQL_TYPE_LONG;
      bind.buffer = const_cast<int32_t*>(&value.i);
      break;
    case kColumnDouble:
      bind.buffer_type = MYSQL_TYPE_DOUBLE;
      bind.buffer = const_cast<double*>(&value.d);
      break;
    default:
      bind.buffer_type = type == kColumnBlob       ? MYSQL_TYPE_BLOB
                         : type == kColumnLongBlob ? MYSQL_TYPE_LONG_BLOB
                                                   : MYSQL_TYPE_STRING;
      // As in Update: every value, even one whose buffer held nothing, is
      // bound with a buffer, so that none is stored as NULL.
      bind.buffer = const_cast<char*>(value.bytes.data());
      bind.buffer_length = static_cast<unsigned long>(value.bytes.size());
      break;
  }
  return bind;
}

}  // namespace

// Reads the ids of the rows the kept batch statement just stored, one per
// row in the order of the statement's rows. The server sends each id as it
// stores the row, so a row it refuses shows as an error here, after the ids
// of the rows before it: then the statement failed, and was undone whole.
// On failure, *error and *errorText hold the server's reason.
bool SQLiteTbl::ReadReturnedRowIds(std::vector<int32_t>* ids, unsigned* error, std::string* errorText) {
  MYSQL_STMT* stmt = keptBatch_.stmt;
  int32_t id = 0;
  my_bool isNull = 0;
  MYSQL_BIND bind;
  std::memset(&bind, 0, sizeof bind);
  bind.buffer_type = MYSQL_TYPE_LONG;
  bind.buffer = &id;
  bind.is_null = &isNull;
  int fetched = 1;
  if (mysql_stmt_bind_result(stmt, &bind) == 0)
    while ((fetched = mysql_stmt_fetch(stmt)) == 0) ids->push_back(isNull ? 0 : id);
  bool complete = fetched == MYSQL_NO_DATA && mysql_stmt_errno(stmt) == 0;
  // Taken before the result is freed, which clears the statement's error.
  *error = mysql_stmt_errno(stmt);
  *errorText = mysql_stmt_error(stmt);
  mysql_stmt_free_result(stmt);
  return complete;
}

int SQLiteTbl::InsertBatch(RowBatch& batch, std::vector<bool>* written) {
  if (written) written->assign(batch.size(), false);
  if (batch.empty()) return 0;
  int count = ColumnCount();
  // A failed group takes no more rows (see Update).
  if (!writable || !connected || Handle() == nullptr || !columns || count < 1 || editRowId != 0 || adding ||
      (groupSize_ > 0 && groupFailed_)) {
    batch.clear();
    return 0;
  }
  OnActivity(nullptr, nullptr, nullptr);
  if (connectionLost_ && groupSize_ == 0 && !Reconnect()) {
    batch.clear();
    return 0;
  }
  int32_t step = 1;
  bool serverNumbers = columns[0].type == kColumnInt;
  for (const auto& row : batch.rows_) serverNumbers = serverNumbers && row[0].i == 0;
  if (batch.size() == 1 || !serverNumbers) return InsertRowsOneByOne(batch, written);
  bool returning = ServerReturnsInsertedRows(Handle());
  if (!returning && !ConsecutiveRowIds(&step)) return InsertRowsOneByOne(batch, written);
  // A statement larger than one packet would make the server drop the
  // connection; such a batch goes one record at a time, where a record too
  // large on its own is refused before it is sent.
  unsigned long long limit = MaxPacket();
  if (limit != 0 && batch.bytes() + batch.size() * count * 8ull + kPacketOverhead > limit)
    return InsertRowsOneByOne(batch, written);
  bool longText = false;
  for (const auto& row : batch.rows_)
    for (int i = 0; i < count; ++i)
      if (columns[i].type == kColumnMediumText && row[i].bytes.size() > kTextColumnBytes) longText = true;
  if (longText) MakeRoomForLongText();
  if (groupSize_ > 0 && groupFailed_) return InsertRowsOneByOne(batch, written);

  std::string sql = BuildBatchInsert(batch.size(), returning);
  if (keptBatch_.stmt == nullptr || keptBatch_.text != sql) {
    if (keptBatch_.stmt != nullptr) mysql_stmt_close(keptBatch_.stmt);
    keptBatch_ = KeptStatement{};
    MYSQL_STMT* stmt = mysql_stmt_init(Handle());
    if (stmt == nullptr) return InsertRowsOneByOne(batch, written);
    if (client::StmtPrepare(stmt, sql.c_str(), static_cast<unsigned long>(sql.size())) != 0) {
      NoteFailure(client::StmtErrno(stmt), client::StmtError(stmt));
      mysql_stmt_close(stmt);
      return InsertRowsOneByOne(batch, written);
    }
    keptBatch_ = KeptStatement{sql, stmt};
  }
  std::vector<MYSQL_BIND> binds;
  binds.reserve(batch.size() * count);
  for (const auto& row : batch.rows_)
    for (int i = 0; i < count; ++i) binds.push_back(BindOfValue(columns[i].type, row[i]));
  std::vector<int32_t> ids;
  unsigned error = 0;
  std::string errorText;
  bool stored = !client::StmtBindParam(keptBatch_.stmt, binds.data()) && client::StmtExecute(keptBatch_.stmt) == 0;
  if (!stored) {
    error = client::StmtErrno(keptBatch_.stmt);
    errorText = client::StmtError(keptBatch_.stmt);
  } else if (returning) {
    stored = ReadReturnedRowIds(&ids, &error, &errorText);
  }
  if (!stored) {
    NoteFailure(error, errorText.c_str());
    // Nothing of a failed statement is stored; find the records the server
    // refuses by writing them one at a time.
    mysql_stmt_close(keptBatch_.stmt);
    keptBatch_ = KeptStatement{};
    return InsertRowsOneByOne(batch, written);
  }
  int rows = static_cast<int>(batch.size());
  if (returning) {
    // Every row is stored; a list without its id would show fewer records
    // than were written, so a short answer is said.
    if (static_cast<int>(ids.size()) != rows)
      HostLog("Error reading the ROWIDs of %d new records from %s: %d read", rows, TableName(),
              static_cast<int>(ids.size()));
    for (int32_t id : ids) NoteNewRows(id, 1, 1);
  } else {
    NoteNewRows(static_cast<int32_t>(mysql_stmt_insert_id(keptBatch_.stmt)), rows, step);
  }
  if (written) written->assign(batch.size(), true);
  batch.clear();
  CountGroupRows(rows);
  return rows;
}

}  // namespace morv8
