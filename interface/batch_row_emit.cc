/*
 * Rows reach the tool's callback as arrays of C strings: EmitRow passes texts, OneDecimal formats
 * numbers, and EmitSequenceRecord walks a table's column definitions to send one (name, value) row
 * per column and then a closing row holding the sequence.
 */
#include "interface/batch_row_emit.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "db/column_def.h"
#include "db/value_buffer.h"

namespace morv8 {

void EmitRow(MORV8_RowCallback callback, void* context, const std::vector<std::string>& values) {
  // The pointers point into `values`, so they stay valid only for the duration of the callback.
  std::vector<const char*> pointers;
  for (const std::string& v : values) pointers.push_back(v.c_str());
  callback(context, static_cast<int>(pointers.size()), pointers.data());
}

std::string OneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

void EmitSequenceRecord(CSeqDBTbl& table, MORV8_RowCallback callback, void* context) {
  const ColumnDef* columns = table.Columns();
  for (int i = 0; i < table.ColumnCount(); ++i) {
    const ColumnDef& c = columns[i];
    std::string value;
    switch (c.type) {
      case kColumnInt: value = std::to_string(*static_cast<int32_t*>(c.field)); break;
      case kColumnDouble: value = OneDecimal(*static_cast<double*>(c.field)); break;
      case kColumnText:
      case kColumnMediumText: value = static_cast<ValueBuffer*>(c.field)->text(); break;
      default: value = std::to_string(static_cast<ValueBuffer*>(c.field)->count()); break;
    }
    EmitRow(callback, context, {c.name, value});
  }
  // The unique_ptr frees the buffer GetSequence returns once the last row has been sent; an empty
  // sequence sends "" rather than a null pointer.
  std::unique_ptr<char[]> sequence(table.Sequence.count() > 0 ? table.Sequence.GetSequence() : nullptr);
  const char* last[2] = {nullptr, sequence ? sequence.get() : ""};
  callback(context, 2, last);
}

}  // namespace morv8
