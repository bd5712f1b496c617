// The server's reason for the last failed batch call.
#include "include/morv8/morv8_batch_rows.h"
#include "interface/batch_errors.h"

namespace morv8 {
namespace {
std::string& Reason() {
  static std::string reason;
  return reason;
}
}  // namespace

void ForgetBatchError() { Reason().clear(); }
void NoteBatchError(const std::string& reason) { Reason() = reason; }
const std::string& BatchError() { return Reason(); }

}  // namespace morv8

extern "C" MORV8_API const char* MORV8_BatchServerError(void) { return morv8::BatchError().c_str(); }
