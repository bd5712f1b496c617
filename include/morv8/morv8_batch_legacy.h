#ifndef MORV8_MORV8_BATCH_LEGACY_H_
#define MORV8_MORV8_BATCH_LEGACY_H_
/* Legacy file sets for the command-line tool. The creation of a set is the
 * export CreateSeqDB of morv8_legacy.h. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Imports the live records of the legacy set whose .sdb file is sdbPath into
 * the sequence table of database, creating the database and the table when
 * they do not exist; sequences are compressed as the library's settings say.
 * *records (when given) receives the number of records stored (what the
 * table holds from this import). Returns 0 on success, 1 when the database
 * cannot be opened for writing, the file cannot be opened, or a record was
 * not stored (each reported in the host log; the import stops at the first
 * lost connection, naming the first record not stored).
 * The sequence table is left closed. */
MORV8_API int MORV8_BatchImportLegacy(const char* database, const char* user, const char* password,
                                      const char* sdbPath, int* records);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_LEGACY_H_ */
