/*
 * Tests AnnotationObj's text form. A list built with Add or AddFeature is exported as a string of
 * '<'-opened blocks and must import back into an equal list. GetAnnList flattens the list into
 * fixed-size ANNOTATION_v2 entries. Hostile puts the block's own delimiters, line breaks and
 * percent signs into feature texts, so the round trips show they are escaped. The import cases
 * show how hand-edited text is read leniently, and that ImportString replaces the list rather than
 * adding to it. The later tests add table-style features that carry a location and qualifiers, and
 * check that a joined location is split into one entry per range.
 */
#include "companion/annotation_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "companion/annotation_types.h"

namespace morv8 {
namespace {

// How the record commands count features in an annotation text: each '<'
// counts, and the character right after a counted '<' is not examined.
int CountMarks(const std::string& text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      ++n;
      // The extra step skips the character after a mark, so two marks in a row count as one;
      // EveryFeatureCarriesExactlyOneMark checks both this count and a plain count of '<' against
      // 3, so such an export would show as a mismatch.
      ++i;
    }
  }
  return n;
}

AnnotationObj Hostile() {
  AnnotationObj obj;
  // The first feature packs '<', '>', '|', '%', CR LF and a text that already looks escaped into
  // its name, product and note, so a round trip fails if any of them is not escaped.
  obj.Add("CDS", "a<b>c|d", 0, 120, "50% <pro>", "line1\r\nline2|%3C", 1, 7, 0.1f);
  obj.Add("gene", "", 5, 5, "", "", 0, 0, 0.0f);
  // An unknown key, a negative start, a large end, null product and note, direction 255 and a tiny
  // negative value push every number field towards its edge.
  obj.Add("my_key", "x", -3, 2000000000, nullptr, nullptr, 255, 0, -1e-7f);
  return obj;
}

TEST(AnnotationObjTest, ExportedTextReadsBackIntoAnEqualList) {
  AnnotationObj obj = Hostile();
  std::string text = obj.ExportOriginalString();
  AnnotationObj back;
  // Three features must read back equal, and the export of the copy must match byte for byte, so
  // no field of Hostile is split or altered.
  EXPECT_EQ(back.ImportString(text.c_str()), 3);
  EXPECT_EQ(back.features(), obj.features());
  EXPECT_EQ(back.ExportOriginalString(), text);
}

TEST(AnnotationObjTest, EveryFeatureCarriesExactlyOneMark) {
  std::string text = Hostile().ExportOriginalString();
  // The text opens with a mark, so nothing comes before the first block; no '\n' survives, so the
  // CR LF in the note is escaped; an empty list exports as an empty string.
  EXPECT_EQ(text.front(), '<');
  EXPECT_EQ(CountMarks(text), 3);
  EXPECT_EQ(std::count(text.begin(), text.end(), '<'), 3);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(AnnotationObj().ExportOriginalString(), "");
}

TEST(AnnotationObjTest, ImportIsLenientWithHandEditedText) {
  struct Case {
    const char* label;
    const char* text;
    int count;
    const char* firstType;
    int firstStart;
    int firstEnd;
  };
  // Text outside blocks is ignored, and missing fields become 0. 'ten' reads as 0 while '9x' keeps
  // its leading 9. An unclosed block ends at the next '<' or at the end of the text. A block with
  // an empty type is dropped, and an overflowing start becomes 0.
  const Case cases[] = {
      {"null text", nullptr, 0, "", 0, 0},
      {"no blocks", "just words", 0, "", 0, 0},
      {"text between blocks", "x<CDS|a|1|9>y\n<gene|b|2|3>", 2, "CDS", 1, 9},
      {"missing trailing fields", "<promoter|p>", 1, "promoter", 0, 0},
      {"unreadable numbers", "<CDS|a|ten|9x>", 1, "CDS", 0, 9},
      {"unclosed block", "<CDS|a|4|8", 1, "CDS", 4, 8},
      {"unclosed then next", "<CDS|a|4|8<gene|b|1|2>", 2, "CDS", 4, 8},
      {"empty type skipped", "<|a|1|2><exon|b|3|4>", 1, "exon", 3, 4},
      {"overflowing number", "<CDS|a|99999999999|5>", 1, "CDS", 0, 5},
      {"stray percent", "<CDS|50%|1|2>", 1, "CDS", 1, 2},
  };
  for (const Case& c : cases) {
    AnnotationObj obj;
    obj.Add("old", "", 0, 0, "", "", 0, 0, 0);  // replaced, not appended to
    EXPECT_EQ(obj.ImportString(c.text), c.count) << c.label;
    // Only the first feature's type and range are checked, and only when at least one feature was
    // expected.
    if (c.count > 0) {
      EXPECT_EQ(obj.features()[0].type, c.firstType) << c.label;
      EXPECT_EQ(obj.features()[0].start, c.firstStart) << c.label;
      EXPECT_EQ(obj.features()[0].end, c.firstEnd) << c.label;
    }
  }
  AnnotationObj obj;
  // A '%' that starts no escape code stays a literal character in the name.
  obj.ImportString("<CDS|50%|1|2>");
  EXPECT_EQ(obj.features()[0].name, "50%");
}

