// morv8 oligo-export NAME OUT [--ids 1,3,...]: writes the oligos of database
// NAME (all, or those at the listed positions, in that order) to an oligo
// text file.
#include <cstdlib>
#include <map>

#include "include/morv8/morv8_batch_oligo.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"oligo-export", "oligo-export NAME OUT [--ids 1,3,...]",
                       "export oligos of a database to an oligo text file", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--ids"}, {}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "oligo-export takes NAME and OUT");
  std::vector<int> ids;
  if (options.count("--ids") && !ParsePositions(options["--ids"], &ids))
    return UsageError(kCommand, "--ids takes positions from 1, separated by commas");
  if (MORV8_BatchExportOligos(positional[0].c_str(), context.user.c_str(), context.Password().c_str(),
                              positional[1].c_str(), ids.empty() ? nullptr : ids.data(),
                              static_cast<int>(ids.size())) != 0)
    return Fail("could not export the oligos of " + positional[0] + " to " + positional[1]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
