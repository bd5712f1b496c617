// Legacy file sets for the command-line tool.
#include "db/app_tables.h"
#include "db/connection_state.h"
#include "interface/batch_tables.h"
#include "include/morv8/morv8_batch_legacy.h"
#include "seqdata/legacy_db_import.h"
#include "seqdata/legacy_file.h"

extern "C" MORV8_API int MORV8_BatchImportLegacy(const char* database, const char* user, const char* password,
                                                 const char* sdbPath, int* records) {
  if (!database || !user || !password || !sdbPath) return 1;
  try {
    // The import signals an unopenable file by a beep only; say so here.
    if (!morv8::LegacyFile(sdbPath, "rb").IsOpen()) return 1;
    morv8::CSeqDBTbl& table = morv8::SeqTable();
    if (!morv8::OpenForBatchWrite(table, database, user, password)) return 1;
    table.Sequence.compressed = morv8::State().compressSequences ? 1 : 0;
    const morv8::ImportOutcome outcome = morv8::ImportSeqDBFileOutcome(sdbPath, table);
    table.Close();
    if (records) *records = outcome.stored;
    return outcome.failed ? 1 : 0;
  } catch (...) {
    return 1;
  }
}
