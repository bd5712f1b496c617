// Creating tables from their columns and adding columns a table lacks.
#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// SmallTbl whose known-name list does not know the Score column, as a table
// registered before Score existed.
class NewColumnTbl : public SmallTbl {
 public:
  NewColumnTbl() {
    static const char* const kKnown[5] = {"ROWID", "Name", "Length", "Data", nullptr};
    knownNames = kKnown;
  }
};

TEST(TableModel, CreateStatementOfASingleColumnHasNoPrimaryKeyClause) {
  ScopedDatabase db("single");
  RecordingHost host;
  SmallTbl t(1);
  ASSERT_TRUE(t.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  EXPECT_EQ(t.LastStatement(), "CREATE TABLE T (  ROWID INT NOT NULL AUTO_INCREMENT)");
}

TEST(TableModel, RegistrationOutsideTheColumnCountOrWithALongNameIsIgnored) {
  SmallTbl t(2);
  int32_t field = 0;
  t.AddColumn(2, "Third", kColumnInt, &field);
  t.AddColumn(1, std::string(68, 'n').c_str(), kColumnInt, &field);
  EXPECT_STREQ(t.Columns()[1].name, "Name");
  t.AddColumn(1, std::string(67, 'n').c_str(), kColumnInt, &field);
  EXPECT_EQ(std::string(t.Columns()[1].name), std::string(67, 'n'));
}

TEST(TableModel, AMissingColumnIsAddedOnceAndKeepsItsValuesLater) {
  ScopedDatabase db("schema");
  RecordingHost host;
  AdminConnection admin;
  std::string table = db.name() + ".T";
  ASSERT_TRUE(admin.Run("CREATE DATABASE " + db.name()));
  ASSERT_TRUE(admin.Run("CREATE TABLE " + table +
                        " (ROWID INT NOT NULL AUTO_INCREMENT, Name TEXT, Length INT, Data BLOB, PRIMARY KEY (ROWID))"));
  ASSERT_TRUE(admin.Run("INSERT INTO " + table + " (Name, Length) VALUES ('old', 3)"));
  // The physical order must follow the registration order for rows to be read.
  NewColumnTbl t;
  ASSERT_TRUE(t.Open(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  host.Clear();
  ASSERT_EQ(t.Query(), 1);
  EXPECT_TRUE(t.schemaChecked);
  EXPECT_TRUE(host.LogLines().empty());
  EXPECT_EQ(admin.Scalar("SELECT Score FROM " + table), "0");
  ASSERT_TRUE(admin.Run("UPDATE " + table + " SET Score = 2.5"));
  t.Close();

  ASSERT_TRUE(t.Open(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  host.Clear();
  ASSERT_EQ(t.Query(), 1);
  EXPECT_THAT(host.LogLines(), ElementsAre("Error executing SQL: ALTER TABLE T ADD COLUMN Score Double"));
  EXPECT_EQ(admin.Scalar("SELECT Score FROM " + table), "2.5");
}

}  // namespace
}  // namespace morv8::test
