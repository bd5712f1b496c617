// morv8 upgrade NAME: brings the tables of an existing database up to date
// (the index that counts and record lists are read from, missing columns).
// Tables made by older versions keep working without it; they are only
// slower to open once large.
#include <cstdio>

#include "include/morv8/morv8_batch_db.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"upgrade", "upgrade NAME", "bring the tables of an existing database up to date", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return UsageError(kCommand, "upgrade takes one NAME");
  int upgraded = 0;
  if (MORV8_BatchUpgradeDatabase(args[0].c_str(), context.user.c_str(), context.Password().c_str(), &upgraded) != 0)
    return Fail("could not upgrade " + args[0] + " (no sequence or oligo table, or a change was refused)");
  if (upgraded & 1) std::printf("%s: sequence table up to date\n", args[0].c_str());
  if (upgraded & 2) std::printf("%s: oligo table up to date\n", args[0].c_str());
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
