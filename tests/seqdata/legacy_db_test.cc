// The legacy file database at byte level: new sets, appended records, marked
// deletions, and reading sequences and features back.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "seqdata/legacy_db.h"
#include "tests/seqdata/legacy_fixture.h"

namespace morv8::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Drives the legacy three-file set through its public calls and checks the bytes: CreateSeqDB
// writes the .sdb header and empty .ddb and .adb files, AddDBRecord appends a 444-byte .sdb record
// plus a .ddb sequence block and an .adb feature entry, DelDBRecord marks a record with '*', and
// ReadDBSequence and ReadDBAnnotations read back. The .ddb and .adb files each end in a trailing
// header that the next append turns into the new record's own header, so offsets chain from record
// to record. Each test runs in a fresh directory under the fixture's fixed date, 2023-05-06, with
// prompts going to a scripted recorder.
Record32 MakeRecord(const char* name, uint16_t annotationCount = 0) {
  // Zero-initialised, so every field not set here, reserved bytes included, is zero;
  // annotationCount only announces features, whose entries are passed to AddDBRecord separately.
  Record32 r{};
  SetField(r.name, name);
  SetField(r.definition, "a definition");
  r.annotationCount = annotationCount;
  return r;
}

// Starts from EmptyAnnotationV2 so every field other than type, span and name keeps its empty
// value; the name copy is bounded by the array's own size.
ANNOTATION_v2 Feature(int type, int start, int end, const char* name) {
  ANNOTATION_v2 a = EmptyAnnotationV2();
  a.type = type;
  a.start = start;
  a.end = end;
  CopyAnnotationText(a.name, sizeof a.name, name);
  return a;
}

// Takes n raw bytes from offset at, zeros included, so a field and its terminator can be compared
// as std::string("first\0", 6); at + n must lie within b.
std::string Text(const Bytes& b, size_t at, size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data()) + at, n);
}

using LegacyDbTest = LegacyFilesTest;

