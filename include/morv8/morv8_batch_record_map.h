#ifndef MORV8_MORV8_BATCH_RECORD_MAP_H_
#define MORV8_MORV8_BATCH_RECORD_MAP_H_
/* The map of a sequence record drawn to a picture, for the command-line
 * tool. The conventions of morv8_batch_map.h and morv8_batch_rows.h apply. */
#include "morv8.h"
#include "morv8_batch_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Further results of MORV8_BatchRenderRecordMap. */
enum {
  MORV8_RENDER_NO_DATABASE = 3, /* the table could not be opened or read (see MORV8_BatchServerError) */
  MORV8_RENDER_NO_RECORD = 4,   /* no record has the ROWID */
  MORV8_RENDER_NO_MAP = 5,      /* the record has no stored map, and fromFeatures is 0 */
};

/* Draws the map stored with the record whose ROWID is rowId (its Structure)
 * as MORV8_BatchRenderMap draws a map file. When the record has no stored
 * map and fromFeatures is non-zero, draws a map made from its features
 * instead: circular or linear by the record's Type, one band per range of a
 * feature coloured by its type, labels from the feature names. A stored map
 * that cannot be read is MORV8_RENDER_BAD_MAP. Returns one of
 * MORV8_RENDER_*. */
MORV8_API int MORV8_BatchRenderRecordMap(const char* database, const char* user, const char* password, int rowId,
                                         const char* outPath, int width, int fromFeatures);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_RECORD_MAP_H_ */
