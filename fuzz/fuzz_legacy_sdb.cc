// Fuzzes the .sdb header and records: the import walk (over a table that is
// not connected, so nothing is stored), appending and deleting against a
// damaged .sdb beside sound .ddb and .adb files.
#include <cstdint>
#include <string>

#include "db/seq_db_tbl.h"
#include "fuzz/legacy_fuzz_support.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_db_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv8;
  fuzz::InstallQuietPrompts();
  const std::string base = fuzz::ScratchBase();
  const std::string sdb = base + ".sdb";
  CreateSeqDB(base, "fuzz", false);
  fuzz::WriteFile(sdb, data, size);
  static CSeqDBTbl table;
  ImportSeqDBFile(sdb, table);
  Record32 record{};
  SetField(record.name, "fuzz");
  AddDBRecord(sdb, record, "ACGT", nullptr);
  DelDBRecord(sdb.c_str(), size > 0 ? data[0] % 4 : 1);
  UpdateDBTime(sdb);
  return 0;
}
