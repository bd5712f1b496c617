/*
 * Keeps one heap block behind a ValueBuffer. Set, SetText, AppendText and Format each build a
 * fresh block with new[] and hand it to Adopt, which frees the old block first. As a result bytes_
 * and count_ always change together, and a pointer from text() or bytes() goes stale after any of
 * these calls.
 */
#include "db/value_buffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace morv8 {

ValueBuffer::ValueBuffer(InitialState initial) {
  // SetText("") gives a one-byte block holding only the NUL, so count is 1 and HasText stays
  // false.
  if (initial == kOneNul) SetText("");
}

ValueBuffer::~ValueBuffer() { Free(); }

void ValueBuffer::Free() {
  delete[] bytes_;
  bytes_ = nullptr;
  count_ = 0;
}

void ValueBuffer::Adopt(uint8_t* block, int32_t count) {
  Free();
  bytes_ = block;
  // A null block ends empty with count 0, whatever count was passed.
  count_ = block ? count : 0;
}

void ValueBuffer::Set(const void* bytes, int32_t count) {
  Free();
  if (bytes == nullptr || count < 1) return;
  uint8_t* block = new uint8_t[count];
  std::memcpy(block, bytes, count);
  Adopt(block, count);
}

const char* ValueBuffer::SetText(const char* text) {
  if (text == nullptr) {
    Free();
    return nullptr;
  }
  size_t length = std::strlen(text);
  uint8_t* block = new uint8_t[length + 1];
  std::memcpy(block, text, length + 1);
  Adopt(block, static_cast<int32_t>(length + 1));
  return reinterpret_cast<const char*>(bytes_);
}

void ValueBuffer::AppendText(const char* text) {
  if (count_ < 1 || bytes_ == nullptr || text == nullptr) return;
  // strnlen stops at count_, so a block from Set with no NUL is read no further than it holds, and
  // bytes after the first NUL are dropped; e.g. "ab\0" plus "cd" gives "abcd\0", count 5.
  size_t held = strnlen(reinterpret_cast<const char*>(bytes_), count_);
  size_t extra = std::strlen(text);
  uint8_t* block = new uint8_t[held + extra + 1];
  std::memcpy(block, bytes_, held);
  std::memcpy(block + held, text, extra);
  block[held + extra] = 0;
  Adopt(block, static_cast<int32_t>(held + extra + 1));
}

void ValueBuffer::Format(const char* format, ...) {
  char scratch[kFormatScratchSize];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(scratch, sizeof scratch, format, args);
  va_end(args);
  // Output past 9999 characters is cut off; on an encoding error vsnprintf returns a negative
  // value and the buffer ends holding an empty text.
  if (n < 0) scratch[0] = 0;
  SetText(scratch);
}

int32_t ValueBuffer::TextLength() const {
  if (bytes_ == nullptr) return 0;
  return static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(bytes_), count_));
}

}  // namespace morv8
