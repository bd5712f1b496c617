// morv8 create-db NAME: creates a sequence database with its table.
#include "include/morv8/morv8_batch_db.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"create-db", "create-db NAME", "create a sequence database and its table", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return UsageError(kCommand, "create-db takes one NAME");
  if (MORV8_BatchCreateDatabase(args[0].c_str(), context.user.c_str(), context.Password().c_str()) != 0)
    return Fail("could not create the database " + args[0]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
