#include "companion/lz_codec.h"

#include <climits>
#include <cstring>
#include <new>

#include "companion/lz_dna_block.h"
#include "companion/lz_format.h"
#include "companion/lz_zstd.h"

namespace morv8 {
namespace {

using codec::Block;

// Below this size zstd level 3 is always tried as well, which guarantees the
// result is never larger than zstd's where fixed overheads dominate. Above it
// zstd is tried only when the bases repeat or carry many exceptions: trying it
// on every record-sized text (a few KB) cost four times the packing itself,
// the largest share of an import's client time.
constexpr size_t kAlwaysTryZstdBelow = 1024;
constexpr int kZstdLevel = 3;

size_t StoredSize(size_t n) { return 1 + codec::VarintSize(n) + n; }

Block EncodeStored(const uint8_t* data, size_t n) {
  Block block;
  block.size = StoredSize(n);
  block.bytes.reset(new unsigned char[block.size]);
  uint8_t* p = block.bytes.get();
  *p++ = codec::kTagStored;
  p = codec::EncodeVarint(p, n);
  if (n > 0) std::memcpy(p, data, n);
  return block;
}

void KeepSmaller(Block* best, Block* candidate) {
  if (candidate->size > 0 && (best->size == 0 || candidate->size < best->size))
    *best = std::move(*candidate);
}

Block Encode(const uint8_t* data, size_t n) {
  Block best;
  bool tryZstd = n < kAlwaysTryZstdBelow;
  Block dna;
  codec::DnaStats stats;
  if (n > 0 && codec::EncodeDnaBlock(data, n, &dna, &stats)) {
    KeepSmaller(&best, &dna);
    // Repeats or many exceptions are where zstd can beat 2 bits per base.
    if (stats.repetitive || stats.sideBytes * 16 > n) tryZstd = true;
  } else {
    tryZstd = true;
  }
  if (tryZstd && n > 0) {
    Block frame = codec::ZstdCompress(data, n, kZstdLevel);
    KeepSmaller(&best, &frame);
  }
  if (best.size == 0 || StoredSize(n) <= best.size) best = EncodeStored(data, n);
  return best;
}

char* DecodeStored(const uint8_t* block, size_t size, size_t* textLength) {
  codec::ByteReader reader(block + 1, block + size);
  uint64_t n = 0;
  const uint8_t* bytes = nullptr;
  if (!reader.ReadVarint(&n) || n > codec::kMaxTextLength || !reader.Take(n, &bytes)) return nullptr;
  char* text = new char[n + 1];
  if (n > 0) std::memcpy(text, bytes, n);
  text[n] = 0;
  *textLength = n;
  return text;
}

char* DecodeZstd(const uint8_t* block, size_t size, size_t* textLength) {
  size_t frameSize = 0;
  uint64_t n = 0;
  if (!codec::ZstdFrameInfo(block, size, &frameSize, &n)) return nullptr;
  if (n > codec::kMaxTextLength || n > codec::ZstdContentBound(frameSize)) return nullptr;
  std::unique_ptr<unsigned char[]> text = codec::ZstdDecompressNew(block, frameSize, n, 1);
  if (text == nullptr) return nullptr;
  text[n] = 0;
  *textLength = n;
  return reinterpret_cast<char*>(text.release());
}

char* Decode(const uint8_t* block, size_t size, size_t* textLength) {
  switch (block[0]) {
    case codec::kTagStored:
      return DecodeStored(block, size, textLength);
    case codec::kTagDna:
      return codec::DecodeDnaBlock(block, size, textLength);
    case codec::kTagZstd:
      return DecodeZstd(block, size, textLength);
    default:
      return nullptr;
  }
}

}  // namespace

unsigned char* LZ_Compress(const unsigned char* data, int* length) {
  if (length == nullptr) return nullptr;
  size_t n = (data != nullptr && *length > 0) ? static_cast<size_t>(*length) : 0;
  try {
    Block block = Encode(data, n);
    if (block.size > static_cast<size_t>(INT_MAX)) return nullptr;  // no int can carry it
    *length = static_cast<int>(block.size);
    return block.bytes.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

char* LZ_Uncompress(const unsigned char* block, int* length) {
  if (length == nullptr) return nullptr;
  int size = *length;
  *length = 0;
  if (block == nullptr || size < 1) return nullptr;
  try {
    size_t n = 0;
    char* text = Decode(block, static_cast<size_t>(size), &n);
    if (text != nullptr) *length = static_cast<int>(n);
    return text;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace morv8
