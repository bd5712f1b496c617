#pragma once
// Oligo records in and out of oligo text files (format in oligo_text_reader.h).
#include <string>
#include <vector>

#include "seqdata/import_outcome.h"

namespace morv8 {

class COligoTbl;

// Stores every record of the file as a new row of table (open and writable).
// Name, Source, Memo, Sequence, Length, GC and Tm come from the file as they
// stand; a record whose file gives no LENGTH, GC% or TM number gets that value
// computed from its sequence as the oligo manager computes it (50 nM oligo,
// 50 mM salt). Type stays 0. Records go to the table in write groups and
// the import stops at the first lost connection. The outcome counts the
// records the table holds from this file and is failed (with a host-log
// line) when a record was not stored or the file could not be read.
ImportOutcome ImportOligoFileOutcome(const std::string& path, COligoTbl& table);
// The same, returning only the number of records stored (0 when the file
// cannot be opened or holds no "//" line).
int ImportOligoFile(const std::string& path, COligoTbl& table);

// Writes the rows of table's current selection, or with rows the positions it
// lists (1-based, at most as many as the selection holds), as records of
// eight lines. A column without a value is written as an empty text. False
// when the table is not connected, holds no rows, or the file cannot be
// created.
bool ExportOligoFile(const std::string& path, COligoTbl& table, const std::vector<int>* rows = nullptr);

}  // namespace morv8
