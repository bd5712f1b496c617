#pragma once
// The 260-byte header of a legacy .sdb file: a dBASE-style table header with
// seven character-field descriptors, followed by fixed 444-byte Record32s and
// one end-of-file mark (26) after the last record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system_services.h"

namespace morv8 {

constexpr size_t kSdbHeaderSize = 260;
constexpr int16_t kSdbRecordSize = 444;
constexpr uint8_t kSdbVersion = 4;
constexpr uint8_t kSdbEndOfFile = 26;
constexpr uint8_t kSdbDescriptorEnd = 13;
constexpr size_t kSdbLabelWidth = 16;  // at most 15 characters and a zero
constexpr size_t kSdbDescriptorSize = 32;
constexpr size_t kSdbDescriptorCount = 7;

struct SdbHeader {
  uint8_t version = kSdbVersion;
  uint8_t year = 0;   // last two digits
  uint8_t month = 0;  // 1..12
  uint8_t day = 0;    // 1..31
  int32_t recordCount = 0;  // deleted records included
  int16_t headerSize = static_cast<int16_t>(kSdbHeaderSize);
  int16_t recordSize = kSdbRecordSize;
  uint8_t kind = 'd';  // 'p' protein, 'd' DNA
  uint8_t bytes13[3] = {};
  char label[kSdbLabelWidth] = {};
  uint8_t descriptors[kSdbDescriptorSize * kSdbDescriptorCount] = {};
  uint8_t descriptorEnd = kSdbDescriptorEnd;
  uint8_t bytes257[3] = {};
};

void EncodeSdbHeader(const SdbHeader& header, uint8_t out[kSdbHeaderSize]);
// Every byte pattern decodes; check Usable() before trusting the numbers.
SdbHeader DecodeSdbHeader(const uint8_t in[kSdbHeaderSize]);

// A fresh header: version 4, the given date, no records, the kind letter, the
// label cut to 15 characters and the seven field descriptors.
SdbHeader MakeSdbHeader(std::string_view label, bool isProtein,
                        const platform::SYSTEMTIME& today);

// Stamps the date of the last change (two-digit year, month, day).
void StampSdbDate(SdbHeader* header, const platform::SYSTEMTIME& today);

// True when the header's sizes let records be read and written as Record32s
// without overlapping the header: header size at least 260, record size at
// least 444, and a record count that is not negative.
bool SdbHeaderUsable(const SdbHeader& header);

// File offset of record n (1-based).
int64_t SdbRecordOffset(const SdbHeader& header, int64_t n);

// True when the header marks a protein database ('p' or 'P').
bool SdbIsProtein(const SdbHeader& header);

}  // namespace morv8
