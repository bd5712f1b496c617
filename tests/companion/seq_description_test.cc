/*
 * Checks GetSeqDescription, which writes a GenBank-style text record from a name, free description
 * lines, a list of ANNOTATION_v2 features and a sequence. The fixture fixes the system date, so
 * the LOCUS line always ends in 06-MAY-2023. Feature builds annotations with zero-based,
 * end-exclusive coordinates, which the record prints one-based and inclusive. The tests cover the
 * full layout, the ORIGIN line wrapping, how locations are written and which features are left
 * out, missing inputs, and a Biopython round trip when Biopython is installed.
 */
#include "companion/seq_description.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "companion/annotation_types.h"
#include "platform/system_services.h"

namespace morv8 {
namespace {

// Each text field is copied with its own size, so CopyAnnotationText knows how much room the field
// has.
ANNOTATION_v2 Feature(const char* type, int start, int end, int direction, const char* name,
                      const char* product = "", const char* note = "") {
  ANNOTATION_v2 a = EmptyAnnotationV2();
  a.type = FindAnnotationType(type);
  a.start = start;
  a.end = end;
  a.direction = static_cast<uint8_t>(direction);
  CopyAnnotationText(a.name, sizeof a.name, name);
  CopyAnnotationText(a.product, sizeof a.product, product);
  CopyAnnotationText(a.note, sizeof a.note, note);
  return a;
}

class SeqDescriptionTest : public ::testing::Test {
 protected:
  // The date is fixed before each test; TearDown passes null to the same call afterwards.
  void SetUp() override {
    platform::SYSTEMTIME t{};
    t.wYear = 2023;
    t.wMonth = 5;
    t.wDay = 6;
    platform::SetFixedSystemTime(&t);
  }
  void TearDown() override { platform::SetFixedSystemTime(nullptr); }
};

// Trace: start 2, end 12 prints as 3..12. Direction 1 wraps the location in complement(). A quote
// in a name is doubled, and a line feed in a note becomes a space.
TEST_F(SeqDescriptionTest, WritesTheWholeRecordLayout) {
  std::vector<ANNOTATION_v2> features = {
      Feature("gene", 2, 12, 0, "alpha"),
      Feature("CDS", 13, 22, 1, "be\"ta", "beta protein", "second\nfeature"),
  };
  std::string text = GetSeqDescription(1, &features, 1, "acgtacgtacgtacgtacgtacgt", "pTEST",
                                       "DEFINITION  First.\nKEYWORDS    CIRCULAR ", 0, 0, 0);
  EXPECT_EQ(text,
            "LOCUS       pTEST                     24 bp    DNA     circular UNA 06-MAY-2023\n"
            "DEFINITION  First.\n"
            "KEYWORDS    CIRCULAR \n"
            "FEATURES             Location/Qualifiers\n"
            "     gene            3..12\n"
            "                     /label=\"alpha\"\n"
            "     CDS             complement(14..22)\n"
            "                     /label=\"be\"\"ta\"\n"
            "                     /product=\"beta protein\"\n"
            "                     /note=\"second feature\"\n"
            "ORIGIN\n"
            "        1 acgtacgtac gtacgtacgt acgt");
}

// 130 letters fill two lines of 60 and a third of 10, printed in blocks of 10 after a
// right-aligned start position. The G at index 60 opens the second line and keeps its case. The
// last line has no line feed.
TEST_F(SeqDescriptionTest, SequenceLinesHoldSixtyLettersInBlocksOfTen) {
  std::string sequence(130, 'a');
  sequence[60] = 'G';
  std::string text = GetSeqDescription(0, nullptr, 1, sequence.c_str(), "s", "", 0, 0, 0);
  std::string origin = text.substr(text.find("ORIGIN"));
  std::string a10(10, 'a');
  EXPECT_EQ(origin, "ORIGIN\n"
                    "        1 " + a10 + " " + a10 + " " + a10 + " " + a10 + " " + a10 + " " + a10 + "\n"
                    "       61 G" + std::string(9, 'a') + " " + a10 + " " + a10 + " " + a10 + " " + a10 + " " + a10 + "\n"
                    "      121 " + a10);
}

TEST_F(SeqDescriptionTest, LocationsAndTheEntriesLeftOut) {
  struct Case {
    ANNOTATION_v2 feature;
    const char* location;  // "" when the entry is left out
  };
  const Case cases[] = {
      {Feature("RBS", 6, 7, 0, ""), "7"},
      {Feature("misc_feature", 5, 5, 0, ""), "5^6"},
      {Feature("exon", 0, 30, 1, ""), "complement(1..30)"},
      {Feature("exon", 0, 0, 0, ""), ""},    // a site before the first base
      {Feature("exon", -1, 5, 0, ""), ""},   // negative start
      {Feature("exon", 9, 4, 0, ""), ""},    // end before start
      {Feature("exon", 10, 31, 0, ""), ""},  // beyond the 30 letters
  };
  // Each feature is written alone into a record of 30 letters.
  for (const Case& c : cases) {
    std::vector<ANNOTATION_v2> one = {c.feature};
    std::string text = GetSeqDescription(0, &one, 1, std::string(30, 'c').c_str(), "s", "", 0, 0, 0);
    // The line after the FEATURES heading: a feature, or ORIGIN when none.
    std::size_t at = text.find("Qualifiers\n") + 11;
    std::string line = text.substr(at, text.find('\n', at) - at);
    std::string got = line.rfind("     ", 0) == 0 ? line.substr(21) : "";
    EXPECT_EQ(got, c.location) << c.location;
  }
}

// With the third argument 0, the sequence is ignored, giving "0 bp" and a bare ORIGIN. An empty
// name becomes "unnamed", and the CDS appears here without its product or note.
TEST_F(SeqDescriptionTest, WithoutDescriptionsOrSequence) {
  std::vector<ANNOTATION_v2> features = {Feature("CDS", 0, 9, 0, "", "prod", "note")};
  std::string text = GetSeqDescription(0, &features, 0, "ignored", "", nullptr, 0, 0, 0);
  EXPECT_EQ(text,
            "LOCUS       unnamed                    0 bp    DNA     linear   UNA 06-MAY-2023\n"
            "FEATURES             Location/Qualifiers\n"
            "     CDS             1..9\n"
            "ORIGIN");
  // Blanks in the name become underscores, and protein text is measured in aa with the molecule
  // column left blank.
  std::string protein = GetSeqDescription(0, nullptr, 1, "MKLVFFEQ", "a name with blanks", "", 0, 0, 0);
  EXPECT_EQ(protein.substr(0, protein.find('\n')),
            "LOCUS       a_name_with_blanks         8 aa            linear   UNA 06-MAY-2023");
}

// An established GenBank reader accepts what we write: Biopython reads the
// same sequence, length, feature types and locations, without any warning.
TEST_F(SeqDescriptionTest, BiopythonReadsTheSameRecords) {
  if (std::system("/usr/bin/python3 -c 'import Bio' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-biopython is not installed";
  }
  struct Record {
    std::string name;
    std::string sequence;
    std::vector<ANNOTATION_v2> features;
  };
  std::string dna;
  // 250 letters from a fixed formula make the record repeatable and span five ORIGIN lines.
  for (int i = 0; i < 250; ++i) dna += "acgt"[(i * 7 + i / 3) % 4];
  const std::vector<Record> records = {
      {"pONE", dna,
       {Feature("gene", 2, 12, 0, "alpha"), Feature("CDS", 13, 122, 1, "beta", "p", "n"),
        Feature("misc_feature", 5, 5, 0, ""), Feature("RBS", 6, 7, 0, "r"),
        Feature("rep_origin", 0, 250, 1, "ori")}},
      {"name_of_19_letters", "MKLVFFEQPILSAAAAAAAAAAAAAAA", {Feature("sig_peptide", 0, 9, 0, "sp")}},
      {"empty_features", "ACGTACGTAC", {}},
  };
  // The process id keeps parallel runs from sharing a file.
  std::string path = ::testing::TempDir() + "seq_description_" + std::to_string(::getpid()) + ".gb";
  std::string expected;
  {
    std::ofstream out(path);
    for (const Record& r : records) {
      // Records are separated by a "//" line.
      out << GetSeqDescription(1, &r.features, 1, r.sequence.c_str(), r.name.c_str(),
                               "DEFINITION  d.\nKEYWORDS    k.\nREFERENCE   \n Authors: x  Journal: y  ",
                               0, 0, 0)
          << "\n//\n";
      // Biopython reports the sequence in upper case. Its start and end equal the annotation's own
      // start and end because both count from zero with an exclusive end.
      std::string upper = r.sequence;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      expected += r.name + " " + std::to_string(r.sequence.size()) + " " + upper + "\n";
      for (const ANNOTATION_v2& a : r.features) {
        expected += std::string(" ") + AnnotationTypeName(a.type) + " " + std::to_string(a.start) + " " +
                    std::to_string(a.end) + " " + (a.direction ? "-1" : "1") + "\n";
      }
    }
  }
  std::string script =
      "import sys\n"
      "from Bio import SeqIO\n"
      "for r in SeqIO.parse(sys.argv[1], 'genbank'):\n"
      "    print(r.name, len(r.seq), str(r.seq))\n"
      "    for f in r.features:\n"
      "        print('', f.type, int(f.location.start), int(f.location.end), -1 if f.location.strand == -1 else 1)\n";
  std::string scriptPath = path + ".py";
  std::ofstream(scriptPath) << script;
  // -W error turns any Python warning into an error and a non-zero exit. 2>&1 puts that message
  // into got, where the failure shows it.
  std::string command = "/usr/bin/python3 -W error " + scriptPath + " " + path + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string got;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) got += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << got;
  EXPECT_EQ(got, expected);
  std::remove(path.c_str());
  std::remove(scriptPath.c_str());
}

}  // namespace
}  // namespace morv8
