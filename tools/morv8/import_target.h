#pragma once
// Both import commands write only into a database that exists, unless the
// user asks for it to be made (--create): a misspelt name makes no new
// database.
#include <string>

#include "tools/morv8/command.h"

namespace morv8::tool {

// kExitOk when `database` exists or `create` allows making it; otherwise
// says why and returns the exit status to end the command with.
int CheckImportTarget(Context& context, const std::string& database, bool create);

}  // namespace morv8::tool