TEST_F(LegacyDbTest, NewSetHasItsExactBytes) {
  // storedLabel is what the header keeps: the label area runs from 16 to 30 with a zero at 31, so
  // the 20-character label loses its last five characters and an empty label stays empty.
  struct Case { const char* label; bool protein; const char* storedLabel; uint8_t kind; };
  const Case cases[] = {
      {"plasmids", false, "plasmids", 'd'},
      {"twenty-character-lbl", true, "twenty-characte", 'p'},  // cut to 15
      {"", false, "", 'd'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case recreates the same set; the exact sizes checked below show that the old files are
    // replaced, not extended.
    EXPECT_EQ(CreateSeqDB(Base(), c.label, c.protein), 0);
    Bytes sdb = FileBytes(Sdb());
    // 261 is a 260-byte header plus one closing byte, 26, which the first append moves to the end
    // of the file.
    ASSERT_EQ(sdb.size(), 261u);
    EXPECT_EQ(sdb[0], 4);
    EXPECT_EQ(sdb[1], 23);  // 2023
    EXPECT_EQ(sdb[2], 5);
    EXPECT_EQ(sdb[3], 6);
    // The record count starts at zero.
    EXPECT_EQ(Le32(sdb, 4), 0);
    // Bytes 8..9 hold 260, the offset where records begin, and bytes 10..11 hold 444, the size of
    // each record, as the record offsets in the later tests confirm.
    EXPECT_EQ(Le16(sdb, 8), 260);
    EXPECT_EQ(Le16(sdb, 10), 444);
    // 'd' for a nucleotide set, 'p' for protein.
    EXPECT_EQ(sdb[12], c.kind);
    EXPECT_EQ(Bytes(sdb.begin() + 13, sdb.begin() + 16), Bytes(3, 0));
    EXPECT_STREQ(reinterpret_cast<const char*>(&sdb[16]), c.storedLabel);
    EXPECT_EQ(sdb[31], 0);
    // Byte 256 comes right after the seven 32-byte field descriptors, which fill 32..255.
    EXPECT_EQ(sdb[256], 13);
    EXPECT_EQ(Bytes(sdb.begin() + 257, sdb.begin() + 260), Bytes(3, 0));
    EXPECT_EQ(sdb[260], 26);
    // The companion files start as zeros: 40 bytes in .ddb and 20 in .adb, the size of one
    // trailing header in each.
    EXPECT_EQ(FileBytes(Ddb()), Bytes(40, 0));
    EXPECT_EQ(FileBytes(Adb()), Bytes(20, 0));
  }
}

// The header's date is the local date a user sees on the file, not UTC's.
// Twelve hours west and fourteen east of UTC, one of the two dates always
// differs from the UTC date.
TEST_F(LegacyDbTest, TheHeaderDateIsTheLocalDate) {
  // Clears the fixture's fixed date so that CreateSeqDB reads the real clock, the same one
  // localtime_r reads below.
  platform::SetFixedSystemTime(nullptr);
  const char* previous = std::getenv("TZ");
  // previous is copied because a later setenv may overwrite the string getenv returned; saved is
  // used only when TZ was set.
  const std::string saved = previous ? previous : "";
  // POSIX TZ offsets have the reversed sign: WEST+12 is twelve hours behind UTC and EAST-14 is
  // fourteen hours ahead.
  for (const char* zone : {"WEST+12", "EAST-14"}) {
    setenv("TZ", zone, 1);
    // tzset makes the new zone apply both to the code under test and to localtime_r.
    tzset();
    CreateSeqDB(Base(), "dated", 0);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::vector<uint8_t> sdb = FileBytes(Sdb());
    ASSERT_GE(sdb.size(), 4u);
    // tm_year counts from 1900, so % 100 gives the stored two-digit year; tm_mon is zero-based,
    // hence the + 1.
    EXPECT_EQ(sdb[1], local.tm_year % 100) << zone;
    EXPECT_EQ(sdb[2], local.tm_mon + 1) << zone;
    EXPECT_EQ(sdb[3], local.tm_mday) << zone;
  }
  // Puts TZ back as it was, set or unset, so later tests see the process's own zone.
  if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST_F(LegacyDbTest, FieldDescriptorsNameTheCharacterFields) {
  CreateSeqDB(Base(), "x", false);
  Bytes sdb = FileBytes(Sdb());
  // Names and widths of the seven character fields, in the order their fields lie in a record.
  const struct { const char* name; int length; } fields[] = {
      {"SEQUENCE", 20}, {"DEFINITION", 70}, {"KEYWORDS", 70}, {"SOURCE", 59},
      {"REFERENCE", 70}, {"MEMO", 70}, {"CDS", 70}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(fields[i].name);
    // Descriptors are 32 bytes each from offset 32, right after the label area: SEQUENCE at 32,
    // DEFINITION at 64, up to CDS at 224.
    const size_t d = 32 + 32 * i;
    // A descriptor is the zero-padded name, a 'C' at byte 11 and the width at byte 16, with every
    // other byte zero.
    Bytes expected(32, 0);
    std::memcpy(expected.data(), fields[i].name, std::strlen(fields[i].name));
    expected[11] = 'C';
    expected[16] = static_cast<uint8_t>(fields[i].length);
    EXPECT_EQ(Bytes(sdb.begin() + d, sdb.begin() + d + 32), expected);
  }
}

TEST_F(LegacyDbTest, FirstRecordPlacesEveryBlock) {
  CreateSeqDB(Base(), "x", false);
  const std::string seq(100, 'G');
  // AddDBRecord returns the new record's number, 1 for the first record.
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("first"), seq.c_str(), nullptr), 1);

  Bytes sdb = FileBytes(Sdb());
  // 705 = the 260-byte header + one 444-byte record + the closing byte, which moved from 260 to
  // 704.
  ASSERT_EQ(sdb.size(), 705u);
  EXPECT_EQ(Le32(sdb, 4), 1);
  // Byte 0 of a record is its status, a blank for a live record.
  EXPECT_EQ(sdb[260], ' ');
  EXPECT_EQ(Text(sdb, 261, 6), std::string("first\0", 6));
  EXPECT_EQ(Le32(sdb, 260 + 432), 1);    // record number
  EXPECT_EQ(Le32(sdb, 260 + 436), 0);    // .ddb offset
  EXPECT_EQ(Le32(sdb, 260 + 440), 100);  // length
  EXPECT_EQ(sdb[704], 26);

  Bytes ddb = FileBytes(Ddb());
  // 180 = a 40-byte block header + 100 letters + a 40-byte closing header.
  ASSERT_EQ(ddb.size(), 180u);
  EXPECT_EQ(Text(ddb, 0, 6), std::string("first\0", 6));
  // Header fields after the 20-byte name: record number at 20, letter count at 24, the header's
  // own offset at 28 (0 here, 140 in the closing header), the previous block at 32 and the next
  // header at 36, here 0 + 40 + 100 = 140.
  EXPECT_EQ(Le32(ddb, 20), 1);
  EXPECT_EQ(Le32(ddb, 24), 100);
  EXPECT_EQ(Le32(ddb, 28), 0);
  EXPECT_EQ(Le32(ddb, 32), 0);
  EXPECT_EQ(Le32(ddb, 36), 140);
  EXPECT_EQ(Text(ddb, 40, 100), seq);
  // The closing header carries the last name and points back at the block.
  EXPECT_EQ(Text(ddb, 140, 6), std::string("first\0", 6));
  // The closing header has record number and length 0 and no next header; the next append fills
  // these in.
  EXPECT_EQ(Le32(ddb, 160), 0);
  EXPECT_EQ(Le32(ddb, 164), 0);
  EXPECT_EQ(Le32(ddb, 168), 140);
  EXPECT_EQ(Le32(ddb, 172), 0);
  EXPECT_EQ(Le32(ddb, 176), 0);

  Bytes adb = FileBytes(Adb());
  // 5800 = record 1's entry, a 20-byte head with 32 feature slots of 180 bytes (20 + 32 * 180 =
  // 5780), plus the 20-byte trailing head.
  ASSERT_EQ(adb.size(), 5800u);
  // Entry head: record number at 0, features used at 4, slot capacity at 6, the head's own offset
  // at 8, a field at 12 that is 0 here, and the next head at 16.
  EXPECT_EQ(Le32(adb, 0), 1);
  EXPECT_EQ(Le16(adb, 4), 0);
  EXPECT_EQ(Le16(adb, 6), 32);
  EXPECT_EQ(Le32(adb, 8), 0);
  EXPECT_EQ(Le32(adb, 12), 0);
  EXPECT_EQ(Le32(adb, 16), 5780);
  // The trailing head already announces 32 slots and its own offset, 5780, but carries no record
  // number yet.
  EXPECT_EQ(Le32(adb, 5780), 0);
  EXPECT_EQ(Le16(adb, 5784), 0);
  EXPECT_EQ(Le16(adb, 5786), 32);
  EXPECT_EQ(Le32(adb, 5788), 5780);
  EXPECT_EQ(Le32(adb, 5792), 0);
  EXPECT_EQ(Le32(adb, 5796), 0);
}

