// The serialized map: version bytes, header carried through, filler, records
// in their order, the sequence tail, older versions, and damaged streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "seqdata/map_serialize.h"

namespace morv8::seqdata {
namespace {

using Bytes = std::vector<uint8_t>;

// A small map with one record of each kind, a filler, and unread header bytes
// set to recognisable values.
DMPDataObj SmallMap() {
  DMPDataObj m;
  // Header bytes get a repeating pattern of 0xC0 plus i mod 13, so any byte the store or load code
  // does not interpret still shows up as a recognisable value.
  for (size_t i = 0; i < DMPDataObj::kHeaderSize; ++i) m.header[i] = static_cast<uint8_t>(0xC0 + i % 13);
  m.SetMapType(DMPDataObj::kCircular);
  m.SetCenter({250, 260});
  m.SetSeqLength(12);
  m.SetRadius(200);
  m.SetLineWidth(3);
  // Five filler bytes sit between the header and the records; the store writes them as blanks.
  m.SetFillerLength(5);
  m.SetShowNumbers(1);
  m.SetFirstNumber(1);
  m.SetIsArc(0);
  m.SetMemoText("memo");
  m.SetRefText("ref text");
  MapFeature f;
  f.kind = 2;
  f.start = 1;
  f.end = 6;
  f.width = 10;
  m.SetFeatures({f});
  MapText t;
  t.SetText("pTiny");
  m.SetTexts({t});
  MapCallout c;
  c.SetText("ori");
  m.SetCallouts({c});
  MapShape s;
  s.kind = 2;
  m.SetShapes({s});
  m.SetSequence("ACGTACGTACGT");
  return m;
}

// Record sizes in stored order: one callout of 128 bytes, one feature of 20, one text of 120 and
// one shape of 36, which makes 304.
constexpr size_t kRecordsSize = 128 + 20 + 120 + 36;
// Two version bytes plus the 396-byte header plus five filler bytes plus 304 bytes of records
// gives 707. The sequence tail, a 4-byte length followed by the letters, starts here.
constexpr size_t kTailStart = 2 + 396 + 5 + kRecordsSize;

TEST(MapSerializeTest, FileLayoutIsVersionHeaderFillerRecordsInOrderThenSequence) {
  DMPDataObj m = SmallMap();
  const Bytes b = StoreMapBytes(m);
  // 707 + 4 + 12 = 723 bytes.
  ASSERT_EQ(b.size(), kTailStart + 4 + 12);
  EXPECT_EQ(b[0], 12);
  EXPECT_EQ(b[1], 3);
  // Read as a little-endian 16-bit value, version 12 and family 3 give 12 + 3 × 256 = 780.
  EXPECT_EQ(b[0] | (b[1] << 8), 780);
  EXPECT_EQ(0, std::memcmp(b.data() + 2, m.header, 396));
  EXPECT_EQ(std::string(b.begin() + 398, b.begin() + 403), "     ");
  // The records are stored as callouts, then features, then texts, then shapes, whatever order
  // they were set in. That puts them at offsets 403, 531, 551 and 671.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 403, 3), "ori");   // callout first
  EXPECT_EQ(b[403 + 128], 2);                                                         // then the feature
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 403 + 148, 5), "pTiny");
  EXPECT_EQ(b[403 + 268], 2);                                                         // the shape last
  EXPECT_EQ(b[kTailStart], 12);
  EXPECT_EQ(std::string(b.end() - 12, b.end()), "ACGTACGTACGT");
}

TEST(MapSerializeTest, StoredBlobHasNoSequenceTail) {
  DMPDataObj m = SmallMap();
  m.noSequence = 1;
  int32_t length = 0;
  // With noSequence set, the block ends where the tail would start. The caller owns it and frees
  // it with delete[].
  uint8_t* block = SaveMapToMemory(m, &length);
  ASSERT_EQ(length, static_cast<int32_t>(kTailStart));
  EXPECT_EQ(block[0], 12);
  EXPECT_EQ(block[1], 3);
  DMPDataObj back;
  back.noSequence = 1;
  EXPECT_TRUE(LoadMapFromMemory(back, block, length));
  EXPECT_EQ(back.hasSequence, 0);
  EXPECT_EQ(GetMapName(back), "pTiny");
  delete[] block;
}

TEST(MapSerializeTest, Version12RoundTripsByteForByteExceptFiller) {
  DMPDataObj m = SmallMap();
  Bytes original = StoreMapBytes(m);
  // Filler bytes are not kept on load. The test therefore puts non-blank bytes there and restores
  // the blanks before the final comparison, because a re-store writes blanks.
  for (size_t i = 398; i < 403; ++i) original[i] = static_cast<uint8_t>('a' + i);  // not blanks
  DMPDataObj loaded;
  ASSERT_TRUE(LoadMapFromMemory(loaded, original.data(), original.size()));
  EXPECT_EQ(loaded.hasSequence, 1);
  EXPECT_EQ(loaded.sequence, "ACGTACGTACGT");
  const Bytes again = StoreMapBytes(loaded);
  ASSERT_EQ(again.size(), original.size());
  for (size_t i = 398; i < 403; ++i) original[i] = ' ';
  EXPECT_EQ(again, original);
}

