/*
 * Provides Windows-named services on top of POSIX calls. The user name comes from the passwd
 * database or the environment, the clock readings are converted field by field into SYSTEMTIME,
 * and the temp directory comes from TMPDIR. A process-wide optional time, set through
 * SetFixedSystemTime, overrides both clock readings until it is reset with null.
 */
#include "platform/system_services.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace morv8::platform {
namespace {
std::optional<SYSTEMTIME> g_fixedTime;

std::string OsUserName() {
  // The effective user's passwd entry is the authority; LOGNAME/USER only
  // fill in where there is none (containers without a passwd entry).
  if (struct passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name && *pw->pw_name)
    return pw->pw_name;
  for (const char* var : {"LOGNAME", "USER"})
    if (const char* v = std::getenv(var); v != nullptr && *v) return v;
  return "";
}
}  // namespace

bool GetUserNameA(char* buffer, uint32_t* size) {
  if (buffer == nullptr || size == nullptr) return false;
  std::string name = OsUserName();
  // The size must cover the name plus its NUL, so a five-letter name needs *size of at least 6. On
  // failure *size is left unchanged.
  if (name.empty() || name.size() + 1 > *size) return false;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<uint32_t>(name.size() + 1);
  return true;
}

namespace {
SYSTEMTIME NowAs(bool local) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The milliseconds come from the same now sample as the whole seconds, so the two fields stay
  // consistent.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  if (local)
    localtime_r(&seconds, &utc);
  else
    gmtime_r(&seconds, &utc);
  SYSTEMTIME st{};
  // struct tm counts years from 1900 and months from 0, so these offsets give calendar values such
  // as month 1 for January.
  st.wYear = static_cast<uint16_t>(utc.tm_year + 1900);
  st.wMonth = static_cast<uint16_t>(utc.tm_mon + 1);
  st.wDayOfWeek = static_cast<uint16_t>(utc.tm_wday);
  st.wDay = static_cast<uint16_t>(utc.tm_mday);
  st.wHour = static_cast<uint16_t>(utc.tm_hour);
  st.wMinute = static_cast<uint16_t>(utc.tm_min);
  st.wSecond = static_cast<uint16_t>(utc.tm_sec);
  st.wMilliseconds = static_cast<uint16_t>(ms);
  return st;
}
}  // namespace

SYSTEMTIME GetSystemTime() {
  if (g_fixedTime) return *g_fixedTime;
  return NowAs(false);
}

SYSTEMTIME GetLocalTime() {
  if (g_fixedTime) return *g_fixedTime;
  return NowAs(true);
}

void SetFixedSystemTime(const SYSTEMTIME* time) {
  if (time) g_fixedTime = *time;
  else g_fixedTime.reset();
}

std::string GetTempPathA() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = (dir && *dir) ? dir : "/tmp";
  // An empty TMPDIR falls back to /tmp, so path is never empty and back() is valid.
  if (path.back() != '/') path += '/';
  return path;
}

}  // namespace morv8::platform
