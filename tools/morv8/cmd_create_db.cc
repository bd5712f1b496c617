// morv8 create-db NAME: creates a sequence database with its table.
#include <cstdio>

#include "include/morv8/morv8_batch_db.h"
#include "include/morv8/morv8_batch_server.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"

namespace morv8::tool {
namespace {

// Declared ahead so that kCommand can name Run before its body.
int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"create-db", "create-db NAME", "create a sequence database and its table", Run,
                       "Refuses a database that already exists.\n"};
// Registration happens during static initialisation of this translation unit.
RegisterCommand registered(kCommand);

int Run(Context& context, const std::vector<std::string>& args) {
  // A NAME starting with '-' is refused, so a mistyped option is not taken for a database name.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return UsageError(kCommand, "create-db takes one NAME");
  const std::string& name = args[0];
  // 0 means absent, 1 means present and any other value means the check failed; only 0 goes on to
  // creation.
  switch (MORV8_BatchDatabaseExists(name.c_str(), context.user.c_str(), context.Password().c_str())) {
    case 0:
      break;
    case 1:
      return Fail("the database " + name + " already exists (morv8 dbs lists the databases)");
    default:
      return DatabaseFailure(context, "could not create the database " + name);
  }
  if (MORV8_BatchCreateDatabase(name.c_str(), context.user.c_str(), context.Password().c_str()) != 0) {
    DatabaseFailure(context, "could not create the database " + name);
    // The hint is printed only when the name holds a character outside letters, digits, _ and $.
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$") != std::string::npos)
      std::fprintf(stderr, "morv8: hint: a name of letters, digits, _ and $ (at most 64) is taken by every server\n");
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
