// SQLiteTbl: editing and adding records, the prepared-statement write, the
// row-id list, and grouped writes.
#include <cstdio>
#include <cstring>
#include <vector>

#include "db/sq_lite_tbl.h"
#include "platform/host_log.h"

namespace morv8 {

bool SQLiteTbl::Edit() {
  if (!writable || !connected || rowIds.empty() || editRowId != 0 || rowCount < 1 || adding) return false;
  if (position < 1 || position > static_cast<int32_t>(rowIds.size())) return false;
  editRowId = rowIds[position - 1];
  return true;
}

bool SQLiteTbl::AddNew() {
  if (!writable || !connected || !columns || editRowId != 0 || adding) return false;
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

MYSQL_BIND BindOf(const ColumnDef& column) {
  MYSQL_BIND bind;
  std::memset(&bind, 0, sizeof bind);
  switch (column.type) {
    case kColumnText: {
      auto* value = static_cast<ValueBuffer*>(column.field);
      bind.buffer_type = MYSQL_TYPE_STRING;
      bind.buffer = value->count() > 0 ? value->bytes() : nullptr;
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
      bind.buffer = value->count() >= 1 ? value->bytes() : nullptr;
      bind.buffer_length = value->count() >= 1 ? static_cast<unsigned long>(value->count()) : 0;
      break;
    }
    default:
      // An unknown type still takes its place as an empty string parameter.
      bind.buffer_type = MYSQL_TYPE_STRING;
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
    *failed = true;
    return nullptr;
  }
  if (mysql_stmt_prepare(stmt, sql.c_str(), static_cast<unsigned long>(sql.size())) != 0) {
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
  if (mysql_stmt_bind_param(stmt, binds.data()) != 0 || mysql_stmt_execute(stmt) != 0) {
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
  std::string sql = BuildWriteStatement();
  lastWriteStatement_ = sql;
  if (adding) editRowId = rowCount + 1;
  if (!ExecuteWrite(sql)) {
    HostLog("Error executing SQL: %s", sql.c_str());
    EndEditState();
    return 0;
  }
  if (adding) {
    AppendRowId(editRowId);
    position = rowCount;
  }
  EndEditState();
  CountGroupRows(1);
  return 1;
}

void SQLiteTbl::CountGroupRows(int rows) {
  if (groupSize_ <= 0) return;
  groupPending_ += rows;
  if (groupPending_ >= groupSize_) CommitGroupIfDue();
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
  if (mysql_query(Handle(), "START TRANSACTION") != 0) return false;
  groupSize_ = rowsPerCommit;
  groupPending_ = 0;
  groupDepth_ = 1;
  return true;
}

void SQLiteTbl::CommitGroupIfDue() {
  if (Handle() == nullptr) return;
  if (mysql_query(Handle(), "COMMIT") != 0) HostLog("Error executing SQL: %s", "COMMIT");
  mysql_query(Handle(), "START TRANSACTION");
  groupPending_ = 0;
}

bool SQLiteTbl::EndWriteGroup() {
  if (groupSize_ == 0) return true;
  if (--groupDepth_ > 0) return true;
  groupSize_ = 0;
  groupPending_ = 0;
  if (Handle() == nullptr) return false;
  if (mysql_query(Handle(), "COMMIT") != 0) {
    HostLog("Error executing SQL: %s", "COMMIT");
    return false;
  }
  return true;
}

}  // namespace morv8
