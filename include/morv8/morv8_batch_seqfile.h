#ifndef MORV8_MORV8_BATCH_SEQFILE_H_
#define MORV8_MORV8_BATCH_SEQFILE_H_
/* Sequence files for the command-line tool: GenBank-like and FASTA files into
 * a sequence database, and records out as GenBank-like text. The database
 * functions return 0 on success and 1 on failure, report through the host log
 * and leave the sequence table closed. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The kinds of file an import takes, decided as the sequence manager's Import
 * decides: by the path's last four characters, compared without regard to
 * case. */
enum {
  MORV8_IMPORT_SEQUENCE_FILE = 0, /* anything else: GenBank-like or FASTA text */
  MORV8_IMPORT_MAP_FILE = 1,      /* ".dmp" */
  MORV8_IMPORT_LEGACY_SET = 2     /* ".sdb" */
};

/* The kind of import for path (MORV8_IMPORT_SEQUENCE_FILE for null). */
MORV8_API int MORV8_SeqImportKind(const char* path);

/* Stores the records of the GenBank-like or FASTA file at path as new rows
 * of the sequence table of database, creating the database when it does not
 * exist and the table when the database lacks it; sequences are compressed as
 * the library's settings say. *records (when given) receives the number of
 * records stored (what the table holds from this file), also on failure.
 * Fails when the database cannot be opened for writing, the file cannot be
 * read as text, or a record was not stored (each reported in the host log;
 * the import stops at the first lost connection, naming the first record not
 * stored). */
MORV8_API int MORV8_BatchImportSeqFile(const char* database, const char* user, const char* password,
                                       const char* path, int* records);

/* Writes records of database as GenBank-like text to the file at path: all of
 * them, or with positions (1-based, count entries) those, in that order.
 * Fails when the database cannot be opened, holds no records, or the file
 * cannot be written, and for a negative count (before anything is opened). */
MORV8_API int MORV8_BatchExportSeqRecords(const char* database, const char* user, const char* password,
                                          const char* path, const int* positions, int count);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_SEQFILE_H_ */
