// Fuzzes the map loader over a memory block (as the Structure column is
// read) and over a file (as .dmp files are), with and without the sequence
// tail. A map that loads must store and load again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "seqdata/map_serialize.h"

namespace {

void CheckStoreIsStable(morv8::seqdata::DMPDataObj& map) {
  const std::vector<uint8_t> once = morv8::seqdata::StoreMapBytes(map);
  morv8::seqdata::DMPDataObj again;
  again.noSequence = map.noSequence;
  if (!morv8::seqdata::LoadMapFromMemory(again, once.data(), once.size())) std::abort();
  if (morv8::seqdata::StoreMapBytes(again) != once) std::abort();
  (void)morv8::seqdata::GetMapName(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv8::seqdata;
  for (int32_t noSequence : {0, 1}) {
    DMPDataObj map;
    map.noSequence = noSequence;
    if (LoadMapFromMemory(map, data, size) && map.MapType() != 0) CheckStoreIsStable(map);
  }
  static const std::string path = "/tmp/fuzz_map_load_" + std::to_string(::getpid()) + ".dmp";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    DMPDataObj map;
    if (LoadMapFile(map, path) && map.fileSize != static_cast<int32_t>(size)) std::abort();
  }
  return 0;
}
