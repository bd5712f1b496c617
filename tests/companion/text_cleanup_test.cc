/*
 * Checks the text helpers: in-place edits of NUL-terminated buffers, file-name extraction into a
 * fixed buffer, record-end detection, file existence and sequence-type guessing. The in-place
 * functions run through RunGuarded, which puts 16 guard bytes after the NUL, so a write past the
 * terminator fails the test. Each helper is also called with null to check that it returns 0 or
 * does nothing.
 */
#include "companion/text_cleanup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace morv8 {
namespace {

using InPlace = void (*)(char*);

struct InPlaceCase {
  const char* name;
  InPlace function;
  std::string input;
  std::string expected;
};

// Runs `function` on the text inside a buffer whose bytes after the NUL are
// a known pattern, so a write past the end shows up.
std::string RunGuarded(InPlace function, const std::string& input) {
  // The result is read up to the first NUL, so a function that shortens the text only needs to
  // move the terminator.
  constexpr char kGuard = '\xA5';
  std::vector<char> buffer(input.begin(), input.end());
  buffer.push_back(0);
  buffer.insert(buffer.end(), 16, kGuard);
  function(buffer.data());
  for (size_t i = input.size() + 1; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], kGuard) << "written past the NUL at offset " << i;
  return std::string(buffer.data());
}

// These adapt the two-argument PurSeq to the one-argument pointer type. Mode 1 also drops '*' and
// '-'.
void PurSeq0(char* text) { PurSeq(text, 0); }
void PurSeq1(char* text) { PurSeq(text, 1); }

TEST(TextCleanupTest, InPlaceFunctions) {
  // Trace: "       61 acgtnRYKM ACGTN\r\n" loses its position number, blanks and line end, leaving
  // "acgtnRYKMACGTN". ltrim returns nothing, so it must shift the text to the buffer's start.
  const std::vector<InPlaceCase> cases = {
      {"PurSeq keeps letters of both cases", PurSeq0, "       61 acgtnRYKM ACGTN\r\n", "acgtnRYKMACGTN"},
      {"PurSeq keeps stop and gap symbols", PurSeq0, "M*K-V 12\t", "M*K-V"},
      {"PurSeq drops 8-bit bytes and punctuation", PurSeq0, "A\xC3\xA9.C,G;T/", "ACGT"},
      {"PurSeq of a line without sequence", PurSeq0, "  120 \r\n", ""},
      {"PurSeq of empty text", PurSeq0, "", ""},
      {"PurSeq mode 1 keeps letters only", PurSeq1, "A*C-G 1", "ACG"},
      {"CheckStrEnd removes CR LF", CheckStrEnd, "LOCUS x\r\n", "LOCUS x"},
      {"CheckStrEnd removes LF CR and repeats", CheckStrEnd, "abc\n\r\n", "abc"},
      {"CheckStrEnd keeps trailing spaces", CheckStrEnd, "abc \n", "abc "},
      {"CheckStrEnd of a bare line end", CheckStrEnd, "\r\n", ""},
      {"CheckStrEnd without line end", CheckStrEnd, "abc", "abc"},
      {"CheckStrEnd keeps inner line ends", CheckStrEnd, "a\nb", "a\nb"},
      {"ltrim moves the text", ltrim, " \t\r\n abc d ", "abc d "},
      {"ltrim of blanks only", ltrim, "   ", ""},
      {"ltrim without blanks", ltrim, "abc", "abc"},
      {"rtrim", rtrim, " abc d \t\r\n", " abc d"},
      {"rtrim of blanks only", rtrim, " \t ", ""},
      {"blank_to_ replaces spaces and tabs", blank_to_, " a b\tc ", "_a_b_c_"},
      {"blank_to_ leaves line ends", blank_to_, "a\r\n", "a\r\n"},
      {"StripFastaName drops > and blanks", StripFastaName, ">  seq1", "seq1"},
      {"StripFastaName keeps the whole header", StripFastaName, "gi|123|gb|X5_desc", "gi|123|gb|X5_desc"},
      {"StripFastaName cuts at the line end", StripFastaName, "seq1\r\n", "seq1"},
      {"StripFastaName replaces control bytes", StripFastaName, "a\tb\x01" "c\x7f", "a_b_c_"},
      {"StripFastaName of a bare >", StripFastaName, ">", ""},
  };
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunGuarded(c.function, c.input), c.expected);
  }
}

