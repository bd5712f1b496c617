// The legacy file database exports: the host's C structs become the
// library's records, and no exception leaves the library.
#include <cstring>
#include <vector>

#include "include/morv8/morv8_legacy.h"
#include "seqdata/legacy_db.h"

namespace morv8 {
namespace {

// These assertions make the host's structs the same size as the file records, so a layout change
// fails the build.
static_assert(sizeof(MORV8_Record32) == kRecord32Size, "the host's record keeps the file layout");
static_assert(sizeof(MORV8_ANNOTATION_v2) == kAnnotationV2Size, "the host's entry keeps the file layout");

// The fields are copied one by one into a zeroed record, so the two structs need only share field
// names and sizes, not their padding.
Record32 FromHost(const MORV8_Record32& h) {
  Record32 r{};
  r.status = h.status;
  std::memcpy(r.name, h.name, sizeof r.name);
  std::memcpy(r.definition, h.definition, sizeof r.definition);
  std::memcpy(r.keywords, h.keywords, sizeof r.keywords);
  std::memcpy(r.source, h.source, sizeof r.source);
  std::memcpy(r.reference, h.reference, sizeof r.reference);
  std::memcpy(r.memo, h.memo, sizeof r.memo);
  std::memcpy(r.cds, h.cds, sizeof r.cds);
  std::memcpy(r.reserved424, h.reserved424, sizeof r.reserved424);
  r.annotationCount = h.annotationCount;
  std::memcpy(r.reserved430, h.reserved430, sizeof r.reserved430);
  r.recordNumber = h.recordNumber;
  r.ddbOffset = h.ddbOffset;
  r.seqLength = h.seqLength;
  return r;
}

ANNOTATION_v2 FromHost(const MORV8_ANNOTATION_v2& h) {
  // The annotation starts from EmptyAnnotationV2, so any field not copied below keeps that
  // default.
  ANNOTATION_v2 a = EmptyAnnotationV2();
  a.type = h.type;
  a.start = h.start;
  a.end = h.end;
  std::memcpy(a.name, h.name, sizeof a.name);
  a.direction = h.direction;
  a.style = h.style;
  a.value = h.value;
  std::memcpy(a.product, h.product, sizeof a.product);
  std::memcpy(a.note, h.note, sizeof a.note);
  return a;
}

}  // namespace
}  // namespace morv8

extern "C" MORV8_API int CreateSeqDB(char* basePath, char* label, int isProtein) {
  // A null base path returns 0, as a failure or an exception does.
  if (basePath == nullptr) return 0;
  try {
    // A null label becomes an empty one.
    return morv8::CreateSeqDB(basePath, label ? label : "", isProtein != 0);
  } catch (...) {
    return 0;
  }
}

extern "C" MORV8_API int AddDBRecord(const char* sdbPath, MORV8_Record32 record, const char* sequence,
                                     const MORV8_ANNOTATION_v2* annotations) {
  if (sdbPath == nullptr) return 0;
  try {
    std::vector<morv8::ANNOTATION_v2> entries;
    if (annotations != nullptr) {
      // record.annotationCount gives the number of host entries converted; with null annotations
      // none are converted and null is passed on.
      entries.reserve(record.annotationCount);
      for (uint16_t i = 0; i < record.annotationCount; ++i) entries.push_back(morv8::FromHost(annotations[i]));
    }
    return morv8::AddDBRecord(sdbPath, morv8::FromHost(record), sequence,
                              annotations ? entries.data() : nullptr);
  } catch (...) {
    return 0;
  }
}

extern "C" MORV8_API void DelDBRecord(char* sdbPath, int recordNumber) {
  // DelDBRecord reports nothing back, so any exception is swallowed.
  try {
    morv8::DelDBRecord(sdbPath, recordNumber);
  } catch (...) {
  }
}

extern "C" MORV8_API void UpdateDBTime(const char* sdbPath) {
  if (sdbPath == nullptr) return;
  try {
    morv8::UpdateDBTime(sdbPath);
  } catch (...) {
  }
}
