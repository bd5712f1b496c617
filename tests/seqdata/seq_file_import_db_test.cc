// Importing sequence files into the sequence table on the private server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/morv2/do_my_hash.h"
#include "db/seq_db_tbl.h"
#include "seqdata/seq_file_importer.h"
#include "platform/system_services.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// Runs the importer against a real sequence table in a throwaway database. SetUp creates the table
// with compression switched on, and each test fills it through ImportSeqFile or PutSeqRecord. The
// tests then read rows back through the separate admin connection, or through the table itself for
// sequences. Column joins one column over all rows in ROWID order, so an expected string lists
// values in insertion order, and an empty value leaves an empty slot. host_ collects log lines so
// tests can check what the importer reported.
std::string Fixture(const std::string& name) {
  return std::string(MORV8_SOURCE_DIR) + "/tests/seqdata/fixtures/" + name;
}

// Members are built in declaration order, so the database exists before table_ is created in
// SetUp, and table_ is destroyed before db_.
class SeqFileImportDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(admin_.ok()) << admin_.error();
    ASSERT_TRUE(table_.Create(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
    // With compression on, the stored sequence is compressed, and SequenceAt shows that it still
    // reads back plain.
    table_.Sequence.compressed = 1;
  }

  // ORDER BY ROWID fixes the row order, so the second record's empty Misc value gives "First
  // comment.,".
  std::string Column(const std::string& column) {
    return admin_.Scalar("SELECT GROUP_CONCAT(" + column + " ORDER BY ROWID SEPARATOR ',') FROM " +
                         db_.name() + ".QUELDA_Seq_DB");
  }
  int Rows() {
    return std::stoi(admin_.Scalar("SELECT COUNT(*) FROM " + db_.name() + ".QUELDA_Seq_DB"));
  }
  // The plain sequence of the record at a position of the selection.
  std::string SequenceAt(int position) {
    // Positions start at 1: SequenceAt(1) reads the first imported record.
    table_.MoveTo(position);
    // The returned buffer is taken over as an array and freed with delete[]; a null result becomes
    // an empty string.
    std::unique_ptr<char[]> text(table_.Sequence.GetSequence());
    return text ? text.get() : "";
  }

  RecordingHost host_;
  AdminConnection admin_;
  ScopedDatabase db_{"seqimport"};
  CSeqDBTbl table_;
};

TEST_F(SeqFileImportDbTest, GenBankRecordsBecomeRowsWithAllColumns) {
  EXPECT_EQ(ImportSeqFile(Fixture("two_genbank_records.gb"), table_), 2);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Column("Name"), "pFIRST,pSECOND");
  EXPECT_EQ(Column("Definition"), "First test record.,Second test record.");
  EXPECT_EQ(Column("Misc"), "First comment.,");
  EXPECT_EQ(Column("Length"), "24,12");
  EXPECT_EQ(Column("Type"), "0,0");
  EXPECT_EQ(Column("NumAnnotation"), "2,1");
  // The cds column holds the DoMyHash of each record's plain sequence.
  EXPECT_EQ(Column("cds"), DoMyHash("acgtacgtacgtacgtacgtacgt") + "," + DoMyHash("ggggccccaatt"));
  EXPECT_EQ(admin_.Scalar("SELECT Ref FROM " + db_.name() + ".QUELDA_Seq_DB WHERE Name='pFIRST'"),
            "<a=\"Ann,A. and Bob,B.\" j=\"J. First 1:1-2 (2020)\">");

  // The stored sequence travels compressed and reads back plain.
  EXPECT_EQ(SequenceAt(1), "acgtacgtacgtacgtacgtacgt");
  EXPECT_EQ(SequenceAt(2), "ggggccccaatt");
  // Reading sequences back does not reset the compression flag.
  EXPECT_EQ(table_.Sequence.compressed, 1);

  AnnotationObj obj;
  // ImportString returns the number of features parsed, two here, which matches NumAnnotation for
  // pFIRST.
  ASSERT_EQ(obj.ImportString(
                admin_.Scalar("SELECT Annotation FROM " + db_.name() + ".QUELDA_Seq_DB WHERE Name='pFIRST'")
                    .c_str()),
            2);
  const auto& cds = obj.features()[1];
  EXPECT_EQ(cds.type, "CDS");
  EXPECT_EQ(cds.name, "beta");
  // The stored start of 13 for this CDS compares with Describe's "CDS 13-22c beta" in the parser
  // test; direction 1 is the complement strand.
  EXPECT_EQ(cds.start, 13);
  EXPECT_EQ(cds.end, 22);
  EXPECT_EQ(cds.product, "beta protein");
  EXPECT_EQ(cds.note, "second feature");
  EXPECT_EQ(cds.direction, 1);
}

