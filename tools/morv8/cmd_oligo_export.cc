// morv8 oligo-export NAME OUT [--ids ID,...]: writes the oligos of database
// NAME (all, or those with the given IDs, in that order) to an oligo text
// file.
#include <map>

#include "include/morv8/morv8_batch_rows.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/output_path.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"oligo-export", "oligo-export NAME OUT [--ids ID,...]",
                       "export oligos of a database to an oligo text file", Run,
                       "  --ids ID,...   the oligos with these IDs (as oligo-list prints them), in\n"
                       "                 this order; an ID that names no oligo writes nothing, exit 1\n"
                       "The file has the format oligo-import reads (see the README).\n"};
// Registers the command under "oligo-export" at load time.
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--ids"}, {}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "oligo-export takes NAME and OUT");
  const std::string& database = positional[0];
  const std::string& out = positional[1];
  std::vector<int> ids;
  // The selected flag separates "no --ids" from a list. ParseIds refuses text with no ID, so --ids
  // "" or "," is a usage error rather than an empty export.
  const bool selected = options.count("--ids") != 0;
  if (selected && !ParseIds(options["--ids"], &ids))
    return UsageError(kCommand, "--ids takes oligo IDs 1,2,... (as oligo-list prints them)");
  // The output path is checked before the database is opened.
  if (const std::string problem = OutputPathProblem(out); !problem.empty())
    return Fail("cannot write " + out + ": " + problem);
  // Filled in by the export call with the ID it could not find. It is read only for the no-record
  // message.
  int missing = 0;
  // Without --ids a null pointer and a count of 0 are passed, which the help describes as every
  // oligo. With --ids the IDs go in the order given.
  switch (MORV8_BatchExportOligoRows(database.c_str(), context.user.c_str(), context.Password().c_str(),
                                     out.c_str(), selected ? ids.data() : nullptr, static_cast<int>(ids.size()),
                                     &missing)) {
    case MORV8_ROWS_OK:
      return kExitOk;
    case MORV8_ROWS_NO_RECORD:
      return Fail("no oligo with ID " + std::to_string(missing) + " in " + database + "; nothing written");
    // Every other result code is reported as a database failure naming both the source and the
    // target.
    default:
      return DatabaseFailure(context, "could not export the oligos of " + database + " to " + out);
  }
}

}  // namespace
}  // namespace morv8::tool
