/*
 * Each batch open first resets the shared table: it closes any earlier connection, clears both the
 * batch error and the table's own error, points error reporting at this table, and sets the
 * selection texts, all before Open loads the selection.
 */
#include "interface/batch_tables.h"

#include "interface/batch_errors.h"

namespace morv8 {
namespace {
void Reset(CAppTable& table, const char* where, const char* order) {
  if (table.IsConnected()) table.Close();
  // A failure of this call reports this table's reason.
  ForgetBatchError();
  table.ForgetLastError();
  UseTableErrors(&table);
  // Null selection texts become empty ones.
  table.whereText.SetText(where ? where : "");
  table.orderText.SetText(order ? order : "");
}
}  // namespace

bool OpenForBatchRead(CAppTable& table, const char* database, const char* user, const char* password,
                      const char* where, const char* order) {
  Reset(table, where, order);
  return table.Open(database, user, password);
}

bool OpenForBatchWrite(CAppTable& table, const char* database, const char* user, const char* password) {
  Reset(table, "", "");
  return table.OpenForWriting(database, user, password);
}

}  // namespace morv8
