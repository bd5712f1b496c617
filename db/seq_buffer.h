#pragma once
// SeqBuffer holds a sequence as it is stored in the Sequence column: plain text
// with its NUL, or the companion codec's block. A stored value is recognised
// by its first byte alone: plain sequences start with an ASCII letter, and the
// codec's blocks never do.
#include "db/value_buffer.h"

namespace morv8 {

class SeqBuffer : public ValueBuffer {
 public:
  using ValueBuffer::ValueBuffer;

  int32_t plainLength = 0;  // characters of the plain sequence
  int32_t compressed = 0;   // 1: the held bytes are compressed; set by the caller before SetSequence

  // Stores the text, compressed when compressed == 1. The stored count of a
  // compressed value is the codec's output length + 1: a zero byte of ours
  // follows the block, as stored data expect.
  void SetSequence(const char* text);
  // A new plain text (release with delete[]), or null when the value is empty
  // or damaged. Updates plainLength and compressed.
  char* GetSequence();
};

}  // namespace morv8
