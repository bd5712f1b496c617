#include "seqdata/oligo_values.h"

#include <string>

#include "seqdata/oligo_nn.h"

namespace morv8 {

OligoValues ComputeOligoValues(std::string_view sequence) {
  OligoValues v;
  // The text ends at its first NUL, as the stored column does.
  const std::string text(sequence.substr(0, sequence.find('\0')));
  v.length = static_cast<int32_t>(text.size());
  if (v.length == 0) return v;
  int gc = 0;
  for (char c : text) gc += (c == 'C' || c == 'G' || c == 'c' || c == 'g');
  v.gc = static_cast<float>(100.0 * gc / v.length);
  v.tm = static_cast<float>(CalcOligoTm(text.c_str(), 50, 50, v.length));
  return v;
}

}  // namespace morv8
