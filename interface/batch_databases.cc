// What the server holds, for the command-line tool.
#include <mysql.h>

#include <memory>
#include <string>
#include <vector>

#include "db/app_tables.h"
#include "db/client_calls.h"
#include "include/morv8/morv8_batch_server.h"
#include "interface/batch_errors.h"

using namespace morv8;

namespace {

// Deleter for the connection handle, so the handle is closed on every return path out of a batch
// call, including one left by an exception.
struct CloseConnection {
  void operator()(MYSQL* handle) const { mysql_close(handle); }
};
using Connection = std::unique_ptr<MYSQL, CloseConnection>;

// A connection to the server the application tables use, as they connect:
// the host named with MYSQL_SetServer, port 0 and no socket argument, utf8mb4
// and TLS when the server offers it.
Connection ConnectToServer(const char* user, const char* password) {
  // Clears any reason left by an earlier call, so a failure reported for this call is always its
  // own.
  ForgetBatchError();
  Connection handle(client::Init());
  if (!handle) {
    NoteBatchError("out of memory");
    return nullptr;
  }
  // No default database is chosen, so every later statement names its schema explicitly; port 0
  // and the null socket leave both to the client library's defaults.
  if (mysql_real_connect(handle.get(), SeqTable().host, user, password, nullptr, 0, nullptr, 0) == nullptr) {
    NoteBatchError(mysql_error(handle.get()));
    return nullptr;
  }
  return handle;
}

// A name as an SQL identifier: in backticks, a backtick inside doubled.
std::string Identifier(const std::string& name) {
  // Example: the name a`b becomes `a``b`, so a backtick in a database name cannot end the
  // identifier early.
  std::string quoted = "`";
  for (char c : name) quoted += c == '`' ? std::string("``") : std::string(1, c);
  return quoted + "`";
}

// A text as a quoted SQL string literal. The buffer of twice the length plus one is the most
// mysql_real_escape_string can write, and it is then cut to the length the call returns; the
// escaping follows the connection's character set, hence the handle.
std::string Literal(MYSQL* handle, const std::string& text) {
  std::string escaped(text.size() * 2 + 1, '\0');
  escaped.resize(mysql_real_escape_string(handle, escaped.data(), text.c_str(), text.size()));
  return "'" + escaped + "'";
}

// The rows of a statement's result, each as its texts; false (with the
// server's reason noted) when the statement fails.
bool Rows(MYSQL* handle, const std::string& sql, std::vector<std::vector<std::string>>* rows) {
  // Appends to *rows without emptying it first, so a caller that reuses the vector clears it
  // itself.
  if (mysql_query(handle, sql.c_str()) != 0) {
    NoteBatchError(mysql_error(handle));
    return false;
  }
  MYSQL_RES* result = mysql_store_result(handle);
  if (result == nullptr) {
    NoteBatchError(mysql_error(handle));
    return false;
  }
  const unsigned columns = mysql_num_fields(result);
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    std::vector<std::string> values;
    // A NULL column arrives as a null pointer and is stored as an empty text.
    for (unsigned i = 0; i < columns; ++i) values.emplace_back(row[i] ? row[i] : "");
    rows->push_back(std::move(values));
  }
  mysql_free_result(result);
  return true;
}

// Any table value other than MORV8_OLIGO_TABLE selects the sequence table.
const char* TableName(int table) { return table == MORV8_OLIGO_TABLE ? "Oligo_Seq" : "QUELDA_Seq_DB"; }

}  // namespace

