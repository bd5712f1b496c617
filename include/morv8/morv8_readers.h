#ifndef MORV8_MORV8_READERS_H_
#define MORV8_MORV8_READERS_H_
/* The exported record readers. They read the record at a 1-based position of
 * the current selection of the library's sequence or oligo table (the
 * position the host's list shows in column 3) and move the table there, or
 * let the user pick records in the database's manager dialog (GetSeqNow,
 * GetSelSeqs). The map exchange functions at the end store the host's map
 * data into a record the user picks, or load it from one.
 *
 * Ownership: the sequence and annotation texts of MYSQL_GetDBSeq are made by
 * the library with array new and belong to the host, which releases them with
 * array delete. The reader's destructor does not release them, a new read
 * overwrites the pointers without releasing them, and copies of a reader
 * share the same texts. */
#include <stdint.h>

#include <string>
#include <vector>

#include "morv8.h"

class MORV8_API MYSQL_GetDBSeq {
 public:
  MYSQL_GetDBSeq();
  ~MYSQL_GetDBSeq();
  MYSQL_GetDBSeq(const MYSQL_GetDBSeq& other);
  MYSQL_GetDBSeq& operator=(const MYSQL_GetDBSeq& other);

  /* 0: read, with the record's Type in `type` (its low 8 bits in the byte);
   * 1: position out of range; -1: no database connected (logged). */
  int32_t GetRecInfo(int32_t position, unsigned char& type);
  /* Reads name, type, annotation and plain sequence of the record; false for
   * a position outside the selection, no connection, or a record without
   * sequence, and the reader is then unchanged. */
  bool GetSeqByIDfromCurrentDB(int32_t position);
  /* Lets the user pick one record in the sequence manager; on Load the
   * reader takes its name, type, sequence and annotation (null when the
   * record has none). False when cancelled or without a host window. */
  bool GetSeqNow();
  /* Lets the user pick records in the sequence manager; `lines` is emptied,
   * then receives one line per chosen record, "%-20s%10d" with its Name and
   * position, in list order. name becomes the database name, type the Type
   * of the last record read. Returns the number of lines. */
  int32_t GetSelSeqs(std::vector<std::string>& lines);

  std::string name;
  char* sequence;
  char* annotation;
  int32_t type;
};

class MORV8_API MYSQL_GetOligoDBSeq {
 public:
  MYSQL_GetOligoDBSeq();
  ~MYSQL_GetOligoDBSeq();

  /* As MYSQL_GetDBSeq::GetRecInfo; the byte receives the low 8 bits of the
   * oligo's Length. */
  int32_t GetRecInfo(int32_t position, unsigned char& length);
  /* Empties both lists and appends the oligo's Name and Sequence; true when
   * the oligo at the position has at least one base. */
  bool GetSeqByIDfromCurrentDB(int32_t position);
  /* Lets the user pick one oligo in the oligo manager; both lists are
   * emptied and receive its Name and Sequence. False when cancelled or
   * without a host window. */
  bool GetSeqNow();

  std::vector<std::string> names;
  std::vector<std::string> sequences;
};

extern "C" {

/* Lets the user pick records in the sequence manager and, when exactly one
 * was chosen, stores the count bytes at data unchanged as that record's map
 * (Structure). Always returns 1; a map the database refused or could not
 * write (a read-only login, a failed statement) is reported in the host log. */
MORV8_API int32_t MYSQL_SendMapDataToSDB(const unsigned char* data, int32_t count);

/* Lets the user pick records in the sequence manager and, when exactly one
 * was chosen and it holds a map, returns a copy of its map bytes (array new;
 * the host releases it with array delete) with their number in count.
 * Otherwise null, with count 0. */
MORV8_API unsigned char* MYSQL_LoadMapDataFromSDB(int32_t& count);

}  // extern "C"

#endif /* MORV8_MORV8_READERS_H_ */
