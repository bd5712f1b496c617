// DNA map files for the command-line tool.
#include <string>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "interface/batch_tables.h"
#include "interface/map_picture.h"
#include "include/morv8/morv8_batch_map.h"
#include "seqdata/map_import.h"
#include "seqdata/map_serialize.h"

extern "C" MORV8_API int MORV8_BatchImportMap(const char* database, const char* user, const char* password,
                                              const char* mapPath, int* records) {
  if (records) *records = 0;
  if (!database || !user || !password || !mapPath) return 1;
  try {
    morv8::CSeqDBTbl& table = morv8::SeqTable();
    if (!morv8::OpenForBatchWrite(table, database, user, password)) return 1;
    table.Sequence.compressed = morv8::State().compressSequences ? 1 : 0;
    const int stored = morv8::seqdata::ImportMapFile(mapPath, table);
    table.Close();
    if (records) *records = stored;
    return stored == 1 ? 0 : 1;
  } catch (...) {
    return 1;
  }
}

extern "C" MORV8_API int MORV8_BatchRenderMap(const char* mapPath, const char* outPath, int width) {
  if (!mapPath || !outPath) return MORV8_RENDER_BAD_MAP;
  try {
    morv8::seqdata::DMPDataObj map;
    map.noSequence = 1;  // the picture needs no sequence
    // A file of another kind can read without error (an unknown version
    // byte leaves the map empty); it would draw as a blank picture.
    if (!morv8::seqdata::LoadMapFile(map, mapPath) || !morv8::IsDrawableMap(map)) return MORV8_RENDER_BAD_MAP;
    const bool written = morv8::SaveMapPicture(map, outPath, width);
    return written ? MORV8_RENDER_OK : MORV8_RENDER_BAD_OUTPUT;
  } catch (...) {
    return MORV8_RENDER_BAD_OUTPUT;
  }
}
