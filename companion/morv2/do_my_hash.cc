#include "companion/morv2/do_my_hash.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace morv8 {
namespace {

// x^64 + x^4 + x^3 + x + 1 in reflected (least significant bit first) form.
constexpr uint64_t kPolynomial = 0xD800000000000000ULL;

using Table = std::array<std::array<uint64_t, 256>, 8>;

// Table k advances the register by k further zero bytes, so eight input
// bytes are folded in per step instead of one: sequences run to hundreds of
// megabytes.
constexpr Table MakeTables() {
  Table tables{};
  for (uint64_t i = 0; i < 256; ++i) {
    uint64_t crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? kPolynomial : 0);
    tables[0][i] = crc;
  }
  for (int k = 1; k < 8; ++k)
    for (int i = 0; i < 256; ++i)
      tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
  return tables;
}
constexpr Table kTables = MakeTables();

uint64_t LoadLittle64(const unsigned char* p) {
  uint64_t value = 0;
  for (int k = 7; k >= 0; --k) value = (value << 8) | p[k];
  return value;
}

uint64_t Crc64(const unsigned char* p, size_t n) {
  uint64_t crc = 0;
  for (; n >= 8; p += 8, n -= 8) {
    crc ^= LoadLittle64(p);
    crc = kTables[7][crc & 0xFF] ^ kTables[6][(crc >> 8) & 0xFF] ^
          kTables[5][(crc >> 16) & 0xFF] ^ kTables[4][(crc >> 24) & 0xFF] ^
          kTables[3][(crc >> 32) & 0xFF] ^ kTables[2][(crc >> 40) & 0xFF] ^
          kTables[1][(crc >> 48) & 0xFF] ^ kTables[0][crc >> 56];
  }
  for (; n > 0; ++p, --n) crc = (crc >> 8) ^ kTables[0][(crc ^ *p) & 0xFF];
  return crc;
}

}  // namespace

std::string DoMyHash(const char* text) {
  if (text == nullptr) text = "";
  uint64_t crc = Crc64(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
  char hash[4 + 16 + 1];
  std::snprintf(hash, sizeof hash, "CRC-%016llX", static_cast<unsigned long long>(crc));
  return hash;
}

}  // namespace morv8
