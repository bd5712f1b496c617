// morv8 import NAME FILE...: stores the records of sequence files in the
// sequence table of database NAME, creating the database and table as needed.
// The kind of each file follows its last four characters, as in the sequence
// manager's Import: ".sdb" a legacy file set, ".dmp" a map file, anything
// else a GenBank-like or FASTA file.
#include <cstdio>

#include "include/morv8/morv8_batch_legacy.h"
#include "include/morv8/morv8_batch_map.h"
#include "include/morv8/morv8_batch_seqfile.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"import", "import NAME FILE...",
                       "import sequence files (GenBank/FASTA, .dmp maps, .sdb legacy sets) into a database", Run};
RegisterCommand registered(kCommand);

// Imports one file; false (after a message) when it failed.
bool ImportOne(Context& context, const std::string& database, const std::string& path) {
  int records = 0;
  int status = 1;
  switch (MORV8_SeqImportKind(path.c_str())) {
    case MORV8_IMPORT_LEGACY_SET:
      status = MORV8_BatchImportLegacy(database.c_str(), context.user.c_str(), context.Password().c_str(),
                                       path.c_str(), &records);
      break;
    case MORV8_IMPORT_MAP_FILE:
      status = MORV8_BatchImportMap(database.c_str(), context.user.c_str(), context.Password().c_str(),
                                    path.c_str(), &records);
      break;
    default:
      status = MORV8_BatchImportSeqFile(database.c_str(), context.user.c_str(), context.Password().c_str(),
                                        path.c_str(), &records);
  }
  if (status != 0) {
    Fail("could not import " + path + " into " + database);
    return false;
  }
  std::printf("%s: %d records\n", path.c_str(), records);
  return true;
}

int Run(Context& context, const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0].empty() || args[0][0] == '-')
    return UsageError(kCommand, "import takes NAME and at least one FILE");
  bool ok = true;
  for (std::size_t i = 1; i < args.size(); ++i) ok = ImportOne(context, args[0], args[i]) && ok;
  std::fflush(stdout);
  return ok ? kExitOk : kExitFailure;
}

}  // namespace
}  // namespace morv8::tool
