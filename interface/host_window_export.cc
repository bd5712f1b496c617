// MORV8_SetHostWindow: adapts the host's C struct to the platform's HostWindow.
#include "include/morv8/morv8.h"
#include "platform/host_window.h"

namespace morv8 {
namespace {

// Each override forwards to the host's function pointers. When a pointer is missing, SendMessage
// returns 0 and SetTimer does nothing.
class RegisteredHostWindow : public platform::HostWindow {
 public:
  MORV8_HostWindow window{};
  intptr_t SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override {
    return window.sendMessage ? window.sendMessage(window.context, message, wParam, lParam) : 0;
  }
  void SetTimer(unsigned id, unsigned milliseconds) override {
    if (window.setTimer) window.setTimer(window.context, id, milliseconds);
  }
  void* DialogParent() override { return window.dialogParent; }
};

// There is one registered window per process; registering again overwrites it.
RegisteredHostWindow g_registered;

}  // namespace
}  // namespace morv8

extern "C" MORV8_API void MORV8_SetHostWindow(const MORV8_HostWindow* window) {
  if (window == nullptr) {
    // A null window unregisters only when the main window is this one, so another window set
    // elsewhere is left in place.
    if (morv8::platform::MainWindow() == &morv8::g_registered) morv8::platform::SetMainWindow(nullptr);
    return;
  }
  // The host's struct is copied, so the pointer passed in need not outlive the call.
  morv8::g_registered.window = *window;
  morv8::platform::SetMainWindow(&morv8::g_registered);
}
