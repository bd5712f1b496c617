/*
 * The relister is kept in a file-local function pointer. Registering again replaces it, and
 * RelistHostList does nothing while it is null.
 */
#include "ui/managers/host_list_relist.h"

namespace morv8::ui {
namespace {

HostListRelister g_relister = nullptr;

}  // namespace

void SetHostListRelister(HostListRelister relister) { g_relister = relister; }

void RelistHostList() {
  if (g_relister != nullptr) g_relister();
}

}  // namespace morv8::ui
