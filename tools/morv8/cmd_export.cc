// morv8 export NAME OUT [--ids 1,2,...]: writes the records of database NAME
// (all, or those at the given 1-based positions, in that order) to OUT as
// GenBank-like text.
#include <cstdlib>
#include <map>

#include "include/morv8/morv8_batch_seqfile.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"export", "export NAME OUT [--ids 1,2,...]",
                       "write sequence records of a database as GenBank-like text", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--ids"}, {}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "export takes NAME and OUT");
  std::vector<int> ids;
  bool selected = options.count("--ids") != 0;
  if (selected && !ParsePositions(options["--ids"], &ids))
    return UsageError(kCommand, "--ids takes positions 1,2,... (each at least 1)");
  if (MORV8_BatchExportSeqRecords(positional[0].c_str(), context.user.c_str(), context.Password().c_str(),
                                  positional[1].c_str(), selected ? ids.data() : nullptr,
                                  static_cast<int>(ids.size())) != 0)
    return Fail("could not export " + positional[0] + " to " + positional[1]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
