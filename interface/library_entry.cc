// The library's entry points of start-up: fnMORV8, MYSQL_SetServer,
// MORV8_SetSeqFont, and what happens at load and unload.
#include <cstring>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8.h"
#include "platform/host_log.h"
#include "platform/prompts.h"
#include "platform/qt/qt_prompts.h"
#include "platform/registered_messages.h"
#include "platform/system_services.h"

namespace morv8 {
namespace {

// At load the line-numbered edit's selection message is registered; the
// application tables are constructed with the library (db/app_tables.cc).
struct LoadTimeRegistration {
  LoadTimeRegistration() {
    platform::RegisterWindowMessageA("_LINE_NUMBER_EDIT_SELECTLINE_");
    // A Qt host gets real dialogs without installing anything; a program
    // without a QApplication gets the console prompts.
    platform::SetDefaultPromptsProvider(&platform::qt::QtPromptsInQtApplications);
    SeqTable();
    OligoTable();
  }
} g_loadTimeRegistration;

void FillDefaultUser(char (&user)[128]) {
  if (user[0] != '\0') return;
  uint32_t size = sizeof user;
  if (!platform::GetUserNameA(user, &size)) CopyCredential(user, "anonymous");
}

// The host's timer takes its period as 32-bit milliseconds: 71,582 minutes
// is the longest it holds (more would wrap to seconds). A negative value
// switches the timeout off, as 0 does.
constexpr int32_t kLongestIdleMinutes = 71582;

void SetIdleMinutes(int32_t minutes) {
  if (minutes < 0) minutes = 0;
  if (minutes > kLongestIdleMinutes) minutes = kLongestIdleMinutes;
  ConnectionState& state = State();
  state.idleMinutes = minutes;
  SeqTable().idleSeconds = minutes * 60;
  OligoTable().idleSeconds = minutes * 60;
}

}  // namespace
}  // namespace morv8

using namespace morv8;

extern "C" MORV8_API int fnMORV8(const char* databaseName, const int32_t* settings) {
  ConnectionState& state = State();
  state.sdbName = databaseName ? databaseName : "";
  if (settings != nullptr) {
    SetIdleMinutes(settings[0]);
    state.compressSequences = settings[2] != 0;
    state.exportDescriptionFlag = settings[3] != 0;
    state.settingsField4 = settings[4];
  }
  FillDefaultUser(state.sdbUser);
  FillDefaultUser(state.odbUser);
  HostLog("Database driver loaded");
  return 0;
}

extern "C" MORV8_API void MYSQL_SetServer(const char* host) {
  if (host == nullptr) return;
  for (SQLiteTbl* table : {static_cast<SQLiteTbl*>(&SeqTable()), static_cast<SQLiteTbl*>(&OligoTable())}) {
    std::memset(table->host, 0, sizeof table->host);
    std::strncpy(table->host, host, sizeof table->host - 1);
  }
}

extern "C" MORV8_API void MORV8_SetSeqFont(MORV8_LOGFONTA font) {
  static_assert(sizeof(MORV8_LOGFONTA) == sizeof(LOGFONTA), "the exported font keeps the platform layout");
  std::memcpy(&State().seqFont, &font, sizeof font);
}