// Older files, built by hand: header block, then records, then maybe a tail.
Bytes OldFile(uint8_t version, size_t headerBytes, bool withTail) {
  // Header counts are little-endian 16-bit values at offsets 16 (callouts), 18 (shapes), 20
  // (features), 36 (texts) and 54 (filler length), and byte 0 is the map type. Every other header
  // byte is 0x5A. After the header come two filler bytes, one zeroed feature with start 7 in its
  // byte 4, and an optional tail holding length 3 and "ACG".
  Bytes b = {version, 3};
  Bytes header(headerBytes, 0x5A);
  header[0] = 1;                        // linear
  header[16] = 0; header[17] = 0;       // no callouts
  header[18] = 0; header[19] = 0;       // no shapes
  header[20] = 1; header[21] = 0;       // one feature
  header[36] = 0; header[37] = 0;       // no texts
  header[54] = 2; header[55] = 0;       // two filler bytes
  b.insert(b.end(), header.begin(), header.end());
  b.insert(b.end(), {'x', 'y'});
  Bytes feature(20, 0);
  feature[4] = 7;
  b.insert(b.end(), feature.begin(), feature.end());
  if (withTail) b.insert(b.end(), {3, 0, 0, 0, 'A', 'C', 'G'});
  return b;
}

// A version 10 file has a 180-byte header. The load keeps those 180 bytes and zeroes bytes
// 180–395, so byte 179 still holds 0x5A.
TEST(MapSerializeTest, Version10HasA180ByteHeaderAndTheRestReadsAsZero) {
  const Bytes file = OldFile(10, 180, false);
  DMPDataObj m;
  ASSERT_TRUE(LoadMapFromMemory(m, file.data(), file.size()));
  EXPECT_EQ(m.MapType(), 1);
  ASSERT_EQ(m.FeaturesInUse().size(), 1u);
  EXPECT_EQ(m.FeaturesInUse()[0].start, 7);
  EXPECT_EQ(m.header[179], 0x5A);
  for (size_t i = 180; i < 396; ++i) ASSERT_EQ(m.header[i], 0) << "header byte " << i;
}

TEST(MapSerializeTest, VersionsBelow12ReadNoSequenceTail) {
  // Only version 12 reads a tail. Versions 6, 7, 9 and 11 stop after the records and leave the
  // seven tail bytes unread.
  for (uint8_t version : {6, 7, 9, 11}) {
    const Bytes file = OldFile(version, 396, true);
    DMPDataObj m;
    ASSERT_TRUE(LoadMapFromMemory(m, file.data(), file.size())) << int(version);
    EXPECT_EQ(m.hasSequence, 0) << int(version);
    EXPECT_EQ(m.FeaturesInUse().size(), 1u) << int(version);
  }
  const Bytes v12 = OldFile(12, 396, true);
  DMPDataObj m;
  ASSERT_TRUE(LoadMapFromMemory(m, v12.data(), v12.size()));
  EXPECT_EQ(m.sequence, "ACG");
}

// Version 5, version byte 0x86 (negative as a signed byte) and family 2 are not loaded. The call
// still returns true, and the target keeps its radius of 77 and its one feature.
TEST(MapSerializeTest, UnacceptedVersionBytesLeaveTheMapAsItWas) {
  struct Case {
    const char* name;
    uint8_t version, family;
  } cases[] = {{"version 5", 5, 3}, {"negative version", 0x86, 3}, {"family 2", 12, 2}};
  for (const Case& c : cases) {
    DMPDataObj m = SmallMap();
    Bytes file = StoreMapBytes(m);
    file[0] = c.version;
    file[1] = c.family;
    DMPDataObj target = SmallMap();
    target.SetRadius(77);
    EXPECT_TRUE(LoadMapFromMemory(target, file.data(), file.size())) << c.name;
    EXPECT_EQ(target.Radius(), 77) << c.name;
    EXPECT_EQ(target.FeaturesInUse().size(), 1u) << c.name;
  }
}

// Every cut of a valid file either fails as damaged, clearing the map, or,
// cut exactly where the sequence tail starts, loads without a sequence.
TEST(MapSerializeTest, EveryTruncationFailsCleanlyOrLoadsWithoutTail) {
  DMPDataObj m = SmallMap();
  const Bytes full = StoreMapBytes(m);
  // Every cut length from 0 up to one byte short of the full file is tried, each time against a
  // filled-in target, so that clearing on failure can be seen.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    DMPDataObj target = SmallMap();
    MapStatus status = MapStatus::kOk;
    const bool ok = LoadMapFromMemory(target, full.data(), cut, &status);
    // A cut exactly at byte 707 leaves every record whole and only drops the tail, so the load
    // succeeds without a sequence.
    if (cut == kTailStart) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(target.hasSequence, 0);
      EXPECT_EQ(target.FeaturesInUse().size(), 1u);
      continue;
    }
    ASSERT_FALSE(ok) << "cut at " << cut;
    EXPECT_EQ(status, MapStatus::kDamaged);
    EXPECT_EQ(target.hasSequence, 0) << "cut at " << cut;
    EXPECT_EQ(target.MapType(), 0) << "cut at " << cut;
    EXPECT_TRUE(target.features.empty() && target.texts.empty() && target.callouts.empty() &&
                target.shapes.empty());
  }
}

