#ifndef MORV8_MORV8_LEGACY_H_
#define MORV8_MORV8_LEGACY_H_
/*
 * The legacy local sequence database: a set of three files sharing one base
 * path, "<base>.sdb" (a table of fixed 444-byte records behind a 260-byte
 * header), "<base>.ddb" (the sequence text of each record) and "<base>.adb"
 * (the feature entries of each record). The host creates such a set, appends
 * records to it and marks records deleted; nothing is ever removed.
 *
 * The conventions of morv8.h apply. Every function opens and closes the files
 * within the call. A file that cannot be opened is signalled by a beep; a
 * damaged file shows "DB file corrupted" and is left as it is.
 */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One record of the .sdb file, in its file layout (444 bytes, little-endian).
 * Texts are zero-terminated inside their fields; AddDBRecord forces the last
 * byte of each text field to zero. */
typedef struct MORV8_Record32 {
  char status;          /* ' ' live, '*' deleted; set by AddDBRecord */
  char name[20];
  char definition[70];
  char keywords[70];
  char source[59];
  char reference[70];
  char memo[70];
  char cds[64];
  uint8_t reserved424[4]; /* filed as given, never interpreted */
  uint16_t annotationCount;
  uint8_t reserved430[2]; /* filed as given, never interpreted */
  int32_t recordNumber; /* set by AddDBRecord */
  int32_t ddbOffset;    /* set by AddDBRecord */
  int32_t seqLength;    /* set by AddDBRecord */
} MORV8_Record32;

/* One feature entry (180 bytes): type index (0 to 17 in legacy files), start
 * (0-based first base) and end (1-based last base), texts zero-terminated. */
typedef struct MORV8_ANNOTATION_v2 {
  int32_t type;
  int32_t start;
  int32_t end;
  char name[17];
  uint8_t direction; /* 1: complementary strand */
  uint8_t style;
  uint8_t reserved31;
  float value;
  char product[16];
  char note[128];
} MORV8_ANNOTATION_v2;

/* Creates (or replaces) basePath".sdb", basePath".ddb" and basePath".adb" as
 * an empty set stamped with today's date, of kind protein when isProtein is
 * non-zero, else DNA. The label is stored cut to 15 characters. Returns 0. */
MORV8_API int CreateSeqDB(char* basePath, char* label, int isProtein);

/* Appends a record with its sequence text and its features to the set whose
 * .sdb path is sdbPath (the .ddb and .adb paths replace its last three
 * characters). annotations points at record.annotationCount entries, or is
 * null (then no features are filed). Returns the new record number (1-based),
 * or 0 when the record could not be added completely. */
MORV8_API int AddDBRecord(const char* sdbPath, MORV8_Record32 record, const char* sequence,
                          const MORV8_ANNOTATION_v2* annotations);

/* Asks "Delete Record #n?" and, on OK, marks record n deleted. Nothing
 * happens for a null path or a number below 1. The header's date is stamped
 * whenever the user confirmed, even for a number above the record count. */
MORV8_API void DelDBRecord(char* sdbPath, int recordNumber);

/* Stamps today's date into the header of the .sdb file. */
MORV8_API void UpdateDBTime(const char* sdbPath);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_LEGACY_H_ */
