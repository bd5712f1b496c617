#pragma once
// MapArchive: the byte stream a map is stored into or loaded from, over a
// memory block or an open file. It plays the part of the platform's archive
// classes, with one difference that callers rely on: running out of bytes is
// not an exception but a failed read that the caller checks.
//
// A loading archive never reads beyond the end of its block or file, and
// Remaining() tells how much is left, so a count read from the data can be
// checked before anything is allocated for it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace morv8::seqdata {

class MapArchive {
 public:
  // Loads from [data, data + size); the block is not owned and must outlive
  // the archive. A null block with size 0 is an empty stream.
  static MapArchive LoadingMemory(const uint8_t* data, size_t size);
  // Loads from an open file, from its current position to its end; the file
  // is not owned and must stay open while the archive is used.
  static MapArchive LoadingFile(std::FILE* file);
  // Stores into a growing memory block, taken with TakeBuffer().
  static MapArchive StoringMemory();
  // Stores into an open file; the file is not owned.
  static MapArchive StoringFile(std::FILE* file);

  bool IsStoring() const { return storing_; }
  bool IsLoading() const { return !storing_; }

  // Loading: reads exactly n bytes, or returns false (then the archive has
  // failed and every later read fails too).
  bool Read(void* out, size_t n);
  bool Skip(size_t n);
  uint64_t Remaining() const { return remaining_; }

  // Storing: appends n bytes; false when the file could not take them.
  bool Write(const void* data, size_t n);

  // True once a read ran out of bytes or a write failed.
  bool Failed() const { return failed_; }

  // The bytes stored into memory so far; the archive is left empty.
  std::vector<uint8_t> TakeBuffer();

 private:
  MapArchive() = default;

  bool storing_ = false;
  bool failed_ = false;
  std::FILE* file_ = nullptr;
  const uint8_t* data_ = nullptr;
  uint64_t remaining_ = 0;
  std::vector<uint8_t> buffer_;
};

}  // namespace morv8::seqdata
