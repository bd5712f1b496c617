/*
 * Scaffolding shared by the legacy file tests: LegacyFilesTest gives each test its own empty
 * directory, pins the platform clock to a chosen day and holds the scripted prompts, while the
 * free functions read and patch whole files and decode little-endian fields. Tests build their
 * paths with Base, Sdb, Ddb and Adb, all inside that directory.
 */
#pragma once
// A scratch directory with scripted prompts and a fixed clock, for tests of
// the legacy file database; plus little-endian peeks into the files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/scripted_prompts.h"
#include "platform/system_services.h"

namespace morv8::test {

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  if (at + 4 > b.size()) return INT32_MIN;  // the test then fails on the value
  // The top byte goes through uint32_t so that shifting it by 24 cannot overflow a signed int.
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                              (static_cast<uint32_t>(b[at + 3]) << 24));
}
inline int Le16(const std::vector<uint8_t>& b, size_t at) {
  // -1 marks a read past the end, a value no 16-bit field can hold.
  if (at + 2 > b.size()) return -1;
  return b[at] | (b[at + 1] << 8);
}
inline void PutLe32(std::vector<uint8_t>* b, size_t at, int32_t v) {
  // Writes the low byte first; at + 4 must lie within the vector.
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

inline platform::SYSTEMTIME Day(int year, int month, int day) {
  platform::SYSTEMTIME t{};
  t.wYear = static_cast<uint16_t>(year);
  t.wMonth = static_cast<uint16_t>(month);
  t.wDay = static_cast<uint16_t>(day);
  return t;
}

class LegacyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests apart; remove_all
    // clears whatever an earlier run left.
    dir_ = std::filesystem::temp_directory_path() /
           ("morv8_legacy_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Every test starts on 2023-05-06 unless it calls SetToday.
    SetToday(2023, 5, 6);
  }
  void TearDown() override {
    // Releases the pointer to today_ before the fixture goes away.
    platform::SetFixedSystemTime(nullptr);
    std::filesystem::remove_all(dir_);
  }
  void SetToday(int year, int month, int day) {
    today_ = Day(year, month, day);
    // Passes the member's address, so the fixed time stays valid until TearDown clears it.
    platform::SetFixedSystemTime(&today_);
  }
  std::string Base(const std::string& stem = "set") const { return (dir_ / stem).string(); }
  std::string Sdb(const std::string& stem = "set") const { return Base(stem) + ".sdb"; }
  std::string Ddb(const std::string& stem = "set") const { return Base(stem) + ".ddb"; }
  std::string Adb(const std::string& stem = "set") const { return Base(stem) + ".adb"; }

  platform::ScriptedPrompts prompts_;
  std::filesystem::path dir_;
  platform::SYSTEMTIME today_{};
};

}  // namespace morv8::test
