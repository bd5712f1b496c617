#ifndef MORV8_MORV8_BATCH_DB_H_
#define MORV8_MORV8_BATCH_DB_H_
/* Batch operations on databases for the command-line tool. They report
 * through the host log like every other operation and return 0 on success,
 * 1 on failure. Each leaves the table it used closed. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Creates the sequence database `name` (CREATE DATABASE) and its table. */
MORV8_API int MORV8_BatchCreateDatabase(const char* name, const char* user, const char* password);

/* Brings the application tables that database `name` holds up to date on a
 * writable connection (the index that counts and record lists read, columns
 * the table lacks); creates nothing. `upgraded` (may be null) receives 1 for
 * the sequence table plus 2 for the oligo table. Fails when the database
 * holds neither table or a change was refused. */
MORV8_API int MORV8_BatchUpgradeDatabase(const char* name, const char* user, const char* password, int* upgraded);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_DB_H_ */
