// morv8 import NAME FILE... [--create] [--skip-duplicates]: stores the records of sequence files
// in the sequence table of database NAME. The kind of each file follows its
// last four characters, as in the sequence manager's Import: ".sdb" a legacy
// file set, ".dmp" a map file, anything else a GenBank-like or FASTA file.
#include <csignal>
#include <cstdio>
#include <map>

#include "include/morv8/morv8_batch_import.h"
#include "include/morv8/morv8_batch_legacy.h"
#include "include/morv8/morv8_batch_map.h"
#include "include/morv8/morv8_batch_rows.h"
#include "include/morv8/morv8_batch_seqfile.h"
#include "include/morv8/morv8_batch_server.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/file_check.h"
#include "tools/morv8/import_target.h"

namespace morv8::tool {
namespace {

// Declared ahead so that kCommand can name Run before its body.
int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"import", "import NAME FILE... [--create] [--skip-duplicates]",
                       "import sequence files (GenBank/FASTA, .dmp maps, .sdb legacy sets) into a database", Run,
                       "The kind of each file follows its extension: .sdb a legacy file set (with its\n"
                       ".ddb and .adb files, in any case), .dmp a map file, anything else GenBank or\n"
                       "FASTA. Prints \"FILE: N records\" with the number of records stored.\n"
                       "  --create   create the database (and its table) when it does not exist;\n"
                       "             without it a database that does not exist is an error\n"
                       "  --skip-duplicates  (GenBank/FASTA files) leave out a record whose name and\n"
                       "             sequence hash (cds) the table already holds, so that an import\n"
                       "             run again after an interruption adds only what is missing\n"
                       "Ctrl-C stops an import after the record being stored; what was stored stays\n"
                       "and is counted (a second Ctrl-C ends the tool at once).\n"
                       "A file with content that gives no record, and a record the server refused,\n"
                       "end the command with exit 1 (the records stored before stay stored).\n"};
RegisterCommand registered(kCommand);

// The first SIGINT or SIGTERM only asks the batch import to stop. Restoring the default handlers
// means a second signal ends the process at once.
void StopImport(int) {
  MORV8_BatchRequestStop();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

// The records of the sequence table above a ROWID, and its highest ROWID.
bool Count(Context& context, const std::string& database, int after, int* count, int* highest) {
  // after is a ROWID bound, 0 for the whole table. *highest receives the table's largest ROWID,
  // and false means the count failed.
  return MORV8_BatchCountRows(database.c_str(), context.user.c_str(), context.Password().c_str(),
                              MORV8_SEQUENCE_TABLE, after, count, highest) == 0;
}

// Imports one file; false (after its messages) when it failed. *interrupted
// tells that the user stopped it.
bool ImportOne(Context& context, const std::string& database, const std::string& path, bool skipDuplicates,
               bool* interrupted) {
  // A file that cannot be read fails before any database call.
  if (const std::string problem = InputFileProblem(path); !problem.empty()) {
    Fail("cannot import " + path + ": " + problem);
    return false;
  }
  const int kind = MORV8_SeqImportKind(path.c_str());
  // The NUL byte check applies only to GenBank/FASTA files; map files and legacy sets go to their
  // own import unchecked.
  if (kind == MORV8_IMPORT_SEQUENCE_FILE && HoldsNulBytes(path)) {
    Fail("cannot import " + path + ": no GenBank or FASTA record found: it is not a text file (it holds NUL bytes; " +
         "UTF-16 text must be converted to UTF-8 first)");
    return false;
  }
  int before = 0, ignored = 0;
  // Only for a legacy set is the highest ROWID taken before the import, so that the rows added can
  // be counted afterwards.
  if (kind == MORV8_IMPORT_LEGACY_SET && !Count(context, database, 0, &ignored, &before)) {
    DatabaseFailure(context, "could not count the records of " + database);
    return false;
  }
  int records = 0, skipped = 0;
  int status = 1;
  const char* user = context.user.c_str();
  const char* password = context.Password().c_str();
  // Only the GenBank/FASTA branch sets *interrupted; for maps and legacy sets it keeps the false
  // the caller starts with.
  switch (kind) {
    case MORV8_IMPORT_LEGACY_SET:
      // If the table's highest ROWID was 120 and the set adds rows 121 to 150, the count above 120
      // replaces records with 30, whatever number the import gave.
      status = MORV8_BatchImportLegacy(database.c_str(), user, password, path.c_str(), &records);
      // The import answers the set's own record count, deleted and unreadable
      // records included; what the table gained is what was stored.
      if (!Count(context, database, before, &records, &ignored)) {
        DatabaseFailure(context, "could not count the records stored from " + path);
        return false;
      }
      break;
    case MORV8_IMPORT_MAP_FILE:
      status = MORV8_BatchImportMap(database.c_str(), user, password, path.c_str(), &records);
      break;
    default: {
      // counts starts zeroed, so any field the import does not set reads as zero.
      MORV8_ImportCounts counts{};
      status = MORV8_BatchImportSeqFileWithOptions(database.c_str(), user, password, path.c_str(),
                                                   skipDuplicates ? MORV8_IMPORT_SKIP_DUPLICATES : 0, &counts);
      records = counts.stored;
      skipped = counts.skipped;
      *interrupted = counts.interrupted != 0;
    }
  }
  // The count is printed before any failure check, so a partly stored file still reports what it
  // added.
  if (skipped > 0)
    std::printf("%s: %d records (%d already in %s, skipped)\n", path.c_str(), records, skipped, database.c_str());
  else
    std::printf("%s: %d records\n", path.c_str(), records);
  // stdout is flushed here so that the count is out before the messages that follow.
  std::fflush(stdout);
  // An interruption is reported before the status check, so a stopped import returns with this
  // message instead of the database failure one.
  if (*interrupted) {
    Fail("import of " + path + " interrupted: " + std::to_string(records) + " records stored; run the import again " +
         "with --skip-duplicates to add the rest");
    return false;
  }
  // A nonzero status with some records stored reports a partial import; with none stored, it
  // reports a failed one.
  if (status != 0) {
    DatabaseFailure(context, records > 0 ? "not every record of " + path + " was stored in " + database
                                         : "could not import " + path + " into " + database);
    return false;
  }
  // A file whose records were all skipped as duplicates succeeds. Nothing stored and nothing
  // skipped fails, with a reason from WhyNoSequenceRecord for GenBank/FASTA, a fixed reason for a
  // legacy set, and a generic one for a map.
  if (records == 0 && skipped == 0) {
    std::string why = kind == MORV8_IMPORT_SEQUENCE_FILE ? WhyNoSequenceRecord(path) : "";
    if (kind == MORV8_IMPORT_LEGACY_SET) why = "the set holds no live record that could be read";
    Fail(path + ": nothing imported: " + (why.empty() ? "no record stored" : why));
    return false;
  }
  return true;
}

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {}, {"--create", "--skip-duplicates"}, &positional, &options, &error))
    return UsageError(kCommand, error);
  if (positional.size() < 2 || positional[0].empty())
    return UsageError(kCommand, "import takes NAME and at least one FILE");
  const bool skipDuplicates = options.count("--skip-duplicates") != 0;
  // Every FILE is checked before anything is imported, so --skip-duplicates with a map or legacy
  // file fails without storing part of the list.
  for (size_t i = 1; skipDuplicates && i < positional.size(); ++i)
    if (MORV8_SeqImportKind(positional[i].c_str()) != MORV8_IMPORT_SEQUENCE_FILE)
      return UsageError(kCommand, "--skip-duplicates is for GenBank and FASTA files, not " + positional[i]);
  const std::string& database = positional[0];
  // Any status other than kExitOk from the target check is returned as it is, before any file is
  // read.
  if (const int status = CheckImportTarget(context, database, options.count("--create") != 0); status != kExitOk)
    return status;
  // The stop handlers are installed only after every check, so a Ctrl-C during the argument and
  // target checks gets the default handling.
  std::signal(SIGINT, StopImport);
  std::signal(SIGTERM, StopImport);
  bool ok = true, interrupted = false;
  for (std::size_t i = 1; i < positional.size() && !interrupted; ++i)
    ok = ImportOne(context, database, positional[i], skipDuplicates, &interrupted) && ok;
  return ok ? kExitOk : kExitFailure;
}

}  // namespace
}  // namespace morv8::tool
