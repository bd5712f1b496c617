// morv8 dbs: the databases on the server that hold a sequence or an oligo
// table, with their record counts.
#include "include/morv8/morv8_batch_server.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

// Declared ahead so that kCommand can name Run before its body.
int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"dbs", "dbs", "list the databases that hold sequences or oligos, with their counts", Run,
                       "Output: a header line, then one tab-separated line per database: Database,\n"
                       "Sequences (records of its sequence table), Oligos (of its oligo table); \"-\"\n"
                       "for a table the database does not have.\n"};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  if (!args.empty()) return UsageError(kCommand, "dbs takes no arguments");
  // The header and every row go to out.file(), which is handed to PrintRowCallback as its context.
  // The list counts as written only when Publish succeeds.
  HeldOutput out;
  const char* header[] = {"Database", "Sequences", "Oligos"};
  PrintRow(out.file(), 3, header);
  // A nonzero result ends the command before Publish is reached.
  if (MORV8_BatchListDatabases(context.user.c_str(), context.Password().c_str(), PrintRowCallback, out.file()) != 0)
    return DatabaseFailure(context, "could not list the databases");
  return out.Publish() ? kExitOk : Fail("could not write the list");
}

}  // namespace
}  // namespace morv8::tool
