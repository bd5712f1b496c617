// Failures that say why: after the library's own line, the tool prints the
// server's reason and a hint, and exits 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "db/seq_db_tbl.h"
#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

using ::testing::HasSubstr;

TEST(ToolErrors, ConnectionAndStatementFailuresGiveTheServersReasonAndAHint) {
  ScopedDatabase db("toolerrors");
  {
    // The database and its tables are made in an inner scope, so this table object is gone before
    // the tool runs.
    CSeqDBTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  }
  // A fresh unique name that is never created, so the server reports it as unknown.
  const std::string missing = UniqueDatabaseName("toolnodb");
  // Each case holds a label, the tool's arguments, one environment setting, the library's own
  // error line (empty when none is expected), the server's reason and the hint.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string env;
    std::string libraryLine;
    std::string reason;
    std::string hint;
  } cases[] = {
      {"wrong password", {"list", db.name()}, "MORV8_PASSWORD=wrong", "Failed connect to Database: " + db.name(),
       "could not list " + db.name() + ": Access denied for user", "check the user (--user " + DbUser() + ") and the password in MORV8_PASSWORD"},
      {"unknown user", {"--user", "t_nobody_here", "list", db.name()}, "", "Failed connect to Database: " + db.name(),
       "Access denied for user 't_nobody_here'", "check the user (--user t_nobody_here)"},
      {"server down", {"list", db.name()}, "MYSQL_UNIX_PORT=/nonexistent/mysqld.sock",
       "Failed connect to Database: " + db.name(), "Can't connect to local server through socket",
       "is the private server started? Start it with: eval \"$(bash scripts/db-start.sh)\""},
      {"bad host", {"--host", "no-such-host.invalid", "list", db.name()}, "",
       "Failed connect to Database: " + db.name(), "Unknown server host 'no-such-host.invalid'",
       "check the server name given with --host"},
      {"missing database", {"list", missing}, "", "Failed connect to Database: " + missing,
       "Unknown database '" + missing + "'", "morv8 dbs lists the databases"},
      {"show of a missing database", {"show", missing, "1"}, "", "Failed connect to Database: " + missing,
       "could not read record 1 of " + missing + ": Unknown database", "morv8 dbs lists the databases"},
      {"bad where", {"list", db.name(), "--where", "Lenght > 3"}, "", "Incompatile Database: " + db.name(),
       "Unknown column 'Lenght'", "the columns are ROWID, Type, Name"},
      {"dbs with a wrong password", {"dbs"}, "MORV8_PASSWORD=wrong", "", "could not list the databases: Access denied",
       "check the user (--user " + DbUser() + ")"},
  };
  // Every case must exit with status 1 and print nothing on stdout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolResult r = RunTool(c.args, {c.env});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The dbs case has no library line, so only its reason and hint are checked.
    if (!c.libraryLine.empty()) {
      EXPECT_THAT(r.err, HasSubstr("morv8: " + c.libraryLine + "\n"));
    }
    EXPECT_THAT(r.err, HasSubstr(c.reason));
    // The hint must appear after the "morv8: hint: " prefix.
    EXPECT_THAT(r.err, HasSubstr("morv8: hint: " + c.hint));
  }
}

}  // namespace
}  // namespace morv8::test
