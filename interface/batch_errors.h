#pragma once
// The server's reason for the last failed batch call, as
// MORV8_BatchServerError hands it out. A batch call starts by forgetting the
// last reason, then notes the server's error text when a statement or a
// connection of its own fails.
#include <string>

namespace morv8 {

class SQLiteTbl;

void ForgetBatchError();
// The table whose last failure reason BatchError gives when no reason of its
// own was noted since ForgetBatchError (null: none).
void UseTableErrors(SQLiteTbl* table);
void NoteBatchError(const std::string& reason);
const std::string& BatchError();

}  // namespace morv8
