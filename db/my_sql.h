#pragma once
// One MySQL client connection, the connection object a table owns, and the
// layer's error type.
#include <mysql.h>

#include <string>

namespace morv8 {

class MySql {
 public:
  virtual ~MySql() = default;  // does not close the handle: DataBase does

  // Connects to host without a database (port 0 and no socket: the client
  // library's defaults), sends "CREATE DATABASE " and the name quoted as an
  // identifier, and selects it.
  // Returns the handle, or null when any step failed.
  MYSQL* CreateDatabase(const std::string& host, const std::string& user, const std::string& password,
                        const std::string& name);

  MYSQL* handle = nullptr;
};

template <class Db>
class DataBase {
 public:
  virtual ~DataBase() {
    // A handle from mysql_init that never connected is released too; closing
    // an unconnected handle only frees it.
    if (db.handle != nullptr) mysql_close(db.handle);
  }
  Db db;
  bool connected = false;
};

class DataBaseError {
 public:
  explicit DataBaseError(std::string message) : message_(std::move(message)) {}
  virtual ~DataBaseError() = default;
  virtual const char* Message() const { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace morv8
