#pragma once
// Building blocks of the sequence codec's block format: the tag bytes, the
// size limits, base-128 integers and a bounded reader over untrusted bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace morv8::codec {

// First byte of every block; none is an ASCII letter.
constexpr uint8_t kTagStored = 0x01;
constexpr uint8_t kTagDna = 0x02;
constexpr uint8_t kTagZstd = 0x28;  // first byte of the zstd frame magic

// Largest text a block may declare: its size must fit the int that carries
// lengths through the interface, with room for the NUL after it.
constexpr uint64_t kMaxTextLength = 0x7FFFFFFEu;

// A heap block in the form handed to callers (new[], released with delete[]).
// `size` is the number of meaningful bytes; the allocation may be larger.
struct Block {
  std::unique_ptr<unsigned char[]> bytes;
  size_t size = 0;
};

// Unsigned integers as LEB128: 7 bits per byte, lowest group first, high bit
// set on every byte but the last.
size_t VarintSize(uint64_t value);
uint8_t* EncodeVarint(uint8_t* dst, uint64_t value);  // returns the end
void PutVarint(std::vector<uint8_t>* out, uint64_t value);

// Reads from [begin, limit). Every read checks the bytes are there; after
// the first failure the reader stays failed, so a caller may check once.
class ByteReader {
 public:
  ByteReader(const uint8_t* begin, const uint8_t* limit) : pos_(begin), limit_(limit) {}

  // A LEB128 value of at most 10 bytes that fits 64 bits.
  bool ReadVarint(uint64_t* value);
  bool ReadByte(uint8_t* value);
  // Points `*start` at the next `count` bytes and skips them.
  bool Take(uint64_t count, const uint8_t** start);

  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && pos_ == limit_; }
  size_t remaining() const { return static_cast<size_t>(limit_ - pos_); }

 private:
  bool Fail() {
    ok_ = false;
    return false;
  }

  const uint8_t* pos_;
  const uint8_t* limit_;
  bool ok_ = true;
};

}  // namespace morv8::codec
