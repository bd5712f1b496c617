#pragma once
// The host's main window as the library sees it: the receiver of the host
// message (1025 = WM_USER + 1), of the idle timers 32 and 31, and the parent of
// the library's modal dialogs. No registered window means "the calling thread
// has no main window": log lines are dropped, no timer is set, and dialogs that
// need a parent are not shown.
#include <cstdint>

namespace morv8::platform {

constexpr unsigned kWmUser = 0x0400;
constexpr unsigned kHostMessage = kWmUser + 1;  // 1025
// wParam values of the host message.
constexpr uintptr_t kHostLogLine = 1;     // lParam: a log line
constexpr uintptr_t kHostOpenTextFile = 16;  // lParam: path of a text file to open
constexpr uintptr_t kHostMapFileWritten = 20;  // lParam: path of a map file written

// Timer ids on the host window; the host answers them by calling
// MYSQL_SDBTimeout or MYSQL_ODBTimeout.
constexpr unsigned kSeqTableTimerId = 32;
constexpr unsigned kOligoTableTimerId = 31;

class HostWindow {
 public:
  virtual ~HostWindow() = default;
  // Delivers the message synchronously: the handler runs inside the call, and
  // a text behind lParam lives only until the call returns.
  virtual intptr_t SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
  // Starts or restarts the timer with this id; a new call with the same id
  // restarts its period.
  virtual void SetTimer(unsigned id, unsigned milliseconds) = 0;
  // The parent for modal dialogs (a QWidget* on the Qt side), or null.
  virtual void* DialogParent() = 0;
};

// The registered main window, or null. The library never owns it.
HostWindow* MainWindow();
void SetMainWindow(HostWindow* window);

// Sends text to the main window with the given wParam; does nothing without one.
void SendTextToHost(uintptr_t wParam, const char* text);

}  // namespace morv8::platform
