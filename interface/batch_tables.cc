#include "interface/batch_tables.h"

namespace morv8 {
namespace {
void Reset(CAppTable& table, const char* where, const char* order) {
  if (table.IsConnected()) table.Close();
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
