#ifndef MORV8_MORV8_BATCH_LIST_H_
#define MORV8_MORV8_BATCH_LIST_H_
/* Batch reads for the command-line tool: list and show records. Each opens
 * its table read-only with the given credentials, reports through the host
 * log, hands every output line to the callback as an array of texts (valid
 * only during the call), closes the table and returns 0 on success, 1 on
 * failure. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*MORV8_RowCallback)(void* context, int count, const char* const* values);

/* One row per record of the selection made by `where` and `order` (either may
 * be null or empty), in selection order, at most `limit` rows (limit < 0: all):
 * ID (the position), Name, Length, Type, NumAnnotation, cds, Definition. */
MORV8_API int MORV8_BatchListSequences(const char* database, const char* user, const char* password,
                                       const char* where, const char* order, int limit,
                                       MORV8_RowCallback callback, void* context);

/* The record at a position: one (column, value) pair per column, blobs
 * (Structure, Sequence) as their stored byte count, then one row whose first
 * text is null and whose second is the plain sequence. 1 when there is no
 * record at the position. */
MORV8_API int MORV8_BatchShowSequence(const char* database, const char* user, const char* password,
                                      int position, MORV8_RowCallback callback, void* context);

/* One row per oligo: ID, Name, Length, GC and Tm (one decimal), Sequence. */
MORV8_API int MORV8_BatchListOligos(const char* database, const char* user, const char* password,
                                    MORV8_RowCallback callback, void* context);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_LIST_H_ */
