// Database names reach the server as one quoted identifier: names with
// blanks, dashes, keywords, ';' or backticks create exactly the database of
// that name and nothing else, through the library and through the tool.
#include <fstream>

#include "db/quote_identifier.h"
#include "tests/db/test_tables.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

// A text as an SQL string literal.
std::string SqlString(const std::string& text) {
  std::string literal = "'";
  for (char c : text) literal += c == '\'' ? std::string("''") : c == '\\' ? std::string("\\\\") : std::string(1, c);
  return literal + "'";
}

// Databases on the server whose name is exactly `name`.
int DatabasesNamed(AdminConnection& admin, const std::string& name) {
  return std::stoi(admin.Scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = " +
                                SqlString(name)));
}

// Drops the named databases before and after a test.
class NamedDatabases {
 public:
  explicit NamedDatabases(std::vector<std::string> names) : names_(std::move(names)) { DropAll(); }
  ~NamedDatabases() { DropAll(); }

 private:
  void DropAll() {
    AdminConnection admin;
    for (const std::string& n : names_) admin.Run("DROP DATABASE IF EXISTS " + QuoteIdentifier(n));
  }
  std::vector<std::string> names_;
};

TEST(QuoteIdentifier, WrapsInBackticksAndDoublesInnerOnes) {
  EXPECT_EQ(QuoteIdentifier("mygenes"), "`mygenes`");
  EXPECT_EQ(QuoteIdentifier("a`b"), "`a``b`");
  EXPECT_EQ(QuoteIdentifier("`a;b`"), "```a;b```");
  EXPECT_EQ(QuoteIdentifier(""), "``");
}

// What each hostile name made before quoting: another database, or one named
// without its backticks.
struct NameCase {
  std::string name;
  std::string notCreated;
};
// The names of the fault report; `tag` keeps the tests that run side by side
// apart.
std::vector<NameCase> Names(const std::string& tag) {
  return {
      {"my-genes" + tag, ""},
      {"my genes" + tag, ""},
      {"x1" + tag + " CHARACTER SET latin1", "x1" + tag},
      {"IF NOT EXISTS victim2" + tag, "victim2" + tag},
      {"`a;b" + tag + "`", "a;b" + tag},
      {"a`b" + tag, ""},
  };
}

std::vector<std::string> AllNames(const std::vector<NameCase>& cases) {
  std::vector<std::string> names;
  for (const NameCase& c : cases) {
    names.push_back(c.name);
    if (!c.notCreated.empty()) names.push_back(c.notCreated);
  }
  return names;
}

TEST_F(DbTest, CreateMakesExactlyTheDatabaseOfTheGivenName) {
  const std::vector<NameCase> cases = Names("_lib");
  NamedDatabases cleanup(AllNames(cases));
  AdminConnection admin;
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTbl t;
    ASSERT_TRUE(t.Create(c.name.c_str(), user.c_str(), pass.c_str()));
    EXPECT_TRUE(t.IsConnected());
    // The table is made in the new database, which is the selected one.
    EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'T' AND table_schema = " +
                           SqlString(c.name)),
              "1");
    t.Close();
    EXPECT_EQ(DatabasesNamed(admin, c.name), 1);
    if (!c.notCreated.empty()) EXPECT_EQ(DatabasesNamed(admin, c.notCreated), 0) << c.notCreated;
    // A second Create of the same name fails: the name was not read as
    // "IF NOT EXISTS" or any other clause.
    SmallTbl again;
    EXPECT_FALSE(again.Create(c.name.c_str(), user.c_str(), pass.c_str()));
    // And it opens again under its own name.
    SmallTbl reopened;
    EXPECT_TRUE(reopened.Open(c.name.c_str(), user.c_str(), pass.c_str()));
  }
}

TEST(ToolDatabaseNames, CreateDbAndImportTakeHostileNamesLiterally) {
  const std::vector<NameCase> cases = Names("_tool");
  NamedDatabases cleanup(AllNames(cases));
  AdminConnection admin;
  ASSERT_TRUE(admin.ok()) << admin.error();
  std::string fasta = std::string(MORV8_BINARY_DIR) + "/test-output/security_names.fa";
  std::ofstream(fasta) << ">one\nACGTACGT\n";
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    ToolResult created = RunTool({"create-db", c.name});
    EXPECT_EQ(created.status, 0) << created.err;
    if (!c.notCreated.empty()) EXPECT_EQ(DatabasesNamed(admin, c.notCreated), 0);
    admin.Run("DROP DATABASE " + QuoteIdentifier(c.name));
    // The writable open of import creates a missing database the same way.
    ToolResult imported = RunTool({"import", c.name, fasta, "--create"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(DatabasesNamed(admin, c.name), 1);
    EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + QuoteIdentifier(c.name) + ".QUELDA_Seq_DB"), "1");
    if (!c.notCreated.empty()) EXPECT_EQ(DatabasesNamed(admin, c.notCreated), 0);
  }
  std::remove(fasta.c_str());
}

}  // namespace
}  // namespace morv8::test
