/*
 * Tests the table of annotation types. FindAnnotationType turns a feature key into its index, and
 * AnnotationTypeName turns the index back into the key. GetAnnotationIDs hands out a copy of the
 * name list, which FreeAnnTypeList releases. The first kFixedAnnotationTypes indexes are pinned in
 * order; unknown keys give -1, and unknown indexes fall back to misc_feature.
 */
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
  // Each fixed key must sit at exactly its array position in both directions, so new keys can only
  // go after these.
  for (int i = 0; i < kFixedAnnotationTypes; ++i) {
    EXPECT_STREQ(AnnotationTypeName(i), fixed[i]) << "index " << i;
    EXPECT_EQ(FindAnnotationType(fixed[i]), i);
  }
  EXPECT_STREQ(AnnotationTypeName(kMiscFeatureType), "misc_feature");
}

TEST(AnnotationTypesTest, UnknownKeysAndIndexes) {
  EXPECT_EQ(FindAnnotationType("mystery_key"), -1);
  EXPECT_EQ(FindAnnotationType("cds"), -1);  // keys are case-sensitive
  EXPECT_EQ(FindAnnotationType(nullptr), -1);
  // Indexes below zero or past the table both name misc_feature.
  EXPECT_STREQ(AnnotationTypeName(-1), "misc_feature");
  EXPECT_STREQ(AnnotationTypeName(100000), "misc_feature");
  // Keys other than the fixed ones take indexes after them.
  EXPECT_GE(FindAnnotationType("repeat_region"), kFixedAnnotationTypes);
}

TEST(AnnotationTypesTest, EveryInsdcAndProteinRecordKeyHasItsType) {
  const char* keys[] = {
      "assembly_gap", "C_region", "CDS", "centromere", "D-loop", "D_segment", "exon", "gap", "gene",
      "iDNA", "intron", "J_segment", "mat_peptide", "misc_binding", "misc_difference", "misc_feature",
      "misc_recomb", "misc_RNA", "misc_structure", "mobile_element", "modified_base", "mRNA", "ncRNA",
      "N_region", "old_sequence", "operon", "oriT", "polyA_site", "precursor_RNA", "prim_transcript",
      "primer_bind", "propeptide", "protein_bind", "regulatory", "repeat_region", "rep_origin", "rRNA",
      "S_region", "sig_peptide", "source", "stem_loop", "STS", "telomere", "tmRNA", "transit_peptide",
      "tRNA", "unsure", "V_region", "V_segment", "variation", "3'UTR", "5'UTR",
      // retired keys still met in older entries
      "-10_signal", "-35_signal", "3'clip", "5'clip", "attenuator", "CAAT_signal", "conflict",
      "enhancer", "GC_signal", "LTR", "misc_signal", "mutation", "polyA_signal", "promoter", "RBS",
      "repeat_unit", "satellite", "scRNA", "snoRNA", "snRNA", "TATA_signal", "terminator", "virion",
      // protein records
      "Protein", "Region", "Site", "Bond", "SecStr", "Het", "NonStdResidue"};
  // Every key must be found and map back to the same spelling, so no listed key lacks an entry.
  for (const char* key : keys) {
    int index = FindAnnotationType(key);
    ASSERT_GE(index, 0) << key;
    EXPECT_STREQ(AnnotationTypeName(index), key);
  }
}

TEST(AnnotationTypesTest, GetAnnotationIDsCopiesTheWholeList) {
  int count = 0;
  char** list = GetAnnotationIDs(&count, 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(count, static_cast<int>(AnnotationTypeNames().size()));
  // The copied list has as many entries as AnnotationTypeNames, in the same order.
  for (int i = 0; i < count; ++i) EXPECT_EQ(AnnotationTypeNames()[i], list[i]);
  FreeAnnTypeList(count, list);
  // FreeAnnTypeList accepts an empty list given as a null pointer.
  FreeAnnTypeList(0, nullptr);
}

}  // namespace
}  // namespace morv8
