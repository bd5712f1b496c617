// Real-world files into the sequence table: 8-bit text from old Windows
// files, UTF-8 cut by fixed field widths, thousands of features, empty
// values, sequences that start with a gap, and files that are not plain
// UTF-8 text. No record is lost to its bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/seq_db_tbl.h"
#include "seqdata/seq_file_importer.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

namespace fs = std::filesystem;

// Upper-case hex with two digits per byte, matching the output of MySQL's HEX(), so stored bytes
// can be compared exactly.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// Joins times copies of piece; zero or fewer times gives an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class RealWorldTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(admin_.ok()) << admin_.error();
    // The directory name carries the process id and the test name. It is removed first, so
    // leftovers from an earlier run do not count.
    dir_ = fs::temp_directory_path() / ("morv8_text_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    table_.idleSeconds = 0;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Most tests create the table here. One test builds a table with narrower columns instead and
  // only opens it.
  void CreateTable() { ASSERT_TRUE(table_.Create(db_.c_str(), DbUser().c_str(), DbPassword().c_str())); }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Hex of a column of every row, in ROWID order, joined by ','.
  std::string HexColumn(const std::string& column) {
    return admin_.Scalar("SELECT GROUP_CONCAT(HEX(" + column + ") ORDER BY ROWID SEPARATOR ',') FROM " + db_.name() +
                         ".QUELDA_Seq_DB");
  }
  std::string Scalar(const std::string& what) {
    return admin_.Scalar("SELECT " + what + " FROM " + db_.name() + ".QUELDA_Seq_DB");
  }
  std::string ColumnType(const std::string& column) {
    // information_schema gives the type in lower case, such as "text" or "mediumtext".
    return admin_.Scalar("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + db_.name() +
                         "' AND TABLE_NAME = 'QUELDA_Seq_DB' AND COLUMN_NAME = '" + column + "'");
  }
  int Logged(const std::string& start) {
    int n = 0;
    // rfind(start, 0) can only match at position 0, so this counts the lines that begin with
    // start.
    for (const std::string& line : host_.LogLines()) n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }

  RecordingHost host_;
  AdminConnection admin_;
  ScopedDatabase db_{"realtext"};
  CSeqDBTbl table_;
  fs::path dir_;
};

TEST_F(RealWorldTextTest, WindowsTextIsConvertedAndCutCharactersAreDropped) {
  CreateTable();
  // The DEFINITION value starts at column 12, so the cut at column 80 leaves 68 bytes: "x", 33
  // whole two-byte characters, and the first byte of the 34th, which is dropped.
  const std::string cutDefinition = "x" + Repeat("\xC3\xA9", 40);  // the cut at column 80 falls inside an "é"
  const std::string text =
      "LOCUS       M\xFCller1                 20 bp    DNA     linear\n"
      "DEFINITION  Gene from M\xFCller, 5 \xB5g sample.\n"
      "FEATURES             Location/Qualifiers\n"
      "     gene            1..20\n"
      "                     /note=\"10 \xB5l\"\n"
      "ORIGIN\n"
      "        1 acgtacgtac gtacgtacgt\n"
      "//\n"
      "LOCUS       cut                    20 bp    DNA     linear\n"
      "DEFINITION  " + cutDefinition + "\n"
      "ORIGIN\n"
      "        1 acgtacgtac gtacgtacgt\n"
      "//\n"
      ">" + Repeat("\xC3\xA9", 10) + "\n"  // a 19-byte name would end inside the tenth "é"
      "ACGTACGT\n"
      ">Probe \xFC" "1\n"
      "GGCCGGCC\n";
  const ImportOutcome outcome = ImportSeqFileOutcome(File("mixed.gb", text), table_);
  // The four records are two GenBank entries and two FASTA entries. Byte 0xFC becomes UTF-8 "ü"
  // and 0xB5 becomes "µ".
  EXPECT_EQ(outcome.stored, 4);
  EXPECT_FALSE(outcome.failed);
  // A 19-byte name keeps nine whole characters (18 bytes). The space in "Probe ü1" is stored as
  // "_".
  EXPECT_EQ(HexColumn("Name"), Hex("M\xC3\xBCller1") + "," + Hex("cut") + "," + Hex(Repeat("\xC3\xA9", 9)) + "," +
                                   Hex("Probe_\xC3\xBC" "1"));
  const std::string definitions = HexColumn("Definition");
  EXPECT_THAT(definitions, ::testing::StartsWith(Hex("Gene from M\xC3\xBCller, 5 \xC2\xB5g sample.") + ","));
  // 68 bytes were taken from the line: "x" and 33 whole characters.
  EXPECT_THAT(definitions, ::testing::HasSubstr("," + Hex("x" + Repeat("\xC3\xA9", 33)) + ","));
  // The first 20-base record's feature note is converted the same way as its definition.
  EXPECT_THAT(admin_.Scalar("SELECT HEX(Annotation) FROM " + db_.name() + ".QUELDA_Seq_DB WHERE Length = 20 LIMIT 1"),
              ::testing::HasSubstr(Hex("10 \xC2\xB5l")));
}

