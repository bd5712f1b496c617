/*
 * Adds the tool's own lines after a failed database call: DatabaseFailure fetches the server's
 * last reason from the batch library, prints it after what failed, and then prints the hint that
 * HintFor picks from substrings of that reason. The checks run in order and the first match wins.
 * An empty reason matches none of them, so no hint line is printed.
 */
#include "tools/morv8/failure.h"

#include <cstdio>

#include "include/morv8/morv8_batch_rows.h"

namespace morv8::tool {
namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool PrivateServer(const Context& context) {
  return context.host.empty() || context.host == "localhost" || context.host == "127.0.0.1";
}

}  // namespace

std::string HintFor(const Context& context, const std::string& reason) {
  if (Has(reason, "Can't connect") || Has(reason, "Unknown server host") || Has(reason, "Lost connection") ||
      Has(reason, "server has gone away")) {
    if (PrivateServer(context))
      return "is the private server started? Start it with: eval \"$(bash scripts/db-start.sh)\"";
    return "check the server name given with --host and that its server is running";
  }
  if (Has(reason, "Access denied"))
    return "check the user (--user " + context.user + ") and the password in MORV8_PASSWORD";
  if (Has(reason, "Unknown database"))
    return "morv8 dbs lists the databases; morv8 create-db NAME creates one";
  // Both words must appear, so an unrelated "doesn't exist" gives no hint.
  if (Has(reason, "doesn't exist") && Has(reason, "Table"))
    return "the database holds no such table; morv8 dbs lists what each database holds";
  if (Has(reason, "Unknown column") || Has(reason, "SQL syntax"))
    return "the columns are ROWID, Type, Name, Source, Ref, Misc, Definition, Keyword, Annotation, cds, "
           "Structure, Sequence, Length, NumAnnotation";
  return "";
}

int DatabaseFailure(const Context& context, const std::string& what) {
  const std::string reason = MORV8_BatchServerError();
  if (reason.empty()) std::fprintf(stderr, "morv8: %s\n", what.c_str());
  else std::fprintf(stderr, "morv8: %s: %s\n", what.c_str(), reason.c_str());
  const std::string hint = HintFor(context, reason);
  if (!hint.empty()) std::fprintf(stderr, "morv8: hint: %s\n", hint.c_str());
  return kExitFailure;
}

}  // namespace morv8::tool
