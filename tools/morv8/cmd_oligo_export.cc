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

// Positions separated by commas or blanks; each a number of at least 1.
bool ParseIds(const std::string& text, std::vector<int>* ids) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ',' || text[i] == ' ') {
      ++i;
      continue;
    }
    char* end = nullptr;
    long value = std::strtol(text.c_str() + i, &end, 10);
    if (end == text.c_str() + i || value < 1 || value > 2147483647L) return false;
    if (*end != '\0' && *end != ',' && *end != ' ') return false;
    ids->push_back(static_cast<int>(value));
    i = static_cast<size_t>(end - text.c_str());
  }
  return !ids->empty();
}

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--ids"}, {}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "oligo-export takes NAME and OUT");
  std::vector<int> ids;
  if (options.count("--ids") && !ParseIds(options["--ids"], &ids))
    return UsageError(kCommand, "--ids takes positions from 1, separated by commas");
  if (MORV8_BatchExportOligos(positional[0].c_str(), context.user.c_str(), context.Password().c_str(),
                              positional[1].c_str(), ids.empty() ? nullptr : ids.data(),
                              static_cast<int>(ids.size())) != 0)
    return Fail("could not export the oligos of " + positional[0] + " to " + positional[1]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
