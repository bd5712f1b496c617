#ifndef MORV8_MORV8_READERS_H_
#define MORV8_MORV8_READERS_H_
/* The exported record readers. They read the record at a 1-based position of
 * the current selection of the library's sequence or oligo table (the
 * position the host's list shows in column 3) and move the table there.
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

  std::vector<std::string> names;
  std::vector<std::string> sequences;
};

#endif /* MORV8_MORV8_READERS_H_ */
