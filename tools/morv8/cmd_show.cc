// morv8 show NAME ID: every column of the record at a position, then its
// plain sequence on a line of its own.
#include <cstdio>
#include <cstdlib>

#include "include/morv8/morv8_batch_list.h"
#include "tools/morv8/command.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"show", "show NAME ID", "show one sequence record with its sequence", Run};
RegisterCommand registered(kCommand);

void PrintColumn(void*, int count, const char* const* values) {
  if (count == 2 && values[0] == nullptr) {
    std::printf("%s\n", values[1]);
    return;
  }
  PrintRow(stdout, count, values);
}

int Run(Context& context, const std::vector<std::string>& args) {
  if (args.size() != 2) return UsageError(kCommand, "show takes NAME and ID");
  char* end = nullptr;
  long id = std::strtol(args[1].c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || id < 1) return UsageError(kCommand, "ID is a position from 1");
  if (MORV8_BatchShowSequence(args[0].c_str(), context.user.c_str(), context.Password().c_str(),
                              static_cast<int>(id), PrintColumn, nullptr) != 0)
    return Fail("no record " + args[1] + " in " + args[0]);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
