/*
 * Converts the 260-byte .sdb header to and from SdbHeader field by field at fixed offsets, with
 * counts and sizes little-endian and bytes13 and bytes257 carried through unchanged. MakeSdbHeader
 * builds a new set's header with seven character-field descriptors, stamping its date through
 * StampSdbDate, which later changes also use. Writers check SdbHeaderUsable before using
 * SdbRecordOffset, which locates records from the header's own sizes.
 */
#include "seqdata/legacy_sdb_header.h"

#include <cstring>

#include "seqdata/legacy_file.h"

#include "companion/utf8_text.h"

namespace morv8 {
namespace {

struct FieldDescriptor {
  const char* name;
  uint8_t length;
};

// The character fields of Record32 as a dBASE reader sees them. The status
// byte precedes them, so they declare 430 bytes; the numeric fields from
// offset 424 on are not described (they lie inside and beyond CDS).
constexpr FieldDescriptor kFields[kSdbDescriptorCount] = {
    {"SEQUENCE", 20}, {"DEFINITION", 70}, {"KEYWORDS", 70}, {"SOURCE", 59},
    {"REFERENCE", 70}, {"MEMO", 70},      {"CDS", 70},
};

void FillDescriptors(uint8_t* out) {
  std::memset(out, 0, kSdbDescriptorSize * kSdbDescriptorCount);
  for (size_t i = 0; i < kSdbDescriptorCount; ++i) {
    uint8_t* d = out + i * kSdbDescriptorSize;
    // The longest name, DEFINITION, has 10 bytes, so byte 10 of each descriptor stays zero from
    // the memset.
    std::memcpy(d, kFields[i].name, std::strlen(kFields[i].name));  // zero-padded to 11
    // Type 'C' goes at byte 11 and the field length at byte 16; every other descriptor byte is
    // zero.
    d[11] = 'C';
    d[16] = kFields[i].length;
  }
}

}  // namespace

void EncodeSdbHeader(const SdbHeader& h, uint8_t out[kSdbHeaderSize]) {
  out[0] = h.version;
  out[1] = h.year;
  out[2] = h.month;
  out[3] = h.day;
  PutLe32(out + 4, h.recordCount);
  PutLe16(out + 8, static_cast<uint16_t>(h.headerSize));
  PutLe16(out + 10, static_cast<uint16_t>(h.recordSize));
  out[12] = h.kind;
  std::memcpy(out + 13, h.bytes13, 3);
  std::memcpy(out + 16, h.label, kSdbLabelWidth);
  std::memcpy(out + 32, h.descriptors, sizeof h.descriptors);
  out[256] = h.descriptorEnd;
  std::memcpy(out + 257, h.bytes257, 3);
}

SdbHeader DecodeSdbHeader(const uint8_t in[kSdbHeaderSize]) {
  SdbHeader h;
  h.version = in[0];
  h.year = in[1];
  h.month = in[2];
  h.day = in[3];
  h.recordCount = GetLe32(in + 4);
  // The 16-bit sizes come back signed: a stored 0x8000 decodes as -32768, which SdbHeaderUsable
  // rejects.
  h.headerSize = static_cast<int16_t>(GetLe16(in + 8));
  h.recordSize = static_cast<int16_t>(GetLe16(in + 10));
  h.kind = in[12];
  std::memcpy(h.bytes13, in + 13, 3);
  std::memcpy(h.label, in + 16, kSdbLabelWidth);
  std::memcpy(h.descriptors, in + 32, sizeof h.descriptors);
  h.descriptorEnd = in[256];
  std::memcpy(h.bytes257, in + 257, 3);
  return h;
}

SdbHeader MakeSdbHeader(std::string_view label, bool isProtein,
                        const platform::SYSTEMTIME& today) {
  SdbHeader h;
  StampSdbDate(&h, today);
  h.kind = isProtein ? 'p' : 'd';
  // Byte 31 stays zero so a reader of the label always finds its end.
  std::memcpy(h.label, label.data(), Utf8CutLength(label, kSdbLabelWidth - 1));
  FillDescriptors(h.descriptors);
  return h;
}

void StampSdbDate(SdbHeader* header, const platform::SYSTEMTIME& today) {
  // Only the last two digits of the year are kept, so the century is not recorded.
  header->year = static_cast<uint8_t>(today.wYear % 100);
  header->month = static_cast<uint8_t>(today.wMonth);
  header->day = static_cast<uint8_t>(today.wDay);
}

bool SdbHeaderUsable(const SdbHeader& h) {
  return h.headerSize >= static_cast<int16_t>(kSdbHeaderSize) && h.recordSize >= kSdbRecordSize &&
         h.recordCount >= 0;
}

int64_t SdbRecordOffset(const SdbHeader& h, int64_t n) {
  // Example with the default sizes: record 1 is at 260, record 3 at 260 + 2 × 444 = 1148.
  return static_cast<int64_t>(h.headerSize) + (n - 1) * static_cast<int64_t>(h.recordSize);
}

// Any other kind byte, 'd' included, reads as not protein.
bool SdbIsProtein(const SdbHeader& h) { return h.kind == 'p' || h.kind == 'P'; }

}  // namespace morv8
