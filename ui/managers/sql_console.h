#pragma once
// The SQL console of both managers: asks for one statement in CInputChkDlg
// ("Execute SQL", "Enter SQL", "Apply to Current Entries"), splits it with
// SqlConsoleStatement, runs it on the table, re-queries the selection, lets
// the manager refill its list and reports a result set to the host log as
// "Execute SQL: <statement>" with one line per row holding its first field.
#include <mysql.h>

#include <functional>
#include <string>

#include "ui/managers/manager_memory.h"

namespace morv8 {
class SQLiteTbl;
}

namespace morv8::ui {

// Cancel or an empty statement changes nothing, memory included. A statement
// the server refuses is reported by the table; the re-query and the refill
// run all the same.
void RunSqlConsoleOn(SQLiteTbl& table, ConsoleMemory& memory, const std::function<void()>& fillRecordList);

// "Execute SQL: %s" with the statement, then "\r\n" and the first field of
// each row of result (a NULL field adds nothing after its line break).
std::string ConsoleResultMessage(const std::string& executed, MYSQL_RES* result);

}  // namespace morv8::ui
