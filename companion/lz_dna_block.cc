#include "companion/lz_dna_block.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "companion/lz_zstd.h"

namespace morv8::codec {
namespace {

// Class bits of a byte. Upper-case A/C/G/T are class 0, the state every
// text starts in.
constexpr uint8_t kLower = 1;
constexpr uint8_t kIsN = 2;
constexpr uint8_t kOther = 4;

constexpr std::array<uint8_t, 256> MakeClassTable() {
  std::array<uint8_t, 256> table{};
  for (auto& cls : table) cls = kOther;
  for (unsigned char c : {'A', 'C', 'G', 'T'}) table[c] = 0;
  for (unsigned char c : {'a', 'c', 'g', 't'}) table[c] = kLower;
  table['N'] = kIsN;
  table['n'] = kIsN | kLower;
  return table;
}
constexpr std::array<uint8_t, 256> kClass = MakeClassTable();

// (c >> 1) & 3 of A, C, T, G (either case) is 0, 1, 2, 3.
constexpr char kBaseOfCode[4] = {'A', 'C', 'T', 'G'};

struct ExpandTable {
  char bases[256][4];
};
constexpr ExpandTable MakeExpandTable() {
  ExpandTable table{};
  for (int byte = 0; byte < 256; ++byte)
    for (int k = 0; k < 4; ++k) table.bases[byte][k] = kBaseOfCode[(byte >> (2 * k)) & 3];
  return table;
}
constexpr ExpandTable kExpand = MakeExpandTable();

// The packed stream is mostly random bases; a fast level costs next to
// nothing on it and still catches repeats and long N runs.
constexpr int kPackedLevel = 1;
constexpr int kSideLevel = 3;
constexpr size_t kZstdMinInput = 64;

inline uint64_t LoadLittle64(const uint8_t* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

inline void StoreLittle16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

// Eight bytes (first byte lowest) to eight 2-bit codes (first code lowest):
// take bits 1-2 of every byte, then fold pairs of fields together three times.
inline uint16_t PackEight(uint64_t eight) {
  uint64_t x = (eight >> 1) & 0x0303030303030303ULL;
  x = (x | (x >> 6)) & 0x000F000F000F000FULL;
  x = (x | (x >> 12)) & 0x000000FF000000FFULL;
  x = (x | (x >> 24)) & 0xFFFFULL;
  return static_cast<uint16_t>(x);
}

struct SideInfo {
  std::vector<uint32_t> nToggles;
  std::vector<uint32_t> caseToggles;
  std::vector<uint32_t> exceptionPositions;
  std::vector<uint8_t> exceptionBytes;

  // Rough size in bytes once serialised.
  size_t Cost() const {
    return nToggles.size() + caseToggles.size() + 2 * exceptionPositions.size();
  }
};

// Records what the base codes of text[0, count), which starts at text
// position `offset`, cannot say. Returns the state after the last byte.
uint8_t RecordSide(const uint8_t* text, size_t count, size_t offset, uint8_t state,
                   SideInfo* side) {
  for (size_t k = 0; k < count; ++k) {
    uint8_t c = text[k];
    uint8_t cls = kClass[c];
    uint32_t position = static_cast<uint32_t>(offset + k);
    if (cls & kOther) {
      // Exceptions leave the run states alone, so a stray byte inside a
      // lower-case or N run does not split it.
      side->exceptionPositions.push_back(position);
      side->exceptionBytes.push_back(c);
      continue;
    }
    uint8_t flips = cls ^ state;
    if (flips & kIsN) side->nToggles.push_back(position);
    if (flips & kLower) side->caseToggles.push_back(position);
    state = cls;
  }
  return state;
}

// Side information beyond a quarter of the bytes scanned makes the block at
// least twice the 2-bit size: the text is not mostly nucleotides.
bool TooMuchSide(const SideInfo& side, size_t scanned) {
  return side.Cost() * 4 > scanned + 64;
}

bool ScanAndPack(const uint8_t* text, size_t n, uint8_t* packed, SideInfo* side) {
  uint8_t state = 0;
  size_t i = 0;
  size_t nextCheck = 4096;
  for (; i + 32 <= n; i += 32) {
    const uint8_t* chunk = text + i;
    uint8_t any = 0;
    uint8_t all = 0xFF;
    for (int k = 0; k < 32; ++k) {
      uint8_t cls = kClass[chunk[k]];
      any |= cls;
      all &= cls;
    }
    uint8_t* out = packed + i / 4;
    for (int k = 0; k < 4; ++k) StoreLittle16(out + 2 * k, PackEight(LoadLittle64(chunk + 8 * k)));
    // A chunk whose bytes all continue the current state adds nothing.
    if (any != all || any != state) state = RecordSide(chunk, 32, i, state, side);
    if (i >= nextCheck) {
      if (TooMuchSide(*side, i)) return false;
      nextCheck = i + 65536;
    }
  }
  RecordSide(text + i, n - i, i, state, side);
  for (size_t j = i; j < n; ++j) {
    if ((j & 3) == 0) packed[j / 4] = 0;
    packed[j / 4] |= static_cast<uint8_t>(((text[j] >> 1) & 3) << (2 * (j & 3)));
  }
  return !TooMuchSide(*side, n);
}

void PutToggles(std::vector<uint8_t>* out, const std::vector<uint32_t>& toggles) {
  PutVarint(out, toggles.size());
  uint32_t previous = 0;
  for (uint32_t toggle : toggles) {
    PutVarint(out, toggle - previous);
    previous = toggle;
  }
}

std::vector<uint8_t> SerializeSide(const SideInfo& side) {
  std::vector<uint8_t> out;
  out.reserve(side.Cost() * 2 + 16);
  PutToggles(&out, side.nToggles);
  PutToggles(&out, side.caseToggles);
  PutVarint(&out, side.exceptionPositions.size());
  out.insert(out.end(), side.exceptionBytes.begin(), side.exceptionBytes.end());
  uint64_t next = 0;
  for (uint32_t position : side.exceptionPositions) {
    PutVarint(&out, position - next);
    next = uint64_t{position} + 1;
  }
  return out;
}

size_t CountInRuns(const std::vector<uint32_t>& toggles, size_t n) {
  size_t total = 0;
  for (size_t k = 0; k < toggles.size(); k += 2)
    total += (k + 1 < toggles.size() ? toggles[k + 1] : n) - toggles[k];
  return total;
}

// Points `*data`/`*size` at a zstd frame of the stream when that is smaller.
bool ShrinkWithZstd(int level, Block* holder, const uint8_t** data, size_t* size) {
  if (*size < kZstdMinInput) return false;
  Block frame = ZstdCompress(*data, *size, level);
  if (frame.size == 0 || frame.size >= *size) return false;
  *holder = std::move(frame);
  *data = holder->bytes.get();
  *size = holder->size;
  return true;
}

void CopyBytes(uint8_t* dst, const uint8_t* src, size_t size) {
  if (size > 0) std::memcpy(dst, src, size);
}

// Repeats at any distance, found from content-defined anchors: every place
// where the 5 bases kAnchor occur (about one base in 1024 of random DNA),
// keyed by the 32 bases after it. Both copies of a repeat have the same
// anchors and keys whatever their distance, which the packed stream's zstd
// pass cannot see when the distance is not a multiple of 4.
constexpr char kAnchor[] = "GATCA";
constexpr size_t kMaxAnchors = size_t{1} << 20;
// Above about 5% of repeated anchors zstd may come near 2 bits per base.
constexpr unsigned kRepeatedShareLimit = 50;

uint16_t AnchorPattern() {
  uint16_t pattern = 0;
  for (int k = 0; k < 5; ++k) pattern |= static_cast<uint16_t>(((kAnchor[k] >> 1) & 3) << (2 * k));
  return pattern;
}

// For 8 bases (the previous code byte, then the current one), bit k is set
// when the anchor ends at base k of the current byte.
const std::array<uint8_t, 65536>& AnchorEnds() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> ends{};
    const uint16_t pattern = AnchorPattern();
    for (uint32_t v = 0; v < 65536; ++v)
      for (int k = 0; k < 4; ++k)
        if (((v >> (2 * k)) & 0x3FF) == pattern) ends[v] |= static_cast<uint8_t>(1u << k);
    return ends;
  }();
  return table;
}

// The 32 bases from base `position` on, as 64 bits; the caller makes sure
// 9 code bytes follow position / 4.
uint64_t BasesAt(const uint8_t* packed, size_t position) {
  const uint8_t* p = packed + position / 4;
  unsigned shift = 2 * (position % 4);
  uint64_t bits = LoadLittle64(p);
  return shift == 0 ? bits : (bits >> shift) | (uint64_t{p[8]} << (64 - shift));
}

// A set of non-zero 64-bit keys, open addressing, grown at half full.
class KeySet {
 public:
  // False when the key was already there.
  bool Insert(uint64_t key) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    size_t slot = Find(slots_, key);
    if (slots_[slot] == key) return false;
    slots_[slot] = key;
    ++used_;
    return true;
  }

