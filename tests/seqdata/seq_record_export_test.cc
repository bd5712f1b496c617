// Exporting sequence records as text, against the private server; and the
// round trip export -> import.
#include "seqdata/seq_record_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "companion/annotation_types.h"
#include "db/connection_state.h"
#include "db/seq_db_tbl.h"
#include "platform/system_services.h"
#include "seqdata/seq_file_importer.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// Reads the whole file unchanged; binary mode keeps line endings exactly as the export wrote them.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SeqRecordExportTest : public ::testing::Test {
 protected:
  // Each test gets a fresh table in its own database, a pinned clock, a per-test output path and
  // the description flag off; TearDown undoes the clock and the flag so nothing leaks into the
  // next test.
  void SetUp() override {
    ASSERT_TRUE(table_.Create(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
    table_.Sequence.compressed = 1;
    // Pins the platform clock to one fixed day; TearDown passes nullptr to release it.
    platform::SYSTEMTIME t{};
    t.wYear = 2023;
    t.wMonth = 5;
    t.wDay = 6;
    platform::SetFixedSystemTime(&t);
    // The process id and the test's name keep concurrent runs and different tests from sharing one
    // output file.
    out_ = ::testing::TempDir() + "seq_export_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // A leftover file would defeat the test that checks no file gets created.
    std::filesystem::remove(out_);
    State().exportDescriptionFlag = false;
  }
  void TearDown() override {
    platform::SetFixedSystemTime(nullptr);
    std::filesystem::remove(out_);
    State().exportDescriptionFlag = false;
  }

  // Stores a record with only name and definition set, no features, and the given raw reference
  // text.
  void Add(const char* name, const char* definition, const char* reference, const char* sequence) {
    Record32 record{};
    SetField(record.name, name);
    SetField(record.definition, definition);
    ASSERT_TRUE(PutSeqRecord(table_, record, sequence, nullptr, reference));
  }

  // The text of the REFERENCE line's successor of the first record.
  std::string ReferenceLine(const std::string& text) {
    // Only the first match is used, so with several records exported this is the first record's
    // reference.
    std::size_t at = text.find("REFERENCE   \n");
    // Returning a marker here keeps at from being advanced past npos and gives a readable
    // mismatch.
    if (at == std::string::npos) return "<no REFERENCE line>";
    // 13 is the length of "REFERENCE   \n": nine letters, three spaces and the newline.
    at += 13;
    // If no newline follows, find returns npos and substr takes the rest of the text.
    return text.substr(at, text.find('\n', at) - at);
  }

  ScopedDatabase db_{"seqexport"};
  CSeqDBTbl table_;
  std::string out_;
};

TEST_F(SeqRecordExportTest, ReferenceBlocksBecomeReadableLines) {
  Add("one", "d", "<a=\"Ann,A.\" j=\"J. One 1:2\">", "ACGT");
  Add("two", "d", "<a=\"Bob,B.\" j=\"J. Two\"><a=\"Cy,C.\" j=\"Unpublished\">", "ACGT");
  // Row numbers start at 1, so this exports only the record added first.
  std::vector<int> first = {1};
  ASSERT_EQ(ExportSeqRecords(out_, table_, &first), 1);
  // Each reference block becomes " Authors: A  Journal: J  ", so one block gives exactly this
  // line.
  EXPECT_EQ(ReferenceLine(ReadFile(out_)), " Authors: Ann,A.  Journal: J. One 1:2  ");
  std::vector<int> second = {2};
  // This check only holds because each export replaces the output file instead of appending to it.
  ASSERT_EQ(ExportSeqRecords(out_, table_, &second), 1);
  // Two blocks are joined, which is why "J. Two" is followed by three spaces: two closing its own
  // block and one opening the next.
  EXPECT_EQ(ReferenceLine(ReadFile(out_)),
            " Authors: Bob,B.  Journal: J. Two   Authors: Cy,C.  Journal: Unpublished  ");
}

TEST_F(SeqRecordExportTest, HeadingPiecesPercentSignAndEmptyDefinition) {
  Record32 record{};
  SetField(record.name, "pct");
  // Percent signs in keywords and in the reference must come out verbatim.
  SetField(record.keywords, "100% %s %d");
  SetField(record.source, "src");
  SetField(record.memo, "memo");
  ASSERT_TRUE(PutSeqRecord(table_, record, "ACGT", nullptr, "%n%s"));
  ASSERT_EQ(ExportSeqRecords(out_, table_), 1);
  std::string text = ReadFile(out_);
  // Takes everything between the LOCUS line and FEATURES; the unset definition still yields its
  // keyword with an empty value.
  std::string heading = text.substr(text.find('\n') + 1, text.find("FEATURES") - text.find('\n') - 1);
  EXPECT_EQ(heading,
            "DEFINITION  \n"
            "KEYWORDS    100% %s %d\n"
            "SOURCE      src\n"
            "MISC        memo\n"
            "REFERENCE   \n"
            "%n%s\n");
}

// A row written by other means may hold NULL in every text column and no
// sequence: its heading keeps every keyword with an empty value, and the
// record is written without sequence letters.
TEST_F(SeqRecordExportTest, NullColumnsGiveEmptyValues) {
  AdminConnection admin;
  ASSERT_TRUE(admin.ok()) << admin.error();
  // Only ROWID and Length are given, so every other column stays NULL and the row bypasses the
  // library's writer.
  ASSERT_TRUE(admin.Run("INSERT INTO " + db_.name() + ".QUELDA_Seq_DB (ROWID, Length) VALUES (1, 0)"))
      << admin.error();
  // Query makes the already open table see the row inserted over the other connection.
  ASSERT_GE(table_.Query(), 0);
  ASSERT_EQ(ExportSeqRecords(out_, table_), 1);
  std::string text = ReadFile(out_);
  EXPECT_EQ(text.find("(null)"), std::string::npos) << text;
  EXPECT_NE(text.find("\nDEFINITION  \nKEYWORDS    \nSOURCE      \nMISC        \nREFERENCE   \n"),
            std::string::npos)
      << text;
  // Length 0 is reported as 0 bp.
  EXPECT_NE(text.find(" 0 bp"), std::string::npos) << text;
  // The record ends with ORIGIN and the closing //, with no sequence lines between; 11 is the
  // length of that ending.
  EXPECT_EQ(text.substr(text.size() - 11), "\nORIGIN\n//\n");
}

TEST_F(SeqRecordExportTest, SelectedRowsInListOrderEachClosed) {
  Add("first", "d1", "", "AAAA");
  Add("second", "d2", "", "CCCC");
  Add("third", "d3", "", "GGGG");
  // Rows are exported in list order, not in table order.
  std::vector<int> rows = {3, 1};
  ASSERT_EQ(ExportSeqRecords(out_, table_, &rows), 1);
  std::string text = ReadFile(out_);
  std::size_t third = text.find("LOCUS       third");
  std::size_t first = text.find("LOCUS       first");
  EXPECT_EQ(third, 0u);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("second"), std::string::npos);
  // The four characters before the second LOCUS are the newline, // and newline that close the
  // record before it.
  EXPECT_EQ(text.substr(first - 4, 4), "\n//\n");
  EXPECT_EQ(text.substr(text.size() - 4), "\n//\n");

  // Without a list: every row, from position 1.
  ASSERT_EQ(ExportSeqRecords(out_, table_), 1);
  text = ReadFile(out_);
  EXPECT_LT(text.find("LOCUS       first"), text.find("LOCUS       second"));
  EXPECT_LT(text.find("LOCUS       second"), text.find("LOCUS       third"));
}

