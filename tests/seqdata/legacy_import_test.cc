// Importing a legacy file set into the sequence table on the private server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "db/seq_db_tbl.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_db_import.h"
#include "tests/seqdata/legacy_fixture.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// Builds legacy .sdb/.ddb/.adb sets with the calls from legacy_db.h, imports them with
// ImportSeqDBFile or ImportSeqDBFileOutcome into a CSeqDBTbl created in a per-test database, and
// reads the rows back through an admin connection. Each check compares a whole column across rows,
// so order and count are tested together. The fixture inherits the scratch directory, fixed date
// and scripted prompts of LegacyFilesTest, and prompts_ shows which message boxes the import
// raised.
ANNOTATION_v2 Feature(int type, int start, int end, const char* name) {
  ANNOTATION_v2 a = EmptyAnnotationV2();
  a.type = type;
  a.start = start;
  a.end = end;
  CopyAnnotationText(a.name, sizeof a.name, name);
  return a;
}

// Gives each text field a distinct value so every row column can be traced to the record field it
// came from; the definition also carries the name.
Record32 MakeRecord(const char* name, uint16_t features = 0) {
  Record32 r{};
  SetField(r.name, name);
  SetField(r.definition, std::string("def ") + name);
  SetField(r.keywords, "kw");
  SetField(r.source, "src");
  SetField(r.reference, "ref");
  SetField(r.memo, "memo");
  r.annotationCount = features;
  return r;
}

class LegacyImportTest : public LegacyFilesTest {
 protected:
  void SetUp() override {
    LegacyFilesTest::SetUp();
    ASSERT_TRUE(admin_.ok()) << admin_.error();
    // The base setup runs first for the directory and date; the table is then created in the
    // scratch database with the test credentials.
    ASSERT_TRUE(table_.Create(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  }
  // Column values of all rows in ROWID order, joined by ','.
  std::string Column(const std::string& column) {
    return admin_.Scalar("SELECT GROUP_CONCAT(" + column + " ORDER BY ROWID SEPARATOR ',') FROM " +
                         db_.name() + ".QUELDA_Seq_DB");
  }
  std::string RowCount() {
    return admin_.Scalar("SELECT COUNT(*) FROM " + db_.name() + ".QUELDA_Seq_DB");
  }
  // Three records; the second is deleted. The first carries features, of
  // which only "inside" fits both the type list and its 40 letters.
  void MakeThreeRecordSet(bool protein) {
    // The set's label is "legacy"; protein only picks the kind of set.
    CreateSeqDB(Base(), "legacy", protein);
    const ANNOTATION_v2 features[] = {
        Feature(0, 0, 40, "insidefeature"),  // kept, name cut to 7
        Feature(18, 0, 10, "type18"),        // beyond the legacy types
        Feature(1, 5, 41, "pastend"),        // ends beyond the sequence
        Feature(2, 40, 40, "atend"),         // starts at the length
        Feature(3, -1, 5, "negative"),
    };
    ASSERT_EQ(AddDBRecord(Sdb(), MakeRecord("alpha", 5), std::string(40, 'A').c_str(), features), 1);
    ASSERT_EQ(AddDBRecord(Sdb(), MakeRecord("beta"), "CCCC", nullptr), 2);
    ASSERT_EQ(AddDBRecord(Sdb(), MakeRecord("gamma"), "GGGGGG", nullptr), 3);
    // Deleting record 2 leaves its bytes in place with a '*' status, which the import must skip;
    // the delete's prompts are cleared so tests see only the import's boxes.
    DelDBRecord(Sdb().c_str(), 2);
    prompts_.asked.clear();
  }

  AdminConnection admin_;
  ScopedDatabase db_{"legacyimport"};
  CSeqDBTbl table_;
};

TEST_F(LegacyImportTest, LiveRecordsBecomeRows) {
  MakeThreeRecordSet(false);
  // The count is what the table holds: the deleted record is not stored.
  EXPECT_EQ(ImportSeqDBFile(Sdb(), table_), 2);
  // A single "Complete" box ends a successful import.
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"Complete"});
  EXPECT_EQ(Column("Name"), "alpha,gamma");
  // A nucleotide set gives Type 1 in each row.
  EXPECT_EQ(Column("Type"), "1,1");
  EXPECT_EQ(Column("Length"), "40,6");
  EXPECT_EQ(Column("Definition"), "def alpha,def gamma");
  EXPECT_EQ(Column("Source"), "src,src");
  EXPECT_EQ(Column("Misc"), "memo,memo");
  EXPECT_EQ(Column("Ref"), "ref,ref");
  EXPECT_EQ(Column("Keyword"), "kw,kw");
  // Zero bytes are stripped before comparing, so only the letters are checked.
  EXPECT_EQ(Column("REPLACE(Sequence, CHAR(0), '')"), std::string(40, 'A') + ",GGGGGG");
  // Only one of alpha's five features got through the filters.
  EXPECT_EQ(Column("NumAnnotation"), "1,0");
  AnnotationObj expected;
  // The kept type 0 feature becomes a "CDS" entry spanning 0..40; the stored Annotation text must
  // equal this object's export.
  expected.Add("CDS", "insidef", 0, 40, ".", ".", 0, 0, 0.0f);
  EXPECT_EQ(admin_.Scalar("SELECT Annotation FROM " + db_.name() + ".QUELDA_Seq_DB WHERE Name='alpha'"),
            expected.ExportOriginalString());
}

