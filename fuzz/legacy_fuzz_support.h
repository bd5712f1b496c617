#pragma once
// Shared by the legacy-file fuzz targets: silent prompts, a scratch file set
// per process, and a writer for the fuzzed bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/prompts.h"

namespace morv8::fuzz {

// Answers every box with OK and keeps nothing, so long runs stay small.
class QuietPrompts : public platform::Prompts {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned) override { return platform::IDOK; }
  void MessageBeep(unsigned) override {}
  bool FileDialog(const platform::FileDialogRequest&, std::vector<std::string>*) override { return false; }
  bool ChooseFont(LOGFONTA*) override { return false; }
  bool PrintDialog(platform::PrinterChoice*) override { return false; }
};

inline void InstallQuietPrompts() {
  static QuietPrompts prompts;
  platform::SetPrompts(&prompts);
}

// The base path of this process's scratch set ("/tmp/morv8_fuzz_<pid>").
inline std::string ScratchBase() {
  return "/tmp/morv8_fuzz_" + std::to_string(::getpid());
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace morv8::fuzz
