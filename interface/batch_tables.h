#pragma once
// How the batch commands of the command-line tool open the library's
// application tables: any earlier connection is closed first, and the
// selection texts are set before the open, because the open loads the
// selection.
#include "db/app_table.h"

namespace morv8 {

// Read-only, like a login; the selection made by `where` and `order`.
bool OpenForBatchRead(CAppTable& table, const char* database, const char* user, const char* password,
                      const char* where = "", const char* order = "");
// For writing, creating the database and the table when they are missing.
bool OpenForBatchWrite(CAppTable& table, const char* database, const char* user, const char* password);

}  // namespace morv8
