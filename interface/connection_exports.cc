// The exported connection functions: login and listing into the host's own
// list, questions about the current database, disconnecting, the idle
// timeouts, and the registration of the host's list and name display.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "companion/utf8_text.h"
#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8.h"
#include "include/morv8/morv8_host_controls.h"
#include "interface/sequence_listing.h"
#include "platform/host_log.h"
#include "platform/prompts.h"
#include "ui/managers/inpt3dlg.h"

using namespace morv8;

namespace {

// For example "C:\\data\\seqs" gives "seqs"; a name with no backslash is returned whole.
std::string AfterLastBackslash(const std::string& name) {
  size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// The size of the host's name buffer, without its NUL.
constexpr std::size_t kHostNameBytes = 32;

extern "C" MORV8_API bool MYSQL_ConnectToDB(char* databaseName) {
  ConnectionState& state = State();
  ui::INPT3DLG dialog;
  dialog.m_label1 = "Database name";
  dialog.m_label2 = "User name";
  dialog.m_label3 = "Password";
  dialog.m_field1 = state.sdbName;
  dialog.m_field2 = state.sdbUser;
  dialog.m_field3 = state.sdbPassword;
  dialog.m_limit1 = dialog.m_limit2 = dialog.m_limit3 = 32;
  if (dialog.DoModal() != platform::IDOK) return false;
  // An empty database name or user name counts as a cancel; the password may be empty.
  if (dialog.m_field1.empty() || dialog.m_field2.empty()) return false;
  // The host's buffer holds 32 bytes and a NUL; the dialog counts its limit
  // in characters, which in UTF-8 can take up to three bytes each.
  state.sdbName = dialog.m_field1.substr(0, Utf8CutLength(dialog.m_field1, kHostNameBytes));
  CopyCredential(state.sdbUser, dialog.m_field2.c_str());
  CopyCredential(state.sdbPassword, dialog.m_field3.c_str());
  // With no list registered the credentials are stored but no connection is made, and databaseName
  // is left unchanged.
  if (state.dbListCtrl == nullptr) return true;
  ConnectAndListSequences(*state.dbListCtrl);
  if (state.dbNameCtrl != nullptr) state.dbNameCtrl->SetWindowText(state.sdbName.c_str());
  // The name and its NUL are copied; the 32-byte cut above keeps this within the host's buffer.
  if (databaseName != nullptr) std::memcpy(databaseName, state.sdbName.c_str(), state.sdbName.size() + 1);
  return true;
}

extern "C" MORV8_API bool MYSQL_DBTableAccessible(const char* name) {
  const ConnectionState& state = State();
  if (name == nullptr || !state.sdbConnected || state.sdbName.empty()) return false;
  // This is an exact, case-sensitive match on the part after the last backslash.
  return AfterLastBackslash(state.sdbName) == name;
}

extern "C" MORV8_API bool MYSQL_IsCurrentDB(const char* name) {
  const ConnectionState& state = State();
  if (!state.sdbConnected || name == nullptr || *name == '\0') return false;
  size_t n = std::strlen(name);
  const std::string& current = state.sdbName;
  // This is a case-insensitive suffix match: current "C:\\data\\Seqs" matches "seqs". A current
  // name shorter than `name` is compared whole.
  std::string tail = current.size() > n ? current.substr(current.size() - n) : current;
  return strcasecmp(tail.c_str(), name) == 0;
}

extern "C" MORV8_API bool MYSQL_DisconnectDB(void) {
  ConnectionState& state = State();
  if (state.sdbConnected) {
    // Only the sequence table is closed; the oligo connection is left as it is.
    SeqTable().Close();
    state.sdbName.clear();
    state.sdbConnected = false;
  }
  return true;
}

extern "C" MORV8_API void MYSQL_SDBTimeout(void) {
  // The state is cleared whether or not a connection was open.
  SeqTable().IdleTimeout();
  State().sdbConnected = false;
  State().sdbName.clear();
}

extern "C" MORV8_API void MYSQL_ODBTimeout(void) {
  OligoTable().IdleTimeout();
  State().odbConnected = false;
  State().odbName.clear();
}

extern "C" MORV8_API bool MYSQL_SetDBListCtrl(void* listCtrl) {
  if (listCtrl == nullptr) return false;
  State().dbListCtrl = static_cast<HostListCtrl*>(listCtrl);
  return true;
}

extern "C" MORV8_API bool MYSQL_SetDBNameCtrl(void* nameCtrl) {
  if (nameCtrl == nullptr) return false;
  State().dbNameCtrl = static_cast<HostNameCtrl*>(nameCtrl);
  return true;
}

extern "C" MORV8_API int32_t MYSQL_RecIdFromListCtrl(void* listCtrl, int item, int column) {
  if (listCtrl == nullptr || item < 0) return -1;
  char text[64];
  // A negative result from GetItemText means the cell could not be read.
  if (static_cast<HostListCtrl*>(listCtrl)->GetItemText(item, column, text, sizeof text) < 0) return -1;
  int value = -1;
  // Only a leading integer is read: "42 kb" gives 42 and "abc" gives -1.
  if (std::sscanf(text, "%d", &value) != 1) return -1;
  return value;
}
