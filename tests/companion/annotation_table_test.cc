// Reading a FEATURES table into whole features and writing them back in the
// INSDC layout: what a reader joins must come back the same.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "companion/annotation_table_reader.h"
#include "companion/annotation_table_writer.h"
#include "companion/seq_description.h"
#include "platform/system_services.h"

namespace morv8 {
namespace {

// Each line goes to the reader as a complete piece (second argument true), and Finish hands all
// grouped features to the returned object.
AnnotationObj Read(const std::string& table) {
  AnnotationTableReader reader;
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) reader.Piece(line, true);
  AnnotationObj out;
  reader.Finish(&out);
  return out;
}

// A feature as "key location /k=v /k ..." for compact expectations.
std::string Show(const AnnotationObj::Feature& f) {
  std::string out = f.type + " " + f.location;
  for (const auto& q : f.qualifiers) out += " /" + q.key + (q.hasValue ? "=" + q.value : "");
  return out;
}

TEST(AnnotationTableReaderTest, GroupsLinesAsGenBankReadersDo) {
  struct Case {
    const char* label;
    const char* table;
    const char* feature;
  };
  // A wrapped location is joined without a blank, while a quoted value wrapped over lines is
  // joined with one blank and its trailing blanks trimmed. A translation loses its blanks, and
  // doubled quotes are kept as written. A column-1 line such as BASE COUNT ends the table, so the
  // CDS after it is not read, and source features are dropped.
  const Case cases[] = {
      {"location wrapped after a comma",
       "     CDS             join(1..10,\n                     20..30)\n", "CDS join(1..10,20..30)"},
      {"location wrapped inside a range",
       "     CDS             join(1..10,20\n                     ..30)\n", "CDS join(1..10,20..30)"},
      {"quoted value over lines, one blank between",
       "     CDS             1..9\n                     /note=\"one\n                     two  \n"
       "                     /three\"\n",
       "CDS 1..9 /note=\"one two /three\""},
      {"unquoted value over lines", "     CDS             1..9\n                     /label=a\n                     b\n",
       "CDS 1..9 /label=a b"},
      {"translation drops its blanks",
       "     CDS             1..9\n                     /translation=\"MK V\n                     LA\"\n",
       "CDS 1..9 /translation=\"MKVLA\""},
      {"qualifier without value, empty value, lone quote",
       "     gene            1..9\n                     /pseudo\n                     /note=\n"
       "                     /label=\"\n",
       "gene 1..9 /pseudo /note= /label=\""},
      {"blank after the equals sign of a quoted value",
       "     gene            1..9\n                     /note= \"x y\"\n", "gene 1..9 /note=\"x y\""},
      {"doubled quotes kept as written",
       "     gene            1..9\n                     /note=\"say \"\"hi\"\"\"\n", "gene 1..9 /note=\"say \"\"hi\"\"\""},
      {"blank lines skipped, a column-1 line ends the table",
       "     gene            1..9\n\n                     /gene=\"g\"\nBASE COUNT     1 a\n     CDS  1..2\n",
       "gene 1..9 /gene=\"g\""},
      {"source skipped", "     source          1..99\n                     /organism=\"x\"\n     RBS  3..5\n",
       "RBS 3..5"},
  };
  // Each table must give exactly one feature, shown in the compact form of Show.
  for (const Case& c : cases) {
    AnnotationObj obj = Read(c.table);
    ASSERT_EQ(obj.GetSize(), 1) << c.label;
    EXPECT_EQ(Show(obj.features()[0]), c.feature) << c.label;
  }
}

TEST(AnnotationTableReaderTest, LinePiecesAreJoinedAndSummaryFieldsFilled) {
  AnnotationTableReader reader;
  reader.Piece("     CDS             complement(join(1..10,", true);
  // A piece passed with false continues the previous piece on the same line, so '20..30))' is
  // added straight after the comma.
  reader.Piece("20..30))", false);
  reader.Piece("                     /locus_tag=\"T1\"", true);
  reader.Piece("                     /product=\"a \"\"big\"\" one\"", true);
  reader.Piece("                     /label=L", true);
  AnnotationObj out;
  reader.Finish(&out);
  ASSERT_EQ(out.GetSize(), 1);
  const AnnotationObj::Feature& f = out.features()[0];
  EXPECT_EQ(f.location, "complement(join(1..10,20..30))");
  EXPECT_EQ(f.name, "L");  // /label comes before /locus_tag
  // Summary fields come from the qualifiers and the location. The product loses its outer quotes
  // and has doubled quotes undone. The start is zero-based (1 gives 0), the end is 30, and
  // complement sets direction 1.
  EXPECT_EQ(f.product, "a \"big\" one");
  EXPECT_EQ(f.start, 0);
  EXPECT_EQ(f.end, 30);
  EXPECT_EQ(f.direction, 1);
}

TEST(AnnotationTableWriterTest, WrapsAt79ColumnsWhereReadersJoinBack) {
  // The feature needs wrapping in every part: a 30-word note with a slash and doubled quotes, a
  // 150-letter translation, a 90-letter token with no break point, and a location of 21 ranges.
  std::string longNote = "\"";
  for (int i = 0; i < 30; ++i) longNote += "word" + std::to_string(i) + " ";
  longNote += "/slash \"\"q\"\" end\"";
  std::string translation = "\"" + std::string(150, 'M') + "\"";
  std::string token = "\"" + std::string(90, 'x') + "\"";
  std::string location = "join(";
  for (int i = 0; i < 20; ++i) location += std::to_string(i * 100 + 1) + ".." + std::to_string(i * 100 + 50) + ",";
  location += "2001..2002)";
  AnnotationObj::Feature f;
  f.type = "CDS";
  f.location = location;
  f.qualifiers = {{"note", longNote, true}, {"translation", translation, true}, {"db_xref", token, true}};
  std::string out;
  AppendAnnotationFeature(&out, f);

  // The output begins with a newline, which is dropped before the text is split into lines.
  std::istringstream lines(out.substr(1));
  std::string line;
  AnnotationTableReader reader;
  while (std::getline(lines, line)) {
    // Only the line holding the unbreakable token may run past 79 columns.
    if (line.find(std::string(90, 'x')) == std::string::npos) {
      EXPECT_LE(line.size(), 79u) << line;
    }
    EXPECT_EQ(line.substr(0, 5), "     ");
    // A continuation line is blank up to column 21 and its text starts at column 22, the layout
    // the reader joins back.
    if (line[5] == ' ') {
      EXPECT_EQ(line.substr(0, 21), std::string(21, ' ')) << line;
      EXPECT_NE(line[21], ' ') << line;
    }
    reader.Piece(line, true);
  }
  // The first line has the key at column 6, padded so the location starts at column 22.
  EXPECT_EQ(out.substr(0, 27), "\n     CDS             join(");
  AnnotationObj back;
  reader.Finish(&back);
  ASSERT_EQ(back.GetSize(), 1);
  // Location and qualifiers read back unchanged, so every wrap point is one the reader joins the
  // same way.
  EXPECT_EQ(back.features()[0].location, f.location);
  EXPECT_EQ(back.features()[0].qualifiers, f.qualifiers);
}

TEST(AnnotationTableWriterTest, OldFormTextExportsAsItsEntriesDid) {
  platform::SYSTEMTIME t{};
  t.wYear = 2023;
  t.wMonth = 5;
  t.wDay = 6;
  // The clock is fixed so that both descriptions carry the same time.
  platform::SetFixedSystemTime(&t);
  AnnotationObj obj;
  obj.ImportString(
      "<gene|alpha|2|12|||0|0|0><CDS|be\"ta|13|22|beta protein|second%0Afeature|1|0|0><RBS|r|6|6|||0|0|0>"
      // A field too many, typed by hand, is no location: still the old form.
      "<RBS|r2|6|7|||0|0|0|0>");
  std::vector<ANNOTATION_v2> entries;
  obj.GetAnnList(&entries);
  for (int flag : {0, 1}) {
    // For both flag values, the description from the object must equal the one from its GetAnnList
    // entries, so old-form text exports exactly as its entries do.
    EXPECT_EQ(GetSeqDescription(flag, obj, 1, "acgtacgtacgtacgtacgtacgt", "pTEST", "DEFINITION  x", 0, 0, 0),
              GetSeqDescription(flag, &entries, 1, "acgtacgtacgtacgtacgtacgt", "pTEST", "DEFINITION  x", 0, 0, 0));
  }
  platform::SetFixedSystemTime(nullptr);
}

TEST(AnnotationTableWriterTest, MarkedEntriesWriteTheirLocationOnce) {
  AnnotationObj obj;
  for (const char* location : {"complement(join(<12..40,50..>80))", "order(5,7^8)",
                               "join(complement(90..99),complement(1..10))", "<3..9"}) {
    AnnotationObj::Feature f;
    f.type = "misc_feature";
    f.location = location;
    obj.AddFeature(f);
  }
  std::vector<ANNOTATION_v2> entries;
  obj.GetAnnList(&entries);
  std::string text = GetSeqDescription(0, &entries, 1, std::string(100, 'a').c_str(), "x", "", 0, 0, 0);
  // Entries split from a multi-range location carry part marks, so each feature's whole location
  // appears once on a single line, one after another, right up to ORIGIN.
  EXPECT_NE(text.find("\n     misc_feature    complement(join(<12..40,50..>80))\n"
                      "     misc_feature    order(5,7^8)\n"
                      "     misc_feature    join(complement(90..99),complement(1..10))\n"
                      "     misc_feature    <3..9\nORIGIN"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace morv8