TEST_F(SeqFileImportDbTest, TypeFromContentAndCircularKeyword) {
  // Circular LOCUS; then a FASTA file with a protein and a DNA record.
  EXPECT_EQ(ImportSeqFile(Fixture("locus_circular_keywords.gb"), table_), 1);
  std::string fasta = ::testing::TempDir() + "seqimport_types.fa";
  {
    FILE* f = std::fopen(fasta.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // N letters among ACGT still leave the record typed as DNA (0), while the protein letters give
    // type 2.
    std::fputs(">prot\nMKLVFFEQPILS\n>dna\nACGTNNACGT\n", f);
    std::fclose(f);
  }
  EXPECT_EQ(ImportSeqFile(fasta, table_), 2);
  std::remove(fasta.c_str());
  EXPECT_EQ(Column("Name"), "pCIRC,prot,dna");
  // The circular GenBank record gets type 1, the protein 2, and the DNA 0.
  EXPECT_EQ(Column("Type"), "1,2,0");
  EXPECT_EQ(Column("Keyword"), "CIRCULAR plasmid; vector.,,");
  EXPECT_EQ(Column("NumAnnotation"), "0,0,0");
}

TEST_F(SeqFileImportDbTest, ReadOnlyTableStoresNothingAndCountsNothing) {
  CSeqDBTbl reader;
  // This table is only opened, not created, and per the test name it is read-only; the import
  // stores no row and returns 0.
  ASSERT_TRUE(reader.Open(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  EXPECT_EQ(ImportSeqFile(Fixture("two_genbank_records.gb"), reader), 0);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(SeqFileImportDbTest, MissingFileGivesZeroAndNamesTheFile) {
  // Clearing first means only this import's log lines are counted, and exactly one line must name
  // the missing path.
  host_.Clear();
  std::string path = "/nonexistent/dir/missing.gb";
  EXPECT_EQ(ImportSeqFile(path, table_), 0);
  auto lines = host_.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_EQ(Rows(), 0);
}

TEST_F(SeqFileImportDbTest, PutSeqRecordUsesTheRecordReferenceWithoutReferenceText) {
  Record32 record{};
  SetField(record.name, "direct");
  SetField(record.reference, "field reference");
  // A keyword starting with "CIRCULAR " alone gives type 1 for both rows below.
  SetField(record.keywords, "CIRCULAR ");
  ANNOTATION_v2 feature = EmptyAnnotationV2();
  feature.type = 5;  // rep_origin
  feature.start = 1;
  feature.end = 3;
  // The count must match the one feature passed, so the first row gets NumAnnotation 1.
  record.annotationCount = 1;
  ASSERT_TRUE(PutSeqRecord(table_, record, "ACGTACGT", &feature, nullptr));
  // A null feature array stores no annotations, whatever the count says.
  ASSERT_TRUE(PutSeqRecord(table_, record, "ACGT", nullptr, "text reference"));
  // With no reference text, the first row takes the record's own reference field; the second row's
  // text wins over that field.
  EXPECT_EQ(Column("Ref"), "field reference,text reference");
  EXPECT_EQ(Column("Type"), "1,1");
  EXPECT_EQ(Column("NumAnnotation"), "1,0");
  // The annotation text lists the type name, then fields separated by bars, with empty ones left
  // blank.
  EXPECT_EQ(Column("Annotation"), "<rep_origin||1|3|||0|0|0>,");
}

TEST_F(SeqFileImportDbTest, PutSeqRecordDoesNotOverwriteARecordBeingEdited) {
  Record32 record{};
  SetField(record.name, "first");
  ASSERT_TRUE(PutSeqRecord(table_, record, "ACGT", nullptr, nullptr));
  ASSERT_TRUE(table_.MoveTo(1));
  // With row 1 in edit mode, PutSeqRecord returns false and does not replace the pending edit, so
  // the table still holds only "first".
  ASSERT_TRUE(table_.Edit());
  SetField(record.name, "second");
  EXPECT_FALSE(PutSeqRecord(table_, record, "GGGG", nullptr, nullptr));
  EXPECT_EQ(Column("Name"), "first");
}

// Records travel to the server in batches; one the server refuses (its
// reference text is larger than the Ref column holds) is neither stored nor
// counted, and the records around it are; the log names it with the
// server's reason.
TEST_F(SeqFileImportDbTest, ARefusedRecordInABatchIsNotCounted) {
  std::string text;
  // Each generated record is one 8-base GenBank entry with one feature; every reference adds an
  // AUTHORS line of 60 letters.
  auto record = [&](const std::string& name, int references) {
    text += "LOCUS       " + name + "  8 bp    DNA\n";
    for (int i = 0; i < references; ++i)
      text += "REFERENCE   1\n  AUTHORS   " + std::string(60, 'a') + "\n  JOURNAL   j\n";
    text += "FEATURES             Location/Qualifiers\n     misc_feature    1..8\n";
    text += "ORIGIN\n        1 acgtacgt\n//\n";
  };
  // Only r70 gets 1500 references, enough to overflow the Ref column, so 99 of the 100 records
  // should be stored.
  for (int i = 0; i < 100; ++i) record("r" + std::to_string(i), i == 70 ? 1500 : 1);
  // The database name keeps the temporary file apart from other runs.
  std::string path = platform::GetTempPathA() + "refused_record_" + db_.name() + ".gb";
  {
    // Binary mode writes the text byte for byte, without newline translation.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // The selection is opened before the import, and RowCount later shows that it sees the 99 new
  // rows.
  ASSERT_EQ(table_.Query(), 1);
  host_.Clear();
  EXPECT_EQ(ImportSeqFile(path, table_), 99);
  EXPECT_EQ(Rows(), 99);
  EXPECT_EQ(table_.RowCount(), 99);
  EXPECT_EQ(admin_.Scalar("SELECT COUNT(*) FROM " + db_.name() + ".QUELDA_Seq_DB WHERE Name='r70'"), "0");
  // Position 99 is the last stored record, r99, which comes after the refused one.
  EXPECT_EQ(SequenceAt(99), "acgtacgt");
  int errors = 0;
  // rfind with position 0 acts as a starts-with test: exactly one INSERT failure is logged for the
  // whole import.
  for (const std::string& line : host_.LogLines()) errors += line.rfind("Error executing SQL: INSERT", 0) == 0;
  EXPECT_EQ(errors, 1);
  EXPECT_THAT(host_.LogLines(), ::testing::Contains(::testing::StartsWith("Record r70 not stored: Data too long for column 'Ref'")));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace morv8::test
