#include "seqdata/import_outcome.h"

#include "db/sq_lite_tbl.h"
#include "platform/host_log.h"

namespace morv8 {

StoredRecordTracker::StoredRecordTracker(SQLiteTbl& table) : table_(table) {}

// Moves the records the table has committed since the last look from
// pending to stored. Records commit in the order they were written.
void StoredRecordTracker::Sync() {
  int committed = table_.GroupCommittedRows();
  while (committedSeen_ < committed && !pending_.empty()) {
    pending_.pop_front();
    ++committedSeen_;
    ++outcome_.stored;
  }
  // What was written after the last commit of a failed group is gone.
  if (table_.WriteGroupFailed()) {
    for (const auto& [index, name] : pending_) Lose(index, name);
    pending_.clear();
  }
}

void StoredRecordTracker::Lose(int64_t index, const std::string& name) {
  outcome_.failed = true;
  if (firstLostIndex_ < 0 || index < firstLostIndex_) {
    firstLostIndex_ = index;
    outcome_.firstNotStored = name;
  }
}

void StoredRecordTracker::Written(const std::string& name) {
  int64_t index = next_++;
  if (!table_.InWriteGroup()) {
    ++outcome_.stored;
    return;
  }
  pending_.emplace_back(index, name);
  Sync();
}

void StoredRecordTracker::Refused(const std::string& name, bool log) {
  int64_t index = next_++;
  Sync();
  // A record lost with its group is reported once, by the line at the end.
  if (log && !Halted()) HostLog("Record %s not stored: %s", name.c_str(), table_.LastError().c_str());
  Lose(index, name);
}

bool StoredRecordTracker::Halted() {
  return (table_.InWriteGroup() && table_.WriteGroupFailed()) || table_.ConnectionLost();
}

bool StoredRecordTracker::Stopped() {
  if (!Halted()) return false;
  Sync();
  return firstLostIndex_ >= 0;
}

ImportOutcome StoredRecordTracker::Finish() {
  bool stopped = Halted() || table_.WriteGroupFailed();
  Sync();
  if (stopped) {
    outcome_.failed = true;
    HostLog("Import stopped: %d records stored; first not stored: %s; server said: %s", outcome_.stored,
            outcome_.firstNotStored.empty() ? "(none)" : outcome_.firstNotStored.c_str(),
            table_.LastError().c_str());
  }
  return outcome_;
}

bool BeginImport(SQLiteTbl& table, const std::string& path, int rowsPerCommit) {
  if (!table.CanAddNew()) {
    if (!table.IsConnected() || !table.IsWritable())
      HostLog("Unable to import %s: the database is not open for writing", path.c_str());
    else
      HostLog("Unable to import %s: a record is being added or edited", path.c_str());
    return false;
  }
  if (!table.BeginWriteGroup(rowsPerCommit)) {
    HostLog("Unable to import %s: %s", path.c_str(), table.LastError().c_str());
    return false;
  }
  return true;
}

}  // namespace morv8
