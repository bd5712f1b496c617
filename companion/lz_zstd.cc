#include "companion/lz_zstd.h"

#include <zstd.h>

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
  thread_local std::unique_ptr<ZSTD_CCtx, CCtxFree> ctx(ZSTD_createCCtx());
  return ctx.get();
}

ZSTD_DCtx* ThreadDecompressor() {
  thread_local std::unique_ptr<ZSTD_DCtx, DCtxFree> ctx(ZSTD_createDCtx());
  return ctx.get();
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
  if (ZSTD_isError(written)) {
    block.bytes.reset();
    return block;
  }
  block.size = written;
  return block;
}

bool ZstdDecompressExact(const uint8_t* src, size_t size, uint8_t* dst, size_t expected) {
  ZSTD_DCtx* ctx = ThreadDecompressor();
  if (ctx == nullptr) return false;
  size_t produced = ZSTD_decompressDCtx(ctx, dst, expected, src, size);
  return !ZSTD_isError(produced) && produced == expected;
}

bool ZstdFrameInfo(const uint8_t* src, size_t size, size_t* frameSize, uint64_t* contentSize) {
  size_t frame = ZSTD_findFrameCompressedSize(src, size);
  if (ZSTD_isError(frame) || frame > size) return false;
  unsigned long long content = ZSTD_getFrameContentSize(src, frame);
  if (content == ZSTD_CONTENTSIZE_UNKNOWN || content == ZSTD_CONTENTSIZE_ERROR) return false;
  *frameSize = frame;
  *contentSize = content;
  return true;
}

uint64_t ZstdContentBound(size_t frameSize) {
  return (static_cast<uint64_t>(frameSize) / kBlockHeaderSize + 1) * kMaxBlockContent;
}

}  // namespace morv8::codec