TEST(MapSerializeTest, CountsAndLengthsBeyondTheDataAreRejectedBeforeAllocating) {
  DMPDataObj m = SmallMap();
  Bytes file = StoreMapBytes(m);
  Bytes hugeTail = file;
  // A tail length of 0xFFFFFFFF promises far more letters than the file holds.
  hugeTail[kTailStart] = hugeTail[kTailStart + 1] = hugeTail[kTailStart + 2] = hugeTail[kTailStart + 3] = 0xFF;
  Bytes manyTexts = file;
  // The text count lives at header offset 36, which is file offset 38 because of the two version
  // bytes.
  manyTexts[2 + 36] = 0xFF;
  manyTexts[2 + 37] = 0x7F;  // 32767 texts promised
  for (const Bytes* b : {&hugeTail, &manyTexts}) {
    DMPDataObj target;
    MapStatus status = MapStatus::kOk;
    EXPECT_FALSE(LoadMapFromMemory(target, b->data(), b->size(), &status));
    EXPECT_EQ(status, MapStatus::kDamaged);
  }
}

TEST(MapSerializeTest, NegativeCountsMeanAbsentArrays) {
  DMPDataObj m = SmallMap();
  Bytes file = StoreMapBytes(m);
  // Drop the callout record and mark its count -1.
  file.erase(file.begin() + 403, file.begin() + 403 + 128);
  file[2 + 16] = 0xFF;
  file[2 + 17] = 0xFF;
  DMPDataObj target;
  ASSERT_TRUE(LoadMapFromMemory(target, file.data(), file.size()));
  EXPECT_EQ(target.CalloutCount(), -1);
  EXPECT_TRUE(target.CalloutsInUse().empty());
  EXPECT_EQ(target.sequence, "ACGTACGTACGT");
}

TEST(MapSerializeTest, CountAboveTheHeldRecordsIsLoweredWhenStored) {
  DMPDataObj m = SmallMap();
  // The header claims nine features while only one record is held. The store writes the lower
  // count, 1, so the file stays readable.
  m.header[20] = 9;  // nine features claimed, one held
  const Bytes b = StoreMapBytes(m);
  EXPECT_EQ(b[2 + 20], 1);
  DMPDataObj back;
  EXPECT_TRUE(LoadMapFromMemory(back, b.data(), b.size()));
  EXPECT_EQ(back.sequence, "ACGTACGTACGT");
}

TEST(MapSerializeTest, LoadMapFileRecordsItsSizeAndReportsWhatWentWrong) {
  // The process id in the directory name keeps parallel runs apart.
  const auto dir = std::filesystem::temp_directory_path() / ("map_serialize_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  DMPDataObj m = SmallMap();
  const std::string good = (dir / "good.dmp").string();
  ASSERT_TRUE(SaveMapFile(m, good));
  DMPDataObj loaded;
  MapStatus status = MapStatus::kDamaged;
  ASSERT_TRUE(LoadMapFile(loaded, good, &status));
  EXPECT_EQ(status, MapStatus::kOk);
  // fileSize records the whole file: 707 + 4 + 12 = 723.
  EXPECT_EQ(loaded.fileSize, static_cast<int32_t>(kTailStart + 16));
  EXPECT_EQ(loaded.sequence, "ACGTACGTACGT");

  // Cutting at 715 ends inside the 12 letters. That is not the tail boundary, so the load reports
  // damage.
  std::filesystem::resize_file(good, kTailStart + 8);
  DMPDataObj cut;
  EXPECT_FALSE(LoadMapFile(cut, good, &status));
  EXPECT_EQ(status, MapStatus::kDamaged);

  EXPECT_FALSE(LoadMapFile(cut, (dir / "missing.dmp").string(), &status));
  EXPECT_EQ(status, MapStatus::kCannotOpen);
  // A null buffer fails even though a nonzero length is given.
  EXPECT_FALSE(LoadMapFromMemory(cut, nullptr, 10));
  std::filesystem::remove_all(dir);
}

TEST(MapSerializeTest, MapNameIsTheFirstText) {
  DMPDataObj m;
  EXPECT_EQ(GetMapName(m), "");
  MapText a, b;
  a.SetText("pBR322");
  b.SetText("other");
  m.SetTexts({a, b});
  EXPECT_EQ(GetMapName(m), "pBR322");
  // With a count of 0, the two texts still held are not used, so the name is empty.
  m.header[36] = 0;  // count 0 hides the records
  EXPECT_EQ(GetMapName(m), "");
}

}  // namespace
}  // namespace morv8::seqdata
