#pragma once
// The tool as the library's host window: the library's log lines go to
// standard error as "morv8: <line>". The routine lines of every command
// (driver loaded, database connected, database closed) are shown only when
// asked for (-v); every other line, and so every failure, always shows.
#include <string>
#include <vector>

namespace morv8::tool {

// Registers the tool as the library's host window.
void ListenToLibrary(bool verbose);
// Unregisters it.
void StopListening();

// The log lines received since the start, shown or not, in order.
const std::vector<std::string>& LibraryLines();

}  // namespace morv8::tool
