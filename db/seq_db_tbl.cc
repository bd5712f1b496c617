/*
 * Registers the fourteen QUELDA_Seq_DB columns against this record's fields, and ties the table to
 * its own idle timer id. The timer restarts whenever the table name is read.
 */
#include "db/seq_db_tbl.h"

#include "platform/host_window.h"

namespace morv8 {

// Indexed the same way as the column numbers given to AddColumn below.
const char* const CSeqDBTbl::kColumnNames[14] = {"ROWID",      "Type",    "Name",       "Source",   "Ref",
                                                 "Misc",       "Definition", "Keyword", "Annotation", "cds",
                                                 "Structure", "Sequence", "Length",     "NumAnnotation"};

CSeqDBTbl::CSeqDBTbl() : CAppTable(platform::kSeqTableTimerId) {
  knownNames = kColumnNames;
  // Column numbers follow kColumnNames, not the order in which the fields are declared.
  AddColumn(0, "ROWID", kColumnInt, &ROWID);
  AddColumn(1, "Type", kColumnInt, &Type);
  AddColumn(2, "Name", kColumnText, static_cast<ValueBuffer*>(&Name));
  AddColumn(3, "Source", kColumnText, static_cast<ValueBuffer*>(&Source));
  AddColumn(4, "Ref", kColumnText, static_cast<ValueBuffer*>(&Ref));
  AddColumn(5, "Misc", kColumnText, static_cast<ValueBuffer*>(&Misc));
  AddColumn(6, "Definition", kColumnText, static_cast<ValueBuffer*>(&Definition));
  AddColumn(7, "Keyword", kColumnText, static_cast<ValueBuffer*>(&Keyword));
  // Annotation is the only MEDIUMTEXT column here; Structure and Sequence are stored as blobs.
  AddColumn(8, "Annotation", kColumnMediumText, static_cast<ValueBuffer*>(&Annotation));
  AddColumn(9, "cds", kColumnText, static_cast<ValueBuffer*>(&cds));
  AddColumn(10, "Structure", kColumnBlob, static_cast<ValueBuffer*>(&Structure));
  // Sequence is a SeqBuffer registered through its ValueBuffer base, so values stored plain or in
  // the codec's form share one column.
  AddColumn(11, "Sequence", kColumnLongBlob, static_cast<ValueBuffer*>(&Sequence));
  AddColumn(12, "Length", kColumnInt, &Length);
  AddColumn(13, "NumAnnotation", kColumnInt, &NumAnnotation);
}

// The connection is closed here, while the bound fields still exist.
CSeqDBTbl::~CSeqDBTbl() {
  if (connected || connection) Close();
}

const char* CSeqDBTbl::TableName() {
  // Null arguments mark plain activity rather than an open.
  OnActivity(nullptr, nullptr, nullptr);
  return "QUELDA_Seq_DB";
}

}  // namespace morv8
