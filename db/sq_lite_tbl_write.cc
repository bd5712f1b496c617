// SQLiteTbl: editing and adding records, the prepared-statement write, the
// row-id list, and grouped writes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "companion/utf8_text.h"
#include "db/client_calls.h"
#include "db/sq_lite_tbl.h"
#include "platform/host_log.h"

namespace morv8 {

bool SQLiteTbl::Edit() {
  if (!writable || !connected || rowIds.empty() || editRowId != 0 || rowCount < 1 || adding) return false;
  if (position < 1 || position > static_cast<int32_t>(rowIds.size())) return false;
  editRowId = rowIds[position - 1];
  return true;
}

bool SQLiteTbl::CanAddNew() const { return writable && connected && columns && editRowId == 0 && !adding; }

bool SQLiteTbl::AddNew() {
  if (!CanAddNew()) return false;
  ClearValues();
  adding = true;
  return true;
}

std::string SQLiteTbl::BuildWriteStatement() {
  int count = ColumnCount();
  char head[512];
  if (adding) {
    std::snprintf(head, sizeof head, "INSERT INTO %s VALUES(", TableName());
    std::string sql = head;
    for (int i = 0; i < count; ++i) sql += i == 0 ? "?" : ",?";
    sql += ") ";
    return sql;
  }
  std::snprintf(head, sizeof head, "UPDATE %s SET ", TableName());
  std::string sql = head;
  for (int i = 0; i < count; ++i) {
    char piece[128];
    std::snprintf(piece, sizeof piece, "%c %s = ?", i == 0 ? ' ' : ',', columns[i].name);
    sql += piece;
  }
  char where[64];
  std::snprintf(where, sizeof where, " WHERE ROWID = %d", editRowId);
  return sql + where;
}

namespace {

// A parameter without a buffer is sent as NULL; an empty value is bound to
// this empty, non-null buffer instead, so that no column is ever NULL.
char kEmptyValue[1] = {0};

MYSQL_BIND BindOf(const ColumnDef& column) {
  MYSQL_BIND bind;
  std::memset(&bind, 0, sizeof bind);
  switch (column.type) {
    case kColumnText:
    case kColumnMediumText: {
      auto* value = static_cast<ValueBuffer*>(column.field);
      bind.buffer_type = MYSQL_TYPE_STRING;
      bind.buffer = value->count() > 0 ? static_cast<void*>(value->bytes()) : kEmptyValue;
      bind.buffer_length = value->count() > 1 ? static_cast<unsigned long>(value->count() - 1) : 0;
      break;
    }
    case kColumnInt:
      bind.buffer_type = MYSQL_TYPE_LONG;
      bind.buffer = column.field;
      break;
    case kColumnDouble:
      bind.buffer_type = MYSQL_TYPE_DOUBLE;
      bind.buffer = column.field;
      break;
    case kColumnBlob:
    case kColumnLongBlob: {
      auto* value = static_cast<ValueBuffer*>(column.field);
      bind.buffer_type = column.type == kColumnBlob ? MYSQL_TYPE_BLOB : MYSQL_TYPE_LONG_BLOB;
      bind.buffer = value->count() >= 1 ? static_cast<void*>(value->bytes()) : kEmptyValue;
      bind.buffer_length = value->count() >= 1 ? static_cast<unsigned long>(value->count()) : 0;
      break;
    }
    default:
      // An unknown type still takes its place as an empty string parameter.
      bind.buffer_type = MYSQL_TYPE_STRING;
      bind.buffer = kEmptyValue;
      break;
  }
  return bind;
}

}  // namespace

// The INSERT text of a table never changes and the UPDATE text changes only
// with the edited ROWID, so the last prepared statement of each kind is kept
// while connected and reused when the text is the same.
MYSQL_STMT* SQLiteTbl::PreparedStatement(const std::string& sql, bool* failed) {
  KeptStatement& kept = adding ? keptInsert_ : keptUpdate_;
  if (kept.stmt != nullptr && kept.text == sql) return kept.stmt;
  if (kept.stmt != nullptr) mysql_stmt_close(kept.stmt);
  kept = KeptStatement{};
  MYSQL_STMT* stmt = mysql_stmt_init(Handle());
  if (stmt == nullptr) {
    NoteFailure(client::Errno(Handle()), client::Error(Handle()));
    *failed = true;
    return nullptr;
  }
  if (client::StmtPrepare(stmt, sql.c_str(), static_cast<unsigned long>(sql.size())) != 0) {
    NoteFailure(client::StmtErrno(stmt), client::StmtError(stmt));
    mysql_stmt_close(stmt);
    *failed = true;
    return nullptr;
  }
  kept.text = sql;
  kept.stmt = stmt;
  return stmt;
}

// Kept statements and what was learnt about the server belong to one connection.
void SQLiteTbl::ReleaseStatements() {
  consecutiveIds_ = -1;
  maxPacket_ = -1;
  textWidthChecked_ = false;
  for (KeptStatement* kept : {&keptInsert_, &keptUpdate_, &keptBatch_}) {
    if (kept->stmt != nullptr) mysql_stmt_close(kept->stmt);
    *kept = KeptStatement{};
  }
}

void SQLiteTbl::EndEditState() {
  editRowId = 0;
  adding = false;
}

// Runs the write with every column bound. Each client call is checked: a
// failed write is logged with its statement and reported, never counted.
bool SQLiteTbl::ExecuteWrite(const std::string& sql) {
  bool failed = false;
  MYSQL_STMT* stmt = PreparedStatement(sql, &failed);
  if (stmt == nullptr) return false;
  int count = ColumnCount();
  std::vector<MYSQL_BIND> binds(count);
  for (int i = 0; i < count; ++i) binds[i] = BindOf(columns[i]);
  if (client::StmtBindParam(stmt, binds.data()) || client::StmtExecute(stmt) != 0) {
    NoteFailure(client::StmtErrno(stmt), client::StmtError(stmt));
    // Drop the statement: a failed execution may leave it unusable.
    KeptStatement& kept = adding ? keptInsert_ : keptUpdate_;
    mysql_stmt_close(kept.stmt);
    kept = KeptStatement{};
    return false;
  }
  if (adding) editRowId = static_cast<int32_t>(mysql_stmt_insert_id(stmt));
  return true;
}

int SQLiteTbl::Update() {
  if (!writable) return 0;
  OnActivity(nullptr, nullptr, nullptr);
  int count = ColumnCount();
  if (!connection || Handle() == nullptr || !columns || count < 1 || (editRowId < 1 && !adding)) return 0;
  // A group that lost rows takes no more: what follows could not be counted
  // apart from what was lost. Its end reports the failure.
  if (groupSize_ > 0 && groupFailed_) {
    EndEditState();
    return 0;
  }
  // A connection found lost by an earlier call is made again for this write;
  // the write that met the loss is not repeated.
  if (connectionLost_ && groupSize_ == 0 && !Reconnect()) {
    EndEditState();
    return 0;
  }
  std::string sql = BuildWriteStatement();
  lastWriteStatement_ = sql;
  if (!PrepareBoundValues()) {
    EndEditState();
    return 0;
  }
  if (adding) editRowId = rowCount + 1;
  if (!ExecuteWrite(sql)) {
    HostLog("Error executing SQL: %s", sql.c_str());
    HostLog("Server said: %s", lastError_.c_str());
    EndEditState();
    return 0;
  }
  if (adding) NoteNewRows(editRowId, 1, 1);
  EndEditState();
  CountGroupRows(1);
  return 1;
}

void SQLiteTbl::MakeStorable(ValueBuffer& text) {
  if (text.count() <= 1 || text.bytes() == nullptr) return;
  std::string_view held(text.text(), strnlen(text.text(), static_cast<size_t>(text.count() - 1)));
  if (IsValidUtf8(held)) return;
  text.SetText(StorableText(held).c_str());
}

// Readies the bound values of one record for its statement: texts become
// valid UTF-8, a long text finds its column wide enough, and a record larger
// than the server takes in one packet is refused before anything is sent
// (the server would drop the connection over it).
bool SQLiteTbl::PrepareBoundValues() {
  int count = ColumnCount();
  unsigned long long total = 0;
  bool longText = false;
  for (int i = 0; i < count; ++i) {
    const ColumnDef& column = columns[i];
    if (IsTextColumn(column.type)) MakeStorable(*static_cast<ValueBuffer*>(column.field));
    if (IsTextColumn(column.type) || column.type == kColumnBlob || column.type == kColumnLongBlob) {
      int32_t n = static_cast<ValueBuffer*>(column.field)->count();
      total += n > 0 ? static_cast<unsigned long long>(n) : 0;
      if (column.type == kColumnMediumText && n > 0 && static_cast<unsigned long>(n - 1) > kTextColumnBytes)
        longText = true;
    } else {
      total += 8;
    }
  }
  if (!FitsOnePacket(total)) return false;
  if (longText) MakeRoomForLongText();
  return true;
}

bool SQLiteTbl::FitsOnePacket(unsigned long long bytes) {
  unsigned long long limit = MaxPacket();
  if (limit == 0 || bytes + kPacketOverhead <= limit) return true;
  char reason[160];
  std::snprintf(reason, sizeof reason, "the record's %llu bytes exceed the server's max_allowed_packet of %llu", bytes,
                limit);
  lastErrno_ = 0;
  lastError_ = reason;
  HostLog("Record not stored: %s", reason);
  return false;
}

// The server's max_allowed_packet, asked once per connection; 0 when it
// cannot be learnt (the statement then meets the limit itself).
unsigned long long SQLiteTbl::MaxPacket() {
  if (maxPacket_ >= 0) return static_cast<unsigned long long>(maxPacket_);
  MYSQL* handle = Handle();
  if (handle == nullptr || client::Query(handle, "SELECT @@max_allowed_packet") != 0) {
    if (handle != nullptr) NoteFailure(client::Errno(handle), client::Error(handle));
    return 0;
  }
  maxPacket_ = 0;
  if (MYSQL_RES* result = client::StoreResult(handle)) {
    if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr)
      maxPacket_ = std::strtoll(row[0], nullptr, 10);
    mysql_free_result(result);
  }
  return static_cast<unsigned long long>(maxPacket_);
}

