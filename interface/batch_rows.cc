// Records by their ROWID, for the command-line tool.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/app_tables.h"
#include "include/morv8/morv8_batch_rows.h"
#include "interface/batch_row_emit.h"
#include "interface/batch_tables.h"
#include "seqdata/fasta_export.h"
#include "seqdata/oligo_file.h"
#include "seqdata/seq_record_export.h"

using namespace morv8;

namespace {

// The selection of exactly the records with the given ROWIDs: the server
// reads them by their key, so the table's size does not matter.
std::string RowIdFilter(const std::vector<int>& rowIds) {
  std::string filter = "ROWID IN (";
  // Every ROWID after the first is preceded by a comma, so {7,3} gives "ROWID IN (7,3)".
  for (size_t i = 0; i < rowIds.size(); ++i) filter += (i ? "," : "") + std::to_string(rowIds[i]);
  return filter + ")";
}

// Opens `table` on the records with the given ROWIDs (all records in ROWID
// order when there are none) and turns the ROWIDs into positions of that
// selection, in the order asked for; a ROWID asked for twice is taken once.
// A ROWID that names no record goes to *missing.
int SelectRows(CAppTable& table, const char* database, const char* user, const char* password,
               const int* rowIds, int count, std::vector<int>* positions, int* missing) {
  // `wanted` keeps each ROWID at its first occurrence, so {5,2,5} becomes {5,2}; a null rowIds
  // leaves it empty.
  std::vector<int> wanted;
  std::set<int> seen;
  for (int i = 0; rowIds && i < count; ++i)
    if (seen.insert(rowIds[i]).second) wanted.push_back(rowIds[i]);
  // An empty filter selects every record; "ROWID" as the order makes the selection run in ROWID
  // order.
  const std::string filter = wanted.empty() ? "" : RowIdFilter(wanted);
  if (!OpenForBatchRead(table, database, user, password, filter.c_str(), "ROWID")) return MORV8_ROWS_FAILED;
  // When no ROWIDs were asked for, `positions` stays empty and callers pass null instead, which
  // means the whole selection.
  if (wanted.empty()) return MORV8_ROWS_OK;
  std::unordered_map<int, int> positionOf;
  // Positions are 1-based, matching MoveTo(p) and RowIdAt(p - 1). If {9,4} is asked for, the
  // selection holds ROWIDs 4 then 9, so the positions are {2,1}.
  for (int32_t i = 0; i < table.RowCount(); ++i) positionOf[table.RowIdAt(i)] = i + 1;
  for (int id : wanted) {
    auto found = positionOf.find(id);
    // The first ROWID with no record stops the lookup. It is reported only when `missing` is
    // non-null, and the table is closed.
    if (found == positionOf.end()) {
      if (missing) *missing = id;
      table.Close();
      return MORV8_ROWS_NO_RECORD;
    }
    positions->push_back(found->second);
  }
  return MORV8_ROWS_OK;
}

}  // namespace

extern "C" MORV8_API int MORV8_BatchListSequenceRows(const char* database, const char* user, const char* password,
                                                     const char* where, const char* order, int limit,
                                                     MORV8_RowCallback callback, void* context) {
  // Credentials and callback are required; `where` and `order` may be null, which Reset turns into
  // empty texts.
  if (!database || !user || !password || !callback) return MORV8_ROWS_FAILED;
  try {
    CSeqDBTbl& t = SeqTable();
    if (!OpenForBatchRead(t, database, user, password, where, order)) return MORV8_ROWS_FAILED;
    // A negative limit lists every selected record; a limit of 0 lists none.
    const int32_t rows = limit < 0 ? t.RowCount() : std::min<int32_t>(t.RowCount(), limit);
    for (int32_t p = 1; p <= rows; ++p) {
      // A record that cannot be read would print as the one before it.
      if (!t.MoveTo(p) || t.IsEOF() || t.ROWID != t.RowIdAt(p - 1)) {
        t.Close();
        return MORV8_ROWS_FAILED;
      }
      // Columns in order: ROWID, name, length, type, annotation count, cds, definition.
      EmitRow(callback, context,
           {std::to_string(t.ROWID), t.Name.text(), std::to_string(t.Length), std::to_string(t.Type),
            std::to_string(t.NumAnnotation), t.cds.text(), t.Definition.text()});
    }
    t.Close();
    return MORV8_ROWS_OK;
  } catch (...) {
    return MORV8_ROWS_FAILED;
  }
}

