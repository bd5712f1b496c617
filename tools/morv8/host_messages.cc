/*
 * Makes the tool the library's host window: ListenToLibrary hands the library a callback that
 * writes to standard error, and StopListening removes it. Every log line is kept, in order, in a
 * file-level list for LibraryLines. The verbose flag only decides whether the routine ones are
 * also printed.
 */
#include "tools/morv8/host_messages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "include/morv8/morv8.h"

namespace morv8::tool {
namespace {

bool showRoutine = false;
std::vector<std::string> lines;

bool Routine(const char* text) {
  return std::strcmp(text, "Database driver loaded") == 0 || std::strcmp(text, "Database closed") == 0 ||
         std::strncmp(text, "Database connected: ", 20) == 0;
}

intptr_t PrintHostMessage(void*, unsigned message, uintptr_t wParam, intptr_t lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  if (message != 1025 || text == nullptr) return 0;
  if (wParam == 1) {
    lines.emplace_back(text);
    if (showRoutine || !Routine(text)) std::fprintf(stderr, "morv8: %s\n", text);
  } else if (wParam == 20) {
    std::fprintf(stderr, "morv8: map file written: %s\n", text);
  } else if (wParam == 16) {
    std::fprintf(stderr, "morv8: text file written: %s\n", text);
  }
  return 0;
}

void IgnoreTimer(void*, unsigned, unsigned) {}

}  // namespace

void ListenToLibrary(bool verbose) {
  showRoutine = verbose;
  MORV8_HostWindow window{nullptr, PrintHostMessage, IgnoreTimer, nullptr};
  MORV8_SetHostWindow(&window);
}

void StopListening() { MORV8_SetHostWindow(nullptr); }

const std::vector<std::string>& LibraryLines() { return lines; }

}  // namespace morv8::tool