TEST_F(SeqRecordExportTest, NothingWrittenWithoutRowsConnectionOrWritableFile) {
  // An empty table gives 0 and must not even create the output file.
  ASSERT_EQ(ExportSeqRecords(out_, table_), 0);  // empty selection
  EXPECT_FALSE(std::filesystem::exists(out_));
  Add("x", "d", "", "ACGT");
  // An unwritable path returns 0 as well.
  EXPECT_EQ(ExportSeqRecords("/nonexistent/dir/out.txt", table_), 0);
  // A table object never opened with Create stands for a missing connection.
  CSeqDBTbl closed;
  EXPECT_EQ(ExportSeqRecords(out_, closed), 0);
  EXPECT_FALSE(std::filesystem::exists(out_));
}

// What we export reads back through our importer with the same name,
// sequence, definition and feature entries.
TEST_F(SeqRecordExportTest, ExportReadsBackThroughTheImporter) {
  // MORV8_SOURCE_DIR locates the fixture in the source tree; the import must store both of its
  // records.
  std::string fixture = std::string(MORV8_SOURCE_DIR) + "/tests/seqdata/fixtures/two_genbank_records.gb";
  ASSERT_EQ(ImportSeqFile(fixture, table_), 2);
  State().exportDescriptionFlag = true;
  ASSERT_EQ(ExportSeqRecords(out_, table_), 1);

  // Collects what the parser hands over instead of storing it, so the exported text is compared
  // without a second database.
  struct Keep : SeqRecordSink {
    bool PutRecord(const Record32& r, const std::string& seq, const ANNOTATION_v2* f, const char*) override {
      records.push_back(r);
      sequences.push_back(seq);
      // Copies annotationCount entries when features are given, otherwise an empty list, so
      // indexes line up with records.
      features.emplace_back(f, f + (f ? r.annotationCount : 0));
      return true;
    }
    std::vector<Record32> records;
    std::vector<std::string> sequences;
    std::vector<std::vector<ANNOTATION_v2>> features;
  } again;
  ASSERT_EQ(ParseSeqFileText(ReadFile(out_), out_.c_str(), &again), 2);

  struct Original : SeqRecordSink {
    bool PutRecord(const Record32& r, const std::string& seq, const ANNOTATION_v2* f, const char*) override {
      records.push_back(r);
      sequences.push_back(seq);
      features.emplace_back(f, f + (f ? r.annotationCount : 0));
      return true;
    }
    std::vector<Record32> records;
    std::vector<std::string> sequences;
    std::vector<std::vector<ANNOTATION_v2>> features;
  } original;
  // The fixture is parsed the same way, giving the reference values for the comparison.
  ASSERT_EQ(ParseSeqFileText(ReadFile(fixture), fixture.c_str(), &original), 2);

  // Records are compared by position, so the export must keep the imported order as well as the
  // content.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(FieldText(again.records[i].name), FieldText(original.records[i].name));
    EXPECT_EQ(FieldText(again.records[i].definition), FieldText(original.records[i].definition));
    EXPECT_EQ(again.sequences[i], original.sequences[i]);
    ASSERT_EQ(again.features[i].size(), original.features[i].size()) << i;
    for (std::size_t k = 0; k < again.features[i].size(); ++k) {
      const ANNOTATION_v2& a = again.features[i][k];
      const ANNOTATION_v2& b = original.features[i][k];
      EXPECT_EQ(a.type, b.type);
      EXPECT_EQ(a.start, b.start);
      EXPECT_EQ(a.end, b.end);
      EXPECT_EQ(a.direction, b.direction);
      EXPECT_STREQ(a.name, b.name);
      EXPECT_STREQ(a.product, b.product);
      EXPECT_STREQ(a.note, b.note);
    }
  }
}

}  // namespace
}  // namespace morv8::test
