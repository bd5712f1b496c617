#include "seqdata/legacy_file.h"

namespace morv8 {

LegacyFile::LegacyFile(const std::string& path, const char* mode)
    : file_(std::fopen(path.c_str(), mode)) {}

LegacyFile::~LegacyFile() { Close(); }

int64_t LegacyFile::Size() {
  if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) return -1;
  return static_cast<int64_t>(std::ftell(file_));
}

bool LegacyFile::ReadAt(int64_t offset, void* out, size_t n) {
  if (!file_ || offset < 0) return false;
  // A seek is required between writes and reads on an update stream anyway.
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, file_) == n;
}

bool LegacyFile::WriteAt(int64_t offset, const void* data, size_t n) {
  if (!file_ || offset < 0) return false;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fwrite(data, 1, n, file_) == n;
}

bool LegacyFile::Close() {
  if (!file_) return true;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

}  // namespace morv8
