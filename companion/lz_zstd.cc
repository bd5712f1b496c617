/*
 * Wraps zstd for the codec with per-thread contexts made on first use. Compression writes one
 * frame into a worst-case buffer. Decompression trusts a frame's stated size only up to a ratio of
 * its compressed size, and beyond that grows its buffer with the output.
 */
#include "companion/lz_zstd.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace morv8::codec {
namespace {

struct CCtxFree {
  void operator()(ZSTD_CCtx* ctx) const { ZSTD_freeCCtx(ctx); }
};
struct DCtxFree {
  void operator()(ZSTD_DCtx* ctx) const { ZSTD_freeDCtx(ctx); }
};

// Contexts are large to set up; keeping one per thread makes small blocks
// (one sequence record each) cheap to code.
ZSTD_CCtx* ThreadCompressor() {
  // Made once per thread; a failed create yields null, which callers check.
  thread_local std::unique_ptr<ZSTD_CCtx, CCtxFree> ctx(ZSTD_createCCtx());
  return ctx.get();
}

ZSTD_DCtx* ThreadDecompressor() {
  thread_local std::unique_ptr<ZSTD_DCtx, DCtxFree> ctx(ZSTD_createDCtx());
  return ctx.get();
}

constexpr size_t kBelievedRatio = 16;
constexpr size_t kBelievedMinimum = size_t{1} << 20;

// Streams the frame into a buffer that starts at `capacity` bytes and
// doubles (up to expected) whenever the output fills it.
std::unique_ptr<unsigned char[]> DecompressGrowing(ZSTD_DCtx* ctx, const uint8_t* src, size_t size,
                                                   size_t expected, size_t extra,
                                                   size_t capacity) {
  // extra trails capacity for the caller's own use; zstd is only ever given capacity bytes.
  std::unique_ptr<unsigned char[]> out(new unsigned char[capacity + extra]);
  // The context is reused, so state left by an earlier frame is cleared first.
  ZSTD_DCtx_reset(ctx, ZSTD_reset_session_only);
  ZSTD_inBuffer in{src, size, 0};
  size_t produced = 0;
  for (;;) {
    ZSTD_outBuffer window{out.get(), capacity, produced};
    size_t status = ZSTD_decompressStream(ctx, &window, &in);
    if (ZSTD_isError(status)) return nullptr;
    produced = window.pos;
    if (status == 0) break;  // the frame is complete
    // Room left after a call means zstd needs more input; with none left the frame is truncated.
    if (produced < capacity) {
      if (in.pos == in.size) return nullptr;  // the frame is cut short
      continue;
    }
    if (capacity == expected) return nullptr;  // more than it declared
    // Starting at 1 MiB with 5 MiB expected, the buffer grows to 2, 4, then 5 MiB.
    size_t bigger = std::min(expected, capacity * 2);
    std::unique_ptr<unsigned char[]> grown(new unsigned char[bigger + extra]);
    std::memcpy(grown.get(), out.get(), produced);
    out = std::move(grown);
    capacity = bigger;
  }
  if (produced != expected) return nullptr;
  return out;
}

constexpr uint64_t kMaxBlockContent = 128 * 1024;
constexpr uint64_t kBlockHeaderSize = 3;

}  // namespace

Block ZstdCompress(const uint8_t* src, size_t size, int level) {
  Block block;
  ZSTD_CCtx* ctx = ThreadCompressor();
  if (ctx == nullptr) return block;
  size_t bound = ZSTD_compressBound(size);
  block.bytes.reset(new unsigned char[bound]);
  size_t written = ZSTD_compressCCtx(ctx, block.bytes.get(), bound, src, size, level);
  // On error the buffer is released, giving the caller a null block of size 0.
  if (ZSTD_isError(written)) {
    block.bytes.reset();
    return block;
  }
  block.size = written;
  return block;
}

std::unique_ptr<unsigned char[]> ZstdDecompressNew(const uint8_t* src, size_t size,
                                                   size_t expected, size_t extra) {
  ZSTD_DCtx* ctx = ThreadDecompressor();
  if (ctx == nullptr) return nullptr;
  // A 100000-byte frame is believed up to 1600000 bytes; 1 MiB is the floor.
  size_t believed = std::max(kBelievedMinimum, size * kBelievedRatio);
  if (expected <= believed) {
    // The usual case: one buffer and one call, the fastest path.
    std::unique_ptr<unsigned char[]> out(new unsigned char[expected + extra]);
    // Output is capped at expected, so a longer frame errors and a shorter one fails the
    // comparison.
    size_t produced = ZSTD_decompressDCtx(ctx, out.get(), expected, src, size);
    if (ZSTD_isError(produced) || produced != expected) return nullptr;
    return out;
  }
  return DecompressGrowing(ctx, src, size, expected, extra, believed);
}

bool ZstdFrameInfo(const uint8_t* src, size_t size, size_t* frameSize, uint64_t* contentSize) {
  size_t frame = ZSTD_findFrameCompressedSize(src, size);
  if (ZSTD_isError(frame) || frame > size) return false;
  unsigned long long content = ZSTD_getFrameContentSize(src, frame);
  // Without a declared size nothing can be checked, so the frame is refused.
  if (content == ZSTD_CONTENTSIZE_UNKNOWN || content == ZSTD_CONTENTSIZE_ERROR) return false;
  *frameSize = frame;
  *contentSize = content;
  return true;
}

uint64_t ZstdContentBound(size_t frameSize) {
  // At most frameSize / 3 + 1 blocks: a 10-byte frame bounds content at 4 × 128 KiB.
  return (static_cast<uint64_t>(frameSize) / kBlockHeaderSize + 1) * kMaxBlockContent;
}

}  // namespace morv8::codec