// A table made when its MEDIUMTEXT columns were TEXT still holds at most
// 65,535 bytes in them. The first time a writable connection must store a
// longer text, those columns are widened in place (once, with a log line).
// ALTER TABLE commits an open transaction by itself, so an open write group
// commits first, counting its rows, and goes on in a new transaction.
void SQLiteTbl::MakeRoomForLongText() {
  if (textWidthChecked_ || !writable) return;
  textWidthChecked_ = true;
  MYSQL* handle = Handle();
  for (int i = 0; i < ColumnCount(); ++i) {
    const ColumnDef& column = columns[i];
    if (column.type != kColumnMediumText) continue;
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                  "TABLE_NAME = '%s' AND COLUMN_NAME = '%s'",
                  TableName(), column.name);
    std::string type;
    if (client::Query(handle, sql) == 0) {
      if (MYSQL_RES* result = client::StoreResult(handle)) {
        if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr) type = row[0];
        mysql_free_result(result);
      }
    }
    if (type != "text" && type != "tinytext") continue;
    if (groupSize_ > 0 && !CommitGroup(false)) return;
    std::snprintf(sql, sizeof sql, "ALTER TABLE %s MODIFY %s MEDIUMTEXT", TableName(), column.name);
    if (client::Query(handle, sql) != 0) {
      NoteFailure(client::Errno(handle), client::Error(handle));
      HostLog("Error executing SQL: %s", sql);
      HostLog("Server said: %s", lastError_.c_str());
    } else {
      HostLog("Column %s of %s widened to MEDIUMTEXT", column.name, TableName());
    }
    if (groupSize_ > 0 && client::Query(handle, "START TRANSACTION") != 0) {
      NoteFailure(client::Errno(handle), client::Error(handle));
      FailGroup();
    }
  }
}