TEST_F(LegacyImportTest, ProteinSetStoresType2) {
  MakeThreeRecordSet(true);
  EXPECT_EQ(ImportSeqDBFile(Sdb(), table_), 2);
  EXPECT_EQ(Column("Type"), "2,2");
}

TEST_F(LegacyImportTest, UnreadableSequenceSkipsOnlyItsRecord) {
  MakeThreeRecordSet(false);
  // Record 1's block claims more letters than the .ddb file holds.
  std::vector<uint8_t> ddb = FileBytes(Ddb());
  // Offset 24 of record 1's block header is its letter count; 100000 lies far past the end of the
  // .ddb file.
  PutLe32(&ddb, 24, 100000);
  WriteBytes(Ddb(), ddb);
  // The outcome form reports both the number of rows stored and whether any record failed.
  const ImportOutcome outcome = ImportSeqDBFileOutcome(Sdb(), table_);
  EXPECT_EQ(outcome.stored, 1);
  EXPECT_TRUE(outcome.failed);
  // One "DB file corrupted" box for the bad record comes before "Complete", and the import still
  // goes on to gamma.
  EXPECT_EQ(prompts_.BoxTexts(), (std::vector<std::string>{"DB file corrupted", "Complete"}));
  EXPECT_EQ(Column("Name"), "gamma");
}

TEST_F(LegacyImportTest, CountBeyondTheFileStopsAtTheLastRecord) {
  MakeThreeRecordSet(false);
  std::vector<uint8_t> sdb = FileBytes(Sdb());
  // Bytes 4..7 of the .sdb header hold the record count; the import must stop at the last record
  // the file really holds, without an error box.
  PutLe32(&sdb, 4, 1000000);
  WriteBytes(Sdb(), sdb);
  EXPECT_EQ(ImportSeqDBFile(Sdb(), table_), 2);
  EXPECT_EQ(Column("Name"), "alpha,gamma");
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"Complete"});
}

TEST_F(LegacyImportTest, EmptyOrMissingSets) {
  CreateSeqDB(Base(), "empty", false);
  // A new set without records gives zero rows but still the "Complete" box.
  EXPECT_EQ(ImportSeqDBFile(Sdb(), table_), 0);
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"Complete"});
  prompts_.asked.clear();
  // A missing set beeps once, shows no box and stores nothing.
  EXPECT_EQ(ImportSeqDBFile(Sdb("missing"), table_), 0);
  EXPECT_TRUE(prompts_.BoxTexts().empty());
  EXPECT_EQ(prompts_.BeepCount(), 1);
  // The count covers both imports.
  EXPECT_EQ(RowCount(), "0");
}

}  // namespace
}  // namespace morv8::test
