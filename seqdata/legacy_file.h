#pragma once
// LegacyFile: one open file of a legacy sequence database (.sdb, .ddb, .adb),
// read and written at explicit byte offsets. Every read either delivers all
// the bytes asked for or reports failure, so callers never act on a short read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace morv8 {

class LegacyFile {
 public:
  // Opens path with a C stdio mode ("rb", "r+b", "wb"). Check IsOpen().
  LegacyFile(const std::string& path, const char* mode);
  ~LegacyFile();
  LegacyFile(const LegacyFile&) = delete;
  LegacyFile& operator=(const LegacyFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // Current size of the file in bytes, -1 on failure.
  int64_t Size();
  // Reads exactly n bytes at offset into out; false when fewer are there.
  bool ReadAt(int64_t offset, void* out, size_t n);
  // Writes n bytes at offset (which may be the end of the file).
  bool WriteAt(int64_t offset, const void* data, size_t n);
  // Flushes and closes; false when the data could not be written.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
};

// Little-endian field access for the legacy layouts.
inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLe32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
inline uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int32_t GetLe32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace morv8

namespace morv8 {

// The .ddb or .adb path of a set from its .sdb path: the last three characters
// replaced by ext ("ddb", "adb"). Sets made on a file system that ignores case
// may name their files in any case ("X.SDB" with "X.DDB" or "x.Ddb"): when no
// file has the plain name, the companion of the same base name in any case is
// taken, the same case as the .sdb's extension first. Empty (which no file
// opens) for a path shorter than three characters.
std::string LegacyCompanionPath(const std::string& sdbPath, const char* ext);

}  // namespace morv8
