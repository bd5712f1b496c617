/*
 * Wraps the library's legacy-database exports for the host. Create passes a base path to
 * CreateSeqDB and judges success only by whether the .sdb, .ddb and .adb files exist afterwards;
 * on success it remembers the .sdb path. Add and Delete do nothing until that path is set, and
 * both pass it to the library in the local 8-bit encoding, while record texts go into fixed fields
 * as Latin-1.
 */
#include "host/legacy_database.h"

#include <QFileInfo>
#include <cstring>

#include "host/picked_sequence.h"
#include "include/morv8/morv8_legacy.h"

namespace morv8::host {
namespace {

// Copies text into a fixed field, cut so that its last byte stays zero.
template <size_t N>
void Put(char (&field)[N], const QString& text) {
  const QByteArray bytes = text.toLatin1();
  // strncpy leaves no terminator when the text fills the field, so the last byte is forced to
  // zero: for char[8] and "abcdefghij", "abcdefg" is kept.
  std::strncpy(field, bytes.constData(), N - 1);
  field[N - 1] = '\0';
}

QString BasePath(const QString& sdbPath) {
  // "/x/set.SDB" becomes "/x/set"; a path without the suffix is used as it stands.
  return sdbPath.endsWith(QLatin1String(".sdb"), Qt::CaseInsensitive) ? sdbPath.chopped(4) : sdbPath;
}

}  // namespace

bool LegacyDatabase::Create(const QString& sdbPath, const QString& label) {
  QByteArray base = BasePath(sdbPath).toLocal8Bit();
  QByteArray name = label.toLatin1();
  CreateSeqDB(base.data(), name.data(), 0);
  const QString basePath = QString::fromLocal8Bit(base);
  for (const char* ext : {".sdb", ".ddb", ".adb"})
    if (!QFileInfo::exists(basePath + QLatin1String(ext))) return false;
  // Set only on success, so a failed Create leaves any set opened before still in use.
  sdbPath_ = basePath + QStringLiteral(".sdb");
  return true;
}

int LegacyDatabase::Add(const PickedSequence& record) {
  // A record with no sequence counts as empty and is not added.
  if (!open() || record.empty()) return 0;
  MORV8_Record32 r;
  // Zeroing first leaves every field not filled below empty.
  std::memset(&r, 0, sizeof r);
  Put(r.name, record.name);
  Put(r.definition, QStringLiteral("added by the MORV8 host"));
  Put(r.source, record.type == 1 ? QStringLiteral("circular") : QStringLiteral("linear"));
  r.annotationCount = 0;  // the feature text stays in the shared database
  const QByteArray sequence = record.sequence.toLatin1();
  return AddDBRecord(sdbPath_.toLocal8Bit().constData(), r, sequence.constData(), nullptr);
}

void LegacyDatabase::Delete(int recordNumber) {
  if (!open()) return;
  QByteArray path = sdbPath_.toLocal8Bit();
  DelDBRecord(path.data(), recordNumber);
}

}  // namespace morv8::host
