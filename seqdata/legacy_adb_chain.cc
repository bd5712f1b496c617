/*
 * Encodes and decodes the 20-byte .adb block header field by field. It also walks the block chain
 * from offset 0 by following each header's next link. One walk finds the closing header; the other
 * finds a given record and reads its 180-byte entries. Every step goes through Follow, which
 * accepts only forward links that land wholly inside the file.
 */
#include "seqdata/legacy_adb_chain.h"

namespace morv8 {

// The layout is record number at 0, count at 4, capacity at 6, own offset at 8, previous at 12 and
// next at 16.
void EncodeAdbHeader(const AdbBlockHeader& h, uint8_t out[kAdbHeaderSize]) {
  PutLe32(out + 0, h.recordNumber);
  PutLe16(out + 4, h.count);
  PutLe16(out + 6, h.capacity);
  PutLe32(out + 8, h.own);
  PutLe32(out + 12, h.previous);
  PutLe32(out + 16, h.next);
}

AdbBlockHeader DecodeAdbHeader(const uint8_t in[kAdbHeaderSize]) {
  AdbBlockHeader h;
  h.recordNumber = GetLe32(in + 0);
  h.count = GetLe16(in + 4);
  h.capacity = GetLe16(in + 6);
  h.own = GetLe32(in + 8);
  h.previous = GetLe32(in + 12);
  h.next = GetLe32(in + 16);
  return h;
}

namespace {

bool ReadHeader(LegacyFile& file, int64_t offset, AdbBlockHeader* out) {
  uint8_t bytes[kAdbHeaderSize];
  if (!file.ReadAt(offset, bytes, sizeof bytes)) return false;
  *out = DecodeAdbHeader(bytes);
  return true;
}

// Moves *at and *h to the header that h.next names, if that link is sound.
bool Follow(LegacyFile& file, int64_t fileSize, int64_t* at, AdbBlockHeader* h) {
  int64_t next = h->next;
  // Requiring next to be greater than the current offset makes the walk strictly forward, so a
  // looping chain ends as damage instead of running forever. The header must also fit wholly
  // before fileSize.
  if (next <= *at || next + static_cast<int64_t>(kAdbHeaderSize) > fileSize) return false;
  *at = next;
  return ReadHeader(file, next, h);
}

}  // namespace

std::optional<AdbPosition> FindAdbEnd(LegacyFile& file, int64_t fileSize) {
  AdbPosition pos;
  if (!ReadHeader(file, 0, &pos.header)) return std::nullopt;
  // Only the closing header links nowhere (0); a negative link is damage.
  while (pos.header.next != 0) {
    if (!Follow(file, fileSize, &pos.at, &pos.header)) return std::nullopt;
  }
  return pos;
}

AdbLookup ReadAdbEntries(LegacyFile& file, int64_t fileSize, int32_t wanted,
                         std::vector<AdbEntry>* entries) {
  entries->clear();
  int64_t at = 0;
  AdbBlockHeader h;
  if (!ReadHeader(file, at, &h)) return AdbLookup::kCorrupted;
  // The walk stops at the first block whose number reaches wanted. If that block has a larger
  // number, or the chain ends first, the result is kNotFound.
  while (h.recordNumber < wanted && h.next != 0) {
    if (!Follow(file, fileSize, &at, &h)) return AdbLookup::kCorrupted;
  }
  if (h.recordNumber != wanted) return AdbLookup::kNotFound;
  int64_t first = at + static_cast<int64_t>(kAdbHeaderSize);
  // This is computed in 64 bits, so even 65535 entries cannot overflow. A block at 0 with count 2
  // has entries at 20 and 200 and needs a file of at least 380 bytes.
  if (first + static_cast<int64_t>(h.count) * static_cast<int64_t>(kAdbEntrySize) > fileSize)
    return AdbLookup::kCorrupted;
  entries->resize(h.count);
  for (size_t i = 0; i < h.count; ++i) {
    if (!file.ReadAt(first + static_cast<int64_t>(i * kAdbEntrySize), (*entries)[i].data(), kAdbEntrySize)) {
      entries->clear();
      return AdbLookup::kCorrupted;
    }
  }
  return AdbLookup::kFound;
}

}  // namespace morv8
