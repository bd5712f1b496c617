// Oligo thermodynamics against worked figures, and the character rules.
#include <gtest/gtest.h>

#include <string>

#include "seqdata/oligo_nn.h"
#include "seqdata/oligo_values.h"

namespace morv8 {
namespace {

struct Worked {
  const char* sequence;
  double enthalpy;  // kcal/mol
  double entropy;   // cal/(K mol)
  double tm;        // degrees C at 50 nM, 50 mM, two decimals
  float gc;
};

TEST(OligoNN, WorkedFigures) {
  const Worked cases[] = {
      {"ACGTACGTACGTACGTACGT", -161.2, -437.0, 53.79, 50.0f},
      {"GCGCGCGCGC", -91.2, -236.4, 43.88, 100.0f},
      {"AAAAAAAAAAAAAAAAAAAA", -145.5, -413.6, 36.65, 0.0f},
      // Column N of the entropy table differs from column T in row T only.
      {"TN", -5.6, -17.2, 0.0, 0.0f},
  };
  for (const Worked& c : cases) {
    SCOPED_TRACE(c.sequence);
    EXPECT_NEAR(CalcNNEnthalpy(c.sequence, 0), c.enthalpy, 1e-4);
    EXPECT_NEAR(CalcNNEntropy(c.sequence, 0), c.entropy, 1e-4);
    OligoValues v = ComputeOligoValues(c.sequence);
    EXPECT_EQ(v.length, static_cast<int>(std::string(c.sequence).size()));
    EXPECT_EQ(v.gc, c.gc);
    if (c.tm != 0.0) {
      EXPECT_NEAR(CalcOligoTm(c.sequence, 50, 50, 0), c.tm, 0.005);
      EXPECT_EQ(v.tm, static_cast<float>(CalcOligoTm(c.sequence, 50, 50, v.length)));
    }
  }
}

TEST(OligoNN, SingleBaseIsJustItsTwoTerminalTerms) {
  EXPECT_NEAR(CalcNNEnthalpy("G", 1), 0.2, 1e-6);    // -(-1 + -1) / 10
  EXPECT_NEAR(CalcNNEntropy("A", 1), 8.2, 1e-6);     // -(-41 + -41) / 10
}

TEST(OligoNN, ScaleFactorIsTheSinglePrecisionTenth) {
  // 1612 tenths times the widened 0.1f, not 161.2 exactly.
  EXPECT_EQ(CalcNNEnthalpy("ACGTACGTACGTACGTACGT", 20), 1612 * -static_cast<double>(0.1f));
}

TEST(OligoNN, CharactersOutsideTheTableCountAsA) {
  const std::string reference = CalcOligoTm("ACGTAACGTA", 50, 50, 0) > 0 ? "ACGTAACGTA" : "";
  ASSERT_FALSE(reference.empty());
  const double tm = CalcOligoTm(reference.c_str(), 50, 50, 0);
  const char* equivalents[] = {
      "acgtaacgta",                 // lower case
      "ACGTUACGTU",                 // U
      "ACGTRACGTW",                 // ambiguity letters
      "ACGT\xE9" "ACGT\xFF",        // codes above 127
      "ACGT-ACGT*",
  };
  for (const char* s : equivalents) EXPECT_DOUBLE_EQ(CalcOligoTm(s, 50, 50, 0), tm) << s;
}

TEST(OligoNN, LengthArgument) {
  const char* s = "ACGTACGTACGTACGTACGT";
  // Below 1: the text length.
  EXPECT_DOUBLE_EQ(CalcOligoTm(s, 50, 50, -3), CalcOligoTm(s, 50, 50, 20));
  // A prefix is computed as its own oligo.
  EXPECT_DOUBLE_EQ(CalcNNEnthalpy(s, 10), CalcNNEnthalpy("ACGTACGTAC", 0));
  EXPECT_DOUBLE_EQ(CalcOligoTm(s, 50, 50, 10), CalcOligoTm("ACGTACGTAC", 50, 50, 0));
  // Longer than the text: never read past its end.
  EXPECT_DOUBLE_EQ(CalcOligoTm("GCGC", 50, 50, 400), CalcOligoTm("GCGC", 50, 50, 4));
}

TEST(OligoNN, EmptySequenceGivesZero) {
  EXPECT_EQ(CalcNNEnthalpy("", 0), 0.0);
  EXPECT_EQ(CalcNNEntropy("", 5), 0.0);
  EXPECT_EQ(CalcOligoTm("", 50, 50, 0), 0.0);
  EXPECT_EQ(CalcOligoTm(nullptr, 50, 50, 3), 0.0);
  OligoValues v = ComputeOligoValues("");
  EXPECT_EQ(v.length, 0);
  EXPECT_EQ(v.gc, 0.0f);
  EXPECT_EQ(v.tm, 0.0f);
}

TEST(OligoNN, ConcentrationsMoveTm) {
  const char* s = "ACGTACGTACGTACGTACGT";
  const double base = CalcOligoTm(s, 50, 50, 0);
  EXPECT_GT(CalcOligoTm(s, 500, 50, 0), base);
  EXPECT_GT(CalcOligoTm(s, 50, 500, 0), base);
  EXPECT_DOUBLE_EQ(CalcOligoTm("A", 50, 50, 0), CalcOligoTm("A", 50, 1, 0));  // no salt term at n = 1
}

TEST(OligoNN, GcCountsBothCases) {
  EXPECT_EQ(ComputeOligoValues("gcAT").gc, 50.0f);
  EXPECT_EQ(ComputeOligoValues("GgCcA").gc, 80.0f);
  EXPECT_EQ(ComputeOligoValues("ACG").gc, static_cast<float>(100.0 * 2 / 3));
}

}  // namespace
}  // namespace morv8
