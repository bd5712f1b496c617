#pragma once
// Sequence compression used for the Sequence column.
//
// A compressed block always starts with a format tag byte that is never an
// ASCII letter, so a stored value can be told from plain sequence text by its
// first byte alone. Tags:
//   0x01  stored: the bytes as given (chosen when nothing else is smaller).
//   0x02  DNA: A/C/G/T packed at 2 bits per base; lower-case runs, N runs and
//         every other byte kept as exceptions, so every byte string
//         round-trips exactly.
//   0x28  a standard zstd frame (level 3) with its content size; 0x28 is the
//         first byte of the zstd magic number. Used for text that is not
//         mostly nucleotides (protein, anything else).
// The compressor keeps the smallest candidate it tried; on inputs below 1 KiB
// it always tries zstd level 3 as well, and on larger DNA it does so when the
// text looks repetitive or carries many exceptions.
//
// Bytes after the encoded data are ignored by the decoder (the database layer
// stores one zero byte of its own after each block).

namespace morv8 {

// Compresses `*length` bytes at `data` (0 is allowed; null data counts as
// empty; a negative length counts as 0). On return `*length` holds the size of
// the returned block. The block is allocated with new[]; the caller releases
// it with delete[]. Returns null (and leaves `*length` alone) only when
// `length` is null, memory runs out or the block would not fit an int (an
// incompressible text within a few bytes of 2 GiB).
unsigned char* LZ_Compress(const unsigned char* data, int* length);

// Decodes a block of `*length` bytes made by LZ_Compress. Returns the text in
// a new[] block with one NUL after it (release with delete[]) and sets
// `*length` to the text's size (without the NUL). Damaged, truncated or
// unknown input gives null and `*length` = 0; the decoder checks every
// declared length against the block before it reads or allocates.
char* LZ_Uncompress(const unsigned char* block, int* length);

}  // namespace morv8
