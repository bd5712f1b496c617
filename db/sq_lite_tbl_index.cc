// SQLiteTbl: the narrow secondary index on the key column.
//
// InnoDB keeps every row inside its primary-key tree, so a count or a list of
// ROWIDs answered from that tree reads every record's in-page text: seconds
// for a few hundred thousand records. A secondary index holds only its columns
// and the key, so one on the key column alone is the narrowest there is; the
// server answers SELECT COUNT(*) and SELECT ROWID from it, and, because its
// entries are sorted by ROWID, a selection without ordering text keeps the
// order of the primary key (an index on another column would reorder it).
//
// An index is not a column: peers that insert by position
// (INSERT INTO ... VALUES(?,...)) and read with SELECT * see the same columns
// in the same order as before, and the CREATE TABLE text stays as it is.
#include <cstdio>
#include <string>

#include "db/client_calls.h"
#include "db/sq_lite_tbl.h"
#include "platform/host_log.h"

namespace morv8 {

const char SQLiteTbl::kRowIdIndexName[] = "RowIdIndex";

// Run with mysql_query rather than Execute: these statements come beside the
// ones the table model describes and keep its last statement as it was.
bool SQLiteTbl::HasRowIdIndex() {
  MYSQL* handle = Handle();
  if (!connected || handle == nullptr) return false;
  char sql[512];
  std::snprintf(sql, sizeof sql, "SHOW INDEX FROM %s WHERE Key_name = '%s'", TableName(), kRowIdIndexName);
  if (client::Query(handle, sql) != 0) return false;
  MYSQL_RES* result = client::StoreResult(handle);
  if (result == nullptr) return false;
  bool found = mysql_num_rows(result) > 0;
  mysql_free_result(result);
  return found;
}

bool SQLiteTbl::AddRowIdIndex() {
  MYSQL* handle = Handle();
  if (!writable || !connected || handle == nullptr || !columns || ColumnCount() < 1) return false;
  char sql[512];
  std::snprintf(sql, sizeof sql, "CREATE INDEX %s ON %s (%s)", kRowIdIndexName, TableName(), columns[0].name);
  if (client::Query(handle, sql) != 0) {
    HostLog("Unable to add index %s to %s: %s", kRowIdIndexName, TableName(), client::Error(handle));
    return false;
  }
  return true;
}

// A table made before the index existed gets it the first time a writable
// connection meets it; the line is written once, since afterwards the index is
// found. A read-only connection never changes the schema, so Open does not
// come here.
bool SQLiteTbl::EnsureRowIdIndex() {
  if (!writable || !connected) return false;
  if (HasRowIdIndex()) return true;
  if (!AddRowIdIndex()) return false;
  HostLog("Index %s added to %s", kRowIdIndexName, TableName());
  return true;
}

int SQLiteTbl::UpgradeTable(const char* database, const char* user, const char* pass) {
  if (connected) return -1;
  userName.SetText(user);
  password.SetText(pass);
  if (!ConnectNew(database, true)) {
    Close();
    HostLog("Failed connect to Database: %s", database);
    return -1;
  }
  connected = true;
  databaseName.SetText(database);
  writable = true;
  int outcome = 0;
  if (TestTable()) outcome = EnsureRowIdIndex() && CheckSchema() ? 1 : -1;
  Close();
  return outcome;
}

}  // namespace morv8
