// The oligo manager export.
#include <QWidget>

#include "include/morv8/morv8.h"
#include "platform/host_window.h"
#include "ui/managers/odb_manager_dlg.h"

using namespace morv8;

extern "C" MORV8_API void MYSQL_ODBManager(void) {
  try {
    platform::HostWindow* host = platform::MainWindow();
    // Without a registered host window no dialog is shown.
    if (host == nullptr) return;
    // The manager opens in export mode, parented to the host's dialog parent.
    ui::CODBManagerDlg dialog(static_cast<QWidget*>(host->DialogParent()), ui::CODBManagerDlg::kExportMode);
    dialog.DoModal();
  } catch (...) {
    // Nothing may leave an export.
  }
}
