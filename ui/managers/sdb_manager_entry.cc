// CSDBManagerDlg: adding and editing one record in the entry dialog.
#include "ui/managers/sdb_manager_dlg.h"

namespace morv8::ui {

// The entry dialog is not part of this build yet.
void CSDBManagerDlg::OnAddRecord() {}

void CSDBManagerDlg::OnEditRecord() {}

}  // namespace morv8::ui
