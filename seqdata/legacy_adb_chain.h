#pragma once
// The .adb file of a legacy sequence database: one block per record, a 20-byte
// block header followed by room for capacity 180-byte feature entries, of
// which the first count are written; a closing header follows the last block.
// A new file is 20 zero bytes.
//
// As in the .ddb file, links are untrusted: a link is followed only forward
// and only to a header that lies inside the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "seqdata/legacy_file.h"

namespace morv8 {

constexpr size_t kAdbHeaderSize = 20;
constexpr size_t kAdbEntrySize = 180;  // one encoded ANNOTATION_v2
constexpr uint16_t kAdbSpareEntries = 32;

// One feature entry exactly as filed.
using AdbEntry = std::array<uint8_t, kAdbEntrySize>;

struct AdbBlockHeader {
  int32_t recordNumber = 0;  // 0 in the closing header
  uint16_t count = 0;        // entries written; 0 in the closing header
  uint16_t capacity = 0;     // count + 32; the closing header keeps the last block's
  int32_t own = 0;           // offset of this header
  int32_t previous = 0;      // offset of the previous header
  int32_t next = 0;          // own + 20 + capacity * 180; 0 in the closing header
};

void EncodeAdbHeader(const AdbBlockHeader& header, uint8_t out[kAdbHeaderSize]);
AdbBlockHeader DecodeAdbHeader(const uint8_t in[kAdbHeaderSize]);

// The header where the chain ends (the closing header, or the 20 zero bytes of
// a new file) and its offset; nothing when the chain is broken.
struct AdbPosition {
  AdbBlockHeader header;
  int64_t at = 0;
};
std::optional<AdbPosition> FindAdbEnd(LegacyFile& file, int64_t fileSize);

// The result of looking up a record's features.
enum class AdbLookup { kFound, kNotFound, kCorrupted };

// Walks to the block of record `wanted` and reads its entries into *entries
// (emptied first). kNotFound when the chain ends before the record,
// kCorrupted when a link or the entries lie outside the file or lead back.
AdbLookup ReadAdbEntries(LegacyFile& file, int64_t fileSize, int32_t wanted,
                         std::vector<AdbEntry>* entries);

}  // namespace morv8
