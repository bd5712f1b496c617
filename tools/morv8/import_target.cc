/*
 * Checks an import's target database through the batch library, using the context's user and
 * password, and turns the answer into an exit status.
 */
#include "tools/morv8/import_target.h"

#include "include/morv8/morv8_batch_server.h"
#include "tools/morv8/failure.h"

namespace morv8::tool {

int CheckImportTarget(Context& context, const std::string& database, bool create) {
  switch (MORV8_BatchDatabaseExists(database.c_str(), context.user.c_str(), context.Password().c_str())) {
    case 1:
      return kExitOk;
    case 0:
      if (create) return kExitOk;
      return Fail("the database " + database + " does not exist; create it with morv8 create-db " + database +
                  ", or import with --create");
    // Any answer other than 1 or 0 means the query itself failed; it is reported with the server's
    // reason and a hint.
    default:
      return DatabaseFailure(context, "cannot reach the server to open " + database);
  }
}

}  // namespace morv8::tool
