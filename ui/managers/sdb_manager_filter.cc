// CSDBManagerDlg: the header filter, the type box and the SQL console.
#include <QCheckBox>

#include "db/app_tables.h"
#include "platform/qt/dialog_template.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/managers/filter_columns.h"
#include "ui/managers/header_filter.h"
#include "ui/managers/manager_memory.h"
#include "ui/managers/sdb_manager_dlg.h"
#include "ui/managers/sql_console.h"

namespace morv8::ui {

// Builds a WHERE clause from the list header's filter edits and the type box, and keeps both in
// the sequence manager memory so a reopened dialog shows them. It then queries the sequence table
// with that clause and lists the result.
void CSDBManagerDlg::ApplyHeaderFilter() {
  ManagerMemory& memory = SequenceManagerMemory();
  list_->DeleteAllItems();
  HeaderFilterClause clause(SequenceFilterColumns());
  ReadHeaderFilterTexts(*list_, memory.savedFilterTexts, clause);
  memory.typeFilterChecked = platform::qt::FindControlAs<QCheckBox>(this, kTypeCheckId)->isChecked() ? 1 : 0;
  // The box lists protein records only: Type 2.
  if (memory.typeFilterChecked) clause.AddLike("Type", "2");
  // The list is emptied above, before the query, so rows of the old selection never sit beside
  // rows of the new one.
  ApplyWhereAndQuery(SeqTable(), clause.where());
  FillRecordList();
}

void CSDBManagerDlg::ClearHeaderFilter() {
  // After the header is cleared, applying again re-queries the table and stores the cleared texts
  // in memory.
  list_->GetHeaderCtrl()->ClearFilter(-1);
  ApplyHeaderFilter();
}

void CSDBManagerDlg::RunSqlConsole() {
  RunSqlConsoleOn(SeqTable(), SequenceManagerMemory().console, [this] { FillRecordList(); });
}

}  // namespace morv8::ui
