// The server's reason for the last failed batch call.
#include "include/morv8/morv8_batch_rows.h"
#include "interface/batch_errors.h"

#include "db/sq_lite_tbl.h"

namespace morv8 {
namespace {
std::string& Reason() {
  static std::string reason;
  return reason;
}
SQLiteTbl*& Table() {
  static SQLiteTbl* table = nullptr;
  return table;
}
}  // namespace

void ForgetBatchError() {
  Reason().clear();
  Table() = nullptr;
}
void UseTableErrors(SQLiteTbl* table) { Table() = table; }
void NoteBatchError(const std::string& reason) { Reason() = reason; }
const std::string& BatchError() {
  if (Reason().empty() && Table() != nullptr) return Table()->LastError();
  return Reason();
}

}  // namespace morv8

extern "C" MORV8_API const char* MORV8_BatchServerError(void) { return morv8::BatchError().c_str(); }
