// morv8-make-samples DIR: writes the bundled sample files into DIR. The
// files under samples/ are its output, committed; a test runs it again and
// compares, so the committed files never drift from their maker.
#include <cstdio>
#include <fstream>
#include <string>

#include "sample_map_files.h"
#include "sample_text_files.h"
#include "seqdata/map_serialize.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "morv8-make-samples: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

bool WriteMap(const std::string& path, morv8::seqdata::DMPDataObj map) {
  if (morv8::seqdata::SaveMapFile(map, path)) return true;
  std::fprintf(stderr, "morv8-make-samples: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: morv8-make-samples DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  using namespace morv8::samples;
  const bool ok = WriteText(dir + "/plasmids.gb", GenBankText()) && WriteText(dir + "/reads.fa", FastaText()) &&
                  WriteText(dir + "/primers.txt", OligoText()) &&
                  WriteMap(dir + "/pMRV5.dmp", CircularVectorMap()) &&
                  WriteMap(dir + "/frag8.dmp", LinearFragmentMap());
  return ok ? 0 : 1;
}
