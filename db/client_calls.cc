/*
 * Wraps each MySQL client call so that the fault-injection seam can fail it first, returning the
 * failure value the client call itself would return. The error accessors then report an injected
 * failure as a lost connection, so callers take the same error path for real and injected faults.
 */
#include "db/client_calls.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include "db/client_tls.h"
#include "db/fault_injection.h"

namespace morv8::client {

MYSQL* Init() {
  MYSQL* handle = mysql_init(nullptr);
  if (handle != nullptr) mysql_options(handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // RequestTls returns at once on a null handle, so a failed mysql_init passes through as null.
  RequestTls(handle);
  return handle;
}

MYSQL* Connect(MYSQL* handle, const char* host, const char* user, const char* password) {
  // The seam gets no handle here, because the connection does not exist until this call succeeds.
  if (FaultInjection::Inject(ClientCall::kConnect, nullptr)) return nullptr;
  return mysql_real_connect(handle, host, user, password, nullptr, 0, nullptr, 0);
}

int SelectDb(MYSQL* handle, const char* database) {
  // Selecting the database shares the query fault point, just as UseResult shares the store-result
  // one.
  if (FaultInjection::Inject(ClientCall::kQuery, handle)) return 1;
  return mysql_select_db(handle, database);
}

int Query(MYSQL* handle, const char* sql) {
  if (FaultInjection::Inject(ClientCall::kQuery, handle)) return 1;
  return mysql_query(handle, sql);
}

MYSQL_RES* StoreResult(MYSQL* handle) {
  if (FaultInjection::Inject(ClientCall::kStoreResult, handle)) return nullptr;
  return mysql_store_result(handle);
}

MYSQL_RES* UseResult(MYSQL* handle) {
  if (FaultInjection::Inject(ClientCall::kStoreResult, handle)) return nullptr;
  return mysql_use_result(handle);
}

int StmtPrepare(MYSQL_STMT* stmt, const char* sql, unsigned long length) {
  if (FaultInjection::Inject(ClientCall::kPrepare, stmt->mysql)) return 1;
  return mysql_stmt_prepare(stmt, sql, length);
}

bool StmtBindParam(MYSQL_STMT* stmt, MYSQL_BIND* binds) {
  // mysql_stmt_bind_param reports failure as true, so an injected fault returns true as well.
  if (FaultInjection::Inject(ClientCall::kBind, stmt->mysql)) return true;
  return mysql_stmt_bind_param(stmt, binds);
}

int StmtExecute(MYSQL_STMT* stmt) {
  if (FaultInjection::Inject(ClientCall::kExecute, stmt->mysql)) return 1;
  return mysql_stmt_execute(stmt);
}

int Commit(MYSQL* handle) {
  if (FaultInjection::Inject(ClientCall::kCommit, handle)) return 1;
  return mysql_query(handle, "COMMIT");
}

unsigned Errno(MYSQL* handle) {
  // A null handle counts as a lost connection, so IsConnectionLost treats a missing connection
  // like a dropped one.
  if (handle == nullptr) return CR_SERVER_LOST;
  if (FaultInjection::Injected(handle)) return CR_SERVER_LOST;
  return mysql_errno(handle);
}

const char* Error(MYSQL* handle) {
  if (handle == nullptr) return "not connected";
  if (FaultInjection::Injected(handle)) return kInjectedFaultText;
  return mysql_error(handle);
}

unsigned StmtErrno(MYSQL_STMT* stmt) {
  // The client library unhooks its statements from a connection it closed.
  if (stmt->mysql == nullptr) return mysql_stmt_errno(stmt) != 0 ? mysql_stmt_errno(stmt) : CR_SERVER_LOST;
  if (FaultInjection::Injected(stmt->mysql)) return CR_SERVER_LOST;
  unsigned error = mysql_stmt_errno(stmt);
  // A statement that failed before reaching the server may carry no error of its own; the
  // connection's error is reported in that case.
  return error != 0 ? error : mysql_errno(stmt->mysql);
}

const char* StmtError(MYSQL_STMT* stmt) {
  if (stmt->mysql == nullptr) return mysql_stmt_error(stmt);
  if (FaultInjection::Injected(stmt->mysql)) return kInjectedFaultText;
  return mysql_stmt_errno(stmt) != 0 ? mysql_stmt_error(stmt) : mysql_error(stmt->mysql);
}

bool IsConnectionLost(unsigned error) {
  return error == CR_SERVER_GONE_ERROR || error == CR_SERVER_LOST || error == CR_SERVER_LOST_EXTENDED ||
         error == CR_CONNECTION_ERROR || error == CR_CONN_HOST_ERROR || error == ER_CONNECTION_KILLED;
}

bool EndsTransaction(unsigned error) { return IsConnectionLost(error) || error == ER_LOCK_DEADLOCK; }

}  // namespace morv8::client