extern "C" MORV8_API int MORV8_BatchShowSequenceRow(const char* database, const char* user, const char* password,
                                                    int rowId, MORV8_RowCallback callback, void* context) {
  if (!database || !user || !password || !callback) return MORV8_ROWS_FAILED;
  try {
    CSeqDBTbl& t = SeqTable();
    std::vector<int> positions;
    // No `missing` pointer is passed, so an unknown rowId returns MORV8_ROWS_NO_RECORD without
    // naming the ROWID.
    const int selected = SelectRows(t, database, user, password, &rowId, 1, &positions, nullptr);
    if (selected != MORV8_ROWS_OK) return selected;
    // The ROWID check confirms that the record read is the one asked for, not a neighbour.
    if (!t.MoveTo(positions[0]) || t.IsEOF() || t.ROWID != rowId) {
      t.Close();
      return MORV8_ROWS_FAILED;
    }
    EmitSequenceRecord(t, callback, context);
    t.Close();
    return MORV8_ROWS_OK;
  } catch (...) {
    return MORV8_ROWS_FAILED;
  }
}

extern "C" MORV8_API int MORV8_BatchExportSeqRows(const char* database, const char* user, const char* password,
                                                  const char* path, int format, const int* rowIds, int count,
                                                  int* missing) {
  // A count of 0 with null rowIds is accepted and exports every record; only the GenBank and FASTA
  // formats are known.
  if (!database || !user || !password || !path || count < 0 || (rowIds == nullptr && count > 0) ||
      (format != MORV8_EXPORT_GENBANK && format != MORV8_EXPORT_FASTA))
    return MORV8_ROWS_FAILED;
  try {
    CSeqDBTbl& t = SeqTable();
    std::vector<int> positions;
    const int selected = SelectRows(t, database, user, password, rowIds, count, &positions, missing);
    if (selected != MORV8_ROWS_OK) return selected;
    // A null row list lets the exporters write every record of the selection in ROWID order.
    const std::vector<int>* rows = rowIds && count > 0 ? &positions : nullptr;
    // The two exporters report success differently: the FASTA one with a non-negative result, the
    // GenBank one with exactly 1.
    const bool written = format == MORV8_EXPORT_FASTA ? ExportFastaRecords(path, t, rows) >= 0
                                                      : ExportSeqRecords(path, t, rows) == 1;
    t.Close();
    return written ? MORV8_ROWS_OK : MORV8_ROWS_FAILED;
  } catch (...) {
    return MORV8_ROWS_FAILED;
  }
}

extern "C" MORV8_API int MORV8_BatchListOligoRows(const char* database, const char* user, const char* password,
                                                  MORV8_RowCallback callback, void* context) {
  if (!database || !user || !password || !callback) return MORV8_ROWS_FAILED;
  try {
    COligoTbl& t = OligoTable();
    // Oligos are always listed in full and in ROWID order, with no filter and no limit.
    if (!OpenForBatchRead(t, database, user, password, "", "ROWID")) return MORV8_ROWS_FAILED;
    for (int32_t p = 1; p <= t.RowCount(); ++p) {
      if (!t.MoveTo(p) || t.IsEOF() || t.ROWID != t.RowIdAt(p - 1)) {
        t.Close();
        return MORV8_ROWS_FAILED;
      }
      // GC and Tm are doubles and are sent with one decimal, as the lists print them.
      EmitRow(callback, context,
           {std::to_string(t.ROWID), t.Name.text(), std::to_string(t.Length), OneDecimal(t.GC), OneDecimal(t.Tm),
            t.Sequence.text()});
    }
    t.Close();
    return MORV8_ROWS_OK;
  } catch (...) {
    return MORV8_ROWS_FAILED;
  }
}

extern "C" MORV8_API int MORV8_BatchExportOligoRows(const char* database, const char* user, const char* password,
                                                    const char* path, const int* rowIds, int count, int* missing) {
  if (!database || !user || !password || !path || count < 0 || (rowIds == nullptr && count > 0))
    return MORV8_ROWS_FAILED;
  try {
    COligoTbl& t = OligoTable();
    std::vector<int> positions;
    const int selected = SelectRows(t, database, user, password, rowIds, count, &positions, missing);
    if (selected != MORV8_ROWS_OK) return selected;
    // Positions are passed only when ROWIDs were given; otherwise the whole table is exported.
    const bool written = ExportOligoFile(path, t, rowIds && count > 0 ? &positions : nullptr);
    t.Close();
    return written ? MORV8_ROWS_OK : MORV8_ROWS_FAILED;
  } catch (...) {
    return MORV8_ROWS_FAILED;
  }
}