TEST_F(LegacyDbTest, LaterRecordsChainAfterTheirPredecessors) {
  CreateSeqDB(Base(), "x", false);
  const ANNOTATION_v2 features[] = {Feature(0, 2, 20, "orfA"), Feature(5, 0, 30, "ori")};
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("one"), std::string(100, 'A').c_str(), nullptr), 1);
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("two", 2), std::string(30, 'C').c_str(), features), 2);
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("three"), "TTTT", nullptr), 3);

  Bytes sdb = FileBytes(Sdb());
  EXPECT_EQ(Le32(sdb, 4), 3);
  EXPECT_EQ(Le32(sdb, 260 + 444 + 436), 140);             // 0 + 100 + 40
  EXPECT_EQ(Le32(sdb, 260 + 2 * 444 + 436), 210);         // 140 + 30 + 40
  // Three 444-byte records plus the closing byte after the 260-byte header.
  EXPECT_EQ(sdb.size(), 260u + 3 * 444 + 1);

  Bytes ddb = FileBytes(Ddb());
  // The former closing header at 140 has become block 2's header, now numbered 2.
  EXPECT_EQ(Le32(ddb, 140 + 20), 2);
  EXPECT_EQ(Le32(ddb, 140 + 32), 0);    // previous of block 2 is block 1
  EXPECT_EQ(Le32(ddb, 140 + 36), 210);
  EXPECT_EQ(Le32(ddb, 210 + 32), 140);  // previous of block 3 is block 2
  // Block 3 starts at 210 and holds 4 letters, so the new closing header sits at 210 + 40 + 4 =
  // 254.
  EXPECT_EQ(Le32(ddb, 254 + 32), 210);  // closing header after block 3

  Bytes adb = FileBytes(Adb());
  // Record 2's feature entry took over the trailing head at 5780, with two features used and 34
  // slots.
  EXPECT_EQ(Le32(adb, 5780), 2);
  EXPECT_EQ(Le16(adb, 5780 + 4), 2);
  EXPECT_EQ(Le16(adb, 5780 + 6), 34);
  EXPECT_EQ(Le32(adb, 5780 + 12), 0);
  // Its next head follows its 34 slots: 5780 + 20 + 34 * 180 = 11920.
  EXPECT_EQ(Le32(adb, 5780 + 16), 5780 + 20 + 34 * 180);

  std::string name;
  std::vector<ANNOTATION_v2> read;
  EXPECT_EQ(ReadDBSequence(Sdb(), 2, &name, &read), std::string(30, 'C'));
  EXPECT_EQ(name, "two");
  ASSERT_EQ(read.size(), 2u);
  // Features come back in the order they were passed: orfA first, then ori with type 5 ending at
  // 30.
  EXPECT_EQ(read[1].type, 5);
  EXPECT_EQ(read[1].end, 30);
  EXPECT_STREQ(read[0].name, "orfA");
  EXPECT_EQ(ReadDBSequence(Sdb(), 3, &name, nullptr), "TTTT");
  EXPECT_EQ(name, "three");
  // Record 3 was added without features, so it reads back none.
  EXPECT_TRUE(ReadDBAnnotations(Sdb(), 3).empty());
  // None of the adds or reads recorded a prompt.
  EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(LegacyDbTest, FullTextFieldsAreCutInsideTheirWidths) {
  CreateSeqDB(Base(), "x", false);
  Record32 r{};
  // Fills every byte before reserved424 with 'X', the status included, so no text field carries a
  // terminator of its own.
  std::memset(&r, 'X', offsetof(Record32, reserved424));
  EXPECT_EQ(AddDBRecord(Sdb(), r, "ACGT", nullptr), 1);
  Bytes sdb = FileBytes(Sdb());
  // Each value is the record offset of a text field's last byte (name ends at 20, definition at
  // 90, memo at 359, the last field at 423); AddDBRecord zeroes that byte and keeps the one before
  // it.
  for (size_t end : {20u, 90u, 160u, 219u, 289u, 359u, 423u}) {
    EXPECT_EQ(sdb[260 + end], 0) << end;
    EXPECT_EQ(sdb[260 + end - 1], 'X') << end;
  }
  EXPECT_EQ(sdb[260], ' ');  // the status becomes live whatever was passed
  std::string name;
  ReadDBSequence(Sdb(), 1, &name, nullptr);
  // 19 letters: the name's 20 bytes less the terminator written into its last byte.
  EXPECT_EQ(name, std::string(19, 'X'));
}

