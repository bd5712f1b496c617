// Batch database operations for the command-line tool.
#include "db/app_tables.h"
#include "include/morv8/morv8_batch_db.h"

extern "C" MORV8_API int MORV8_BatchCreateDatabase(const char* name, const char* user, const char* password) {
  if (name == nullptr || user == nullptr || password == nullptr) return 1;
  morv8::CSeqDBTbl& table = morv8::SeqTable();
  // A connection left open by an earlier call is closed so Create starts from none.
  if (table.IsConnected()) table.Close();
  bool created = table.Create(name, user, password);
  // The shared table is closed whether creation succeeded or not.
  table.Close();
  return created ? 0 : 1;
}
