#pragma once
// The library-wide connection state: per database kind the name, the user,
// the password and whether the library regards it as connected, plus the
// host's registered list and name displays, the sequence font and the
// start-up settings. It lives from load to unload; nothing of it is saved.
#include <cstdint>
#include <string>

#include "platform/logfont.h"

namespace morv8 {

class HostListCtrl;
class HostNameCtrl;

struct ConnectionState {
  std::string sdbName;
  std::string odbName;
  bool sdbConnected = false;
  bool odbConnected = false;
  char sdbUser[128] = {};
  char sdbPassword[128] = {};
  char odbUser[128] = {};
  char odbPassword[128] = {};
  HostListCtrl* dbListCtrl = nullptr;  // the host's list; never owned or released
  HostNameCtrl* dbNameCtrl = nullptr;  // the host's name display; never owned or released
  LOGFONTA seqFont = {};
  bool compressSequences = true;
  bool exportDescriptionFlag = false;
  int32_t idleMinutes = 10;
  int32_t settingsField4 = 0;  // stored; nothing depends on it
};

ConnectionState& State();

// The largest number of records a list shows; the sequence manager changes it.
extern int32_t recordListLimit;

// Copies text into one of the 128-byte user or password fields, cut to fit.
void CopyCredential(char (&field)[128], const char* text);

}  // namespace morv8
