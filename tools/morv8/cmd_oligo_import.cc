// morv8 oligo-import NAME FILE [--create]: stores the records of an oligo
// text file in the oligo table of database NAME.
#include <cstdio>
#include <map>

#include "include/morv8/morv8_batch_oligo.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/file_check.h"
#include "tools/morv8/import_target.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"oligo-import", "oligo-import NAME FILE [--create]", "import an oligo text file into a database",
                       Run,
                       "The file format is in the README: records opened by a line \"//\", with NAME,\n"
                       "SOURCE, MEMO, LENGTH, GC%, TM and SEQ lines; LENGTH, GC% and TM are computed\n"
                       "from SEQ when missing. Prints \"N oligos imported\".\n"
                       "  --create   create the database (and its oligo table) when it does not exist\n"
                       "A file with content that gives no oligo ends with exit 1.\n"};
// Registers the command under "oligo-import" at load time.
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {}, {"--create"}, &positional, &options, &error)) return UsageError(kCommand, error);
  // An empty NAME is refused here along with a wrong count.
  if (positional.size() != 2 || positional[0].empty()) return UsageError(kCommand, "oligo-import takes NAME and FILE");
  const std::string& database = positional[0];
  const std::string& path = positional[1];
  // The file is checked first for readability, then for NUL bytes, and only then is the target
  // checked. A file that fails either check therefore never reaches CheckImportTarget, even with
  // --create.
  if (const std::string problem = InputFileProblem(path); !problem.empty())
    return Fail("cannot import " + path + ": " + problem);
  if (HoldsNulBytes(path))
    return Fail("cannot import " + path + ": no oligo record found: it is not a text file (it holds NUL bytes)");
  // CheckImportTarget gets the --create flag, and any status other than kExitOk is returned
  // unchanged.
  if (const int status = CheckImportTarget(context, database, options.count("--create") != 0); status != kExitOk)
    return status;
  int stored = 0;
  const int status = MORV8_BatchImportOligos(database.c_str(), context.user.c_str(), context.Password().c_str(),
                                             path.c_str(), &stored);
  // The count is printed even when the import then fails, so a partial import shows how far it
  // got. The flush puts it out before any message on stderr.
  std::printf("%d oligos imported\n", stored);
  std::fflush(stdout);
  // When some oligos were stored, the message says not every oligo was stored rather than that the
  // import failed.
  if (status != 0)
    return DatabaseFailure(context, stored > 0 ? "not every oligo of " + path + " was stored in " + database
                                               : "could not import " + path + " into " + database);
  // A clean status that stored nothing still exits with failure. WhyNoOligoRecord supplies the
  // reason, and a generic one is used when it returns nothing.
  if (stored == 0) {
    const std::string why = WhyNoOligoRecord(path);
    return Fail(path + ": nothing imported: " + (why.empty() ? "no oligo stored" : why));
  }
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
