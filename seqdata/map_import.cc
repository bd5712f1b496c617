#include "seqdata/map_import.h"

#include <cstdio>
#include <vector>

#include "db/seq_db_tbl.h"
#include "platform/host_log.h"
#include "platform/prompts.h"
#include "seqdata/import_outcome.h"
#include "seqdata/map_serialize.h"

namespace morv8::seqdata {
namespace {

// Map types other than linear and circular are stored as linear: the row
// holds DNA either way, and a type outside 0..1 would label it protein or
// leave it out of both lists.
int32_t RowType(uint8_t mapType) { return mapType == DMPDataObj::kCircular ? 1 : 0; }

}  // namespace

int ImportMapFile(const std::string& path, CSeqDBTbl& table) {
  DMPDataObj map;
  MapStatus status = MapStatus::kOk;
  if (!LoadMapFile(map, path, &status)) {
    if (status == MapStatus::kDamaged) HostLog("Map file damaged: %s", path.c_str());
    return 0;
  }
  if (!map.hasSequence) {
    platform::AfxMessageBox("Has no sequence");
    return 0;
  }
  if (!table.CanAddNew()) {
    HostLog("Unable to import %s: the database is not open for writing or a record is being edited", path.c_str());
    return 0;
  }
  if (!table.AddNew()) return 0;
  table.Type = RowType(map.MapType());
  table.Name.SetText(GetMapName(map).c_str());
  table.Misc.SetText(map.MemoText().c_str());
  table.Ref.SetText(map.RefText().c_str());
  table.Sequence.SetSequence(map.sequence.c_str());
  table.Length = static_cast<int32_t>(map.sequence.size());
  if (map.SeqLength() != table.Length) {
    char message[96];
    std::snprintf(message, sizeof message, "Map length(%d) differs from sequence(%d)", map.SeqLength(),
                  table.Length);
    platform::AfxMessageBox(message);
  }
  map.noSequence = 1;
  const std::vector<uint8_t> blob = StoreMapBytes(map);
  table.Structure.Set(blob.data(), static_cast<int32_t>(blob.size()));
  if (table.Update() != 0) return 1;
  HostLog("Record %s not stored: %s", GetMapName(map).c_str(), table.LastError().c_str());
  return 0;
}

}  // namespace morv8::seqdata
