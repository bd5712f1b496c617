/*
 * Stands in for the platform main window: construction saves the current one and installs this
 * object, and destruction restores the saved one only if this object is still installed. Every
 * message and timer is appended to public lists, which Texts filters by wParam.
 */
#include "tests/support/recording_host.h"

namespace morv8::test {

RecordingHost::RecordingHost() : previous_(platform::MainWindow()) { platform::SetMainWindow(this); }

RecordingHost::~RecordingHost() {
  if (platform::MainWindow() == this) platform::SetMainWindow(previous_);
}

intptr_t RecordingHost::SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
  // lParam is read as NUL-terminated text; null records an empty string.
  const char* text = reinterpret_cast<const char*>(lParam);
  messages.push_back({message, wParam, text ? std::string(text) : std::string()});
  return 0;
}

void RecordingHost::SetTimer(unsigned id, unsigned milliseconds) { timers.emplace_back(id, milliseconds); }

std::vector<std::string> RecordingHost::Texts(uintptr_t wParam) const {
  std::vector<std::string> texts;
  for (const auto& m : messages)
    if (m.message == platform::kHostMessage && m.wParam == wParam) texts.push_back(m.text);
  return texts;
}

void RecordingHost::Clear() {
  messages.clear();
  timers.clear();
}

}  // namespace morv8::test
