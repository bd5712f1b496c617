#include "seqdata/legacy_ddb_chain.h"

#include <cstring>

namespace morv8 {

void EncodeDdbHeader(const DdbBlockHeader& h, uint8_t out[kDdbHeaderSize]) {
  std::memcpy(out, h.name, kDdbNameWidth);
  PutLe32(out + 20, h.recordNumber);
  PutLe32(out + 24, h.length);
  PutLe32(out + 28, h.own);
  PutLe32(out + 32, h.previous);
  PutLe32(out + 36, h.next);
}

DdbBlockHeader DecodeDdbHeader(const uint8_t in[kDdbHeaderSize]) {
  DdbBlockHeader h;
  std::memcpy(h.name, in, kDdbNameWidth);
  h.recordNumber = GetLe32(in + 20);
  h.length = GetLe32(in + 24);
  h.own = GetLe32(in + 28);
  h.previous = GetLe32(in + 32);
  h.next = GetLe32(in + 36);
  return h;
}

void SetDdbName(DdbBlockHeader* header, std::string_view name) {
  std::memset(header->name, 0, kDdbNameWidth);
  size_t n = 0;
  while (n < name.size() && n < kDdbNameWidth - 1 && name[n] != '\0') ++n;
  if (n > 0) std::memcpy(header->name, name.data(), n);  // an empty view may have no data
}

namespace {

bool ReadHeader(LegacyFile& file, int64_t offset, DdbBlockHeader* out) {
  uint8_t bytes[kDdbHeaderSize];
  if (!file.ReadAt(offset, bytes, sizeof bytes)) return false;
  *out = DecodeDdbHeader(bytes);
  return true;
}

}  // namespace

std::optional<DdbBlockHeader> FindDdbBlock(LegacyFile& file, int64_t fileSize, int32_t wanted) {
  int64_t at = 0;
  DdbBlockHeader h;
  if (!ReadHeader(file, at, &h)) return std::nullopt;
  while (h.recordNumber >= 0 && h.recordNumber < wanted) {
    if (h.next >= fileSize) break;  // judged below: the record is not there
    // Blocks follow one another in record order, so every link leads forward;
    // a link back (the closing header's 0 included) would walk in a circle.
    if (h.next <= at) return std::nullopt;
    at = h.next;
    if (!ReadHeader(file, at, &h)) return std::nullopt;
  }
  if (h.recordNumber != wanted || h.next >= fileSize) return std::nullopt;
  // The sequence is read from the header's own offset: it must be where the
  // header was found, and the text it announces must be in the file.
  if (h.own != at || h.length < 0 || at + static_cast<int64_t>(kDdbHeaderSize) + h.length > fileSize)
    return std::nullopt;
  return h;
}

}  // namespace morv8
