// morv8 export NAME OUT [--ids 1,2,...]: writes the records of database NAME
// (all, or those at the given 1-based positions, in that order) to OUT as
// GenBank-like text.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

#include "include/morv8/morv8_batch_seqfile.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"export", "export NAME OUT [--ids 1,2,...]",
                       "write sequence records of a database as GenBank-like text", Run};
RegisterCommand registered(kCommand);

// Reads "1,2,3" into positions (each at least 1); false on anything else.
bool ParseIds(const std::string& text, std::vector<int>* ids) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || errno != 0 || v < 1 || v > INT_MAX) return false;
    ids->push_back(static_cast<int>(v));
  }
  return !ids->empty();
}

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--ids"}, {}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "export takes NAME and OUT");
  std::vector<int> ids;
  bool selected = options.count("--ids") != 0;
  if (selected && !ParseIds(options["--ids"], &ids))
    return UsageError(kCommand, "--ids takes positions 1,2,... (each at least 1)");
  if (MORV8_BatchExportSeqRecords(positional[0].c_str(), context.user.c_str(), context.Password().c_str(),
                                  positional[1].c_str(), selected ? ids.data() : nullptr,
                                  static_cast<int>(ids.size())) != 0)
    return Fail("could not export " + positional[0] + " to " + positional[1]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
