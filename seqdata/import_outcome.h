#pragma once
// What an import reports, and the bookkeeping that makes it exact.
//
// A record counts as stored only when the table holds it: a record written
// inside a write group counts when its group commits, and a group the server
// loses takes its records back out. The tracker follows each record handed to
// the table in order, so that it can name the first record not stored and
// stop the import at the first lost connection.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace morv8 {

class SQLiteTbl;

struct ImportOutcome {
  int stored = 0;       // records the table holds from this import
  bool failed = false;  // a record was not stored, or the file could not be read
  std::string firstNotStored;  // the name of the first record not stored, if any
};

class StoredRecordTracker {
 public:
  explicit StoredRecordTracker(SQLiteTbl& table);

  // A record the table took (Update returned 1, or the batch wrote it).
  void Written(const std::string& name);
  // A record the table refused; logged with the server's reason unless
  // `log` is false (the caller has said why already).
  void Refused(const std::string& name, bool log = true);
  // True once the table can take no more records of this import (its write
  // group failed or its connection was lost) and a record of the import is
  // known to be lost. When a failure leaves no record lost (it came right
  // after a commit), the importer offers the next record once, so that the
  // first record not stored can be named; then it stops.
  bool Stopped();
  // After the table's write group has ended: the outcome, with one line in
  // the host log when the import stopped early.
  ImportOutcome Finish();

 private:
  void Sync();
  // The table can take no more records of this import.
  bool Halted();
  void Lose(int64_t index, const std::string& name);

  SQLiteTbl& table_;
  int64_t next_ = 0;  // order of the records handed to the table
  std::deque<std::pair<int64_t, std::string>> pending_;  // written, not yet committed
  int committedSeen_ = 0;
  int64_t firstLostIndex_ = -1;
  ImportOutcome outcome_;
};

// Starts an import into `table`: refuses a table that cannot take a new
// record now (not open for writing, or a record being added or edited in a
// dialog), then begins the write group the records go into. False, with a
// host-log line naming the file and the reason, when the import may not go
// ahead; otherwise the caller ends the group with EndWriteGroup.
bool BeginImport(SQLiteTbl& table, const std::string& path, int rowsPerCommit);

}  // namespace morv8
