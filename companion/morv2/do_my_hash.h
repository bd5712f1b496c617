#pragma once
// Sequence hash stored in the cds column: the 64-bit cyclic redundancy check
// that sequence databanks print for sequence identity (polynomial
// x^64 + x^4 + x^3 + x + 1, bit-reflected, initial value 0, no final xor), so
// a stored value can be checked with established sequence tools.
#include <string>

namespace morv8 {

// "CRC-" followed by the 64-bit value as 16 upper-case hexadecimal digits,
// computed over the bytes of the NUL-terminated text as given (no case
// folding, no clean-up). A null text is hashed as "".
std::string DoMyHash(const char* text);

}  // namespace morv8
