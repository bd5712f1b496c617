// morv8 upgrade: brings the application tables of an existing database up to date.
#include "db/app_tables.h"
#include "include/morv8/morv8_batch_db.h"

extern "C" MORV8_API int MORV8_BatchUpgradeDatabase(const char* name, const char* user, const char* password,
                                                    int* upgraded) {
  if (upgraded != nullptr) *upgraded = 0;
  if (name == nullptr || user == nullptr || password == nullptr) return 1;
  // Bit 0 of *upgraded stands for the sequence table and bit 1 for the oligo table; 3 means both
  // were upgraded.
  morv8::SQLiteTbl* tables[2] = {&morv8::SeqTable(), &morv8::OligoTable()};
  int done = 0;
  for (int i = 0; i < 2; ++i) {
    if (tables[i]->IsConnected()) tables[i]->Close();
    int outcome = tables[i]->UpgradeTable(name, user, password);
    // A negative outcome stops before any later table, and *upgraded keeps 0.
    if (outcome < 0) return 1;
    if (outcome > 0) done |= 1 << i;
  }
  if (upgraded != nullptr) *upgraded = done;
  // When neither table needed upgrading the result is also 1.
  return done != 0 ? 0 : 1;
}
