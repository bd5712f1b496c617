#pragma once
// The tool's own lines after a failed database call. The library has already
// logged its line ("Failed connect to Database: NAME", "Incompatile Database:
// NAME", ...); the tool adds what failed, the server's reason when the
// server gave one, and a hint at what to try.
#include <string>

#include "tools/morv8/command.h"

namespace morv8::tool {

// Prints "morv8: <what>: <server's reason>" (or "morv8: <what>" when there
// is none) and a hint line, and returns kExitFailure.
int DatabaseFailure(const Context& context, const std::string& what);

// The hint for a server's reason, or "" when there is none to give.
std::string HintFor(const Context& context, const std::string& reason);

}  // namespace morv8::tool
