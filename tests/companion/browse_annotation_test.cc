/*
 * Tests BrowseAnnotation and BrowseAnnotationName. BrowseAnnotation reads one feature-table line,
 * with the key in column 6 and the location from column 22, and adds an ANNOTATION_v2 for each
 * range to a list. BrowseAnnotationName reads a qualifier line into a kind code and a value. The
 * fixture gets the type name list before each test and frees it afterwards, because
 * BrowseAnnotation takes that list and its count.
 */
#include "companion/browse_annotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/annotation_types.h"

namespace morv8 {
namespace {

class BrowseAnnotationTest : public ::testing::Test {
 protected:
  void SetUp() override { names_ = GetAnnotationIDs(&count_, 0); }
  void TearDown() override { FreeAnnTypeList(count_, names_); }

  // Ranges of one location line as "start-end" (c for complement), with the
  // line's key.
  std::string Ranges(const std::string& key, const std::string& location) {
    std::string line = "     " + key;
    // Padding the key to 21 columns puts the location at column 22.
    line.resize(21, ' ');
    line += location;
    std::vector<ANNOTATION_v2> list;
    int size = BrowseAnnotation(line.c_str(), &list, count_, names_);
    // The return value is the size of the list after the call.
    EXPECT_EQ(size, static_cast<int>(list.size()));
    std::string out;
    for (const auto& a : list) {
      if (!out.empty()) out += ' ';
      out += std::to_string(a.start) + "-" + std::to_string(a.end) + (a.direction ? "c" : "");
    }
    return out;
  }

  int count_ = 0;
  char** names_ = nullptr;
};

TEST_F(BrowseAnnotationTest, ReadsTheLocationGrammar) {
  struct Case {
    const char* location;
    const char* ranges;
  };
  // Starts become zero-based and ends stay as given: '12..40' gives 11-40, and the single base 467
  // gives 466-467. The between-bases '5^6' gives 5-5, and '102.110' reads as a range. Complement
  // toggles direction, so two nested complements cancel. Remote ranges and gap() add nothing, and
  // a location cut short keeps what was read. Reversed, zero, overflowing and malformed ranges add
  // nothing.
  const Case cases[] = {
      {"12..40", "11-40"},
      {"467", "466-467"},
      {"5^6", "5-5"},
      {"<1..>300", "0-300"},
      {"102.110", "101-110"},
      {"complement(3..9)", "2-9c"},
      {"join(1..10,20..30)", "0-10 19-30"},
      {"order(1..10, 20..30)", "0-10 19-30"},
      {"complement(join(1..10,20..30))", "0-10c 19-30c"},
      {"join(complement(1..10),40..50)", "0-10c 39-50"},
      {"complement(complement(7..8))", "6-8"},
      {"join(X12345.1:1..100,200..300)", "199-300"},
      {"join(1..10,gap(100),20..30)", "0-10 19-30"},
      {"join(1..10,20..", "0-10"},  // cut short: what was read stays
      {"join(1..10,20..30", "0-10 19-30"},
      {"30..20", ""},
      {"0..5", ""},
      {"1..99999999999", ""},
      {"abc", ""},
      {"", ""},
      {"join(((((", ""},
      {"complement(", ""},
      {"))),,,((", ""},
      {"1..5)(2..3", "0-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ranges("CDS", c.location), c.ranges) << c.location;
  }
}

TEST_F(BrowseAnnotationTest, KeyDecidesTheType) {
  std::vector<ANNOTATION_v2> list;
  // A known key gives its own index and an unknown key gives kMiscFeatureType, while the source
  // line adds no entry.
  BrowseAnnotation("     promoter        1..5", &list, count_, names_);
  BrowseAnnotation("     mystery_key     1..5", &list, count_, names_);
  BrowseAnnotation("     source          1..5000", &list, count_, names_);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].type, FindAnnotationType("promoter"));
  EXPECT_EQ(list[1].type, kMiscFeatureType);
}

TEST_F(BrowseAnnotationTest, LinesThatAreNoFeatureAddNothing) {
  const char* lines[] = {
      "                     /gene=\"x\"", "BASE COUNT    12 a   3 c", "", "     ",
      "    CDS              1..5",  // key not in column 6
  };
  for (const char* line : lines) {
    std::vector<ANNOTATION_v2> list(2);
    // Lines with no key in column 6 leave the two existing entries, so the call returns 2, the
    // list size.
    EXPECT_EQ(BrowseAnnotation(line, &list, count_, names_), 2) << line;
  }
  std::vector<ANNOTATION_v2> list;
  // A null line, list or name list makes the call return 0.
  EXPECT_EQ(BrowseAnnotation(nullptr, &list, count_, names_), 0);
  EXPECT_EQ(BrowseAnnotation("     CDS 1..5", nullptr, count_, names_), 0);
  EXPECT_EQ(BrowseAnnotation("     CDS 1..5", &list, 0, nullptr), 0);
}

TEST_F(BrowseAnnotationTest, DeeplyNestedLocationDoesNotRecurseWithoutBound) {
  std::string deep;
  // 5000 nested join( must be read without unbounded recursion, and the location gives no range.
  for (int i = 0; i < 5000; ++i) deep += "join(";
  deep += "1..2";
  EXPECT_EQ(Ranges("CDS", deep), "");
}

TEST(BrowseAnnotationNameTest, ReadsQualifierKindsAndValues) {
  struct Case {
    const char* line;
    int result;
    int kind;
    const char* value;
  };
  // Kinds: 2 for gene, label, locus_tag or standard_name; 3 for product; 4 for note; 5 for
  // direction or strand; 0 for translation; 1 for a qualifier without a value or a continuation
  // line. Quotes are stripped, doubled quotes are undone, and CR LF is trimmed. A location line,
  // an empty line or a blank line returns 0 and leaves kind at -1.
  const Case cases[] = {
      {"                     /gene=\"lacZ\"", 1, 2, "lacZ"},
      {"                     /label=lacI\r\n", 1, 2, "lacI"},
      {"                     /locus_tag=\"b0344\"", 1, 2, "b0344"},
      {"                     /standard_name=\"std\"", 1, 2, "std"},
      {"                     /product=\"beta-D-galactosidase\"", 1, 3, "beta-D-galactosidase"},
      {"                     /note=\"say \"\"hi\"\"\"", 1, 4, "say \"hi\""},
      {"                     /note=\"opened only", 1, 4, "opened only"},
      {"                     /direction=LEFT", 1, 5, "LEFT"},
      {"                     /strand=\"-\"", 1, 5, "-"},
      {"                     /translation=\"MTMI\"", 1, 0, "MTMI"},
      {"                     /pseudo", 1, 1, ""},
      {"                     continued value text\"", 1, 1, "continued value text\""},
      {"     CDS             1..5", 0, -1, ""},
      {"", 0, -1, ""},
      {"   \r\n", 0, -1, ""},
  };
  for (const Case& c : cases) {
    // value starts as 'old' and kind as -1, so each case shows what the call writes.
    std::string value = "old";
    int kind = -1;
    EXPECT_EQ(BrowseAnnotationName(c.line, &value, &kind), c.result) << c.line;
    EXPECT_EQ(kind, c.kind) << c.line;
    if (c.result) {
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
  EXPECT_EQ(BrowseAnnotationName(nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace morv8
