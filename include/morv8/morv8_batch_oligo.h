#ifndef MORV8_MORV8_BATCH_OLIGO_H_
#define MORV8_MORV8_BATCH_OLIGO_H_
/* Oligo work for the command-line tool: properties without a database, and
 * oligo text files in and out of an oligo table. The database functions
 * return 0 on success and 1 on failure and leave the oligo table closed. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The properties of one oligo, as the oligo table stores them (length, GC
 * and Tm at 50 nM oligo and 50 mM salt) plus its nearest-neighbour enthalpy
 * (kcal/mol) and entropy (cal/(K mol)). */
typedef struct MORV8_OligoFigures {
  int32_t length;
  float gc;
  float tm;
  double enthalpy;
  double entropy;
} MORV8_OligoFigures;

/* Fills *figures for the NUL-terminated sequence. Returns 0, or 1 for a null
 * argument. */
MORV8_API int MORV8_OligoProperties(const char* sequence, MORV8_OligoFigures* figures);

/* Imports the oligo text file into the oligo table of database, creating the
 * database and the table when they do not exist. *stored (when given)
 * receives the number of records stored (what the table holds from this
 * file), also on failure. Returns 1 when the database cannot be opened for
 * writing, the file cannot be read, or a record was not stored. */
MORV8_API int MORV8_BatchImportOligos(const char* database, const char* user, const char* password,
                                      const char* path, int* stored);

/* Exports the oligos of database to the text file at path: all of them, or
 * with positions (1-based, count entries) those, in that order. Fails when
 * the table holds no oligos or the file cannot be written. */
MORV8_API int MORV8_BatchExportOligos(const char* database, const char* user, const char* password,
                                      const char* path, const int* positions, int count);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_OLIGO_H_ */
