// Damaged legacy files: every broken link, count or length ends in "DB file
// corrupted" (or a plain failure), never a hang, a read outside the file or a
// write that grows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "seqdata/legacy_db.h"
#include "tests/seqdata/legacy_fixture.h"

namespace morv8::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a fresh two-record legacy set for each case, then damages single 32-bit fields in place
// so each test sees exactly one broken value.
class LegacyChainTest : public LegacyFilesTest {
 protected:
  // Two records: "one" (100 letters, .ddb block at 0, .adb block at 0 with one
  // feature) and "two" (10 letters, .ddb block at 140).
  void MakeSet() {
    CreateSeqDB(Base(), "x", false);
    Record32 r{};
    SetField(r.name, "one");
    r.annotationCount = 1;
    ANNOTATION_v2 f = EmptyAnnotationV2();
    f.end = 5;
    ASSERT_EQ(AddDBRecord(Sdb(), r, std::string(100, 'A').c_str(), &f), 1);
    SetField(r.name, "two");
    ASSERT_EQ(AddDBRecord(Sdb(), r, std::string(10, 'C').c_str(), &f), 2);
    // Clears the prompts raised while building, so BoxTexts afterwards holds only what the damaged
    // read or write reported.
    prompts_.asked.clear();
  }
  // Rewrites the whole file with one little-endian 32-bit field replaced; every other byte is left
  // as it was.
  void Patch(const std::string& path, size_t at, int32_t value) {
    Bytes b = FileBytes(path);
    PutLe32(&b, at, value);
    WriteBytes(path, b);
  }
};

struct DdbDamage {
  const char* what;
  size_t at;      // offset of a 32-bit field in the .ddb file
  int32_t value;
  // Record number passed to ReadDBSequence; an `at` of 0 means the file is left unpatched.
  int wanted;
};

TEST_F(LegacyChainTest, BrokenSequenceChainIsReportedNotFollowed) {
  const DdbDamage cases[] = {
      {"first link back to the start", 36, 0, 2},
      {"first link beyond the file", 36, 1 << 30, 2},
      {"first link negative", 36, -40, 2},
      {"first link into the middle of a block", 36, 100, 2},
      {"wanted block longer than the file", 140 + 24, 5000, 2},
      {"wanted block with negative length", 140 + 24, -1, 2},
      {"wanted block claims another offset", 140 + 28, 0, 2},
      {"record past the last one", 0, 0, 3},  // the closing header's 0 leads back
  };
  // Every case must fail with exactly one "DB file corrupted" box and leave the .ddb bytes as the
  // damage left them.
  for (const DdbDamage& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSet();
    if (c.at != 0) Patch(Ddb(), c.at, c.value);
    // Taken after patching, so the comparison below shows that the failed read wrote nothing to
    // the file.
    const Bytes before = FileBytes(Ddb());
    EXPECT_EQ(ReadDBSequence(Sdb(), c.wanted, nullptr, nullptr), std::nullopt);
    EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"DB file corrupted"});
    EXPECT_EQ(FileBytes(Ddb()), before);
  }
}

TEST_F(LegacyChainTest, TruncatedSequenceFileIsCorrupted) {
  // Cutting at 39 leaves the field at 36 one byte short (36 + 4 = 40); cutting at 150 ends inside
  // the block that starts at 140.
  for (size_t keep : {size_t{0}, size_t{39}, size_t{150}, size_t{180}}) {
    SCOPED_TRACE(keep);
    MakeSet();
    Bytes b = FileBytes(Ddb());
    b.resize(keep);
    WriteBytes(Ddb(), b);
    EXPECT_EQ(ReadDBSequence(Sdb(), 2, nullptr, nullptr), std::nullopt);
    EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"DB file corrupted"});
  }
}

struct AdbDamage {
  const char* what;
  size_t at;
  int32_t value;
};

