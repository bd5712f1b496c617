#ifndef MORV8_MORV8_BATCH_SERVER_H_
#define MORV8_MORV8_BATCH_SERVER_H_
/* What the server holds, for the command-line tool: its databases, whether
 * one exists, and how many records a table holds. Each function makes a
 * connection of its own for the call (no database selected), closes it
 * before it returns, and notes the server's reason for a failure for
 * MORV8_BatchServerError (morv8_batch_rows.h). */
#include "morv8.h"
#include "morv8_batch_list.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One row per database that holds a sequence or an oligo table, in name
 * order: name, the number of sequence records, the number of oligos ("-" for
 * a table the database lacks). 0 on success, 1 on failure. */
MORV8_API int MORV8_BatchListDatabases(const char* user, const char* password, MORV8_RowCallback callback,
                                       void* context);

/* 1 when the database exists, 0 when it does not, -1 when the server could
 * not be asked. */
MORV8_API int MORV8_BatchDatabaseExists(const char* database, const char* user, const char* password);

/* Table kinds. */
enum { MORV8_SEQUENCE_TABLE = 0, MORV8_OLIGO_TABLE = 1 };

/* The number of records of the table whose ROWID is above afterRowId, and
 * the highest ROWID of the table (0 for an empty table). A database or table
 * that does not exist counts 0. 0 on success, 1 on failure. */
MORV8_API int MORV8_BatchCountRows(const char* database, const char* user, const char* password, int table,
                                   int afterRowId, int* count, int* highestRowId);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_SERVER_H_ */
