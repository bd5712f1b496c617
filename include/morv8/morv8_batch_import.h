#ifndef MORV8_MORV8_BATCH_IMPORT_H_
#define MORV8_MORV8_BATCH_IMPORT_H_
/* A sequence file import with options, for the command-line tool. The
 * conventions of morv8_batch_seqfile.h apply. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Options of MORV8_BatchImportSeqFileWithOptions. */
enum {
  /* Leave out a record whose Name and sequence hash (cds) the table already
   * holds, or an earlier record of the same file had, so that an import
   * run again after an interruption adds only what is missing. */
  MORV8_IMPORT_SKIP_DUPLICATES = 1
};

typedef struct MORV8_ImportCounts {
  int stored;      /* records the table holds from this import */
  int skipped;     /* records left out as already there */
  int interrupted; /* 1 when the import stopped at MORV8_BatchRequestStop */
} MORV8_ImportCounts;

/* As MORV8_BatchImportSeqFile (the database and table must be openable for
 * writing; they are created when missing), with options. Returns 0 when
 * every record was stored or skipped, 1 otherwise (the counts still say what
 * was stored). */
MORV8_API int MORV8_BatchImportSeqFileWithOptions(const char* database, const char* user, const char* password,
                                                  const char* path, int options, MORV8_ImportCounts* counts);

/* Asks a running import to stop after the record it is storing; what was
 * stored stays stored and is counted. Safe to call from a signal handler. */
MORV8_API void MORV8_BatchRequestStop(void);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_IMPORT_H_ */