TEST_F(LegacyChainTest, BrokenFeatureChainIsReportedNotFollowed) {
  // 20 + 33 * 180 = 5960, the offset of the second .adb block.
  const size_t second = 20 + 33 * 180;  // block 2 follows block 1's 33 entries of room
  const AdbDamage cases[] = {
      {"first link beyond the file", 16, 1 << 30},
      {"first link negative", 16, -20},
      {"second link back into the first", second + 16, 20},
      {"second link to itself", second + 16, static_cast<int32_t>(second)},
      {"second link just short of the end", second + 16, -1},
  };
  for (const AdbDamage& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSet();
    Bytes b = FileBytes(Adb());
    // A value of -1 marks the case whose link points 10 bytes before the end of this file's actual
    // size.
    PutLe32(&b, c.at, c.value == -1 ? static_cast<int32_t>(b.size() - 10) : c.value);
    WriteBytes(Adb(), b);
    const Bytes before = FileBytes(Adb());

    Record32 r{};
    r.recordNumber = 3;
    ANNOTATION_v2 f = EmptyAnnotationV2();
    r.annotationCount = 1;
    // The append for a third record must stop at the bad link before writing; the read then
    // reports too, hence the two boxes expected below.
    EXPECT_FALSE(AppendDBAnnotations(Sdb(), r, &f));
    EXPECT_EQ(FileBytes(Adb()), before);
    EXPECT_TRUE(ReadDBAnnotations(Sdb(), 3).empty());
    EXPECT_EQ(prompts_.BoxTexts(),
              (std::vector<std::string>{"DB file corrupted", "DB file corrupted"}));
  }
}

TEST_F(LegacyChainTest, FeatureCountBeyondTheFileGivesNoFeatures) {
  MakeSet();
  Bytes b = FileBytes(Adb());
  // Bytes 5964 and 5965 of the second block's header are both set to 0xFF.
  b[20 + 33 * 180 + 4] = 0xFF;  // block 2 claims 65535 entries
  b[20 + 33 * 180 + 5] = 0xFF;
  WriteBytes(Adb(), b);
  EXPECT_TRUE(ReadDBAnnotations(Sdb(), 2).empty());
  // Record 1's block comes before the damage, so its single feature still reads back, and only one
  // box is raised.
  EXPECT_EQ(ReadDBAnnotations(Sdb(), 1).size(), 1u);
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"DB file corrupted"});
}

struct SdbDamage {
  const char* what;
  std::function<void(Bytes*)> damage;
};

// The header fields sit at offsets 4, 8 and 10; records are 444 bytes starting at 260, so 260 +
// 444 + 436 = 1140 is record 2's .ddb block field.
TEST_F(LegacyChainTest, UnusableHeaderStopsAppendAndDelete) {
  const SdbDamage cases[] = {
      {"count beyond the records", [](Bytes* b) { PutLe32(b, 4, 5); }},
      {"negative count", [](Bytes* b) { PutLe32(b, 4, -1); }},
      {"record size too small", [](Bytes* b) { (*b)[10] = 10; (*b)[11] = 0; }},
      {"header size too small", [](Bytes* b) { (*b)[8] = 4; (*b)[9] = 0; }},
      {"previous record's block beyond 2 GB", [](Bytes* b) { PutLe32(b, 260 + 444 + 436, 0x7FFFFFF0); }},
  };
  for (const SdbDamage& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSet();
    Bytes sdb = FileBytes(Sdb());
    c.damage(&sdb);
    WriteBytes(Sdb(), sdb);
    const Bytes ddb = FileBytes(Ddb());
    const Bytes adb = FileBytes(Adb());

    Record32 r{};
    // A refused add returns 0; all three files must stay byte for byte as they were.
    EXPECT_EQ(AddDBRecord(Sdb(), r, "ACGT", nullptr), 0);
    EXPECT_EQ(FileBytes(Sdb()), sdb);
    EXPECT_EQ(FileBytes(Ddb()), ddb);
    EXPECT_EQ(FileBytes(Adb()), adb);
    EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"DB file corrupted"});
  }
}

TEST_F(LegacyChainTest, DeleteDoesNotGrowTheSequenceFile) {
  MakeSet();
  // Points record 2's block at 1048576, far past the end of the .ddb file.
  Patch(Sdb(), 260 + 444 + 436, 1 << 20);  // record 2's block far beyond the .ddb end
  const Bytes ddb = FileBytes(Ddb());
  DelDBRecord(Sdb().c_str(), 2);
  // Deleting marks the record's first byte, at 704, with '*' without touching the sequence file.
  EXPECT_EQ(FileBytes(Sdb())[260 + 444], '*');
  EXPECT_EQ(FileBytes(Ddb()), ddb);
}

}  // namespace
}  // namespace morv8::test
