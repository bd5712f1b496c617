#include "db/seq_buffer.h"

#include <cstring>

#include "companion/lz_codec.h"

namespace morv8 {
namespace {
bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

void SeqBuffer::SetSequence(const char* text) {
  Free();
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  plainLength = static_cast<int32_t>(length);
  // A stored sequence is read back as plain only when its first byte is a
  // letter; a text that starts otherwise ("--ACGT", "*") is kept in the
  // codec's form even with compression off, or it could not be read back.
  if (compressed == 1 || (length > 0 && !IsAsciiLetter(static_cast<uint8_t>(text[0])))) {
    int size = static_cast<int>(length);
    unsigned char* block = LZ_Compress(reinterpret_cast<const unsigned char*>(text), &size);
    if (block == nullptr || size < 0) {
      delete[] block;
      return;
    }
    // The extra byte is ours and zero; nothing is read beyond the codec's block.
    uint8_t* held = new uint8_t[size + 1];
    std::memcpy(held, block, size);
    held[size] = 0;
    delete[] block;
    Adopt(held, size + 1);
    return;
  }
  SetText(text);
}

char* SeqBuffer::GetSequence() {
  uint8_t* held = bytes();
  int32_t n = count();
  if (held == nullptr || n < 1) return nullptr;
  if (IsAsciiLetter(held[0])) {
    compressed = 0;
    size_t length = strnlen(reinterpret_cast<const char*>(held), n);
    plainLength = static_cast<int32_t>(length);
    char* copy = new char[length + 8];
    std::memcpy(copy, held, length);
    std::memset(copy + length, 0, 8);
    return copy;
  }
  compressed = 1;
  int size = n;
  char* text = LZ_Uncompress(held, &size);
  plainLength = text ? size : 0;
  return text;
}

}  // namespace morv8