 private:
  static size_t Find(const std::vector<uint64_t>& slots, uint64_t key) {
    size_t mask = slots.size() - 1;
    size_t slot = ((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
    while (slots[slot] != 0 && slots[slot] != key) slot = (slot + 1) & mask;
    return slot;
  }

  void Grow() {
    std::vector<uint64_t> bigger(slots_.size() * 2);
    for (uint64_t key : slots_)
      if (key != 0) bigger[Find(bigger, key)] = key;
    slots_.swap(bigger);
  }

  std::vector<uint64_t> slots_ = std::vector<uint64_t>(4096);
  size_t used_ = 0;
};

// Share of anchors whose key was seen before, in 1/1024 units.
unsigned RepeatedAnchorShare(const uint8_t* packed, size_t packedRaw) {
  const std::array<uint8_t, 65536>& ends = AnchorEnds();
  KeySet seen;
  size_t anchors = 0;
  size_t repeated = 0;
  for (size_t j = 1; j + 9 < packedRaw && anchors < kMaxAnchors; ++j) {
    uint8_t hits = ends[packed[j - 1] | (packed[j] << 8)];
    for (size_t k = 0; hits != 0; ++k, hits >>= 1) {
      if ((hits & 1) == 0) continue;
      ++anchors;
      // The key may not be 0, which marks a free slot.
      if (!seen.Insert(BasesAt(packed, 4 * j + k + 1) | 1)) ++repeated;
    }
  }
  return anchors == 0 ? 0 : static_cast<unsigned>(repeated * 1024 / anchors);
}

// ---- decoding ----

// Largest raw side stream a text of n bytes can need: every position a
// toggle of both kinds and an exception, at five bytes per number.
uint64_t MaxSideSize(uint64_t n) { return 16 * n + 64; }

// Writes four bases per code byte into `out`, which has room for 4 * count.
void ExpandBases(const uint8_t* codes, size_t count, uint8_t* out) {
  for (size_t j = 0; j < count; ++j) std::memcpy(out + 4 * j, kExpand.bases[codes[j]], 4);
}

// Reads a toggle list and calls apply(start, end) for every run it opens; an
// odd count leaves the last run open to the end of the text.
template <typename Apply>
bool ReadRuns(ByteReader* side, uint64_t n, Apply apply) {
  uint64_t count = 0;
  if (!side->ReadVarint(&count) || count > n) return false;
  uint64_t position = 0;
  uint64_t start = 0;
  for (uint64_t k = 0; k < count; ++k) {
    uint64_t delta = 0;
    if (!side->ReadVarint(&delta) || delta > n - position) return false;
    position += delta;
    if (k % 2 == 0)
      start = position;
    else
      apply(start, position);
  }
  if (count % 2 == 1) apply(start, n);
  return true;
}

bool ReadExceptions(ByteReader* side, uint64_t n, uint8_t* out) {
  uint64_t count = 0;
  const uint8_t* values = nullptr;
  if (!side->ReadVarint(&count) || count > n || !side->Take(count, &values)) return false;
  uint64_t next = 0;
  for (uint64_t k = 0; k < count; ++k) {
    uint64_t gap = 0;
    if (!side->ReadVarint(&gap) || gap >= n - next) return false;
    uint64_t position = next + gap;
    out[position] = values[k];
    next = position + 1;
  }
  return true;
}

bool ApplySide(const uint8_t* data, size_t size, uint64_t n, uint8_t* out) {
  ByteReader side(data, data + size);
  bool ok = ReadRuns(&side, n, [out](uint64_t start, uint64_t end) {
    std::memset(out + start, 'N', end - start);
  });
  ok = ok && ReadRuns(&side, n, [out](uint64_t start, uint64_t end) {
    for (uint64_t k = start; k < end; ++k) out[k] |= 0x20;
  });
  ok = ok && ReadExceptions(&side, n, out);
  return ok && side.AtEnd();
}

}  // namespace

bool EncodeDnaBlock(const uint8_t* text, size_t n, Block* block, DnaStats* stats) {
  if (n > kMaxTextLength) return false;
  const size_t packedRaw = (n + 3) / 4;
  std::unique_ptr<uint8_t[]> packed(new uint8_t[packedRaw + 1]);
  SideInfo side;
  if (!ScanAndPack(text, n, packed.get(), &side)) return false;
  const std::vector<uint8_t> sideRaw = SerializeSide(side);

  uint8_t flags = 0;
  Block sideFrame;
  const uint8_t* sideData = sideRaw.data();
  size_t sideSize = sideRaw.size();
  if (ShrinkWithZstd(kSideLevel, &sideFrame, &sideData, &sideSize)) flags |= 1;
  Block packedFrame;
  const uint8_t* packedData = packed.get();
  size_t packedSize = packedRaw;
  if (ShrinkWithZstd(kPackedLevel, &packedFrame, &packedData, &packedSize)) flags |= 2;

  size_t total = 1 + VarintSize(n) + 1 + VarintSize(sideSize) + sideSize + packedSize;
  if (flags & 1) total += VarintSize(sideRaw.size());
  if (flags & 2) total += VarintSize(packedSize);
  Block result;
  result.bytes.reset(new unsigned char[total]);
  uint8_t* p = result.bytes.get();
  *p++ = kTagDna;
  p = EncodeVarint(p, n);
  *p++ = flags;
  p = EncodeVarint(p, sideSize);
  if (flags & 1) p = EncodeVarint(p, sideRaw.size());
  if (flags & 2) p = EncodeVarint(p, packedSize);
  CopyBytes(p, sideData, sideSize);
  CopyBytes(p + sideSize, packedData, packedSize);
  result.size = total;

  stats->sideBytes = sideRaw.size();
  // N runs pack to constant bytes that zstd removes; anything saved beyond
  // them (and a little slack) means the bases themselves repeat.
  size_t nBases = CountInRuns(side.nToggles, n);
  stats->repetitive = packedSize + nBases / 4 + packedRaw / 32 < packedRaw ||
                      RepeatedAnchorShare(packed.get(), packedRaw) > kRepeatedShareLimit;
  *block = std::move(result);
  return true;
}

char* DecodeDnaBlock(const uint8_t* block, size_t size, size_t* textLength) {
  if (size < 1 || block[0] != kTagDna) return nullptr;
  ByteReader header(block + 1, block + size);
  uint64_t n = 0;
  uint8_t flags = 0;
  uint64_t sideSize = 0;
  if (!header.ReadVarint(&n) || n > kMaxTextLength || !header.ReadByte(&flags) ||
      (flags & ~3u) != 0 || !header.ReadVarint(&sideSize))
    return nullptr;
  uint64_t sideRawSize = sideSize;
  if ((flags & 1) && !header.ReadVarint(&sideRawSize)) return nullptr;
  const uint64_t packedRaw = (n + 3) / 4;
  uint64_t packedSize = packedRaw;
  if ((flags & 2) && !header.ReadVarint(&packedSize)) return nullptr;
  const uint8_t* sideData = nullptr;
  const uint8_t* packedData = nullptr;
  if (!header.Take(sideSize, &sideData) || !header.Take(packedSize, &packedData)) return nullptr;
  // Declared sizes must be possible for the bytes that are there before any
  // buffer is made for them. A raw packed stream bounds n by its own size.
  if ((flags & 1) && (sideRawSize > MaxSideSize(n) || sideRawSize > ZstdContentBound(sideSize)))
    return nullptr;
  if ((flags & 2) && packedRaw > ZstdContentBound(packedSize)) return nullptr;

  // Streams are decoded before the text's buffer is made, so its size is
  // backed by bases that really came out.
  std::unique_ptr<unsigned char[]> packedBuffer;
  const uint8_t* codes = packedData;
  if (flags & 2) {
    packedBuffer = ZstdDecompressNew(packedData, packedSize, packedRaw, 0);
    if (packedBuffer == nullptr) return nullptr;
    codes = packedBuffer.get();
  }
  std::unique_ptr<unsigned char[]> sideBuffer;
  if (flags & 1) {
    sideBuffer = ZstdDecompressNew(sideData, sideSize, sideRawSize, 0);
    if (sideBuffer == nullptr) return nullptr;
    sideData = sideBuffer.get();
    sideSize = sideRawSize;
  }

  std::unique_ptr<char[]> text(new char[n + 4]);
  uint8_t* out = reinterpret_cast<uint8_t*>(text.get());
  ExpandBases(codes, packedRaw, out);
  if (!ApplySide(sideData, sideSize, n, out)) return nullptr;
  out[n] = 0;
  *textLength = n;
  return text.release();
}

}  // namespace morv8::codec
