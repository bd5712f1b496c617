#pragma once
// CSeqDBTbl: the sequence database table QUELDA_Seq_DB. Its public fields are
// the bound values of the current record, named after their columns.
#include "db/app_table.h"

namespace morv8 {

class CSeqDBTbl : public CAppTable {
 public:
  CSeqDBTbl();
  ~CSeqDBTbl() override;

  // Every use of the name restarts the idle timer: each statement text and
  // the timeout message are built with it.
  const char* TableName() override;
  int ColumnCount() override { return 14; }

  static const char* const kColumnNames[14];

  int32_t Type = 1;  // 0 linear, 1 circular, 2 protein
  ValueBuffer Name{ValueBuffer::kOneNul};
  ValueBuffer Source{ValueBuffer::kOneNul};
  ValueBuffer Ref{ValueBuffer::kOneNul};
  ValueBuffer Misc{ValueBuffer::kOneNul};
  ValueBuffer cds{ValueBuffer::kOneNul};
  int32_t ROWID = 0;
  ValueBuffer Definition{ValueBuffer::kOneNul};
  ValueBuffer Keyword{ValueBuffer::kOneNul};
  ValueBuffer Annotation{ValueBuffer::kOneNul};
  ValueBuffer Structure{ValueBuffer::kOneNul};
  SeqBuffer Sequence{ValueBuffer::kOneNul};
  int32_t Length = 0;
  int32_t NumAnnotation = 0;
};

}  // namespace morv8
