#pragma once
// The codec's use of zstd: one compression and one decompression context per
// thread, reused across calls, and the checks a frame from stored data must
// pass before anything is allocated for it.
#include <cstddef>
#include <cstdint>

#include "companion/lz_format.h"

namespace morv8::codec {

// Compresses [src, src + size) into one frame that records its content size.
// The block's allocation is the worst-case bound; `size` is the frame's size.
// Returns an empty block (size 0) when zstd reports an error.
Block ZstdCompress(const uint8_t* src, size_t size, int level);

// Decompresses the frame at the start of [src, src + size), which must give
// exactly `expected` bytes, into a new[] buffer of expected + `extra` bytes.
// Null when it does not. A claim of more than 16 times the frame's size (plus
// 1 MiB) is only believed as far as output really comes out: the buffer then
// grows with the output, so a damaged or hostile size field cannot make a
// small frame demand a huge buffer.
std::unique_ptr<unsigned char[]> ZstdDecompressNew(const uint8_t* src, size_t size,
                                                   size_t expected, size_t extra);

// For a frame at the start of [src, src + size): its compressed size and its
// declared content size. False unless the frame is complete and declares its
// content size.
bool ZstdFrameInfo(const uint8_t* src, size_t size, size_t* frameSize, uint64_t* contentSize);

// The most content a frame of `frameSize` bytes can hold: every block has a
// 3-byte header and decodes to at most 128 KiB. Declared sizes above this are
// damage.
uint64_t ZstdContentBound(size_t frameSize);

}  // namespace morv8::codec
