/*
 * Tests the fixed-size byte form of ANNOTATION_v2. EncodeAnnotationV2 writes each field
 * little-endian at a set offset within kAnnotationV2Size bytes, and DecodeAnnotationV2 reads the
 * fields back. The text helpers keep copies inside a field and terminated. Sample gives every
 * field a value whose bytes are easy to pick out.
 */
#include "companion/annotation_v2.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morv8 {
namespace {

ANNOTATION_v2 Sample() {
  ANNOTATION_v2 a = EmptyAnnotationV2();
  a.type = 3;
  a.start = -2;  // negative values must survive as two's complement
  a.end = 0x01020304;
  CopyAnnotationText(a.name, sizeof a.name, "lacZ");
  a.direction = 1;
  a.style = 0xAB;
  a.value = 1.5f;
  CopyAnnotationText(a.product, sizeof a.product, "beta-gal");
  CopyAnnotationText(a.note, sizeof a.note, "note text");
  return a;
}

TEST(AnnotationV2Test, EncodesFieldsLittleEndianAtTheirOffsets) {
  uint8_t bytes[kAnnotationV2Size];
  EncodeAnnotationV2(Sample(), bytes);
  // Offsets: type at 0, start at 4, end at 8, name at 12, direction at 29, style at 30, value at
  // 32, product at 36 and note at 52; for this sample, byte 31 and the last byte, 179, are zero.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 0);
  const uint8_t minusTwo[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(0, std::memcmp(bytes + 4, minusTwo, 4));
  const uint8_t end[4] = {0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(0, std::memcmp(bytes + 8, end, 4));
  EXPECT_STREQ(reinterpret_cast<char*>(bytes + 12), "lacZ");
  EXPECT_EQ(bytes[29], 1);
  EXPECT_EQ(bytes[30], 0xAB);
  EXPECT_EQ(bytes[31], 0);
  const uint8_t oneAndAHalf[4] = {0x00, 0x00, 0xC0, 0x3F};
  EXPECT_EQ(0, std::memcmp(bytes + 32, oneAndAHalf, 4));
  EXPECT_STREQ(reinterpret_cast<char*>(bytes + 36), "beta-gal");
  EXPECT_STREQ(reinterpret_cast<char*>(bytes + 52), "note text");
  EXPECT_EQ(bytes[179], 0);
}

TEST(AnnotationV2Test, DecodeReadsBackWhatEncodeWrote) {
  uint8_t bytes[kAnnotationV2Size];
  EncodeAnnotationV2(Sample(), bytes);
  ANNOTATION_v2 back;
  ASSERT_TRUE(DecodeAnnotationV2(bytes, sizeof bytes, &back));
  uint8_t again[kAnnotationV2Size];
  EncodeAnnotationV2(back, again);
  // Re-encoding the decoded value must give the same bytes, so decoding loses no field.
  EXPECT_EQ(0, std::memcmp(bytes, again, kAnnotationV2Size));
  EXPECT_EQ(back.start, -2);
  EXPECT_FLOAT_EQ(back.value, 1.5f);
}

TEST(AnnotationV2Test, DecodeRefusesShortInputAndTerminatesUntrustedTexts) {
  uint8_t bytes[kAnnotationV2Size];
  std::memset(bytes, 'x', sizeof bytes);
  ANNOTATION_v2 a = Sample();
  // One byte too few makes decoding fail and leaves the target as it was.
  EXPECT_FALSE(DecodeAnnotationV2(bytes, kAnnotationV2Size - 1, &a));
  EXPECT_STREQ(a.name, "lacZ");  // untouched on failure
  ASSERT_TRUE(DecodeAnnotationV2(bytes, sizeof bytes, &a));
  // A buffer of 'x' with no terminator still gives each text a length of its field size minus one.
  EXPECT_EQ(std::strlen(a.name), sizeof a.name - 1);
  EXPECT_EQ(std::strlen(a.product), sizeof a.product - 1);
  EXPECT_EQ(std::strlen(a.note), sizeof a.note - 1);
}

TEST(AnnotationV2Test, TextHelpersStayInsideTheField) {
  char field[5];
  // A 5-byte field holds four characters: the copy cuts 'abcdefgh' to 'abcd', the append stops at
  // the same limit, and a null source gives an empty text.
  CopyAnnotationText(field, sizeof field, "abcdefgh");
  EXPECT_STREQ(field, "abcd");
  CopyAnnotationText(field, sizeof field, "ab");
  AppendAnnotationText(field, sizeof field, "cdef");
  EXPECT_STREQ(field, "abcd");
  CopyAnnotationText(field, sizeof field, nullptr);
  EXPECT_STREQ(field, "");
}

}  // namespace
}  // namespace morv8
