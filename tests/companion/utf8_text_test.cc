// Making file text storable as UTF-8: Windows-1252 bytes, UTF-8 cut by a
// fixed width, UTF-16 files.
#include "companion/utf8_text.h"

#include <gtest/gtest.h>

namespace morv8 {
namespace {

TEST(Utf8Text, ValidityFollowsTheEncodingRules) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"plain", true},         {"M\xC3\xBCller", true}, {"\xE2\x82\xAC", true},  {"\xF0\x9F\x98\x80", true},
      {"M\xFCller", false},    {"5 \xB5g", false},      {"\xC3", false},         {"\xC0\xAF", false},  // overlong
      {"\xED\xA0\x80", false},  // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8Text, CutsNeverSplitACharacter) {
  struct Case {
    const char* text;
    std::size_t max;
    std::size_t cut;
  } cases[] = {
      {"abcdef", 3, 3},
      {"ab\xC3\xA9", 3, 2},          // inside "é": before it
      {"ab\xC3\xA9", 4, 4},          // after it
      {"a\xE2\x82\xAC", 2, 1},       // inside "€"
      {"a\xE2\x82\xAC", 3, 1},
      {"a\xF0\x9F\x98\x80z", 4, 1},  // inside a four-byte character
      {"a\xB5\xB5\xB5", 2, 2},       // Windows-1252 bytes are cut anywhere
      {"short", 80, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8CutLength(c.text, c.max), c.cut) << c.text << " max " << c.max;
}

TEST(Utf8Text, StorableTextConvertsWindowsTextAndDropsACutLastCharacter) {
  struct Case {
    const char* text;
    bool mayBeCut;
    const char* stored;
  } cases[] = {
      {"M\xFCller", false, "M\xC3\xBCller"},
      {"5 \xB5g \x80 \x93quoted\x94", false, "5 \xC2\xB5g \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"\x81", false, "\xC2\x81"},           // undefined in 1252: the control character
      {"Caf\xE9", false, "Caf\xC3\xA9"},     // a 1252 "é" at the end is not a cut character
      {"Caf\xE9", true, "Caf"},              // but in a full field it is
      {"ab\xE2\x82", true, "ab"},
      {"M\xFCller\xC3", true, "M\xC3\xBCller\xC3\x83"},  // not UTF-8 before the end: all 1252
      {"M\xC3\xBCller", false, "M\xC3\xBCller"},
  };
  for (const Case& c : cases) EXPECT_EQ(StorableText(c.text, c.mayBeCut), c.stored) << c.text;
}

TEST(Utf8Text, Utf16BecomesUtf8) {
  EXPECT_EQ(Utf16ToUtf8(std::string("A\0\xFC\0\xAC\x20", 6), true), "A\xC3\xBC\xE2\x82\xAC");
  EXPECT_EQ(Utf16ToUtf8(std::string("\0A\xD8\x3D\xDE\x00", 6), false), "A\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::string("\x00\xD8", 2), true), "\xEF\xBF\xBD");  // a lone surrogate
}

}  // namespace
}  // namespace morv8
