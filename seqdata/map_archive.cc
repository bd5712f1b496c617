/*
 * Builds the four kinds of MapArchive (loading or storing, over memory or a file) and moves bytes
 * through them. A loading archive holds remaining_, a byte budget fixed when it is created. Read
 * and Skip refuse any request larger than that budget, so a stream never runs past its end. The
 * first refusal sets failed_, which then blocks every later Read, Skip and Write. A storing
 * archive either appends to buffer_, which TakeBuffer hands out, or passes its bytes to fwrite.
 */
#include "seqdata/map_archive.h"

#include <cstring>
#include <sys/stat.h>

namespace morv8::seqdata {

MapArchive MapArchive::LoadingMemory(const uint8_t* data, size_t size) {
  MapArchive ar;
  ar.data_ = data;
  // A null block counts as empty whatever size says, so Read never copies from it.
  ar.remaining_ = data ? size : 0;
  return ar;
}

MapArchive MapArchive::LoadingFile(std::FILE* file) {
  MapArchive ar;
  ar.file_ = file;
  struct stat st {};
  // The budget is the file size minus the current position; size 1000 at position 100 leaves 900.
  // If ftell or fstat fails, or the position lies past the end, the budget stays 0 and the first
  // nonzero read fails.
  const long at = std::ftell(file);
  // The size is taken once, up front: it bounds every count read later.
  if (at >= 0 && fstat(fileno(file), &st) == 0 && st.st_size >= at) {
    ar.remaining_ = static_cast<uint64_t>(st.st_size - at);
  }
  return ar;
}

MapArchive MapArchive::StoringMemory() {
  MapArchive ar;
  ar.storing_ = true;
  ar.buffer_.reserve(4096);
  return ar;
}

MapArchive MapArchive::StoringFile(std::FILE* file) {
  MapArchive ar;
  ar.storing_ = true;
  ar.file_ = file;
  return ar;
}

bool MapArchive::Read(void* out, size_t n) {
  // The checks come before the zero-length shortcut, so even a 0-byte Read fails on an archive
  // that has already failed or is storing.
  if (failed_ || storing_ || n > remaining_) {
    failed_ = true;
    return false;
  }
  if (n == 0) return true;
  if (file_) {
    if (std::fread(out, 1, n, file_) != n) {
      failed_ = true;
      return false;
    }
  } else {
    if (n > 0) std::memcpy(out, data_, n);
    data_ += n;
  }
  remaining_ -= n;
  return true;
}

bool MapArchive::Skip(size_t n) {
  if (failed_ || storing_ || n > remaining_) {
    failed_ = true;
    return false;
  }
  if (file_) {
    // fseek takes a long offset, so n is cast after the budget check.
    if (n > 0 && std::fseek(file_, static_cast<long>(n), SEEK_CUR) != 0) {
      failed_ = true;
      return false;
    }
  } else {
    data_ += n;
  }
  remaining_ -= n;
  return true;
}

bool MapArchive::Write(const void* data, size_t n) {
  if (failed_ || !storing_) {
    failed_ = true;
    return false;
  }
  if (n == 0) return true;
  if (file_) {
    if (std::fwrite(data, 1, n, file_) != n) failed_ = true;
  } else {
    const auto* p = static_cast<const uint8_t*>(data);
    buffer_.insert(buffer_.end(), p, p + n);
  }
  return !failed_;
}

std::vector<uint8_t> MapArchive::TakeBuffer() {
  std::vector<uint8_t> out;
  out.swap(buffer_);
  return out;
}

}  // namespace morv8::seqdata
