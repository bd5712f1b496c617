#pragma once
// Export of sequence records as one FASTA file.
#include <string>
#include <vector>

namespace morv8 {

class CSeqDBTbl;

// Writes records of `table` to the file at `path` as FASTA: for each, the
// line ">Name Definition" (">Name" when the record has no definition; line
// ends inside either are written as blanks, so one record keeps one header
// line) and then its sequence, `lineWidth` characters a line. `rows` holds
// 1-based positions in the table's current selection, written in that order;
// null writes every row from position 1 on.
//
// The file is written under a temporary name beside `path` and renamed when
// complete, so a failure leaves no partial file and an existing file is only
// replaced by a complete one. Returns the number of records written, or -1
// when the table is not connected, its selection is empty, a record cannot be
// read or the file cannot be written.
int ExportFastaRecords(const std::string& path, CSeqDBTbl& table, const std::vector<int>* rows = nullptr,
                       int lineWidth = 60);

}  // namespace morv8
