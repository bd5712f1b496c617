// Byte layout of the four map record types: every field at its offset,
// little-endian, and uninterpreted bytes carried through.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "seqdata/map_records.h"

namespace morv8::seqdata {
namespace {

// Builds a signed 32-bit value from four little-endian bytes. The top byte is widened to uint32_t
// before the shift by 24, so a byte of 0x80 or more does not shift into the sign bit of an int.
int32_t I32At(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// The test fills every MapFeature field, including both reserved bytes, and then checks the byte
// offset of each one in the 20-byte record. After that, Decode followed by Encode must give back
// identical bytes.
TEST(MapRecordsTest, FeatureFieldsSitAtTheirOffsets) {
  MapFeature f;
  f.kind = 2;
  f.style = 0x23;
  f.reserved[0] = 0xAB;
  f.reserved[1] = 0xCD;
  f.start = 4900;
  // Negative values check that the sign survives both Encode and I32At.
  f.end = -7;
  f.offset = -30;
  // Four different bytes make the byte order visible: little-endian puts 0x04 at offset 16 and
  // 0x01 at offset 19.
  f.width = 0x01020304;
  uint8_t b[MapFeature::kSize];
  f.Encode(b);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 0x23);
  EXPECT_EQ(b[2], 0xAB);
  EXPECT_EQ(b[3], 0xCD);
  EXPECT_EQ(I32At(b + 4), 4900);
  EXPECT_EQ(I32At(b + 8), -7);
  EXPECT_EQ(I32At(b + 12), -30);
  EXPECT_EQ(b[16], 0x04);  // little-endian
  EXPECT_EQ(b[19], 0x01);
  const MapFeature back = MapFeature::Decode(b);
  uint8_t again[MapFeature::kSize];
  back.Encode(again);
  EXPECT_EQ(0, std::memcmp(b, again, sizeof b));
}

TEST(MapRecordsTest, ShapeFieldsSitAtTheirOffsets) {
  uint8_t b[MapShape::kSize];
  // Each byte holds its index plus one, so a decoded value shows where it was read from. For
  // example, penColor 0x08070605 comes from bytes 4–7, x1 from bytes 12–15, y2 from bytes 24–27,
  // and sizeA (29) from byte 28.
  for (size_t i = 0; i < sizeof b; ++i) b[i] = static_cast<uint8_t>(i + 1);
  const MapShape s = MapShape::Decode(b);
  EXPECT_EQ(s.kind, 1);
  EXPECT_EQ(s.penWidth, 2);
  EXPECT_EQ(s.penStyle, 3);
  EXPECT_EQ(s.filled, 4);
  EXPECT_EQ(s.penColor, 0x08070605u);
  EXPECT_EQ(s.fillColor, 0x0C0B0A09u);
  EXPECT_EQ(s.x1, 0x100F0E0D);
  EXPECT_EQ(s.y2, 0x1C1B1A19);
  EXPECT_EQ(s.sizeA, 29);
  EXPECT_EQ(s.sizeB, 30);
  uint8_t again[MapShape::kSize];
  s.Encode(again);
  // Re-encoding must reproduce all 36 bytes, so Decode and Encode must keep the fields this test
  // does not name and the trailing bytes 30–35.
  EXPECT_EQ(0, std::memcmp(b, again, sizeof b)) << "bytes 30-35 must be carried through";
}

// In MapText the text area is 40 bytes, the box starts at 40 and the font at 56, with lfEscapement
// 8 bytes into it and the colour at 116. In MapCallout the text area is 24 bytes, the box starts
// at 24, the three points start at 40, the font at 64 with lfEscapement at 72, and the colour at
// 124.
TEST(MapRecordsTest, TextAndCalloutFontsSitWhereTheirEscapementIsLookedFor) {
  MapText t;
  t.SetText("pUC19");
  t.box = {10, 20, 110, 40};
  t.font.lfHeight = -12;
  t.font.lfEscapement = 900;
  t.color = 0x00112233;
  uint8_t tb[MapText::kSize];
  t.Encode(tb);
  // Comparing six bytes also checks the NUL that SetText writes after "pUC19".
  EXPECT_EQ(0, std::memcmp(tb, "pUC19\0", 6));
  EXPECT_EQ(I32At(tb + 40), 10);
  EXPECT_EQ(I32At(tb + 52), 40);
  EXPECT_EQ(I32At(tb + 56), -12);
  EXPECT_EQ(I32At(tb + 64), 900);
  EXPECT_EQ(static_cast<uint32_t>(I32At(tb + 116)), 0x00112233u);

  MapCallout c;
  c.SetText("lacZ");
  c.box = {1, 2, 3, 4};
  c.p1 = {5, 6};
  c.p2 = {7, 8};
  c.p3 = {9, -10};
  c.font.lfEscapement = 450;
  c.color = 0xFF;
  uint8_t cb[MapCallout::kSize];
  c.Encode(cb);
  EXPECT_EQ(I32At(cb + 24), 1);
  EXPECT_EQ(I32At(cb + 40), 5);
  EXPECT_EQ(I32At(cb + 52), 8);
  EXPECT_EQ(I32At(cb + 60), -10);
  EXPECT_EQ(I32At(cb + 72), 450);
  EXPECT_EQ(I32At(cb + 124), 0xFF);
  const MapCallout back = MapCallout::Decode(cb);
  EXPECT_EQ(back.Text(), "lacZ");
  EXPECT_EQ(back.p3, (platform::Point{9, -10}));
}

// With no NUL anywhere, Text() stops at the end of the text area: 40 bytes for MapText and 24 for
// MapCallout. It never runs on into the box fields that follow.
TEST(MapRecordsTest, TextsWithoutTerminatorStopAtTheirArea) {
  uint8_t b[MapText::kSize];
  std::memset(b, 'A', sizeof b);  // no NUL anywhere in the record
  EXPECT_EQ(MapText::Decode(b).Text(), std::string(40, 'A'));
  uint8_t c[MapCallout::kSize];
  std::memset(c, 'B', sizeof c);
  const MapCallout callout = MapCallout::Decode(c);
  EXPECT_EQ(callout.Text(), std::string(24, 'B'));
  EXPECT_EQ(callout.TextLength(), 24);
}

// The callout's text area is 24 bytes, so 30 characters are cut to 23 and a NUL goes in the last
// byte.
TEST(MapRecordsTest, SetTextTruncatesAndTerminates) {
  MapCallout c;
  c.SetText(std::string(30, 'x'));
  EXPECT_EQ(c.Text(), std::string(23, 'x'));
  EXPECT_EQ(c.text[23], '\0');
}

}  // namespace
}  // namespace morv8::seqdata
