#include "db/app_table.h"

#include "platform/host_log.h"
#include "platform/host_window.h"
#include "platform/system_services.h"

namespace morv8 {

bool CAppTable::Open(const char* database, const char* user, const char* password) {
  // Open has just counted the selection; the list need not count it again.
  if (SQLiteTbl::Open(database, user, password) && Query(true)) return true;
  Close();
  return false;
}

void CAppTable::OnActivity(const char*, const char*, const char*) {
  if (idleSeconds <= 0) return;
  // The period is 32-bit milliseconds; a longer idle time is held at the
  // longest period rather than wrapped to a short one.
  unsigned long long ms = static_cast<unsigned long long>(idleSeconds) * 1000ull;
  if (ms > 0xFFFFFFFFull) ms = 0xFFFFFFFFull;
  if (platform::HostWindow* window = platform::MainWindow()) window->SetTimer(timerId_, static_cast<unsigned>(ms));
}

void CAppTable::IdleTimeout() {
  if (holdOpen) return;
  platform::SYSTEMTIME now = platform::GetSystemTime();
  HostLog("%02d:%02d:%02d Database %s disconnected.", now.wHour, now.wMinute, now.wSecond, TableName());
  Close();
}

}  // namespace morv8
