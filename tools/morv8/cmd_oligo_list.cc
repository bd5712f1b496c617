// morv8 oligo-list NAME: the oligos, one tab-separated line each.
#include "include/morv8/morv8_batch_list.h"
#include "tools/morv8/command.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"oligo-list", "oligo-list NAME", "list the oligos of a database", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(kCommand, "oligo-list takes one NAME");
  const char* header[] = {"ID", "Name", "Length", "GC", "Tm", "Sequence"};
  PrintRow(stdout, 6, header);
  if (MORV8_BatchListOligos(args[0].c_str(), context.user.c_str(), context.Password().c_str(), PrintRowCallback,
                            stdout) != 0)
    return Fail("could not list the oligos of " + args[0]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
