#pragma once
// The library-wide application table objects: exactly one sequence table and
// one oligo table, constructed when the library is loaded and destroyed (which
// closes their connections) when it is unloaded.
#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"

namespace morv8 {

CSeqDBTbl& SeqTable();
COligoTbl& OligoTable();

}  // namespace morv8