TEST(TextCleanupTest, NullTextsAreIgnored) {
  PurSeq(nullptr, 0);
  CheckStrEnd(nullptr);
  ltrim(nullptr);
  rtrim(nullptr);
  blank_to_(nullptr);
  StripFastaName(nullptr);
  ExtractSeqName(nullptr, "/a/b.gb");
  EXPECT_EQ(linetype(nullptr, "//"), 0);
  EXPECT_EQ(FileExist(nullptr), 0);
  EXPECT_EQ(SeqTypeByContent(nullptr, 20), 0);
}

TEST(ExtractSeqNameTest, BaseNameWithoutExtension) {
  struct Case {
    const char* path;
    const char* name;
  };
  const std::vector<Case> cases = {
      {"/data/seqs/pUC19.gb", "pUC19"},
      {"C:\\seqs\\plasmid.fa", "plasmid"},
      {"archive.tar.gz", "archive.tar"},
      {"/dir.with.dots/noext", "noext"},
      {"/dir/.hidden", ".hidden"},
      {"/dir/", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    // Prefilling with 'x' makes a missing terminator visible.
    char buffer[272];
    std::memset(buffer, 'x', sizeof buffer);
    ExtractSeqName(buffer, c.path);
    EXPECT_STREQ(buffer, c.name) << (c.path ? c.path : "(null)");
  }
}

TEST(ExtractSeqNameTest, LongNameIsCutToTheBuffer) {
  std::string path = "/tmp/" + std::string(400, 'n') + ".gb";
  // The 400-letter name must be cut to 271 letters plus the NUL, filling 272 bytes, with the 8
  // guard bytes after them untouched.
  char buffer[272 + 8];
  std::memset(buffer, '\xA5', sizeof buffer);
  ExtractSeqName(buffer, path.c_str());
  EXPECT_EQ(std::strlen(buffer), 271u);
  for (size_t i = 272; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '\xA5') << i;
}

TEST(LinetypeTest, RecordEndMark) {
  struct Case {
    const char* line;
    const char* mark;
    int result;
  };
  const std::vector<Case> cases = {
      {"//", "//", 1},        {"//\r\n", "//", 1},   {"// trailing", "//", 1},
      {" //", "//", 0},       {"/ /", "//", 0},       {"/", "//", 0},
      {"", "//", 0},          {"ORIGIN", "//", 0},    {"//", "", 0},
      {"//", nullptr, 0},
  };
  // A line matches only when it begins with the mark. A leading blank, or an empty or null mark,
  // gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(linetype(c.line, c.mark), c.result) << "'" << c.line << "'";
}

TEST(FileExistTest, OnlyExistingRegularFiles) {
  // Directories do not count, and a file deleted after the first check must then report 0.
  std::string dir = testing::TempDir() + "file_exist_test";
  mkdir(dir.c_str(), 0700);
  std::string file = dir + "/present.adb";
  std::ofstream(file) << "x";
  EXPECT_EQ(FileExist(file.c_str()), 1);
  EXPECT_EQ(FileExist((dir + "/missing.adb").c_str()), 0);
  EXPECT_EQ(FileExist(dir.c_str()), 0);
  EXPECT_EQ(FileExist(""), 0);
  unlink(file.c_str());
  EXPECT_EQ(FileExist(file.c_str()), 0);
  rmdir(dir.c_str());
}

TEST(SeqTypeByContentTest, ProteinLettersWithinCount) {
  struct Case {
    const char* text;
    int count;
    int protein;
  };
  const std::vector<Case> cases = {
      {"ACGTNacgtn", 20, 0},
      {"RYSWKMBDHVUryswkmbdhvu", 22, 0},  // every nucleotide code, RNA included
      {"MEEPQSDPSVEPPLSQETFS", 20, 1},
      {"acgtf", 20, 1},                    // lower case counts too
      {"ACGTACGTACGTACGTACGTE", 20, 0},    // the E lies beyond the count
      {"ACGTACGTACGTACGTACGTE", 21, 1},
      {"ACG", 20, 0},                      // text shorter than the count
      {"EEEE", 0, 0},
      {"EEEE", -5, 0},
      {"12 -*acgt", 20, 0},                // symbols and digits do not count
      {"X", 20, 1},
  };
  // Trace: in "ACGTACGTACGTACGTACGTE", the E is at index 20, outside a count of 20 (indices 0 to
  // 19) but inside a count of 21. A zero or negative count gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(SeqTypeByContent(c.text, c.count), c.protein) << c.text << " / " << c.count;
}

}  // namespace
}  // namespace morv8
