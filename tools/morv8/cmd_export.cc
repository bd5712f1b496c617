// morv8 export NAME OUT [--ids ID,...] [--format genbank|fasta]: writes the
// records of database NAME (all, or those with the given IDs, in that order)
// to OUT as GenBank-like text or FASTA.
#include <map>

#include "include/morv8/morv8_batch_rows.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/output_path.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"export", "export NAME OUT [--ids ID,...] [--format F]",
                       "write sequence records of a database as GenBank-like text or FASTA", Run,
                       "  --ids ID,...    the records with these IDs (as list prints them), in this\n"
                       "                  order; an ID that names no record writes nothing, exit 1\n"
                       "  --format F      genbank or fasta; without it OUT's extension decides:\n"
                       "                  .fa .fasta .fas .fna .faa .fsa are FASTA, anything else GenBank\n"
                       "FASTA: a \">Name Definition\" line, then the sequence 60 characters a line.\n"};
RegisterCommand registered(kCommand);

// The extension is compared after LowerExtension, so the list below is matched in lower case. Any
// other extension leaves GenBank.
bool FastaExtension(const std::string& path) {
  const std::string e = LowerExtension(path);
  return e == "fa" || e == "fasta" || e == "fas" || e == "fna" || e == "faa" || e == "fsa";
}

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  // --ids and --format take values; the empty list means export has no flag options.
  if (!ParseArguments(args, {"--ids", "--format"}, {}, &positional, &options, &error))
    return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "export takes NAME and OUT");
  const std::string& database = positional[0];
  const std::string& out = positional[1];
  std::vector<int> ids;
  // Whether --ids was given, not whether the list is empty, decides the selection. Without it, a
  // null pointer goes to the export and every record is written. With it, ids.data() and its count
  // go in the given order.
  const bool selected = options.count("--ids") != 0;
  if (selected && !ParseIds(options["--ids"], &ids))
    return UsageError(kCommand, "--ids takes record IDs 1,2,... (as list prints them)");
  // The extension sets the default first, and --format, when given, overrides it: an OUT of x.fa
  // with --format genbank writes GenBank.
  int format = FastaExtension(out) ? MORV8_EXPORT_FASTA : MORV8_EXPORT_GENBANK;
  if (options.count("--format")) {
    const std::string& f = options["--format"];
    if (f == "fasta") format = MORV8_EXPORT_FASTA;
    else if (f == "genbank") format = MORV8_EXPORT_GENBANK;
    else return UsageError(kCommand, "--format takes genbank or fasta");
  }
  // The output path is checked before the database is contacted, so a bad path fails without any
  // export.
  if (const std::string problem = OutputPathProblem(out); !problem.empty())
    return Fail("cannot write " + out + ": " + problem);
  // missing receives the ID the export could not find; it is read only for MORV8_ROWS_NO_RECORD.
  int missing = 0;
  switch (MORV8_BatchExportSeqRows(database.c_str(), context.user.c_str(), context.Password().c_str(), out.c_str(),
                                   format, selected ? ids.data() : nullptr, static_cast<int>(ids.size()),
                                   &missing)) {
    case MORV8_ROWS_OK:
      return kExitOk;
    case MORV8_ROWS_NO_RECORD:
      return Fail("no record with ID " + std::to_string(missing) + " in " + database + "; nothing written");
    default:
      return DatabaseFailure(context, "could not export " + database + " to " + out);
  }
}

}  // namespace
}  // namespace morv8::tool