// Rows written outside a group are stored: they join the selection at once.
// Rows inside a group wait for its commit.
void SQLiteTbl::NoteNewRows(int32_t first, int rows, int32_t step) {
  for (int r = 0; r < rows; ++r) {
    if (groupSize_ > 0) groupRowIds_.push_back(first + r * step);
    else AppendRowId(first + r * step);
  }
  if (groupSize_ == 0) position = rowCount;
}

void SQLiteTbl::NoteFailure(unsigned error, const char* text) {
  lastErrno_ = error;
  lastError_ = text != nullptr ? text : "";
  if (client::IsConnectionLost(error)) connectionLost_ = true;
  // The server has rolled back the open transaction: the group's rows since
  // its last commit are gone.
  if (groupSize_ > 0 && client::EndsTransaction(error)) FailGroup();
}

void SQLiteTbl::FailGroup() {
  groupFailed_ = true;
  groupRowIds_.clear();
  groupPending_ = 0;
}

void SQLiteTbl::CountGroupRows(int rows) {
  if (groupSize_ <= 0) return;
  groupPending_ += rows;
  if (groupPending_ >= groupSize_) CommitGroup(true);
}

void SQLiteTbl::AppendRowId(int32_t rowId) {
  // A failed count leaves -1; ids still go to the list's first entries.
  if (rowCount < 0) rowCount = 0;
  if (rowIds.empty()) rowIds.assign(static_cast<size_t>(rowCount) + 5000, 0);
  if (static_cast<size_t>(rowCount) + 1 >= rowIds.size()) rowIds.resize(rowIds.size() + 5000, 0);
  rowIds[rowCount] = rowId;
  ++rowCount;
}

