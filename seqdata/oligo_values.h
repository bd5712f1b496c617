#pragma once
// The values stored with every oligo: its length, GC content and melting
// temperature at 50 nM oligo and 50 mM salt, in the precision the table
// keeps them.
#include <cstdint>
#include <string_view>

namespace morv8 {

struct OligoValues {
  int32_t length = 0;  // characters of the sequence
  float gc = 0.0f;     // percent of C, G, c, g; 0 for an empty sequence
  float tm = 0.0f;     // degrees Celsius; 0 for an empty sequence
};

OligoValues ComputeOligoValues(std::string_view sequence);

}  // namespace morv8