TEST(AnnotationObjTest, GetAnnListMapsTypesAndCutsTexts) {
  AnnotationObj obj;
  obj.Add("rRNA", "a_very_long_feature_name", 10, 20, "a product longer than sixteen",
          std::string(300, 'n').c_str(), 1, 2, 2.5f);
  obj.Add("no_such_key", "x", 1, 2, "", "", 0, 0, 0);
  // The list starts with five entries but must end with exactly two, so GetAnnList sets the size
  // rather than appending.
  std::vector<ANNOTATION_v2> list(5);
  obj.GetAnnList(&list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].type, FindAnnotationType("rRNA"));
  EXPECT_EQ(list[0].start, 10);
  EXPECT_EQ(list[0].end, 20);
  // Texts are cut to one less than their field size: the name to 16 characters, the product to 15
  // and the note to 127.
  EXPECT_STREQ(list[0].name, "a_very_long_feat");
  EXPECT_STREQ(list[0].product, "a product longe");
  EXPECT_EQ(std::strlen(list[0].note), 127u);
  EXPECT_EQ(list[0].direction, 1);
  EXPECT_EQ(list[0].style, 2);
  EXPECT_FLOAT_EQ(list[0].value, 2.5f);
  // A key with no type index maps to kMiscFeatureType.
  EXPECT_EQ(list[1].type, kMiscFeatureType);
}

}  // namespace
}  // namespace morv8

namespace morv8 {
namespace {

// Builds a feature the way the table reader does: a key, the raw location text and qualifiers,
// with no summary fields set.
AnnotationObj::Feature TableFeature(const char* type, const char* location,
                                    std::vector<AnnotationObj::Qualifier> qualifiers) {
  AnnotationObj::Feature f;
  f.type = type;
  f.location = location;
  f.qualifiers = std::move(qualifiers);
  return f;
}

TEST(AnnotationObjTest, FeatureFromATableKeepsLocationAndQualifiersThroughItsText) {
  AnnotationObj obj;
  // The third member of each qualifier says whether it has a value, so /pseudo (no value) and the
  // second /note (an empty value) must stay distinct through the text.
  obj.AddFeature(TableFeature("CDS", "complement(join(<12..40,50..>80))",
                              {{"gene", "\"a|b<c>\"", true},
                               {"note", "\"50% done, \"\"quoted\"\"\"", true},
                               {"pseudo", "", false},
                               {"codon_start", "1", true},
                               {"note", "", true}}));
  // An old-form feature after the table feature checks that both forms can share one text.
  obj.Add("gene", "old", 1, 5, "", "", 0, 0, 0.0f);
  std::string text = obj.ExportOriginalString();
  EXPECT_EQ(CountMarks(text), 2) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '<'), 2) << text;

  AnnotationObj back;
  ASSERT_EQ(back.ImportString(text.c_str()), 2);
  EXPECT_EQ(back.features(), obj.features());
  EXPECT_EQ(back.ExportOriginalString(), text);
  // The old-form feature after it is still a block of nine fields.
  EXPECT_EQ(text.substr(text.rfind('<')), "<gene|old|1|5|||0|0|0>");
}

TEST(AnnotationObjTest, GetAnnListGivesOneEntryPerRangeWithItsMarks) {
  AnnotationObj obj;
  obj.AddFeature(TableFeature("CDS", "complement(join(<12..40,50..>80))", {}));
  obj.AddFeature(TableFeature("Region", "order(5,J00194.1:1..9,7^8)", {}));
  obj.AddFeature(TableFeature("gene", "J00194.1:1..9", {}));
  obj.AddFeature(TableFeature("mRNA", "join(complement(90..99),complement(1..10))", {}));
  std::vector<ANNOTATION_v2> list;
  std::vector<int> owners;
  obj.GetAnnList(&list, &owners);
  struct Want {
    int start, end, direction, part, owner;
  };
  // Starts become zero-based (12 gives 11), and complement gives direction 1. kPartOfMany marks
  // every piece of a multi-range location and kPartFirst marks its first piece.
  // kPartOuterComplement is set only when complement wraps the join, not for complement inside it.
  // '<' and '>' add kPartBeforeStart and kPartAfterEnd, and order() adds kPartOrder. The remote
  // J00194.1 range adds no entry, so the gene feature (index 2) gives none and the owners go from
  // 1 to 3.
  const Want want[] = {
      {11, 40, 1, kPartOfMany | kPartFirst | kPartOuterComplement | kPartBeforeStart, 0},
      {49, 80, 1, kPartOfMany | kPartOuterComplement | kPartAfterEnd, 0},
      {4, 5, 0, kPartOfMany | kPartFirst | kPartOrder, 1},
      {7, 7, 0, kPartOfMany | kPartOrder, 1},
      {89, 99, 1, kPartOfMany | kPartFirst, 3},
      {0, 10, 1, kPartOfMany, 3},
  };
  ASSERT_EQ(list.size(), std::size(want));
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].start, want[i].start) << i;
    EXPECT_EQ(list[i].end, want[i].end) << i;
    EXPECT_EQ(list[i].direction, want[i].direction) << i;
    EXPECT_EQ(list[i].part, want[i].part) << i;
    EXPECT_EQ(owners[i], want[i].owner) << i;
  }
  // Entries keep the type index of their key, here a key used by protein records.
  EXPECT_EQ(list[2].type, FindAnnotationType("Region"));
}

}  // namespace
}  // namespace morv8
