// morv8 list NAME [--where TEXT] [--order TEXT] [--limit N]: the records of
// the selection, one tab-separated line each, after a header line.
#include <cstdlib>

#include "include/morv8/morv8_batch_list.h"
#include "tools/morv8/command.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"list", "list NAME [--where TEXT] [--order TEXT] [--limit N]",
                       "list the sequence records of a selection", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--where", "--order", "--limit"}, {}, &positional, &options, &error))
    return UsageError(kCommand, error);
  if (positional.size() != 1) return UsageError(kCommand, "list takes one NAME");
  int limit = -1;
  if (options.count("--limit")) {
    char* end = nullptr;
    long value = std::strtol(options["--limit"].c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || value < 0) return UsageError(kCommand, "--limit takes a number");
    limit = static_cast<int>(value);
  }
  const char* header[] = {"ID", "Name", "Length", "Type", "NumAnnotation", "cds", "Definition"};
  PrintRow(stdout, 7, header);
  if (MORV8_BatchListSequences(positional[0].c_str(), context.user.c_str(), context.Password().c_str(),
                               options["--where"].c_str(), options["--order"].c_str(), limit, PrintRowCallback,
                               stdout) != 0)
    return Fail("could not list " + positional[0]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
