#pragma once
// COligoTbl: the oligo database table Oligo_Seq. Its public fields are the
// bound values of the current record, named after their columns.
#include "db/app_table.h"

namespace morv8 {

class COligoTbl : public CAppTable {
 public:
  COligoTbl();
  ~COligoTbl() override;

  const char* TableName() override { return "Oligo_Seq"; }
  int ColumnCount() override { return 9; }

  static const char* const kColumnNames[9];

  int32_t ROWID = 0;
  int32_t Type = 0;
  ValueBuffer Name{ValueBuffer::kOneNul};
  ValueBuffer Source{ValueBuffer::kOneNul};
  ValueBuffer Memo{ValueBuffer::kOneNul};
  ValueBuffer Sequence{ValueBuffer::kOneNul};
  int32_t Length = 0;
  double GC = 0.0;
  double Tm = 0.0;
};

}  // namespace morv8
