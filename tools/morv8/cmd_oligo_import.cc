// morv8 oligo-import NAME FILE: stores the records of an oligo text file in
// the oligo table of database NAME, creating the database and table as needed.
#include <cstdio>

#include "include/morv8/morv8_batch_oligo.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"oligo-import", "oligo-import NAME FILE", "import an oligo text file into a database", Run};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  if (args.size() != 2) return UsageError(kCommand, "oligo-import takes NAME and FILE");
  if (std::FILE* probe = std::fopen(args[1].c_str(), "r")) {
    std::fclose(probe);
  } else {
    return Fail("cannot open " + args[1]);
  }
  int stored = 0;
  if (MORV8_BatchImportOligos(args[0].c_str(), context.user.c_str(), context.Password().c_str(), args[1].c_str(),
                              &stored) != 0)
    return Fail("could not import " + args[1] + " into " + args[0]);
  std::printf("%d oligos imported\n", stored);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
