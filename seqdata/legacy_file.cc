/*
 * Wraps one stdio stream in LegacyFile, whose reads and writes each seek to an explicit offset
 * first, so no call depends on where the previous one left the stream. The destructor closes the
 * stream, and Close may be called earlier to learn whether buffered data reached the file.
 * LegacyCompanionPath finds a set's .ddb or .adb name in three tries: the plain name, the name in
 * the case of the .sdb extension, then a folder scan ignoring case.
 */
#include "seqdata/legacy_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace morv8 {

LegacyFile::LegacyFile(const std::string& path, const char* mode)
    : file_(std::fopen(path.c_str(), mode)) {}

LegacyFile::~LegacyFile() { Close(); }

// Leaves the stream at its end; ReadAt and WriteAt seek again, so this does not disturb them.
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

// Clearing file_ makes a later Close, the destructor's included, a no-op that returns true.
bool LegacyFile::Close() {
  if (!file_) return true;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

}  // namespace morv8

namespace morv8 {
namespace {

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // Bytes pass through unsigned char because tolower is undefined for negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

std::string LegacyCompanionPath(const std::string& sdbPath, const char* ext) {
  if (sdbPath.size() < 3) return std::string();
  const std::string base = sdbPath.substr(0, sdbPath.size() - 3);
  const std::string plain = base + ext;
  if (IsFile(plain)) return plain;
  // The companion in the case of the .sdb's own extension ("X.SDB", "X.DDB").
  std::string matched = ext;
  const std::string sdbExt = sdbPath.substr(sdbPath.size() - 3);
  for (size_t i = 0; i < matched.size() && i < sdbExt.size(); ++i)
    if (std::isupper(static_cast<unsigned char>(sdbExt[i])))
      matched[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(matched[i])));
  if (IsFile(base + matched)) return base + matched;
  // Any other case: the folder's entry whose name matches ignoring case.
  const std::filesystem::path wanted(plain);
  const std::filesystem::path folder = wanted.has_parent_path() ? wanted.parent_path() : ".";
  std::error_code error;
  // The error_code form yields no entries for an unreadable folder instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (SameIgnoringCase(name, wanted.filename().string()) && IsFile(entry.path().string()))
      return (wanted.has_parent_path() ? folder / name : std::filesystem::path(name)).string();
  }
  // Nothing matched, so the plain name is returned and opening it decides the outcome.
  return plain;
}

}  // namespace morv8
