// morv8 oligo-list NAME: the oligos, one tab-separated line each. The ID
// column is the oligo's ROWID, which oligo-export takes.
#include "include/morv8/morv8_batch_rows.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"oligo-list", "oligo-list NAME", "list the oligos of a database", Run,
                       "Output: a header line, then one tab-separated line per oligo in ID order:\n"
                       "ID (the oligo's ROWID: oligo-export takes it), Name, Length, GC (%), Tm (degrees C\n"
                       "at 50 nM oligo and 50 mM salt), Sequence.\n"};
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  // No option parsing happens here, so a single argument such as "--x" is taken as NAME.
  if (args.size() != 1) return UsageError(kCommand, "oligo-list takes one NAME");
  HeldOutput out;
  const char* header[] = {"ID", "Name", "Length", "GC", "Tm", "Sequence"};
  // The six header names match the columns each oligo row carries.
  PrintRow(out.file(), 6, header);
  // Rows go through PrintRowCallback into out.file(). Publish runs only after the query succeeded.
  if (MORV8_BatchListOligoRows(args[0].c_str(), context.user.c_str(), context.Password().c_str(), PrintRowCallback,
                               out.file()) != MORV8_ROWS_OK)
    return DatabaseFailure(context, "could not list the oligos of " + args[0]);
  return out.Publish() ? kExitOk : Fail("could not write the list");
}

}  // namespace
}  // namespace morv8::tool
