#pragma once
// Import of a .dmp map file as a new record of the sequence table.
#include <string>

namespace morv8 {
class CSeqDBTbl;
}

namespace morv8::seqdata {

// Loads the map file at `path` and stores it as a new row of `table` (open
// and writable): Type from the map type (linear 0, circular 1), Name from
// the map's first text, Misc and Ref from its memo and reference texts, the
// map's sequence with its Length, and the map itself, without the sequence,
// in Structure. When the map was drawn for another length than its sequence
// has, "Map length(%d) differs from sequence(%d)" is shown and the record is
// stored all the same.
//
// Returns 1 when a record was stored, else 0: the file cannot be opened
// (silently), the map holds no sequence ("Has no sequence"), the file is
// damaged (a host log line; nothing is stored), the table cannot take a new
// record (a host log line), or the server refused the row (a host log line
// naming it, with the server's reason). The caller sets table.Sequence.compressed beforehand.
int ImportMapFile(const std::string& path, CSeqDBTbl& table);

}  // namespace morv8::seqdata
