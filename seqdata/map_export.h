#pragma once
// Export of the maps of sequence records as numbered .dmp files.
#include <string>
#include <vector>

namespace morv8 {
class CSeqDBTbl;
}

namespace morv8::seqdata {

// Writes, for every exported record that has a map, the file
// "<folderPrefix>Untitled<i>.dmp", i being the record's place in the export
// counted from 0 (records without a map leave gaps): the stored map bytes,
// then the sequence length (4 bytes, little-endian) and the sequence, which
// makes a complete map file with its sequence. Each file written is
// announced to the host's main window (message 1025, wParam 20, its path).
//
// `rows` holds 1-based positions in the table's current selection, exported
// in the list's order, at most as many as the selection counts; null exports
// the whole selection from position 1 on. A position the cursor cannot move
// to is skipped.
//
// Returns false when the table is not connected or its selection is empty,
// or when a file cannot be created or written (files already written stay);
// true otherwise.
bool ExportMapFiles(const std::string& folderPrefix, CSeqDBTbl& table, const std::vector<int>* rows = nullptr);

}  // namespace morv8::seqdata
