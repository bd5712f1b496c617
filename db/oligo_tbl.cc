/*
 * Binds the nine Oligo_Seq columns to this record's fields, and gives the table its own idle timer
 * id.
 */
#include "db/oligo_tbl.h"

#include "platform/host_window.h"

namespace morv8 {

const char* const COligoTbl::kColumnNames[9] = {"ROWID",    "Type",   "Name", "Source", "Memo",
                                                "Sequence", "Length", "GC",   "Tm"};

COligoTbl::COligoTbl() : CAppTable(platform::kOligoTableTimerId) {
  knownNames = kColumnNames;
  AddColumn(0, "ROWID", kColumnInt, &ROWID);
  AddColumn(1, "Type", kColumnInt, &Type);
  // Text columns are registered through their ValueBuffer base.
  AddColumn(2, "Name", kColumnText, static_cast<ValueBuffer*>(&Name));
  AddColumn(3, "Source", kColumnText, static_cast<ValueBuffer*>(&Source));
  AddColumn(4, "Memo", kColumnText, static_cast<ValueBuffer*>(&Memo));
  AddColumn(5, "Sequence", kColumnText, static_cast<ValueBuffer*>(&Sequence));
  AddColumn(6, "Length", kColumnInt, &Length);
  AddColumn(7, "GC", kColumnDouble, &GC);
  AddColumn(8, "Tm", kColumnDouble, &Tm);
}

COligoTbl::~COligoTbl() {
  // Closing here runs while the bound fields still exist; a table that never connected and holds
  // no connection object skips it.
  if (connected || connection) Close();
}

}  // namespace morv8
