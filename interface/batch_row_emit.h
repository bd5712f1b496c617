#pragma once
// How the batch list and show exports hand rows to the tool's callback: each
// row as an array of texts, numbers with one decimal, and a shown record as
// one (column name, value) row per column followed by its sequence.
#include <string>
#include <vector>

#include "db/seq_db_tbl.h"
#include "include/morv8/morv8_batch_list.h"

namespace morv8 {

void EmitRow(MORV8_RowCallback callback, void* context, const std::vector<std::string>& values);

// A double as the lists print it ("%.1f").
std::string OneDecimal(double value);

// The current record of `table`: one row per column (integers and texts as
// they are, doubles with one decimal, blobs as their byte count), then a row
// of a null name and the decoded sequence.
void EmitSequenceRecord(CSeqDBTbl& table, MORV8_RowCallback callback, void* context);

}  // namespace morv8
