// The map of a sequence record drawn to a picture, for the command-line tool.
#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "db/app_tables.h"
#include "include/morv8/morv8_batch_record_map.h"
#include "interface/batch_tables.h"
#include "interface/map_picture.h"
#include "seqdata/map_serialize.h"
#include "ui/map/feature_map.h"

using namespace morv8;

// Returns MORV8_RENDER_NO_DATABASE for a missing argument, a failed open or a read that does not
// land on the row; NO_RECORD when no row has that ROWID; BAD_MAP for a stored map that does not
// load or draw; NO_MAP when there is no map and fromFeatures is 0; BAD_OUTPUT for an unwritten
// picture or an exception.
extern "C" MORV8_API int MORV8_BatchRenderRecordMap(const char* database, const char* user, const char* password,
                                                    int rowId, const char* outPath, int width, int fromFeatures) {
  if (!database || !user || !password || !outPath) return MORV8_RENDER_NO_DATABASE;
  try {
    CSeqDBTbl& t = SeqTable();
    const std::string filter = "ROWID = " + std::to_string(rowId);
    if (!OpenForBatchRead(t, database, user, password, filter.c_str(), "")) return MORV8_RENDER_NO_DATABASE;
    if (t.RowCount() < 1) {
      t.Close();
      return MORV8_RENDER_NO_RECORD;
    }
    // Confirms the row read is the one asked for before anything is drawn from it.
    if (!t.MoveTo(1) || t.IsEOF() || t.ROWID != rowId) {
      t.Close();
      return MORV8_RENDER_NO_DATABASE;
    }
    seqdata::DMPDataObj map;
    // Only a Structure of more than one byte counts as a stored map; an empty or one-byte blob
    // falls through to the feature case.
    const bool stored = t.Structure.count() > 1;
    if (stored) {
      map.noSequence = 1;  // a map blob carries no sequence
      if (!seqdata::LoadMapFromMemory(map, t.Structure.bytes(), static_cast<size_t>(t.Structure.count())) ||
          !IsDrawableMap(map)) {
        t.Close();
        return MORV8_RENDER_BAD_MAP;
      }
    } else if (fromFeatures) {
      AnnotationObj features;
      features.ImportString(t.Annotation.text());
      std::vector<ANNOTATION_v2> entries;
      // The Annotation text is parsed into feature entries, from which FeatureMap builds a map
      // with the record's name and length, and Type 1 passed as true.
      features.GetAnnList(&entries);
      map = ui::FeatureMap(t.Name.text(), t.Length, t.Type == 1, entries);
    } else {
      t.Close();
      return MORV8_RENDER_NO_MAP;
    }
    t.Close();
    return SaveMapPicture(map, outPath, width) ? MORV8_RENDER_OK : MORV8_RENDER_BAD_OUTPUT;
  } catch (...) {
    return MORV8_RENDER_BAD_OUTPUT;
  }
}
