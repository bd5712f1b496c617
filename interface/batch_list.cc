// Batch reads for the command-line tool: list and show records.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "db/app_tables.h"
#include "include/morv8/morv8_batch_list.h"
#include "interface/batch_row_emit.h"
#include "interface/batch_tables.h"

using namespace morv8;

// Returns 0 when the listing ends normally, 1 for a missing argument, a failed open, or a record
// that cannot be read.
extern "C" MORV8_API int MORV8_BatchListSequences(const char* database, const char* user, const char* password,
                                                  const char* where, const char* order, int limit,
                                                  MORV8_RowCallback callback, void* context) {
  if (!database || !user || !password || !callback) return 1;
  CSeqDBTbl& t = SeqTable();
  // where and order are handed to OpenForBatchRead, which shapes the selection the positions refer
  // to.
  if (!OpenForBatchRead(t, database, user, password, where, order)) return 1;
  int listed = 0;
  // A record that cannot be read ends the list as a failure, never as a
  // blank row.
  bool read = t.MoveTo(1);
  // A negative limit lists everything; a limit of 0 lists nothing and still returns 0. Example:
  // limit 2 over five records emits positions 1 and 2.
  for (; read && !t.IsEOF() && (limit < 0 || listed < limit); read = t.MoveNext(), ++listed) {
    // Seven columns per record: position, name, length, type, annotation count, cds, definition.
    EmitRow(callback, context,
         {std::to_string(t.Position()), t.Name.text(), std::to_string(t.Length), std::to_string(t.Type),
          std::to_string(t.NumAnnotation), t.cds.text(), t.Definition.text()});
  }
  t.Close();
  return read ? 0 : 1;
}

extern "C" MORV8_API int MORV8_BatchShowSequence(const char* database, const char* user, const char* password,
                                                 int position, MORV8_RowCallback callback, void* context) {
  if (!database || !user || !password || !callback) return 1;
  CSeqDBTbl& t = SeqTable();
  if (!OpenForBatchRead(t, database, user, password, "", "")) return 1;
  // The position is 1-based within the unfiltered table and is checked against RowCount before the
  // move is attempted.
  if (position < 1 || position > t.RowCount() || !t.MoveTo(position)) {
    t.Close();
    return 1;
  }
  EmitSequenceRecord(t, callback, context);
  t.Close();
  return 0;
}

extern "C" MORV8_API int MORV8_BatchListOligos(const char* database, const char* user, const char* password,
                                               MORV8_RowCallback callback, void* context) {
  if (!database || !user || !password || !callback) return 1;
  COligoTbl& t = OligoTable();
  if (!OpenForBatchRead(t, database, user, password, "", "")) return 1;
  // Oligos are listed without filter, order or limit; the six columns are position, name, length,
  // GC and Tm with one decimal, and sequence.
  bool read = t.MoveTo(1);
  for (; read && !t.IsEOF(); read = t.MoveNext()) {
    EmitRow(callback, context,
         {std::to_string(t.Position()), t.Name.text(), std::to_string(t.Length), OneDecimal(t.GC), OneDecimal(t.Tm),
          t.Sequence.text()});
  }
  t.Close();
  return read ? 0 : 1;
}
