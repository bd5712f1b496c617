// Filter, order and console texts are raw SQL by design, but a connection of
// the library runs one statement per call: a ';' and a second statement is a
// syntax error, and the second statement never runs.
#include <cstdio>
#include <fstream>

#include "tests/db/test_tables.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

int Databases(AdminConnection& admin, const std::string& name) {
  return std::stoi(admin.Scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '" + name + "'"));
}

TEST_F(DbTest, NoTextOfTheUserRunsASecondStatement) {
  ScopedDatabase db("second");
  ScopedDatabase victim("second_victim");
  AdminConnection admin;
  SmallTbl t;
  ASSERT_TRUE(t.Create(db.c_str(), user.c_str(), pass.c_str()));
  ASSERT_EQ(AddRecord(t, "kept", 10), 1);
  const std::string second = "; CREATE DATABASE " + victim.name();

  // The SQL console's statement.
  EXPECT_EQ(t.Execute(("SELECT 1" + second).c_str()), nullptr);
  // The filter and order texts.
  t.whereText.SetText(("Length > 0" + second).c_str());
  t.orderText.SetText("");
  t.Query();
  EXPECT_LT(t.RowCount(), 1);
  t.whereText.SetText("");
  t.orderText.SetText(("Name" + second).c_str());
  t.Query();
  EXPECT_LT(t.RowCount(), 1);
  EXPECT_EQ(Databases(admin, victim.name()), 0);

  // A text that only looks like two statements, inside a string, is one.
  t.orderText.SetText("");
  t.whereText.SetText("Name <> 'a; DROP TABLE T'");
  EXPECT_TRUE(t.Query());
  EXPECT_EQ(t.RowCount(), 1);
}

TEST(ToolSecondStatement, ListFilterAndOrderRunNoSecondStatement) {
  ScopedDatabase db("second_tool");
  ScopedDatabase victim("second_tool_victim");
  AdminConnection admin;
  ASSERT_TRUE(admin.ok()) << admin.error();
  // One record, so that the ordered list of ROWIDs is asked for too.
  std::string fasta = std::string(MORV8_BINARY_DIR) + "/test-output/security_second.fa";
  std::ofstream(fasta) << ">one\nACGTACGT\n";
  ASSERT_EQ(RunTool({"import", db.name(), fasta, "--create"}).status, 0);
  std::remove(fasta.c_str());
  const std::string second = "; CREATE DATABASE " + victim.name();
  ToolResult filtered = RunTool({"list", db.name(), "--where", "1=1" + second});
  ToolResult ordered = RunTool({"list", db.name(), "--order", "Name" + second});
  EXPECT_EQ(Databases(admin, victim.name()), 0);
  EXPECT_NE(filtered.err.find("Error executing SQL"), std::string::npos) << filtered.err;
  EXPECT_NE(ordered.err.find("Error executing SQL"), std::string::npos) << ordered.err;
}

}  // namespace
}  // namespace morv8::test
