#pragma once
// ValueBuffer owns one block of bytes: a text with its NUL, or raw bytes.
// count is the number of bytes held (a text of n characters has count n + 1);
// 0 means empty (no block).
#include <cstdint>

namespace morv8 {

class ValueBuffer {
 public:
  // Buffers that tables declare start as one NUL byte (count 1).
  enum InitialState { kEmpty, kOneNul };
  explicit ValueBuffer(InitialState initial = kEmpty);
  virtual ~ValueBuffer();
  ValueBuffer(const ValueBuffer&) = delete;
  ValueBuffer& operator=(const ValueBuffer&) = delete;

  // Holds a copy of count bytes; null bytes or a count below 1 end empty.
  void Set(const void* bytes, int32_t count);
  // Holds the text with its NUL; null ends empty. Returns the held bytes or null.
  const char* SetText(const char* text);
  // Appends only to a buffer that holds at least one byte: appends never start a buffer.
  void AppendText(const char* text);
  // printf-style into a 10000-byte scratch block, then held as text.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Free();

  // The held text, or "" when empty. Valid until the next change.
  const char* text() const { return bytes_ ? reinterpret_cast<const char*>(bytes_) : ""; }
  // Length of the held text up to its first NUL (0 when empty).
  int32_t TextLength() const;
  bool HasText() const { return count_ > 1 && bytes_ != nullptr && bytes_[0] != 0; }
  uint8_t* bytes() const { return bytes_; }
  int32_t count() const { return count_; }

  static constexpr int kFormatScratchSize = 10000;

 protected:
  // Takes ownership of a block made by new[].
  void Adopt(uint8_t* block, int32_t count);

 private:
  uint8_t* bytes_ = nullptr;
  int32_t count_ = 0;
};

}  // namespace morv8
