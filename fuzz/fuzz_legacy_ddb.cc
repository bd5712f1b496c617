// Fuzzes the .ddb block chain: reading the sequences (and, with no .adb
// file present, the empty feature lists) of the first records.
#include <cstdint>
#include <string>

#include "fuzz/legacy_fuzz_support.h"
#include "seqdata/legacy_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv8;
  fuzz::InstallQuietPrompts();
  const std::string base = fuzz::ScratchBase();
  const std::string sdb = base + ".sdb";
  fuzz::WriteFile(base + ".ddb", data, size);
  for (int n = 0; n <= 3; ++n) {
    std::string name;
    std::vector<ANNOTATION_v2> features;
    ReadDBSequence(sdb, n, &name, &features);
  }
  return 0;
}