bool SQLiteTbl::BeginWriteGroup(int rowsPerCommit) {
  if (!connected || !writable || Handle() == nullptr || rowsPerCommit < 1) return false;
  // A group inside a group joins it; only the outermost end commits.
  if (groupSize_ > 0) {
    ++groupDepth_;
    return true;
  }
  if (connectionLost_ && !Reconnect()) return false;
  if (client::Query(Handle(), "START TRANSACTION") != 0) {
    NoteFailure(client::Errno(Handle()), client::Error(Handle()));
    HostLog("Error executing SQL: %s", "START TRANSACTION");
    HostLog("Server said: %s", lastError_.c_str());
    return false;
  }
  groupSize_ = rowsPerCommit;
  groupPending_ = 0;
  groupDepth_ = 1;
  groupCommitted_ = 0;
  groupFailed_ = false;
  groupRowIds_.clear();
  return true;
}

// Commits the rows written since the last commit. Only then do they count:
// their ROWIDs join the selection, the last becoming the current record. A
// failed COMMIT leaves them out and fails the group. With `reopen` a new
// transaction starts for the rows to come.
bool SQLiteTbl::CommitGroup(bool reopen) {
  MYSQL* handle = Handle();
  bool ok = !groupFailed_ && handle != nullptr;
  if (ok && client::Commit(handle) != 0) {
    const unsigned error = client::Errno(handle);
    const std::string reason = client::Error(handle);
    if (client::IsConnectionLost(error)) connectionLost_ = true;
    // A connection lost during COMMIT leaves open whether the server
    // committed. Commits are whole: the group's first and last rows tell, if
    // the server can be reached again.
    int stored = 0;
    if (connectionLost_ && !groupRowIds_.empty()) stored = Reconnect() ? PendingRowsStored() : -1;
    lastErrno_ = error;
    lastError_ = reason;
    if (stored != 1) {
      HostLog("Error executing SQL: %s", "COMMIT");
      HostLog("Server said: %s", lastError_.c_str());
      // The rows are not counted, but the user must not take them for lost
      // either: a server that died after writing its commit holds them.
      if (stored < 0)
        HostLog("Connection lost during COMMIT; whether the server stored the group's %d rows is not known",
                static_cast<int>(groupRowIds_.size()));
      FailGroup();
      return false;
    }
    HostLog("Connection lost after COMMIT; the server had stored the group's %d rows",
            static_cast<int>(groupRowIds_.size()));
    for (int32_t id : groupRowIds_) AppendRowId(id);
    position = rowCount;
    groupCommitted_ += static_cast<int>(groupRowIds_.size());
    groupRowIds_.clear();
    groupPending_ = 0;
    // The rows count. A group that was to go on cannot: its transaction went
    // with the connection, so it stops here as failed.
    if (reopen) FailGroup();
    return !reopen;
  }
  if (ok) {
    for (int32_t id : groupRowIds_) AppendRowId(id);
    if (!groupRowIds_.empty()) position = rowCount;
    groupCommitted_ += static_cast<int>(groupRowIds_.size());
    groupRowIds_.clear();
    groupPending_ = 0;
    if (reopen && client::Query(handle, "START TRANSACTION") != 0) {
      NoteFailure(client::Errno(handle), client::Error(handle));
      HostLog("Error executing SQL: %s", "START TRANSACTION");
      HostLog("Server said: %s", lastError_.c_str());
      FailGroup();
    }
  }
  return ok;
}

int SQLiteTbl::PendingRowsStored() {
  MYSQL* handle = Handle();
  char sql[512];
  std::snprintf(sql, sizeof sql, "SELECT COUNT(*) FROM %s WHERE %s IN (%d, %d)", TableName(), columns[0].name,
                groupRowIds_.front(), groupRowIds_.back());
  if (handle == nullptr || client::Query(handle, sql) != 0) return -1;
  long found = -1;
  if (MYSQL_RES* result = client::StoreResult(handle)) {
    if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr) found = std::atol(row[0]);
    mysql_free_result(result);
  }
  if (found < 0) return -1;
  return found == (groupRowIds_.front() == groupRowIds_.back() ? 1 : 2) ? 1 : 0;
}

bool SQLiteTbl::EndWriteGroup() {
  if (groupSize_ == 0) return true;
  if (--groupDepth_ > 0) return true;
  bool ok = CommitGroup(false) && !groupFailed_;
  groupSize_ = 0;
  groupPending_ = 0;
  groupDepth_ = 0;
  groupRowIds_.clear();
  return ok;
}

}  // namespace morv8
