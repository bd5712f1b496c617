/*
 * Formats a printf-style line into a stack buffer and hands it to the host's main window as a
 * log-line host message, dropping it whenever it cannot be sent whole.
 */
#include "platform/host_log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/host_window.h"

namespace morv8 {

void HostLog(const char* format, ...) {
  if (format == nullptr || *format == '\0') return;
  // The window is checked before formatting, so no formatting work is done when the line would be
  // dropped anyway.
  if (platform::MainWindow() == nullptr) return;
  char line[kHostLogBufferSize];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // A negative result is a formatting error, and a result equal to or above the buffer size means
  // vsnprintf cut the line; a 9000-character line is therefore dropped rather than sent cut.
  if (length <= 0 || length >= kHostLogBufferSize) return;
  platform::SendTextToHost(platform::kHostLogLine, line);
}

}  // namespace morv8
