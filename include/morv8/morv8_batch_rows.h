#ifndef MORV8_MORV8_BATCH_ROWS_H_
#define MORV8_MORV8_BATCH_ROWS_H_
/* Records by their ROWID, for the command-line tool.
 *
 * A record's ROWID is its key in the table: it names the same record whatever
 * selection a list was made from and however many records were added since,
 * where a position names whatever record a selection holds there. So the tool
 * prints ROWIDs in its lists and takes them in show and export.
 *
 * The database functions open their table read-only with the given
 * credentials, report through the host log, hand every output row to the
 * callback as an array of texts (valid only during the call), close the table
 * and return one of MORV8_ROWS_*. */
#include "morv8.h"
#include "morv8_batch_list.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  MORV8_ROWS_OK = 0,
  MORV8_ROWS_FAILED = 1,    /* no connection, a refused statement, a failed read */
  MORV8_ROWS_NO_RECORD = 2, /* a ROWID asked for names no record (nothing written) */
};

/* Export formats. */
enum {
  MORV8_EXPORT_GENBANK = 0, /* the GenBank-like text of MORV8_BatchExportSeqRecords */
  MORV8_EXPORT_FASTA = 1    /* ">Name Definition", then the sequence 60 bases a line */
};

/* One row per record of the selection made by `where` and `order` (either may
 * be null or empty), in selection order, at most `limit` rows (limit < 0:
 * all): ROWID, Name, Length, Type, NumAnnotation, cds, Definition. Fails when
 * the selection or one of its records cannot be read; rows handed over before
 * then are not to be trusted as the whole selection. */
MORV8_API int MORV8_BatchListSequenceRows(const char* database, const char* user, const char* password,
                                          const char* where, const char* order, int limit,
                                          MORV8_RowCallback callback, void* context);

/* The record with the ROWID, as MORV8_BatchShowSequence hands it out: one
 * (column, value) pair per column, Structure and Sequence as their stored
 * byte count, then one row whose first text is null and whose second is the
 * plain sequence. MORV8_ROWS_NO_RECORD when no record has the ROWID. */
MORV8_API int MORV8_BatchShowSequenceRow(const char* database, const char* user, const char* password, int rowId,
                                         MORV8_RowCallback callback, void* context);

/* Writes records of database to the file at path in the given format: all
 * of them in ROWID order (rowIds null), or the records with those ROWIDs, in
 * that order. When a ROWID names no record, nothing is written, *missing
 * (when given) receives it and the result is MORV8_ROWS_NO_RECORD. Fails when
 * the table holds no records or the file cannot be written. */
MORV8_API int MORV8_BatchExportSeqRows(const char* database, const char* user, const char* password,
                                       const char* path, int format, const int* rowIds, int count, int* missing);

/* One row per oligo, in ROWID order: ROWID, Name, Length, GC and Tm (one
 * decimal), Sequence. */
MORV8_API int MORV8_BatchListOligoRows(const char* database, const char* user, const char* password,
                                       MORV8_RowCallback callback, void* context);

/* Writes oligos to an oligo text file: all of them (rowIds null) or those
 * with the ROWIDs, in that order; a ROWID that names no oligo as for
 * MORV8_BatchExportSeqRows. */
MORV8_API int MORV8_BatchExportOligoRows(const char* database, const char* user, const char* password,
                                         const char* path, const int* rowIds, int count, int* missing);

/* The features of an Annotation text, one row each in their order: type,
 * location (as the feature table wrote it, else "start..end" with 1-based
 * positions), strand ("+" or "-"), name, product, note. Returns the number
 * of features. */
MORV8_API int MORV8_AnnotationFeatures(const char* annotation, MORV8_RowCallback callback, void* context);

/* The server's reason for the last failure of a batch function (its error
 * text, e.g. "Access denied for user ..."), or "" when the server gave none.
 * Valid until the next batch call. */
MORV8_API const char* MORV8_BatchServerError(void);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_ROWS_H_ */