TEST_F(RealWorldTextTest, ThousandsOfFeaturesFitTheAnnotationColumn) {
  CreateTable();
  // A newly created table gives Annotation MEDIUMTEXT, while Definition stays TEXT.
  EXPECT_EQ(ColumnType("Annotation"), "mediumtext");
  EXPECT_EQ(ColumnType("Definition"), "text");
  std::string text = "LOCUS       chromosome          13000 bp    DNA     circular\nFEATURES             Location/Qualifiers\n";
  for (int i = 0; i < 1300; ++i) {
    text += "     gene            " + std::to_string(i * 10 + 1) + ".." + std::to_string(i * 10 + 9) + "\n";
    text += "                     /note=\"feature " + std::to_string(i) + " of a long chromosome record\"\n";
  }
  text += "ORIGIN\n";
  for (int i = 0; i < 13000 / 60; ++i) text += "        1 " + Repeat("acgtacgtac ", 6) + "\n";
  text += "//\n";
  const ImportOutcome outcome = ImportSeqFileOutcome(File("chromosome.gb", text), table_);
  EXPECT_EQ(outcome.stored, 1);
  EXPECT_FALSE(outcome.failed);
  EXPECT_EQ(Scalar("NumAnnotation"), "1300");
  // The 1300 features produce more than 65535 bytes, which is more than a TEXT column can hold.
  EXPECT_GT(std::stoi(Scalar("LENGTH(Annotation)")), 65535);
}

TEST_F(RealWorldTextTest, AnExistingTextColumnIsWidenedOnceWhenALongerTextComes) {
  ASSERT_TRUE(db_.CreateEmpty());
  // This table is built with Annotation as TEXT, so the import itself must widen the column.
  ASSERT_TRUE(admin_.Run("CREATE TABLE " + db_.name() +
                         ".QUELDA_Seq_DB (ROWID INT NOT NULL AUTO_INCREMENT, Type INT, Name TEXT, Source TEXT, Ref "
                         "TEXT, Misc TEXT, Definition TEXT, Keyword TEXT, Annotation TEXT, cds TEXT, Structure BLOB, "
                         "Sequence LONGBLOB, Length INT, NumAnnotation INT, PRIMARY KEY (ROWID))"));
  ASSERT_TRUE(table_.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  EXPECT_EQ(ColumnType("Annotation"), "text");
  std::string big = "LOCUS       big          100 bp    DNA     linear\nFEATURES             Location/Qualifiers\n";
  // Each of the 1500 features adds about a hundred bytes, so a single record's annotation goes
  // past the TEXT limit.
  for (int i = 0; i < 1500; ++i)
    big += "     gene            1..100\n                     /note=\"note " + std::to_string(i) + " " +
           Repeat("n", 40) + "\"\n";
  big += "ORIGIN\n        1 " + Repeat("acgtacgtac ", 10) + "\n//\n";
  const std::string path = File("big.gb", big + big);
  const ImportOutcome outcome = ImportSeqFileOutcome(path, table_);
  EXPECT_EQ(outcome.stored, 2);
  EXPECT_EQ(ColumnType("Annotation"), "mediumtext");
  EXPECT_EQ(ColumnType("Definition"), "text");
  // The second record meets the already-widened column, so the log holds exactly one widening
  // line.
  EXPECT_EQ(Logged("Column Annotation of QUELDA_Seq_DB widened to MEDIUMTEXT"), 1);
  EXPECT_EQ(Scalar("COUNT(*)"), "2");
}

TEST_F(RealWorldTextTest, EmptyValuesAreStoredEmptyNotNull) {
  CreateTable();
  ASSERT_EQ(ImportSeqFileOutcome(File("plain.fa", ">plain\nACGT\n"), table_).stored, 1);
  // The FASTA record has no structure or misc data, yet both columns hold an empty value rather
  // than NULL.
  EXPECT_EQ(Scalar("Structure IS NULL"), "0");
  EXPECT_EQ(Scalar("LENGTH(Structure)"), "0");
  EXPECT_EQ(Scalar("Misc IS NULL"), "0");
}

TEST_F(RealWorldTextTest, SequencesStartingWithAGapReadBackWithCompressionOff) {
  CreateTable();
  // Compression is off, so the stored bytes begin with the letters themselves, including a leading
  // '-' or '*'.
  table_.Sequence.compressed = 0;
  ASSERT_EQ(ImportSeqFileOutcome(File("gaps.fa", ">gap\n--ACGT\n>stop\n*MKV\n>plain\nACGT\n"), table_).stored, 3);
  ASSERT_EQ(table_.Query(), 1);
  const char* expected[] = {"--ACGT", "*MKV", "ACGT"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(table_.MoveTo(i + 1));
    // GetSequence returns a new[] buffer that the caller frees with delete[].
    char* sequence = table_.Sequence.GetSequence();
    ASSERT_NE(sequence, nullptr) << expected[i];
    EXPECT_STREQ(sequence, expected[i]);
    delete[] sequence;
  }
}

TEST_F(RealWorldTextTest, LineEndsAndEncodingsOfOldFiles) {
  CreateTable();
  // Bare CR line ends must split into lines just as LF does.
  EXPECT_EQ(ImportSeqFileOutcome(File("mac.fa", ">a\rACGT\r>b\rGGCC\r"), table_).stored, 2);
  // UTF-16 little-endian with the FF FE byte-order mark, each ASCII character followed by a zero
  // byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string(">w\nACGT\n")) utf16 += std::string(1, c) + '\0';
  EXPECT_EQ(ImportSeqFileOutcome(File("windows.fa", utf16), table_).stored, 1);
  EXPECT_EQ(HexColumn("Name"), Hex("a") + "," + Hex("b") + "," + Hex("w"));
}

TEST_F(RealWorldTextTest, FilesThatAreNotTextAreRefused) {
  CreateTable();
  std::string junk;
  // Byte (i × 7919) & 0xFF is 0 at i = 0 and at every multiple of 256, and the file does not start
  // with FF FE. It is refused for its NUL bytes.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
  const std::string path = File("junk.bin", junk);
  ImportOutcome outcome = ImportSeqFileOutcome(path, table_);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.stored, 0);
  EXPECT_EQ(Logged("Not a text file: " + path + " holds NUL bytes"), 1);
  // A directory given as the file path is refused with its own log line, and nothing is stored.
  outcome = ImportSeqFileOutcome(dir_.string(), table_);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(Logged("Unable to open file: " + dir_.string() + " is a directory"), 1);
  EXPECT_EQ(Scalar("COUNT(*)"), "0");
}

