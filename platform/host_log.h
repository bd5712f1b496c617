#pragma once
// The host log: the one channel through which the library reports progress
// and failures. A line is formatted printf-style into 8192 bytes and sent
// synchronously to the host's main window (message 1025, wParam 1); the
// host's handler has run when HostLog returns.
//
// Nothing is sent when the format is null or empty, when there is no main
// window, when the line expands to nothing, or when it does not fit in 8192
// bytes (bounded formatting fails; a cut line is never sent).
namespace morv8 {

constexpr int kHostLogBufferSize = 8192;

void HostLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace morv8
