#pragma once
// The host's settings for the library, kept with QSettings between
// sessions: the fields of the settings block fnMORV8 reads and the server
// MYSQL_SetServer names.
#include <QString>
#include <array>
#include <cstdint>

namespace morv8::host {

struct HostSettings {
  int idleMinutes = 10;          // 0: tables are never closed for idleness
  bool compressSequences = true;
  bool exportDescription = false;
  int storedValue = 0;           // block field 4: kept by the library, not acted on
  QString server;                // empty: the private local server

  std::array<int32_t, 5> Block() const;

  static HostSettings Load();
  void Save() const;
};

// Hands the settings to the library: fnMORV8 with the database name, then
// MYSQL_SetServer (an empty server name stands for "localhost", which the
// client library reaches through the local socket).
void ApplySettings(const HostSettings& settings, const QString& databaseName);

}  // namespace morv8::host
