// Fuzzes the .adb block chain: looking up the first records' features and
// walking to the end to append a block.
#include <cstdint>
#include <string>

#include "fuzz/legacy_fuzz_support.h"
#include "seqdata/legacy_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv8;
  fuzz::InstallQuietPrompts();
  const std::string base = fuzz::ScratchBase();
  const std::string sdb = base + ".sdb";
  fuzz::WriteFile(base + ".adb", data, size);
  for (int n = 0; n <= 3; ++n) ReadDBAnnotations(sdb, n);
  Record32 record{};
  record.recordNumber = 4;
  record.annotationCount = 1;
  ANNOTATION_v2 feature = EmptyAnnotationV2();
  AppendDBAnnotations(sdb, record, &feature);
  return 0;
}
