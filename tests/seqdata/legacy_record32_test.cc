// Record32 against hand-placed file bytes: every field at its offset, little-endian.
#include "seqdata/record32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace morv8 {
namespace {

// Checks the Record32 codec against a hand-built 444-byte image: DecodeRecord32 must read each
// text field, count and number from its fixed offset, little-endian, and EncodeRecord32 must write
// the very same bytes back, reserved ones included. FieldText must stop at a field's width when
// there is no terminator, and SetField must cut text short enough to leave room for one.
TEST(Record32, DecodesEachFieldFromItsOffset) {
  uint8_t bytes[kRecord32Size] = {};
  bytes[0] = '*';
  std::memcpy(bytes + 1, "pUC19", 5);
  std::memcpy(bytes + 21, "cloning vector", 14);
  std::memcpy(bytes + 91, "CIRCULAR ", 9);
  std::memcpy(bytes + 161, "synthetic", 9);
  std::memcpy(bytes + 220, "ref", 3);
  std::memcpy(bytes + 290, "memo", 4);
  std::memcpy(bytes + 360, "title", 5);
  bytes[424] = 0xAA;  // reserved bytes are carried, not interpreted
  bytes[428] = 0x34; bytes[429] = 0x12;                            // 0x1234
  bytes[430] = 0xBB;
  bytes[432] = 7;                                                  // record 7
  bytes[436] = 0x00; bytes[437] = 0x01; bytes[438] = 0x02; bytes[439] = 0x00;  // 0x020100
  bytes[440] = 0xFF; bytes[441] = 0xFF; bytes[442] = 0xFF; bytes[443] = 0xFF;  // -1

  Record32 r = DecodeRecord32(bytes);
  EXPECT_EQ(r.status, '*');
  EXPECT_EQ(FieldText(r.name), "pUC19");
  EXPECT_EQ(FieldText(r.definition), "cloning vector");
  EXPECT_EQ(FieldText(r.keywords), "CIRCULAR ");
  EXPECT_EQ(FieldText(r.source), "synthetic");
  EXPECT_EQ(FieldText(r.reference), "ref");
  EXPECT_EQ(FieldText(r.memo), "memo");
  EXPECT_EQ(FieldText(r.cds), "title");
  EXPECT_EQ(r.reserved424[0], 0xAA);
  EXPECT_EQ(r.annotationCount, 0x1234);
  EXPECT_EQ(r.reserved430[0], 0xBB);
  EXPECT_EQ(r.recordNumber, 7);
  EXPECT_EQ(r.ddbOffset, 0x020100);
  EXPECT_EQ(r.seqLength, -1);

  uint8_t again[kRecord32Size];
  // Encoding the decoded record reproduces the source bytes exactly, so no byte is dropped or
  // normalised on the way through.
  EncodeRecord32(r, again);
  EXPECT_EQ(0, std::memcmp(bytes, again, kRecord32Size));
}

TEST(Record32, FullWidthFieldsStayInsideTheirBytes) {
  // A name filling all 20 bytes has no terminator; reading it must stop at
  // the width instead of running into the definition.
  uint8_t bytes[kRecord32Size];
  // No zero anywhere in the buffer.
  std::memset(bytes, 'X', sizeof bytes);
  Record32 r = DecodeRecord32(bytes);
  EXPECT_EQ(FieldText(r.name), std::string(20, 'X'));
  EXPECT_EQ(FieldText(r.source), std::string(59, 'X'));
  // The last text field is 64 bytes wide, 360..423.
  EXPECT_EQ(FieldText(r.cds), std::string(64, 'X'));
}

TEST(Record32, SetFieldCutsAndTerminates) {
  struct Case { const char* text; const char* stored; };
  const Case cases[] = {
      {"", ""},
      {"short", "short"},
      {"exactly-nineteen-ch", "exactly-nineteen-ch"},
      {"twenty-characters-xx", "twenty-characters-x"},
      {"a-much-longer-name-than-the-field", "a-much-longer-name-"},
  };
  for (const Case& c : cases) {
    Record32 r{};
    // Pre-fills with 'Z' so that a terminator found afterwards was written by SetField, not left
    // over from zero-initialisation.
    std::memset(r.name, 'Z', sizeof r.name);
    SetField(r.name, c.text);
    EXPECT_EQ(FieldText(r.name), c.stored) << c.text;
    // The last byte is zero in every case, short text included; at most 19 characters fit the
    // 20-byte name.
    EXPECT_EQ(r.name[kRecord32NameWidth - 1], '\0') << c.text;
  }
}

}  // namespace
}  // namespace morv8
