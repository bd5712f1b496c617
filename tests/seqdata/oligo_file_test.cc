// Oligo files against the oligo table on the private server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "db/oligo_tbl.h"
#include "seqdata/oligo_file.h"
#include "seqdata/oligo_values.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// Reads the whole file into a string; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test gets its own scoped database holding a newly created oligo table, plus a temporary
// directory named by process id. TearDown closes the table and removes the directory.
class OligoFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdminConnection admin;
    ASSERT_TRUE(admin.ok()) << admin.error();
    ASSERT_TRUE(table_.Create(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
    dir_ = std::filesystem::temp_directory_path() / ("morv8_oligo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    table_.Close();
    std::filesystem::remove_all(dir_);
  }
  // Length, GC and Tm are computed from the sequence with ComputeOligoValues before Update,
  // because the export writes these stored columns. An ASSERT failure here only returns from this
  // helper.
  void Add(const char* name, const char* source, const char* memo, const char* sequence) {
    ASSERT_TRUE(table_.AddNew());
    table_.Name.SetText(name);
    table_.Source.SetText(source);
    table_.Memo.SetText(memo);
    table_.Sequence.SetText(sequence);
    OligoValues v = ComputeOligoValues(sequence);
    table_.Length = v.length;
    table_.GC = v.gc;
    table_.Tm = v.tm;
    ASSERT_GT(table_.Update(), 0);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  ScopedDatabase db_{"oligofile"};
  COligoTbl table_;
  std::filesystem::path dir_;
};

// Each record is "//" followed by NAME, SOURCE, MEMO, LENGTH, GC% and TM (both with one decimal)
// and SEQ. An empty field still gets its keyword and a trailing space.
TEST_F(OligoFileTest, ExportWritesEightLinesPerRecord) {
  Add("fwd1", "lab", "first", "ACGTACGTACGTACGTACGT");
  Add("rev1", "", "", "GCGCGCGCGC");
  ASSERT_TRUE(ExportOligoFile(Path("all.txt"), table_));
  EXPECT_EQ(ReadText(Path("all.txt")),
            "//\nNAME fwd1\nSOURCE lab\nMEMO first\nLENGTH 20\nGC% 50.0\nTM 53.8\nSEQ ACGTACGTACGTACGTACGT\n"
            "//\nNAME rev1\nSOURCE \nMEMO \nLENGTH 10\nGC% 100.0\nTM 43.9\nSEQ GCGCGCGCGC\n");
}

TEST_F(OligoFileTest, ExportFollowsTheRowList) {
  Add("one", "s", "m", "AAAA");
  Add("two", "s", "m", "CCCC");
  Add("three", "s", "m", "GGGG");
  // Row positions count from 1 and are written in list order: record three, then record one, with
  // record two left out.
  const std::vector<int> rows = {3, 1};
  ASSERT_TRUE(ExportOligoFile(Path("some.txt"), table_, &rows));
  const std::string text = ReadText(Path("some.txt"));
  EXPECT_LT(text.find("NAME three"), text.find("NAME one"));
  EXPECT_EQ(text.find("NAME two"), std::string::npos);

  // A position outside the selection ends the export instead of repeating a record.
  for (const std::vector<int>& bad : {std::vector<int>{2, 0, 3}, std::vector<int>{2, 9, 3}}) {
    // Record two is written first. Position 0 or 9 falls outside rows 1–3, so the export stops
    // there and no second "//" appears. The export still returns true.
    ASSERT_TRUE(ExportOligoFile(Path("bad.txt"), table_, &bad));
    const std::string written = ReadText(Path("bad.txt"));
    EXPECT_EQ(written.substr(0, 12), "//\nNAME two\n");
    EXPECT_EQ(written.find("//", 1), std::string::npos) << written;
  }
}

TEST_F(OligoFileTest, ExportRefusesWithoutRows) {
  // With no rows the export fails before any file is created.
  EXPECT_FALSE(ExportOligoFile(Path("empty.txt"), table_));
  EXPECT_FALSE(std::filesystem::exists(Path("empty.txt")));
  Add("one", "s", "m", "AAAA");
  // A path inside a directory that does not exist fails, and so does a table that was never
  // opened.
  EXPECT_FALSE(ExportOligoFile((dir_ / "missing" / "x.txt").string(), table_));
  COligoTbl closed;
  EXPECT_FALSE(ExportOligoFile(Path("closed.txt"), closed));
}

TEST_F(OligoFileTest, ExportThenImportRoundTrips) {
  Add("fwd1", "bench 3", "for the pUC insert", "ACGTACGTACGTACGTACGT");
  // Lower case and ambiguity letters in the sequence, and a memo that contains NAME, must all come
  // back unchanged.
  Add("rev1", "bench 4", "NAME in a memo", "ggatcMTRacg");
  ASSERT_TRUE(ExportOligoFile(Path("round.txt"), table_));
  // The import adds the two records as rows 3 and 4, and each is compared with the row it was
  // exported from.
  EXPECT_EQ(ImportOligoFile(Path("round.txt"), table_), 2);
  ASSERT_EQ(table_.RowCount(), 4);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(table_.MoveTo(i));
    const std::string name = table_.Name.text(), source = table_.Source.text(), memo = table_.Memo.text(),
                      sequence = table_.Sequence.text();
    const int length = table_.Length;
    const double gc = table_.GC, tm = table_.Tm;
    ASSERT_TRUE(table_.MoveTo(i + 2));
    EXPECT_EQ(table_.Name.text(), name);
    EXPECT_EQ(table_.Source.text(), source);
    EXPECT_EQ(table_.Memo.text(), memo);
    EXPECT_EQ(table_.Sequence.text(), sequence);
    EXPECT_EQ(table_.Length, length);
    EXPECT_NEAR(table_.GC, gc, 0.05);  // the file keeps one decimal
    EXPECT_NEAR(table_.Tm, tm, 0.05);
    EXPECT_EQ(table_.Type, 0);
  }
}

TEST_F(OligoFileTest, ImportWithoutRecordsOrFile) {
  {
    std::ofstream out(Path("none.txt"));
    // Without a "//" line this file holds no record.
    out << "NAME lonely\nSEQ ACGT\n";
  }
  EXPECT_EQ(ImportOligoFile(Path("none.txt"), table_), 0);
  // A missing file imports nothing and returns 0.
  EXPECT_EQ(ImportOligoFile(Path("absent.txt"), table_), 0);
  EXPECT_EQ(table_.RowCount(), 0);
}

}  // namespace
}  // namespace morv8::test
