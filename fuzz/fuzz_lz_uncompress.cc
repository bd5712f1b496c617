// Fuzz target for the sequence codec. Each input is used twice:
//   - as a stored block: LZ_Uncompress must refuse it or return a text with a
//     NUL after it, never reading or writing out of bounds; a text it returns
//     must itself round-trip;
//   - as a text: LZ_Compress must give a block that starts with no ASCII
//     letter and decodes to exactly the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "companion/lz_codec.h"

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void CheckRoundTrip(const unsigned char* text, size_t size) {
  int length = static_cast<int>(size);
  unsigned char* block = morv8::LZ_Compress(text, &length);
  if (block == nullptr || length < 1 || IsAsciiLetter(block[0])) std::abort();
  char* back = morv8::LZ_Uncompress(block, &length);
  if (back == nullptr || static_cast<size_t>(length) != size || back[length] != 0 ||
      (size > 0 && std::memcmp(back, text, size) != 0))
    std::abort();
  delete[] block;
  delete[] back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  int length = static_cast<int>(size);
  char* text = morv8::LZ_Uncompress(data, &length);
  if (text != nullptr) {
    if (length < 0 || text[length] != 0) std::abort();
    CheckRoundTrip(reinterpret_cast<const unsigned char*>(text), static_cast<size_t>(length));
    delete[] text;
  } else if (length != 0) {
    std::abort();
  }
  CheckRoundTrip(data, size);
  return 0;
}
