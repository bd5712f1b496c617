#pragma once
// The .ddb file of a legacy sequence database: one block per record, a 40-byte
// block header followed by the sequence characters, chained by next offsets,
// and a closing header after the last block. A new file is 40 zero bytes.
//
// Links read from a file are untrusted: FindDdbBlock follows a link only when
// it leads forward and the header it names lies inside the file, so a loop or
// an out-of-range link ends the walk as corruption instead of hanging or
// reading outside the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "seqdata/legacy_file.h"

namespace morv8 {

constexpr size_t kDdbHeaderSize = 40;
constexpr size_t kDdbNameWidth = 20;

struct DdbBlockHeader {
  char name[kDdbNameWidth] = {};  // first byte '*' once the record is deleted
  int32_t recordNumber = 0;       // 0 in the closing header
  int32_t length = 0;             // sequence characters after the header
  int32_t own = 0;                // offset of this header
  int32_t previous = 0;           // offset of the previous header, 0 for the first
  int32_t next = 0;               // own + 40 + length; 0 in the closing header
};

void EncodeDdbHeader(const DdbBlockHeader& header, uint8_t out[kDdbHeaderSize]);
DdbBlockHeader DecodeDdbHeader(const uint8_t in[kDdbHeaderSize]);

// Copies at most 19 characters of name into the header's name field.
void SetDdbName(DdbBlockHeader* header, std::string_view name);

// Walks the chain from offset 0 to the block of record `wanted` and returns its
// header, or nothing when the record is not in the chain or the chain is
// broken. A returned block's sequence (own + 40, length bytes) lies inside the
// file. fileSize is the file's size in bytes.
std::optional<DdbBlockHeader> FindDdbBlock(LegacyFile& file, int64_t fileSize, int32_t wanted);

}  // namespace morv8
