#pragma once
// The codec's DNA block: every byte of the text gets a 2-bit base code
// (A 0, C 1, T 2, G 3, taken from ASCII bits 1-2, so case does not matter);
// what the codes cannot say is kept beside them:
//   - N runs: positions where runs of N/n start and end;
//   - lower-case runs: positions where the case flips;
//   - exceptions: position and value of every byte that is neither a base
//     letter nor N (its 2-bit code is meaningless).
// Decoding writes the bases, then the N runs, then sets lower case over the
// case runs, then puts the exception bytes back, so every byte string
// round-trips exactly.
//
// Layout (integers are LEB128, see lz_format.h):
//   tag 0x02 | text length n | flags | side size [| side raw size if flags&1]
//   [| packed size if flags&2] | side bytes | packed bytes
// flags bit 0: the side stream is a zstd frame; bit 1: the packed stream is.
// The raw packed stream holds ceil(n / 4) bytes, base 4k in the low bits of
// byte k. The raw side stream is:
//   N toggle count, deltas | case toggle count, deltas |
//   exception count, exception bytes, position gaps
// where toggles are positions at which the state flips (starting from upper
// case, not N) and gaps are the distance to the previous exception minus one.
#include <cstddef>
#include <cstdint>

#include "companion/lz_format.h"

namespace morv8::codec {

// What the encoder learnt about the text, for the caller's choice of format.
struct DnaStats {
  size_t sideBytes = 0;     // size of the raw side stream
  // The bases repeat: the packed stream compressed well beyond its N runs, or
  // long stretches of bases occur more than once at any distance.
  bool repetitive = false;
};

// Encodes n bytes of text as a DNA block. Returns false, leaving `block`
// alone, when the side stream grows past a quarter of the text scanned so far
// (the text is not mostly nucleotides and another format will do better).
bool EncodeDnaBlock(const uint8_t* text, size_t n, Block* block, DnaStats* stats);

// Decodes the DNA block in [block, block + size) (tag included; bytes after
// the block's end are ignored). Returns the text in a new[] block with a NUL
// after it and its length in `*textLength`, or null for damaged input.
char* DecodeDnaBlock(const uint8_t* block, size_t size, size_t* textLength);

}  // namespace morv8::codec
