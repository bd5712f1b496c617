// SQLiteTbl: construction, connection (Open, Create, Close) and Execute.
#include "db/sq_lite_tbl.h"

#include <cstring>

#include "db/client_calls.h"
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
  bool select = selectDatabase && std::strlen(database) > 1;
  try {
    db->db.handle = client::Init();
    bool ok = db->db.handle != nullptr &&
              client::Connect(db->db.handle, host, userName.text(), password.text()) != nullptr;
    if (ok && select) ok = client::SelectDb(db->db.handle, database) == 0;
    db->connected = ok;
    if (!ok) NoteFailure(client::Errno(db->db.handle), client::Error(db->db.handle));
  } catch (const DataBaseError& e) {
    platform::AfxMessageBox(e.Message());
  }
  bool ok = db->connected;
  ReleaseStatements();
  connection = std::move(db);
  if (ok) {
    loginDatabase_ = database;
    loginUser_ = userName.text();
    loginPassword_ = password.text();
    loginSelects_ = select;
    connectionLost_ = false;
  }
  return ok;
}

// Makes a lost connection again with the login of the last connect. The
// selection, the writable switch and the schema check stay as they were; an
// open write group has already failed with the connection.
bool SQLiteTbl::Reconnect() {
  if (!connected || loginUser_.empty()) return false;
  auto db = std::make_unique<DataBase<MySql>>();
  db->db.handle = client::Init();
  bool ok = db->db.handle != nullptr &&
            client::Connect(db->db.handle, host, loginUser_.c_str(), loginPassword_.c_str()) != nullptr;
  if (ok && loginSelects_) ok = client::SelectDb(db->db.handle, loginDatabase_.c_str()) == 0;
  if (!ok) {
    NoteFailure(client::Errno(db->db.handle), client::Error(db->db.handle));
    HostLog("Unable to reconnect to %s: %s", loginDatabase_.c_str(), lastError_.c_str());
    return false;
  }
  db->connected = true;
  ReleaseStatements();
  connection = std::move(db);
  connectionLost_ = false;
  HostLog("Connection to %s lost; reconnected", loginDatabase_.c_str());
  return true;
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
  // A new database holds no records: the selection of the database this
  // table showed before must not carry over into it.
  rowCount = 0;
  loadedIds = 0;
  position = -1;
  // Kept apart from the user name and password fields, which Create leaves
  // as they were: only a lost connection uses them.
  loginDatabase_ = database;
  loginUser_ = user;
  loginPassword_ = pass;
  loginSelects_ = true;
  connectionLost_ = false;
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
  if (client::SelectDb(handle, database) != 0) {
    std::string sql = "CREATE DATABASE " + QuoteIdentifier(database);
    if (client::Query(handle, sql.c_str()) != 0 || client::SelectDb(handle, database) != 0) {
      HostLog("Failed to create database");
      Close();
      return false;
    }
    HostLog("Database created: %s", database);
  }
  connected = true;
  databaseName.SetText(database);
  writable = true;
  loginDatabase_ = database;
  loginSelects_ = true;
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
  // An add or edit left open (the idle timer can close a table while a modal
  // box waits) would refuse every later move and write of the next
  // connection.
  EndEditState();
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
  MYSQL* handle = connection->db.handle;
  if (client::Query(handle, sql) != 0) {
    NoteFailure(client::Errno(handle), client::Error(handle));
    HostLog("Error executing SQL: %s", sql);
    return nullptr;
  }
  MYSQL_RES* result = client::StoreResult(handle);
  if (result == nullptr && client::Errno(handle) != 0) {
    NoteFailure(client::Errno(handle), client::Error(handle));
    HostLog("Error executing SQL: %s", sql);
  }
  return result;
}

std::string& SharedStatementText() {
  static std::string text;
  return text;
}

}  // namespace morv8
