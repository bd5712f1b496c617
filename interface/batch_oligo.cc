// Oligo work for the command-line tool.
#include <vector>

#include "db/app_tables.h"
#include "interface/batch_tables.h"
#include "include/morv8/morv8_batch_oligo.h"
#include "seqdata/oligo_file.h"
#include "seqdata/oligo_nn.h"
#include "seqdata/oligo_values.h"

// Needs no database; returns 1 only for a null argument, otherwise 0 with every figure filled in.
extern "C" MORV8_API int MORV8_OligoProperties(const char* sequence, MORV8_OligoFigures* figures) {
  if (sequence == nullptr || figures == nullptr) return 1;
  const morv8::OligoValues values = morv8::ComputeOligoValues(sequence);
  figures->length = values.length;
  figures->gc = values.gc;
  figures->tm = values.tm;
  // The nearest-neighbour figures use the length ComputeOligoValues found, not a separate count of
  // the text.
  figures->enthalpy = morv8::CalcNNEnthalpy(sequence, values.length);
  figures->entropy = morv8::CalcNNEntropy(sequence, values.length);
  return 0;
}

extern "C" MORV8_API int MORV8_BatchImportOligos(const char* database, const char* user, const char* password,
                                                 const char* path, int* stored) {
  if (!database || !user || !password || !path) return 1;
  try {
    morv8::COligoTbl& table = morv8::OligoTable();
    if (!morv8::OpenForBatchWrite(table, database, user, password)) return 1;
    // *stored is zeroed only after the table opened, so an earlier failure leaves the caller's
    // value as it was.
    if (stored) *stored = 0;
    const morv8::ImportOutcome outcome = morv8::ImportOligoFileOutcome(path, table);
    table.Close();
    if (stored) *stored = outcome.stored;
    return outcome.failed ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

extern "C" MORV8_API int MORV8_BatchExportOligos(const char* database, const char* user, const char* password,
                                                 const char* path, const int* positions, int count) {
  // Null positions are refused only when a positive count comes with them; otherwise null is
  // passed on to ExportOligoFile as it is.
  if (!database || !user || !password || !path || (positions == nullptr && count > 0)) return 1;
  try {
    morv8::COligoTbl& table = morv8::OligoTable();
    if (!morv8::OpenForBatchRead(table, database, user, password)) return 1;
    std::vector<int> rows;
    // The count positions are copied into a vector, the form ExportOligoFile takes.
    if (positions) rows.assign(positions, positions + count);
    const bool written = morv8::ExportOligoFile(path, table, positions ? &rows : nullptr);
    table.Close();
    return written ? 0 : 1;
  } catch (...) {
    return 1;
  }
}
