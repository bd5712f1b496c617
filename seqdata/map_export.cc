#include "seqdata/map_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "db/seq_db_tbl.h"
#include "platform/host_window.h"
#include "seqdata/map_bytes.h"

namespace morv8::seqdata {
namespace {

// Writes the current record's map and sequence; false when the file could
// not be created or did not take every byte.
bool WriteMapFile(const std::string& path, CSeqDBTbl& table) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::unique_ptr<char[]> sequence(table.Sequence.GetSequence());
  const uint32_t length = sequence ? static_cast<uint32_t>(std::strlen(sequence.get())) : 0;
  uint8_t lengthBytes[4];
  bytes::PutU32(lengthBytes, length);
  const size_t structure = static_cast<size_t>(table.Structure.count());
  bool ok = std::fwrite(table.Structure.bytes(), 1, structure, file) == structure;
  ok = ok && std::fwrite(lengthBytes, 1, 4, file) == 4;
  if (length > 0) ok = ok && std::fwrite(sequence.get(), 1, length, file) == length;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool ExportMapFiles(const std::string& folderPrefix, CSeqDBTbl& table, const std::vector<int>* rows) {
  if (!table.IsConnected() || table.RowCount() < 1) return false;
  if (!table.MoveTo(1)) return false;
  int64_t count = table.RowCount();
  if (rows) count = std::min<int64_t>(count, static_cast<int64_t>(rows->size()));
  for (int64_t i = 0; i < count; ++i) {
    if (table.IsEOF()) return true;
    if (rows) {
      // A stale cursor would write the previous record again under a new number.
      if ((*rows)[i] < 1) continue;
      if (!table.MoveTo((*rows)[i])) return false;
      if (table.IsEOF()) return true;
    }
    if (table.Structure.count() >= 1) {
      const std::string path = folderPrefix + "Untitled" + std::to_string(i) + ".dmp";
      if (!WriteMapFile(path, table)) return false;
      platform::SendTextToHost(platform::kHostMapFileWritten, path.c_str());
    }
    if (!rows && !table.MoveNext()) return false;
  }
  return true;
}

}  // namespace morv8::seqdata
