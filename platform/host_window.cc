/*
 * Keeps the registered host window in one file-local pointer; SendTextToHost forwards text to it
 * as the host message, with the text's address as lParam.
 */
#include "platform/host_window.h"

namespace morv8::platform {
namespace {
HostWindow* g_mainWindow = nullptr;
}

HostWindow* MainWindow() { return g_mainWindow; }

void SetMainWindow(HostWindow* window) { g_mainWindow = window; }

void SendTextToHost(uintptr_t wParam, const char* text) {
  if (g_mainWindow == nullptr || text == nullptr) return;
  // The text is passed by address, so it only has to outlive this synchronous call.
  g_mainWindow->SendMessage(kHostMessage, wParam, reinterpret_cast<intptr_t>(text));
}

}  // namespace morv8::platform
