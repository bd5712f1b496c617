// SQLiteTbl: construction, connection (Open, Create, Close) and Execute.
#include "db/sq_lite_tbl.h"

#include <cstring>

#include "db/client_tls.h"
#include "db/quote_identifier.h"
#include "platform/host_log.h"
#include "platform/prompts.h"

namespace morv8 {

SQLiteTbl::SQLiteTbl() = default;

SQLiteTbl::~SQLiteTbl() {
  if (connected || connection) Close();
}

void SQLiteTbl::OnActivity(const char*, const char*, const char*) {}

MYSQL* SQLiteTbl::Handle() const { return connection ? connection->db.handle : nullptr; }

int32_t SQLiteTbl::RowIdAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(rowIds.size())) return 0;
  return rowIds[index];
}

// Makes a new connection object (the table's, whatever the outcome) and
// connects it without a database; selects `database` when asked and its name
// is longer than one character. Returns the object's connected flag.
bool SQLiteTbl::ConnectNew(const char* database, bool selectDatabase) {
  auto db = std::make_unique<DataBase<MySql>>();
  try {
    db->db.handle = mysql_init(nullptr);
    RequestTls(db->db.handle);
    bool ok = db->db.handle != nullptr &&
              mysql_real_connect(db->db.handle, host, userName.text(), password.text(), nullptr, 0, nullptr, 0) !=
                  nullptr;
    if (ok && selectDatabase && std::strlen(database) > 1) ok = mysql_select_db(db->db.handle, database) == 0;
    db->connected = ok;
  } catch (const DataBaseError& e) {
    platform::AfxMessageBox(e.Message());
  }
  bool ok = db->connected;
  ReleaseStatements();
  connection = std::move(db);
  return ok;
}

bool SQLiteTbl::Open(const char* database, const char* user, const char* pass) {
  OnActivity(database, user, pass);
  if (connected) return false;
  // The credentials go into the connect call; they are kept only on success.
  ValueBuffer keepUser, keepPassword;
  keepUser.SetText(userName.text());
  keepPassword.SetText(password.text());
  userName.SetText(user);
  password.SetText(pass);
  if (ConnectNew(database, true)) {
    connected = true;
    databaseName.SetText(database);
    writable = false;
    rowCount = CountRows();
    if (rowCount < 0) {
      HostLog("Incompatile Database: %s", database);
      Close();
      return false;
    }
    HostLog("Database connected: %s", database);
    return true;
  }
  userName.SetText(keepUser.text());
  password.SetText(keepPassword.text());
  Close();
  HostLog("Failed connect to Database: %s", database);
  return false;
}

bool SQLiteTbl::Create(const char* database, const char* user, const char* pass) {
  if (connected) return false;
  ReleaseStatements();
  connection = std::make_unique<DataBase<MySql>>();
  try {
    connection->connected = connection->db.CreateDatabase(host, user, pass, database) != nullptr;
  } catch (const DataBaseError& e) {
    platform::AfxMessageBox(e.Message());
  }
  if (!connection->connected) {
    HostLog("Failed to create database");
    return false;
  }
  connected = true;
  databaseName.SetText(database);
  writable = true;
  HostLog("Database created: %s", database);
  if (!TestTable()) CreateTable();
  return true;
}

bool SQLiteTbl::OpenForWriting(const char* database, const char* user, const char* pass) {
  OnActivity(database, user, pass);
  if (connected) return false;
  userName.SetText(user);
  password.SetText(pass);
  if (!ConnectNew(database, false)) {
    Close();
    HostLog("Failed connect to Database: %s", database);
    return false;
  }
  MYSQL* handle = Handle();
  if (mysql_select_db(handle, database) != 0) {
    std::string sql = "CREATE DATABASE " + QuoteIdentifier(database);
    if (mysql_query(handle, sql.c_str()) != 0 || mysql_select_db(handle, database) != 0) {
      HostLog("Failed to create database");
      Close();
      return false;
    }
    HostLog("Database created: %s", database);
  }
  connected = true;
  databaseName.SetText(database);
  writable = true;
  if (!TestTable()) CreateTable();
  EnsureRowIdIndex();
  rowCount = CountRows();
  if (rowCount < 0) {
    HostLog("Incompatile Database: %s", database);
    Close();
    return false;
  }
  HostLog("Database connected: %s", database);
  if (!Query()) {
    Close();
    return false;
  }
  return true;
}

bool SQLiteTbl::Close() {
  if (!connected && !connection) {
    HostLog("Database closed");
    return true;
  }
  if (groupSize_ > 0) {
    groupDepth_ = 1;
    EndWriteGroup();
  }
  ReleaseStatements();
  connection.reset();
  connected = false;
  schemaChecked = false;
  HostLog("Database closed");
  return true;
}

MYSQL_RES* SQLiteTbl::Execute(const char* sql) {
  if (!connected || !connection) return nullptr;
  lastStatement_ = sql;
  if (mysql_query(connection->db.handle, sql) != 0) {
    HostLog("Error executing SQL: %s", sql);
    return nullptr;
  }
  return mysql_store_result(connection->db.handle);
}

std::string& SharedStatementText() {
  static std::string text;
  return text;
}

}  // namespace morv8