extern "C" MORV8_API int MORV8_BatchListDatabases(const char* user, const char* password,
                                                  MORV8_RowCallback callback, void* context) {
  // Returns 0 after every database has been passed to the callback; 1 for a missing argument, a
  // failed connection or statement, or an exception.
  if (!user || !password || !callback) return 1;
  try {
    Connection handle = ConnectToServer(user, password);
    if (!handle) return 1;
    std::vector<std::vector<std::string>> tables;
    if (!Rows(handle.get(),
              "SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE TABLE_NAME IN "
              "('QUELDA_Seq_DB', 'Oligo_Seq') ORDER BY TABLE_SCHEMA",
              &tables))
      return 1;
    // One row per database, its two counts side by side.
    std::vector<std::vector<std::string>> out;
    for (const std::vector<std::string>& t : tables) {
      // The rows come ordered by schema, so both tables of one schema are adjacent and a new
      // output row starts only when the schema changes; "-" remains for a table that schema lacks.
      // Example: (a, QUELDA_Seq_DB), (a, Oligo_Seq), (b, Oligo_Seq) yield [a, n, m] and [b, -, k].
      if (out.empty() || out.back()[0] != t[0]) out.push_back({t[0], "-", "-"});
      std::vector<std::vector<std::string>> count;
      if (!Rows(handle.get(), "SELECT COUNT(*) FROM " + Identifier(t[0]) + "." + Identifier(t[1]), &count) ||
          count.empty()) {
        // Another client may drop a database or table between the two
        // statements; it is then no longer on the server to be listed.
        const unsigned error = mysql_errno(handle.get());
        // These are the server's codes for an unknown table and an unknown database; the noted
        // reason is dropped, and the count already started for that schema stays "-".
        if (error == 1146 || error == 1049) {
          ForgetBatchError();
          continue;
        }
        return 1;
      }
      // Oligo counts go to the third column, sequence counts to the second.
      out.back()[t[1] == "Oligo_Seq" ? 2 : 1] = count[0][0];
    }
    for (const std::vector<std::string>& row : out) {
      const char* texts[3] = {row[0].c_str(), row[1].c_str(), row[2].c_str()};
      // Each call passes three texts: schema, sequence count, oligo count; the pointers point into
      // out and stay valid only while out exists.
      callback(context, 3, texts);
    }
    return 0;
  } catch (...) {
    return 1;
  }
}

// Returns 1 when a schema of that name exists, 0 when none does, and -1 for a missing argument or
// any failure.
extern "C" MORV8_API int MORV8_BatchDatabaseExists(const char* database, const char* user, const char* password) {
  if (!database || !user || !password) return -1;
  try {
    Connection handle = ConnectToServer(user, password);
    if (!handle) return -1;
    std::vector<std::vector<std::string>> rows;
    if (!Rows(handle.get(),
              "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = " + Literal(handle.get(), database),
              &rows) ||
        rows.empty())
      return -1;
    return rows[0][0] == "0" ? 0 : 1;
  } catch (...) {
    return -1;
  }
}

extern "C" MORV8_API int MORV8_BatchCountRows(const char* database, const char* user, const char* password,
                                              int table, int afterRowId, int* count, int* highestRowId) {
  // Both outputs are zeroed first, so any failure and a missing table both leave them at 0.
  if (count) *count = 0;
  if (highestRowId) *highestRowId = 0;
  if (!database || !user || !password) return 1;
  try {
    Connection handle = ConnectToServer(user, password);
    if (!handle) return 1;
    std::vector<std::vector<std::string>> rows;
    if (!Rows(handle.get(),
              "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                  Literal(handle.get(), database) + " AND TABLE_NAME = '" + TableName(table) + "'",
              &rows) ||
        rows.empty())
      return 1;
    // A database without the table is not a failure: the call succeeds with both counts 0.
    if (rows[0][0] == "0") return 0;
    rows.clear();
    const std::string from = " FROM " + Identifier(database) + "." + Identifier(TableName(table));
    // One statement yields both figures; COALESCE gives 0 for an empty table. Example: ROWIDs 1 to
    // 10 and afterRowId 7 give count 3 and highest 10.
    if (!Rows(handle.get(),
              "SELECT (SELECT COUNT(*)" + from + " WHERE ROWID > " + std::to_string(afterRowId) +
                  "), (SELECT COALESCE(MAX(ROWID), 0)" + from + ")",
              &rows) ||
        rows.empty())
      return 1;
    // A text std::stoi cannot read throws and lands in the catch below, returning 1.
    if (count) *count = std::stoi(rows[0][0]);
    if (highestRowId) *highestRowId = std::stoi(rows[0][1]);
    return 0;
  } catch (...) {
    return 1;
  }
}
