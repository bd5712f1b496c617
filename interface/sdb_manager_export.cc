// The sequence manager export, and the listing of the host's own list that
// the manager asks for when it closes.
#include <QWidget>

#include "db/connection_state.h"
#include "include/morv8/morv8.h"
#include "interface/sequence_listing.h"
#include "platform/host_log.h"
#include "platform/host_window.h"
#include "platform/prompts.h"
#include "ui/managers/host_list_relist.h"
#include "ui/managers/sdb_manager_dlg.h"

using namespace morv8;

namespace {

void RelistRegisteredHostList() {
  if (HostListCtrl* list = State().dbListCtrl) ConnectAndListSequences(*list);
}

// Registered when the library is loaded, before any dialog can open.
const bool g_relisterRegistered = (ui::SetHostListRelister(&RelistRegisteredHostList), true);

}  // namespace

extern "C" MORV8_API void MYSQL_SDBManager(void) {
  try {
    HostLog("Connect to DB manager");
    platform::HostWindow* host = platform::MainWindow();
    if (host == nullptr) {
      platform::AfxMessageBox("Unable to find Main Window");
      return;
    }
    ui::CSDBManagerDlg dialog(static_cast<QWidget*>(host->DialogParent()));
    dialog.m_mode = ui::ManagerMode::Manage;
    dialog.DoModal();
  } catch (...) {
    // Nothing may leave an export; the dialog has already reported what it could.
  }
  (void)g_relisterRegistered;
}
