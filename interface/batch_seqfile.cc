// Sequence files for the command-line tool.
#include <strings.h>

#include <cstring>
#include <vector>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "interface/batch_tables.h"
#include "include/morv8/morv8_batch_seqfile.h"
#include "interface/host_log.h"
#include "seqdata/seq_file_importer.h"
#include "seqdata/seq_record_export.h"

// The kind comes from the last four characters, in any case: "A.DMP" is a map file, "x.sdb" a
// legacy set, and anything else is a sequence file, including null and paths shorter than four
// characters.
extern "C" MORV8_API int MORV8_SeqImportKind(const char* path) {
  if (path == nullptr) return MORV8_IMPORT_SEQUENCE_FILE;
  std::size_t n = std::strlen(path);
  if (n < 4) return MORV8_IMPORT_SEQUENCE_FILE;
  const char* tail = path + n - 4;
  if (strcasecmp(tail, ".dmp") == 0) return MORV8_IMPORT_MAP_FILE;
  if (strcasecmp(tail, ".sdb") == 0) return MORV8_IMPORT_LEGACY_SET;
  return MORV8_IMPORT_SEQUENCE_FILE;
}

extern "C" MORV8_API int MORV8_BatchImportSeqFile(const char* database, const char* user, const char* password,
                                                  const char* path, int* records) {
  // The result is 0 on success and 1 on failure.
  if (!database || !user || !password || !path) return 1;
  try {
    // The count is zeroed first, so every failure after this point reports 0 records unless the
    // import itself stored some.
    if (records) *records = 0;
    // The file is opened and closed only to check that it is readable, so a bad path is logged
    // before any database connection is made.
    std::FILE* probe = std::fopen(path, "rb");
    if (probe == nullptr) {
      morv8::HostLog("Unable to open file: %s", path);
      return 1;
    }
    std::fclose(probe);
    morv8::CSeqDBTbl& table = morv8::SeqTable();
    if (!morv8::OpenForBatchWrite(table, database, user, password)) return 1;
    // The import stores sequences compressed or not according to the connection state's setting.
    table.Sequence.compressed = morv8::State().compressSequences ? 1 : 0;
    const morv8::ImportOutcome outcome = morv8::ImportSeqFileOutcome(path, table);
    table.Close();
    // The stored count is reported even when the import failed partway.
    if (records) *records = outcome.stored;
    return outcome.failed ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

extern "C" MORV8_API int MORV8_BatchExportSeqRecords(const char* database, const char* user, const char* password,
                                                     const char* path, const int* positions, int count) {
  // A negative count would make the position list run backwards; refuse it
  // before the table is opened.
  if (!database || !user || !password || !path || (positions == nullptr && count > 0) || count < 0) return 1;
  try {
    morv8::CSeqDBTbl& table = morv8::SeqTable();
    if (!morv8::OpenForBatchRead(table, database, user, password)) return 1;
    std::vector<int> rows;
    // The caller's positions are copied into a vector; null positions mean every record.
    if (positions) rows.assign(positions, positions + count);
    const int written = morv8::ExportSeqRecords(path, table, positions ? &rows : nullptr);
    table.Close();
    return written == 1 ? 0 : 1;
  } catch (...) {
    return 1;
  }
}
