#pragma once
// The MySQL client calls of the table layer, each through the fault-injection
// seam (fault_injection.h), and the error of the last failed call as the
// layer reports it. Outside tests they are the plain client calls.
#include <mysql.h>

namespace morv8::client {

// A new connection handle (mysql_init) that speaks utf8mb4: the library's
// texts are UTF-8, and the server must read them as such whatever its own
// default character set is. It asks for TLS (client_tls.h).
MYSQL* Init();
MYSQL* Connect(MYSQL* handle, const char* host, const char* user, const char* password);
int SelectDb(MYSQL* handle, const char* database);
int Query(MYSQL* handle, const char* sql);
MYSQL_RES* StoreResult(MYSQL* handle);
MYSQL_RES* UseResult(MYSQL* handle);
int StmtPrepare(MYSQL_STMT* stmt, const char* sql, unsigned long length);
bool StmtBindParam(MYSQL_STMT* stmt, MYSQL_BIND* binds);
int StmtExecute(MYSQL_STMT* stmt);
int Commit(MYSQL* handle);

// The error number and text of the last failed call on the connection (or
// statement): the injected lost connection when the seam made it fail.
unsigned Errno(MYSQL* handle);
const char* Error(MYSQL* handle);
unsigned StmtErrno(MYSQL_STMT* stmt);
const char* StmtError(MYSQL_STMT* stmt);

// Errors after which the connection is gone (2006, 2013 and their kin).
bool IsConnectionLost(unsigned error);
// Errors after which the server has rolled back the whole open transaction
// (a lost connection, a deadlock).
bool EndsTransaction(unsigned error);

}  // namespace morv8::client
