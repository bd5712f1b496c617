// Fuzzes the oligo text reader with the bytes cut into lines as fgets would
// deliver them (at most 259 characters, NUL bytes ending a line's text).
#include <algorithm>
#include <cstdint>
#include <string>

#include "seqdata/oligo_text_reader.h"

namespace {
class Count : public morv8::OligoRecordSink {
 public:
  void Store(const morv8::OligoTextRecord& r) override { total += r.name.size() + r.sequence.size(); }
  size_t total = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Count sink;
  morv8::OligoTextReader reader(sink);
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find('\n', i);
    end = end == std::string::npos ? text.size() : end + 1;
    end = std::min(end, i + static_cast<size_t>(morv8::OligoTextReader::kMaxLine));
    reader.Line(text.substr(i, end - i).c_str());
    i = end;
  }
  reader.Finish();
  return 0;
}
