#pragma once
// Access to the private MariaDB server the test scripts start. Every database
// test works in a database of its own, named uniquely, and drops it afterwards.
#include <mysql.h>

#include <string>

namespace morv8::test {

// Credentials from the environment the scripts export (MORV8_DB_USER,
// MORV8_PASSWORD; the client library reads MYSQL_UNIX_PORT itself), or else
// the private server's defaults and its password file.
std::string DbUser();
std::string DbPassword();

// A unique database name with the given stem, e.g. "t_open_1234_7".
std::string UniqueDatabaseName(const std::string& stem);

// An administrative connection of the tests' own, beside the library's.
class AdminConnection {
 public:
  AdminConnection();
  ~AdminConnection();
  bool ok() const { return mysql_ != nullptr; }
  std::string error() const { return error_; }
  // Runs a statement; false (with error()) on failure.
  bool Run(const std::string& sql);
  // The first field of the first row, or "" (and error()) on failure.
  std::string Scalar(const std::string& sql);
  MYSQL* handle() { return mysql_; }

 private:
  MYSQL* mysql_ = nullptr;
  std::string error_;
};

// Drops the named database when it goes out of scope (whether or not the test
// created it).
class ScopedDatabase {
 public:
  explicit ScopedDatabase(const std::string& stem);
  ~ScopedDatabase();
  const std::string& name() const { return name_; }
  const char* c_str() const { return name_.c_str(); }
  // Creates the database empty, without any table.
  bool CreateEmpty();

 private:
  std::string name_;
};

}  // namespace morv8::test