TEST_F(LegacyDbTest, FeaturesWithoutEntriesAreNotClaimed) {
  // A record announcing features but passing none must not read back as
  // zero-filled features.
  CreateSeqDB(Base(), "x", false);
  // Three features are announced but nullptr is passed; the add still succeeds.
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("r", 3), "ACGT", nullptr), 1);
  EXPECT_TRUE(ReadDBAnnotations(Sdb(), 1).empty());
}

TEST_F(LegacyDbTest, MissingFilesBeepAndReportFailure) {
  // On a missing .sdb, AddDBRecord returns 0 and ReadDBSequence std::nullopt, each with one beep
  // and no message box.
  EXPECT_EQ(AddDBRecord(Sdb("absent"), MakeRecord("r"), "ACGT", nullptr), 0);
  EXPECT_EQ(ReadDBSequence(Sdb("absent"), 1, nullptr, nullptr), std::nullopt);
  EXPECT_EQ(prompts_.BeepCount(), 2);
  EXPECT_TRUE(prompts_.BoxTexts().empty());
  EXPECT_TRUE(ReadDBAnnotations(Sdb("absent"), 1).empty());  // no .adb: quietly none
  // Still two beeps: the missing .adb added none.
  EXPECT_EQ(prompts_.BeepCount(), 2);

  // Without its .ddb file the record is in the .sdb file but the add failed.
  CreateSeqDB(Base(), "x", false);
  std::filesystem::remove(Ddb());
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("r"), "ACGT", nullptr), 0);
  EXPECT_EQ(Le32(FileBytes(Sdb()), 4), 1);
}

// One delete scenario: the record number passed, the scripted answer to the confirmation box, and
// whether a prompt, a '*' mark and a rewritten header date are expected.
struct DeleteCase {
  const char* what;
  int number;
  int answer;
  bool asked;
  bool marked;
  bool dated;
};

