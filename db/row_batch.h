#pragma once
// RowBatch holds copies of the bound values of new records, so that a batch
// writer (an importer) can write many records with one multi-row INSERT
// instead of one statement per record. Filled by SQLiteTbl::CaptureNewRow,
// written and emptied by SQLiteTbl::InsertBatch.
#include <cstdint>
#include <string>
#include <vector>

namespace morv8 {

class RowBatch {
 public:
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // Bytes held by the copies: a batch writer keeps statements well below the
  // server's packet limit with it.
  size_t bytes() const { return bytes_; }
  void clear() {
    rows_.clear();
    bytes_ = 0;
  }

  // One captured column value.
  struct Value {
    int32_t i = 0;
    double d = 0.0;
    std::string bytes;     // TEXT without its NUL; BLOB bytes as held
    bool present = false;  // false: the buffer held nothing (count 0)
  };

 private:
  friend class SQLiteTbl;
  std::vector<std::vector<Value>> rows_;
  size_t bytes_ = 0;
};

}  // namespace morv8
