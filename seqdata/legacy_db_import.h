#pragma once
// Copies the live records of a legacy file set into the sequence table.
#include <string>

#include "seqdata/import_outcome.h"

namespace morv8 {

class CSeqDBTbl;

// Stores every live record of the set of sdbPath as a new row of table (open
// and writable), with its sequence text and those of its features that fit
// the sequence. Records marked deleted are skipped; so is a record whose
// sequence cannot be read (after "DB file corrupted"). Shows "Complete" at
// the end of every run that opened the file.
//
// Records go to the table in write groups; the import stops at the first
// lost connection. The outcome counts the records the table holds from this
// run and is failed (with a host-log line) when a record was not stored or
// the file could not be read. The caller sets table.Sequence.compressed
// beforehand.
ImportOutcome ImportSeqDBFileOutcome(const std::string& sdbPath, CSeqDBTbl& table);
// The same, returning only the number of records stored (0 when the file
// cannot be opened, MessageBeep, or holds no records).
int ImportSeqDBFile(const std::string& sdbPath, CSeqDBTbl& table);

}  // namespace morv8