TEST_F(LegacyDbTest, DeleteAsksMarksAndDates) {
  // Two records exist, so 3 is above the count: the prompt still appears and the date is
  // rewritten, yet nothing is marked; a cancelled delete leaves the date alone.
  const DeleteCase cases[] = {
      {"number 0 asks nothing", 0, platform::IDOK, false, false, false},
      {"above the count", 3, platform::IDOK, true, false, true},
      {"cancelled", 2, platform::IDCANCEL, true, false, false},
      {"confirmed", 2, platform::IDOK, true, true, true},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the set under the old date, then moves the clock to 2024-07-08 so that a
    // rewritten date shows in bytes 1..3.
    SetToday(2023, 5, 6);
    CreateSeqDB(Base(), "x", false);
    AddDBRecord(Sdb(), MakeRecord("one"), "AAAA", nullptr);
    AddDBRecord(Sdb(), MakeRecord("two"), "CCCC", nullptr);
    const Bytes sdbBefore = FileBytes(Sdb());
    const Bytes ddbBefore = FileBytes(Ddb());
    SetToday(2024, 7, 8);
    // Drops the prompts recorded while the set was built, so texts[0] is the delete's
    // confirmation.
    prompts_.asked.clear();
    // The answer queue holds only this case's reply to the confirmation box.
    prompts_.boxAnswers = {c.answer};

    DelDBRecord(Sdb().c_str(), c.number);

    Bytes sdb = FileBytes(Sdb());
    Bytes ddb = FileBytes(Ddb());
    std::vector<std::string> texts = prompts_.BoxTexts();
    if (c.asked) {
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts[0], "Delete Record #" + std::to_string(c.number) + "?");
      EXPECT_EQ(prompts_.asked[0].title, "Delete");
      EXPECT_EQ(prompts_.asked[0].type, platform::MB_OKCANCEL);
    } else {
      EXPECT_TRUE(texts.empty());
    }
    // Only a confirmed delete shows a second box, "Record deleted!".
    EXPECT_EQ(texts.size() == 2 && texts[1] == "Record deleted!", c.marked);
    // Record 2's status byte sits at 260 + 444.
    EXPECT_EQ(sdb[260 + 444] == '*', c.marked);
    EXPECT_EQ(ddb[44] == '*', c.marked);  // block 2 starts at 0 + 4 + 40
    // Record 1 stays untouched in both files.
    EXPECT_EQ(sdb[260], ' ');
    EXPECT_EQ(ddb[0], 'o');
    // The rewritten date is 24, 7, 8 from the clock set above.
    EXPECT_EQ(sdb[1] == 24 && sdb[2] == 7 && sdb[3] == 8, c.dated);
    // Nothing else moves: count, offsets and sizes stay.
    Bytes sdbExpected = sdbBefore;
    // Takes the date bytes from the result, so this comparison covers everything else: apart from
    // the date, only record 2's status may change.
    std::copy(sdb.begin() + 1, sdb.begin() + 4, sdbExpected.begin() + 1);
    if (c.marked) sdbExpected[260 + 444] = '*';
    EXPECT_EQ(sdb, sdbExpected);
    // The mark is written in place, so the .ddb keeps its size.
    EXPECT_EQ(ddb.size(), ddbBefore.size());
  }
}

TEST_F(LegacyDbTest, DeletedRecordStillReadsWithItsNumber) {
  CreateSeqDB(Base(), "x", false);
  AddDBRecord(Sdb(), MakeRecord("one"), "AAAA", nullptr);
  AddDBRecord(Sdb(), MakeRecord("two"), "CCCC", nullptr);
  // No answer is queued; the '*' in the name read below shows the delete went through.
  DelDBRecord(Sdb().c_str(), 1);
  std::string name;
  EXPECT_EQ(ReadDBSequence(Sdb(), 1, &name, nullptr), "AAAA");
  // The name comes from the .ddb block header, where the mark overwrote its first letter: "one"
  // reads back as "*ne".
  EXPECT_EQ(name, "*ne");
  EXPECT_EQ(ReadDBSequence(Sdb(), 2, &name, nullptr), "CCCC");
  // Numbering continues past deleted records: the next add gets 3.
  EXPECT_EQ(AddDBRecord(Sdb(), MakeRecord("three"), "GG", nullptr), 3);
}

TEST_F(LegacyDbTest, SequenceTextStartsAtItsFirstLetter) {
  struct Case { const char* stored; const char* read; };
  const Case cases[] = {
      {"ACGT", "ACGT"},
      {"  12 acgt", "acgt"},
      {"\r\n[ACGT", "[ACGT"},  // '[' lies inside 'A'..'z'
      {"1234 ", ""},           // no letter at all: an empty text
      {"", ""},
  };
  CreateSeqDB(Base(), "x", false);
  int n = 0;
  // Every record is named "r"; they are told apart by number, i + 1 below, in case order.
  for (const Case& c : cases) AddDBRecord(Sdb(), MakeRecord("r"), c.stored, nullptr), ++n;
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(ReadDBSequence(Sdb(), i + 1, nullptr, nullptr), cases[i].read) << cases[i].stored;
  EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(LegacyDbTest, BlockNameLosesTrailingBlanks) {
  CreateSeqDB(Base(), "x", false);
  // Trailing blanks given in the name are gone when ReadDBSequence hands the name back.
  AddDBRecord(Sdb(), MakeRecord("pBR322   "), "ACGT", nullptr);
  std::string name;
  ReadDBSequence(Sdb(), 1, &name, nullptr);
  EXPECT_EQ(name, "pBR322");
}

}  // namespace
}  // namespace morv8::test
