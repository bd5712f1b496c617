#pragma once
// Export of sequence records as one GenBank-like text file.
#include <string>
#include <vector>

namespace morv8 {

class CSeqDBTbl;

// Writes records of `table` to the file at `path`: for each, the text of
// GetSeqDescription (a LOCUS line, a heading built from the record's columns,
// its features and sequence) followed by "\n//\n".
//
// `rows` holds 1-based positions in the table's current selection, exported
// in the list's order (at most as many as the selection counts); null
// exports every row from position 1 on. The heading reads
//
//   DEFINITION  <Definition>
//   KEYWORDS    <Keyword>
//   SOURCE      <Source>
//   MISC        <Misc>
//   REFERENCE
//   <Ref, with '<', '>' and '"' turned into blanks, "a=" into "Authors:" and
//    "j=" into "Journal:">
//
// (keywords padded to 12 columns; a column without a value is written as an
// empty text). Feature descriptions are written when the start-up setting
// exportDescriptionFlag is on. The whole text is built in memory first and the
// file created only then, so a failure leaves no partial file.
//
// Returns 1 when the file was written; 0 when the table is not connected, its
// selection is empty, its cursor cannot move (an edit is pending), or the file
// cannot be created or written.
int ExportSeqRecords(const std::string& path, CSeqDBTbl& table, const std::vector<int>* rows = nullptr);

// The heading text for the current record of `table` (exposed for tests).
std::string BuildExportHeading(CSeqDBTbl& table);

}  // namespace morv8
