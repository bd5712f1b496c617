/*
 * Connects the tests to the private database server: the user comes from the private server's
 * settings, the password likewise unless MORV8_PASSWORD is set, and database names are made unique
 * per process and per call. AdminConnection runs statements on a connection of its own;
 * ScopedDatabase only owns a name, creates the database on request and drops it on destruction
 * through a fresh AdminConnection.
 */
#include "tests/support/test_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "tools/morv8/private_server.h"

namespace morv8::test {

std::string DbUser() { return tool::PrivateServerUser(); }

std::string DbPassword() {
  const char* p = std::getenv("MORV8_PASSWORD");
  return p ? p : tool::PrivateServerPassword();
}

std::string UniqueDatabaseName(const std::string& stem) {
  // The pid separates processes; the atomic counter separates calls within one process, even from
  // several threads.
  static std::atomic<int> counter{0};
  return "t_" + stem + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

AdminConnection::AdminConnection() {
  MYSQL* m = mysql_init(nullptr);
  // No default database is selected, so the connection can create and drop any database.
  if (!mysql_real_connect(m, "localhost", DbUser().c_str(), DbPassword().c_str(), nullptr, 0, nullptr, 0)) {
    error_ = std::string("cannot reach the test server (run scripts/db-start.sh): ") + mysql_error(m);
    // On failure the handle is closed and mysql_ stays null, so ok() is false and Run returns
    // false.
    mysql_close(m);
    return;
  }
  mysql_ = m;
}

AdminConnection::~AdminConnection() {
  if (mysql_) mysql_close(mysql_);
}

bool AdminConnection::Run(const std::string& sql) {
  if (!mysql_) return false;
  if (mysql_real_query(mysql_, sql.data(), sql.size()) != 0) {
    error_ = mysql_error(mysql_);
    return false;
  }
  // Any result set is freed so the connection is ready for the next statement.
  if (MYSQL_RES* r = mysql_store_result(mysql_)) mysql_free_result(r);
  return true;
}

std::string AdminConnection::Scalar(const std::string& sql) {
  if (!mysql_ || mysql_real_query(mysql_, sql.data(), sql.size()) != 0) {
    if (mysql_) error_ = mysql_error(mysql_);
    return "";
  }
  std::string value;
  if (MYSQL_RES* r = mysql_store_result(mysql_)) {
    // A missing row or a NULL first field leaves the value empty.
    if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0]) value = row[0];
    mysql_free_result(r);
  }
  return value;
}

ScopedDatabase::ScopedDatabase(const std::string& stem) : name_(UniqueDatabaseName(stem)) {}

ScopedDatabase::~ScopedDatabase() {
  AdminConnection admin;
  admin.Run("DROP DATABASE IF EXISTS " + name_);
}

bool ScopedDatabase::CreateEmpty() {
  AdminConnection admin;
  return admin.Run("CREATE DATABASE " + name_);
}

}  // namespace morv8::test
