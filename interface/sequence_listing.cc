/*
 * Opens the sequence table with the stored login when it is not yet marked connected, then fills
 * the host list with one row per record. It walks the table from position 1 with MoveTo, stopping
 * at the row limit or at end of table.
 */
#include "interface/sequence_listing.h"

#include <string>

#include "db/app_tables.h"
#include "db/connection_state.h"

namespace morv8 {

int ConnectAndListSequences(HostListCtrl& list) {
  ConnectionState& state = State();
  CSeqDBTbl& table = SeqTable();
  if (!state.sdbConnected && table.Open(state.sdbName.c_str(), state.sdbUser, state.sdbPassword))
    state.sdbConnected = true;
  list.DeleteAllItems();
  if (!state.sdbConnected || !table.IsConnected()) return 0;
  // The number of rows listed is capped at recordListLimit even when the table holds more.
  int32_t n = table.RowCount() > recordListLimit ? recordListLimit : table.RowCount();
  if (table.connection) table.MoveTo(1);
  int inserted = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (table.IsEOF()) break;
    int item = list.InsertItem(i, table.Name.text());
    // Only rows the list accepted, shown by a non-negative index, count toward the return value.
    if (item >= 0) ++inserted;
    list.SetItemText(i, 1, table.Definition.text());
    list.SetItemText(i, 2, std::to_string(table.Length).c_str());
    list.SetItemText(i, 3, std::to_string(table.Position()).c_str());
    if (table.Position() <= table.RowCount()) table.MoveTo(table.Position() + 1);
  }
  if (table.RowCount() != 0) list.SelectAndFocus(0);
  return inserted > 0 ? 1 : 0;
}

}  // namespace morv8
