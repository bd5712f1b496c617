/*
 * Turns HostSettings into the five-field int32 block that fnMORV8 reads and keeps each field in
 * QSettings under the "library/" keys. Load starts from the struct's defaults, so a key that is
 * missing keeps its default value. ApplySettings sends the block together with the database name,
 * then the server name, cut to 255 bytes.
 */
#include "host/host_settings.h"

#include <QSettings>

#include "include/morv8/morv8.h"

namespace morv8::host {
namespace {

constexpr int kMaxServerName = 255;

}  // namespace

std::array<int32_t, 5> HostSettings::Block() const {
  // Field 1 is always 0 and the booleans become 1 or 0. The defaults give {10, 0, 1, 0, 0}.
  return {idleMinutes, 0, compressSequences ? 1 : 0, exportDescription ? 1 : 0, storedValue};
}

HostSettings HostSettings::Load() {
  QSettings store;
  HostSettings s;
  s.idleMinutes = store.value(QStringLiteral("library/idleMinutes"), s.idleMinutes).toInt();
  s.compressSequences = store.value(QStringLiteral("library/compressSequences"), s.compressSequences).toBool();
  s.exportDescription = store.value(QStringLiteral("library/exportDescription"), s.exportDescription).toBool();
  s.storedValue = store.value(QStringLiteral("library/storedValue"), s.storedValue).toInt();
  s.server = store.value(QStringLiteral("library/server"), s.server).toString();
  return s;
}

void HostSettings::Save() const {
  QSettings store;
  store.setValue(QStringLiteral("library/idleMinutes"), idleMinutes);
  store.setValue(QStringLiteral("library/compressSequences"), compressSequences);
  store.setValue(QStringLiteral("library/exportDescription"), exportDescription);
  store.setValue(QStringLiteral("library/storedValue"), storedValue);
  store.setValue(QStringLiteral("library/server"), server);
}

void ApplySettings(const HostSettings& settings, const QString& databaseName) {
  const std::array<int32_t, 5> block = settings.Block();
  // The UTF-8 temporary lives until the end of this statement, so the pointer stays valid for the
  // whole call.
  fnMORV8(databaseName.toUtf8().constData(), block.data());
  // Cut to 255 bytes before the call, which reads it as a NUL-terminated string.
  const QByteArray server = settings.server.isEmpty() ? QByteArray("localhost") : settings.server.toUtf8();
  MYSQL_SetServer(server.left(kMaxServerName).constData());
}

}  // namespace morv8::host
