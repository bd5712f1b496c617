#pragma once
// Copies the live records of a legacy file set into the sequence table.
#include <string>

namespace morv8 {

class CSeqDBTbl;

// Stores every live record of the set of sdbPath as a new row of table (open
// and writable), with its sequence text and those of its features that fit
// the sequence. Records marked deleted are skipped; so is a record whose
// sequence cannot be read (after "DB file corrupted"). Shows "Complete" at
// the end of every run that opened the file.
//
// Returns the record count of the header (deleted and skipped records
// included), the number of records read when the file ends before that
// count, or 0 when the file cannot be opened (MessageBeep) or holds no
// records. The caller sets table.Sequence.compressed beforehand.
int ImportSeqDBFile(const std::string& sdbPath, CSeqDBTbl& table);

}  // namespace morv8
