// The tool's batch functions for legacy sets and oligo files, against the
// private server.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "include/morv8/morv8_batch_legacy.h"
#include "include/morv8/morv8_batch_oligo.h"
#include "include/morv8/morv8_legacy.h"
#include "platform/scripted_prompts.h"
#include "seqdata/oligo_values.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// Each test gets its own fixture: a scoped database named "batchlegacy", an admin connection for
// checking tables directly, the login from the test database support, and a scratch directory.
// SetUp stops the test when the admin connection failed and shows its error.
class BatchLegacyOligoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(admin_.ok()) << admin_.error();
    // The process id in the directory name keeps two test processes running at once from sharing
    // or deleting each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("morv8_batch_legacy_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The count comes back as text, so callers compare it with "1" or "3". The table name is
  // qualified with the scoped database's name.
  std::string Count(const std::string& table) {
    return admin_.Scalar("SELECT COUNT(*) FROM " + db_.name() + "." + table);
  }

  // Members are built in declaration order, so the scripted prompts exist before the admin
  // connection and the database are made.
  platform::ScriptedPrompts prompts_;
  AdminConnection admin_;
  ScopedDatabase db_{"batchlegacy"};
  std::string user_ = DbUser();
  std::string pass_ = DbPassword();
  std::filesystem::path dir_;
};

TEST_F(BatchLegacyOligoTest, LegacySetImportsIntoANewDatabase) {
  std::string base = Path("set");
  std::string label = "batch";
  // CreateSeqDB is given only the base path; the records are then added to base + ".sdb".
  CreateSeqDB(base.data(), label.data(), 0);
  MORV8_Record32 record{};
  std::snprintf(record.name, sizeof record.name, "kept");
  const std::string sdb = base + ".sdb";
  // AddDBRecord returns the position the record got: 1 for "kept", then 2 for "dropped".
  ASSERT_EQ(AddDBRecord(sdb.c_str(), record, "ACGTACGT", nullptr), 1);
  std::snprintf(record.name, sizeof record.name, "dropped");
  ASSERT_EQ(AddDBRecord(sdb.c_str(), record, "GGGG", nullptr), 2);
  // DelDBRecord takes a non-const char*, hence the const_cast.
  DelDBRecord(const_cast<char*>(sdb.c_str()), 2);

  int records = -1;
  // Success is 0, and the record count is written through the last pointer.
  EXPECT_EQ(MORV8_BatchImportLegacy(db_.c_str(), user_.c_str(), pass_.c_str(), sdb.c_str(), &records), 0);
  EXPECT_EQ(records, 1);  // what is stored: the deleted record is not
  EXPECT_EQ(Count("QUELDA_Seq_DB"), "1");
  EXPECT_EQ(admin_.Scalar("SELECT Name FROM " + db_.name() + ".QUELDA_Seq_DB"), "kept");

  // A set that does not exist returns 1 and adds nothing, so the table still holds one row.
  EXPECT_EQ(MORV8_BatchImportLegacy(db_.c_str(), user_.c_str(), pass_.c_str(), Path("none.sdb").c_str(), &records), 1);
  EXPECT_EQ(Count("QUELDA_Seq_DB"), "1");
}

TEST_F(BatchLegacyOligoTest, OligoFileInAndOut) {
  {
    std::ofstream out(Path("in.txt"));
    // The text before the first "//" is a header and is not imported. Each entry gives only NAME
    // and SEQ.
    out << "header line\n//\nNAME a1\nSEQ ACGT\n//\nNAME b2\nSEQ GGCC\n//\nNAME c3\nSEQ TTTT\n";
  }
  int stored = -1;
  EXPECT_EQ(MORV8_BatchImportOligos(db_.c_str(), user_.c_str(), pass_.c_str(), Path("in.txt").c_str(), &stored), 0);
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(Count("Oligo_Seq"), "3");

  // Positions 3 then 1 make the export write c3 before a1, in the order asked, and leave b2 out.
  const int positions[] = {3, 1};
  ASSERT_EQ(MORV8_BatchExportOligos(db_.c_str(), user_.c_str(), pass_.c_str(), Path("out.txt").c_str(), positions, 2),
            0);
  std::ifstream in(Path("out.txt"));
  std::stringstream text;
  text << in.rdbuf();
  // The file gives no LENGTH, GC% or TM lines: the import computed them.
  char tt[32], ac[32];
  // The TM lines are formatted with the same "%4.1f" as the export, so the test needs no fixed
  // temperature. TTTT's GC is 0.0, padded to " 0.0", and ACGT's is 2 of 4 bases, so 50.0.
  std::snprintf(tt, sizeof tt, "%4.1f", ComputeOligoValues("TTTT").tm);
  std::snprintf(ac, sizeof ac, "%4.1f", ComputeOligoValues("ACGT").tm);
  EXPECT_EQ(text.str(), std::string("//\nNAME c3\nSOURCE \nMEMO \nLENGTH 4\nGC%  0.0\nTM ") + tt +
                            "\nSEQ TTTT\n//\nNAME a1\nSOURCE \nMEMO \nLENGTH 4\nGC% 50.0\nTM " + ac + "\nSEQ ACGT\n");
}

TEST(OligoProperties, FiguresAsStored) {
  MORV8_OligoFigures f{};
  ASSERT_EQ(MORV8_OligoProperties("GCGCGCGCGC", &f), 0);
  EXPECT_EQ(f.length, 10);
  EXPECT_EQ(f.gc, 100.0f);
  EXPECT_NEAR(f.tm, 43.88, 0.005);
  EXPECT_NEAR(f.enthalpy, -91.2, 1e-4);
  EXPECT_NEAR(f.entropy, -236.4, 1e-4);
  // Either null pointer gives 1, and no figures are written.
  EXPECT_EQ(MORV8_OligoProperties(nullptr, &f), 1);
  EXPECT_EQ(MORV8_OligoProperties("A", nullptr), 1);
}

}  // namespace
}  // namespace morv8::test
