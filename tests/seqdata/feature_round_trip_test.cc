// Features come back as they went in: each fixture under fixtures/features/
// holds one kind of location or qualifier; it is imported into the sequence
// table on the private server and exported again, and Biopython must read the
// same features (key, location, qualifiers) from both files, with no warning
// from the export; EMBOSS seqret must read the export too.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "db/connection_state.h"
#include "db/seq_db_tbl.h"
#include "seqdata/seq_file_importer.h"
#include "seqdata/seq_record_export.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

const char* const kFixtures[] = {
    "join.gb",          "complement_join.gb",  "join_complement.gb",       "order.gb",
    "origin_spanning.gb", "fuzzy_ends.gb",     "site_between_bases.gb",    "single_base.gb",
    "remote_part.gb",   "multiline_translation.gb", "pseudo_qualifier.gb", "genpept_regions.gp",
    "reference_column1.gb", "long_join.gb",
};

std::string FixtureDir() { return std::string(MORV8_SOURCE_DIR) + "/tests/seqdata/fixtures/features/"; }

std::string OutputDir() { return std::string(MORV8_BINARY_DIR) + "/test-output/features/"; }

std::string RunCommand(const std::string& command, int* status) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    *status = -1;
    return "";
  }
  std::string out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  *status = ::pclose(pipe);
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FeatureRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(admin_.ok()) << admin_.error();
    ASSERT_TRUE(table_.Create(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
    table_.Sequence.compressed = 1;
    std::filesystem::create_directories(OutputDir());
  }

  // Imports one fixture (as the only record of the table's selection) and
  // exports it; returns the export's path.
  std::string RoundTrip(const std::string& fixture) {
    int before = table_.RowCount();
    EXPECT_EQ(ImportSeqFile(FixtureDir() + fixture, table_), 1) << fixture;
    std::vector<int> rows = {before + 1};
    std::string out = OutputDir() + fixture;
    EXPECT_EQ(ExportSeqRecords(out, table_, &rows), 1) << fixture;
    return out;
  }

  std::string Stored(const std::string& column, const std::string& name) {
    return admin_.Scalar("SELECT " + column + " FROM " + db_.name() + ".QUELDA_Seq_DB WHERE Name='" + name + "'");
  }

  AdminConnection admin_;
  ScopedDatabase db_{"featrt"};
  CSeqDBTbl table_;
};

TEST_F(FeatureRoundTripTest, BiopythonReadsTheSameFeaturesBackFromEveryFixture) {
  if (std::system("/usr/bin/python3 -c 'import Bio' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-biopython is not installed";
  }
  std::string pairs;
  for (const char* fixture : kFixtures) pairs += " " + FixtureDir() + fixture + " " + RoundTrip(fixture);
  bool emboss = std::system("seqret -version >/dev/null 2>&1") == 0;
  int status = 0;
  std::string out = RunCommand("/usr/bin/python3 " + std::string(MORV8_SOURCE_DIR) +
                                   "/tests/seqdata/compare_features.py" + (emboss ? " --emboss" : "") + pairs,
                               &status);
  EXPECT_EQ(status, 0) << out;
}

TEST_F(FeatureRoundTripTest, JoinedLocationIsOneFeatureWithAllItsQualifiers) {
  RoundTrip("join.gb");
  EXPECT_EQ(Stored("NumAnnotation", "JOIN"), "2");
  AnnotationObj obj;
  ASSERT_EQ(obj.ImportString(Stored("Annotation", "JOIN").c_str()), 2);
  const AnnotationObj::Feature& cds = obj.features()[1];
  EXPECT_EQ(cds.type, "CDS");
  EXPECT_EQ(cds.location, "join(12..40,50..80,100..200)");
  EXPECT_EQ(cds.name, "abcA");
  EXPECT_EQ(cds.product, "joined protein");
  ASSERT_EQ(cds.qualifiers.size(), 6u);
  EXPECT_EQ(cds.qualifiers[3].key, "product");
  EXPECT_EQ(cds.qualifiers[3].value, "\"joined protein\"");
  EXPECT_EQ(cds.qualifiers[2].value, "1");  // /codon_start=1, unquoted as written

  // The map and the entry dialog still get one entry per exon.
  std::vector<ANNOTATION_v2> parts;
  std::vector<int> owners;
  obj.GetAnnList(&parts, &owners);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(owners, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(parts[1].start, 11);
  EXPECT_EQ(parts[3].end, 200);
  EXPECT_EQ(parts[1].part, kPartOfMany | kPartFirst);
  EXPECT_EQ(parts[2].part, kPartOfMany);

  // The export writes the location once, in the INSDC columns.
  std::string text = ReadFile(OutputDir() + "join.gb");
  EXPECT_NE(text.find("\n     CDS             join(12..40,50..80,100..200)\n"
                      "                     /gene=\"abcA\"\n"),
            std::string::npos)
      << text;
}

TEST_F(FeatureRoundTripTest, ReferenceSubKeywordsReadWhereverTheyStart) {
  RoundTrip("reference_column1.gb");
  EXPECT_EQ(Stored("Ref", "REFCOL1"),
            "<a=\"Doe,J. and Roe,R.\" j=\"J. Tests 12:34-56 (2021)\">"
            "<a=\"Poe,P.\" j=\"Submitted (01-JAN-2020) Nowhere\">");
  // The features after the block are still read.
  EXPECT_EQ(Stored("NumAnnotation", "REFCOL1"), "1");
}

}  // namespace
}  // namespace morv8::test
