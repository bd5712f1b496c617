#pragma once
// A host main window for tests: records every message and timer the library
// sends, and registers itself as the main window while it lives.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host_window.h"

namespace morv8::test {

class RecordingHost : public platform::HostWindow {
 public:
  struct Message {
    unsigned message;
    uintptr_t wParam;
    std::string text;  // the NUL-terminated text behind lParam, copied during the call
  };

  RecordingHost();
  ~RecordingHost() override;

  intptr_t SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
  void SetTimer(unsigned id, unsigned milliseconds) override;
  void* DialogParent() override { return dialogParent; }

  // Texts sent with message 1025 and the given wParam, in order.
  std::vector<std::string> Texts(uintptr_t wParam) const;
  std::vector<std::string> LogLines() const { return Texts(platform::kHostLogLine); }
  void Clear();

  std::vector<Message> messages;
  std::vector<std::pair<unsigned, unsigned>> timers;  // id, milliseconds
  void* dialogParent = nullptr;

 private:
  platform::HostWindow* previous_;
};

}  // namespace morv8::test