TEST_F(RealWorldTextTest, ARecordShorterThanItsLocusLineIsStoredWithAWarning) {
  CreateTable();
  const std::string text =
      "LOCUS       short                9609 bp    DNA     linear\nORIGIN\n        1 acgtacgtac gtacgtacgt\n";
  EXPECT_EQ(ImportSeqFileOutcome(File("cut.gb", text), table_).stored, 1);
  EXPECT_EQ(Logged("Record short: the sequence has 20 bases, its LOCUS line says 9609"), 1);
}

// A sequence of 2^31 bases: the same 2 MB of letters mapped over and over,
// so the test needs no 2 GB of memory. The record is refused before the
// table sees it.
TEST(LongSequence, ASequenceBeyondA32BitLengthIsRefused) {
  RecordingHost host;
  // A chunk is 2 MiB. 2^31 / 2^21 + 1 = 1025 chunks, which is 2^31 + 2^21 letters, more than
  // INT32_MAX.
  const std::size_t chunk = 2u << 20;
  const std::size_t chunks = (std::size_t{1} << 31) / chunk + 1;
  int fd = memfd_create("letters", 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(chunk)), 0);
  void* letters = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ASSERT_NE(letters, MAP_FAILED);
  std::memset(letters, 'A', chunk);
  // The letters stay in the memfd, so the write mapping can go; each later MAP_SHARED view sees
  // them.
  munmap(letters, chunk);
  const std::size_t total = chunks * chunk + 4096;
  // The address range is only reserved here, with no access and MAP_NORESERVE. The memfd's 2 MiB
  // is then mapped over it 1025 times in a row.
  char* area = static_cast<char*>(mmap(nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  ASSERT_NE(area, MAP_FAILED);
  for (std::size_t i = 0; i < chunks; ++i)
    ASSERT_NE(mmap(area + i * chunk, chunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0), MAP_FAILED);
  // A zero-filled anonymous page right after the last chunk gives the letters their terminating
  // NUL.
  ASSERT_NE(mmap(area + chunks * chunk, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0), MAP_FAILED);
  CSeqDBTbl table;
  Record32 record{};
  SetField(record.name, "huge");
  // PutSeqRecord must refuse the record from its length alone. table.adding staying false shows
  // that no row was started.
  EXPECT_FALSE(PutSeqRecord(table, record, area, nullptr, nullptr));
  EXPECT_FALSE(table.adding);
  EXPECT_THAT(host.LogLines(), ::testing::Contains("Record huge not stored: its sequence of " +
                                                   std::to_string(chunks * chunk) +
                                                   " bases is longer than 2147483647 (Length is a 32-bit column)"));
  munmap(area, total);
  close(fd);
}

}  // namespace
}  // namespace morv8::test
