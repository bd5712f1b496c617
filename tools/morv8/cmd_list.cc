// morv8 list NAME [--where TEXT] [--order TEXT] [--limit N]: the records of
// the selection, one tab-separated line each, after a header line. The ID
// column is the record's ROWID, which show and export take.
#include <cstdlib>

#include "include/morv8/morv8_batch_rows.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"list", "list NAME [--where TEXT] [--order TEXT] [--limit N]",
                       "list the sequence records of a selection", Run,
                       "  --where TEXT   SQL condition on the columns, e.g. \"Length > 1000\"\n"
                       "  --order TEXT   SQL ordering, e.g. \"Name\" or \"Length DESC\"\n"
                       "  --limit N      at most N records\n\n"
                       "Output: a header line, then one tab-separated line per record:\n"
                       "  ID             the record's ROWID: show and export take it\n"
                       "  Name, Length   the record's name and sequence length\n"
                       "  Type           0 linear DNA, 1 circular DNA, 2 protein\n"
                       "  NumAnnotation  the number of features\n"
                       "  cds            the sequence hash stored with the record\n"
                       "  Definition     the record's definition line\n"
                       "A statement the server refuses prints no rows and exits 1.\n"};
// Registers the command under "list" at load time.
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--where", "--order", "--limit"}, {}, &positional, &options, &error))
    return UsageError(kCommand, error);
  if (positional.size() != 1) return UsageError(kCommand, "list takes one NAME");
  // The limit stays -1 when --limit is absent, and is passed on to the row query unchanged.
  int limit = -1;
  if (options.count("--limit")) {
    char* end = nullptr;
    long value = std::strtol(options["--limit"].c_str(), &end, 10);
    // Only whole decimal text from 0 to INT_MAX is accepted, so the cast below cannot lose digits.
    // "25" gives 25, while "2.5" stops at '.' and is refused, as are "" and "-3". Zero is allowed.
    if (options["--limit"].empty() || *end != '\0' || value < 0 || value > 2147483647L)
      return UsageError(kCommand, "--limit takes a number");
    limit = static_cast<int>(value);
  }
  // Rows are written to out.file(). Publish runs only after the whole listing succeeded, and the
  // failure path returns without calling it.
  HeldOutput out;
  const char* header[] = {"ID", "Name", "Length", "Type", "NumAnnotation", "cds", "Definition"};
  // The seven header names follow the column order the help text describes. PrintRowCallback then
  // writes each record in the same shape.
  PrintRow(out.file(), 7, header);
  // Indexing the options map inserts an empty string for an absent --where or --order, so the
  // query receives "" rather than a null pointer.
  if (MORV8_BatchListSequenceRows(positional[0].c_str(), context.user.c_str(), context.Password().c_str(),
                                  options["--where"].c_str(), options["--order"].c_str(), limit, PrintRowCallback,
                                  out.file()) != MORV8_ROWS_OK)
    return DatabaseFailure(context, "could not list " + positional[0]);
  // The exit status rests on Publish as well, so a write failure after a good query still exits
  // non-zero.
  return out.Publish() ? kExitOk : Fail("could not write the list");
}

}  // namespace
}  // namespace morv8::tool
