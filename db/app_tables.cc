#include "db/app_tables.h"

namespace morv8 {
namespace {
// Namespace-scope objects: constructed at load, destroyed at unload.
CSeqDBTbl g_seqTable;
COligoTbl g_oligoTable;
}  // namespace

CSeqDBTbl& SeqTable() { return g_seqTable; }
COligoTbl& OligoTable() { return g_oligoTable; }

}  // namespace morv8
