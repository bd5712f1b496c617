// The library side of `morv8 import` and `morv8 export`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "db/app_tables.h"
#include "include/morv8/morv8_batch_seqfile.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// Tests the library calls behind batch import and export. The first test checks that
// MORV8_SeqImportKind picks the import kind from the last four characters of a path only, ignoring
// case, and falls back to the sequence-file kind for anything else, including short, empty and
// null paths. The second test imports two fixtures into a scoped database one after the other,
// then exports two rows by position to a temporary file. Its steps depend on their order: the
// export positions assume the five rows left by both imports.
TEST(SeqBatchImportTest, ImportKindFollowsTheLastFourCharactersInAnyCase) {
  struct Case {
    const char* path;
    int kind;
  };
  // "/x/a.dmp.gb" ends in ".b" and "/x/file_dmp" ends in "_dmp", so both fall back to the sequence
  // kind; "sdb" has only three characters, while ".sdb" is exactly the four it needs.
  const Case cases[] = {
      {"/x/map.dmp", MORV8_IMPORT_MAP_FILE},   {"/x/MAP.DMP", MORV8_IMPORT_MAP_FILE},
      {"/x/old.Sdb", MORV8_IMPORT_LEGACY_SET}, {".sdb", MORV8_IMPORT_LEGACY_SET},
      {"/x/seq.gb", MORV8_IMPORT_SEQUENCE_FILE}, {"/x/a.dmp.gb", MORV8_IMPORT_SEQUENCE_FILE},
      {"sdb", MORV8_IMPORT_SEQUENCE_FILE},      {"/x/file_dmp", MORV8_IMPORT_SEQUENCE_FILE},
      {"", MORV8_IMPORT_SEQUENCE_FILE},         {nullptr, MORV8_IMPORT_SEQUENCE_FILE},
  };
  // The failing path is streamed with the message, and a null path is shown as "null" because
  // streaming a null char pointer is not allowed.
  for (const Case& c : cases) EXPECT_EQ(MORV8_SeqImportKind(c.path), c.kind) << (c.path ? c.path : "null");
}

TEST(SeqBatchImportTest, ImportCreatesTheDatabaseThenAppendsAndExports) {
  AdminConnection admin;
  ASSERT_TRUE(admin.ok()) << admin.error();
  ScopedDatabase db("seqbatch");
  std::string fixtures = std::string(MORV8_SOURCE_DIR) + "/tests/seqdata/fixtures/";
  // Starting at -1 shows that the call really wrote the record count.
  int records = -1;
  ASSERT_EQ(MORV8_BatchImportSeqFile(db.c_str(), DbUser().c_str(), DbPassword().c_str(),
                                     (fixtures + "two_genbank_records.gb").c_str(), &records),
            0);
  EXPECT_EQ(records, 2);
  ASSERT_EQ(MORV8_BatchImportSeqFile(db.c_str(), DbUser().c_str(), DbPassword().c_str(),
                                     (fixtures + "fasta_blank_line_and_adjacent.fa").c_str(), &records),
            0);
  // The count is per call (three FASTA records), not a running total; the table holds 2 + 3 = 5
  // rows afterwards.
  EXPECT_EQ(records, 3);
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM " + db.name() + ".QUELDA_Seq_DB"), "5");
  // A missing input file reports failure as 1, not 0.
  EXPECT_EQ(MORV8_BatchImportSeqFile(db.c_str(), DbUser().c_str(), DbPassword().c_str(), "/nonexistent.gb",
                                     &records),
            1);

  // The process id keeps the export files of concurrent runs apart.
  std::string out = ::testing::TempDir() + "seqbatch_" + std::to_string(::getpid()) + ".gb";
  // Row 5 is "third", the last FASTA record of the second import, and row 2 is pSECOND from the
  // first import.
  const int positions[] = {5, 2};
  ASSERT_EQ(MORV8_BatchExportSeqRecords(db.c_str(), DbUser().c_str(), DbPassword().c_str(), out.c_str(),
                                        positions, 2),
            0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  // Offset 0 shows that records are written in the order of the position list, not in table order.
  EXPECT_EQ(text.str().find("LOCUS       third"), 0u);
  EXPECT_NE(text.str().find("LOCUS       pSECOND"), std::string::npos);
  std::filesystem::remove(out);

  // A position list with a negative count is refused, not read backwards.
  EXPECT_EQ(MORV8_BatchExportSeqRecords(db.c_str(), DbUser().c_str(), DbPassword().c_str(), out.c_str(),
                                        positions, -1),
            1);
  // A refused export leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(SeqTable().IsConnected());  // the batch functions leave the table closed
}

}  // namespace
}  // namespace morv8::test
