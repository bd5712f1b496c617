#include "companion/annotation_types.h"

#include <gtest/gtest.h>

namespace morv8 {
namespace {

// Legacy .adb files store these indexes; they must never move.
TEST(AnnotationTypesTest, FirstEighteenIndexesAreFixed) {
  const char* fixed[kFixedAnnotationTypes] = {
      "CDS", "gene", "mRNA", "promoter", "terminator", "rep_origin",
      "misc_feature", "primer_bind", "RBS", "exon", "intron", "polyA_signal",
      "sig_peptide", "protein_bind", "LTR", "enhancer", "tRNA", "rRNA"};
  for (int i = 0; i < kFixedAnnotationTypes; ++i) {
    EXPECT_STREQ(AnnotationTypeName(i), fixed[i]) << "index " << i;
    EXPECT_EQ(FindAnnotationType(fixed[i]), i);
  }
  EXPECT_STREQ(AnnotationTypeName(kMiscFeatureType), "misc_feature");
}

TEST(AnnotationTypesTest, UnknownKeysAndIndexes) {
  EXPECT_EQ(FindAnnotationType("source"), -1);
  EXPECT_EQ(FindAnnotationType("cds"), -1);  // keys are case-sensitive
  EXPECT_EQ(FindAnnotationType(nullptr), -1);
  EXPECT_STREQ(AnnotationTypeName(-1), "misc_feature");
  EXPECT_STREQ(AnnotationTypeName(100000), "misc_feature");
  EXPECT_GE(FindAnnotationType("repeat_region"), kFixedAnnotationTypes);
}

TEST(AnnotationTypesTest, GetAnnotationIDsCopiesTheWholeList) {
  int count = 0;
  char** list = GetAnnotationIDs(&count, 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(count, static_cast<int>(AnnotationTypeNames().size()));
  for (int i = 0; i < count; ++i) EXPECT_EQ(AnnotationTypeNames()[i], list[i]);
  FreeAnnTypeList(count, list);
  FreeAnnTypeList(0, nullptr);
}

}  // namespace
}  // namespace morv8
