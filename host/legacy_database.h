#pragma once
// The legacy local database (.sdb with its .ddb and .adb files) through the
// library's exports: create a set, append a sequence record to it, mark a
// record deleted. The host remembers the set it works on.
#include <QString>

namespace morv8::host {

struct PickedSequence;

class LegacyDatabase {
 public:
  // Creates (or replaces) the set whose .sdb file is sdbPath; the files'
  // base path is sdbPath without ".sdb". True when the three files exist
  // afterwards.
  bool Create(const QString& sdbPath, const QString& label);
  // Appends the record; its number (1-based), or 0 when it was not added.
  int Add(const PickedSequence& record);
  // Asks "Delete Record #n?" (the library's own question) and marks it.
  void Delete(int recordNumber);

  bool open() const { return !sdbPath_.isEmpty(); }
  const QString& sdbPath() const { return sdbPath_; }

 private:
  QString sdbPath_;
};

}  // namespace morv8::host
