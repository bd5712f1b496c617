/*
 * Checks that the LZ codec gives back every input byte for byte, picks a block format from the
 * content, and refuses cut or damaged blocks. Compress and Uncompress wrap the C-style LZ_Compress
 * and LZ_Uncompress, which take the length through an in-out pointer and return buffers from new[]
 * that the caller frees with delete[]. The text generators use fixed seeds, so every run sees the
 * same inputs. The round-trip cases require exact equality and a block no larger than zstd at
 * level 3. The block-kind cases are then truncated and bit-flipped to check that the decoder
 * refuses them or stays within bounds.
 */
#include "companion/lz_codec.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace morv8 {
namespace {

// The length goes in as the text size and comes back as the block size. A null block is recorded
// as a failure and turned into an empty string, which the round-trip test's non-empty assertion
// then also catches.
std::string Compress(const std::string& text) {
  int length = static_cast<int>(text.size());
  unsigned char* block = LZ_Compress(reinterpret_cast<const unsigned char*>(text.data()), &length);
  EXPECT_NE(block, nullptr);
  if (block == nullptr) return {};
  std::string bytes(reinterpret_cast<char*>(block), length);
  delete[] block;
  return bytes;
}

// The decoded text, or nothing for a refused block. Checks the contract on
// the way: one NUL after the text, length 0 on refusal.
std::optional<std::string> Uncompress(const std::string& block) {
  // Length is passed in as the block size and read back as the text length. Reading text[length]
  // relies on the decoder placing a NUL one byte past the text.
  int length = static_cast<int>(block.size());
  char* text = LZ_Uncompress(reinterpret_cast<const unsigned char*>(block.data()), &length);
  if (text == nullptr) {
    EXPECT_EQ(length, 0);
    return std::nullopt;
  }
  EXPECT_GE(length, 0);
  EXPECT_EQ(text[length], 0);
  std::string result(text, length);
  delete[] text;
  return result;
}

// The level-3 zstd size is the ceiling every block must meet. Sizing the buffer with
// ZSTD_compressBound means the call never runs short of room.
size_t Zstd3Size(const std::string& text) {
  std::vector<char> out(ZSTD_compressBound(text.size()));
  return ZSTD_compress(out.data(), out.size(), text.data(), text.size(), 3);
}

// Used to check that the first byte of a block, the format tag, is never an ASCII letter.
bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The alphabet length is measured at run time, so any alphabet works, including mixed-case ones
// such as "AcGtNn" with six symbols. The same seed always gives the same text.
std::string RandomBases(size_t n, unsigned seed, const char* alphabet = "ACGT") {
  std::mt19937 random(seed);
  size_t size = std::char_traits<char>::length(alphabet);
  std::string text(n, ' ');
  for (char& c : text) c = alphabet[random() % size];
  return text;
}

// Each byte is the low 8 bits of a 32-bit draw, so all 256 values, NUL included, can occur.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(n, ' ');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

// OR with 0x20 turns ASCII capitals into lower case. The range is clipped at the text's end, so
// callers can pass i + run without checking. A range whose from is at or past to changes nothing.
std::string Lower(std::string text, size_t from, size_t to) {
  for (size_t i = from; i < to && i < text.size(); ++i) text[i] |= 0x20;
  return text;
}

// Clipped at the text's end in the same way as Lower.
std::string Fill(std::string text, size_t from, size_t to, char c) {
  for (size_t i = from; i < to && i < text.size(); ++i) text[i] = c;
  return text;
}

// Genome-like text: upper case with lower-case runs, N runs and a few other
// codes, crossing the encoder's 32-byte chunks and its periodic checks.
std::string RealisticDna(size_t n, unsigned seed) {
  // Runs are 1 to 3000 bytes long. Each run is lowered with chance 1/3, then overwritten by an N
  // or n run with chance 1/40, so the fill wins over the case change. With chance 1/5, the run's
  // first byte becomes one of the listed odd codes, a gap or a line feed.
  std::mt19937 random(seed);
  std::string text = RandomBases(n, seed + 1);
  for (size_t i = 0; i < n;) {
    size_t run = 1 + random() % 3000;
    if (random() % 3 == 0) text = Lower(std::move(text), i, i + run);
    if (random() % 40 == 0) text = Fill(std::move(text), i, i + run, random() % 2 ? 'N' : 'n');
    if (random() % 5 == 0 && i < n) text[i] = "RYKMSWX-\n"[random() % 9];
    i += run;
  }
  return text;
}

// Every byte value from 0 to 255, NUL included; std::string holds the NUL because its length is
// explicit.
std::string AllByteValues() {
  std::string text;
  for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
  return text;
}

// The name only labels failures through SCOPED_TRACE.
struct RoundTripCase {
  const char* name;
  std::string text;
};

// Each FASTA line is seeded by its index for both alphabets, so the 200 lower-case lines repeat
// the 200 upper-case lines letter for letter in lower case.
std::vector<RoundTripCase> RoundTripCases() {
  std::string fasta;
  for (const char* p : {"ACGT", "acgt"})
    for (int line = 0; line < 200; ++line) fasta += RandomBases(60, line, p) + "\n";
  return {
      {"empty", ""},
      {"one base", "A"},
      {"one lower-case base", "g"},
      {"one N", "N"},
      {"one other byte", "?"},
      {"one NUL byte", std::string(1, '\0')},
      {"all byte values", AllByteValues()},
      {"all byte values, many times", RandomBytes(50000, 3) + AllByteValues()},
      {"lower case only", RandomBases(10000, 4, "acgt")},
      {"N runs at start, middle and end",
       Fill(Fill(Fill(RandomBases(5000, 5), 0, 100, 'N'), 2000, 2500, 'N'), 4900, 5000, 'N')},
      {"lower-case n runs", Fill(RandomBases(5000, 6, "acgt"), 1000, 3000, 'n')},
      {"mixed case runs", Lower(Lower(RandomBases(20000, 7), 5, 6), 100, 9000)},
      {"case flip on every base", RandomBases(4000, 8, "AcGtNn")},
      {"nucleotide codes and gaps", RandomBases(5000, 9, "ACGTRYKMSWBDHVN-")},
      {"line-structured text", fasta},
      {"long protein", RandomBases(200000, 10, "ACDEFGHIKLMNPQRSTVWY")},
      {"random binary", RandomBytes(100000, 11)},
      {"one base repeated", std::string(1 << 20, 'A')},
      // Far above the ratio the decoder takes on trust: its buffers grow as
      // the output comes out.
      {"long N run", std::string(12 << 20, 'N')},
      {"protein repeat", [] {
         // 6 << 20 is 6291456, a multiple of 16, so the loop stops at exactly 6 MiB of the
         // 16-letter unit.
         std::string s;
         while (s.size() < (6u << 20)) s += "MKVLEQWPRSTIDFHY";
         return s;
       }()},
      {"short tandem repeat", [] {
         // 40000 copies of the 9-letter unit give 360000 bytes.
         std::string s;
         for (int i = 0; i < 40000; ++i) s += "ACGTTGCAA";
         return s;
       }()},
      {"realistic DNA across many chunks", RealisticDna(3 << 20, 12)},
      // Record-sized texts, where zstd is tried only when the bases repeat.
      {"record-sized tandem repeat", [] {
         // 363 copies of the 11-letter unit make 3993 bytes, still under 4000, so the loop ends at
         // 364 copies, or 4004 bytes.
         std::string s;
         while (s.size() < 4000) s += "ACGTTGCAAGT";
         return s;
       }()},
      {"record-sized copy", RandomBases(3000, 20) + RandomBases(3000, 20)},
      {"record-sized copy at an odd distance", RandomBases(5000, 21) + "A" + RandomBases(5000, 21)},
      // zstd finds the copy; the packed bases cannot, as its distance is odd.
      {"long copy at an odd distance", [] {
         // The second copy starts 300001 bytes after the first.
         std::string copy = RandomBases(300000, 19);
         return copy + "A" + copy;
       }()},
  };
}

// For each case, four checks apply: the first byte is not a letter, the text round-trips, one
// extra zero byte after the block still decodes to the same text, and the block is never larger
// than zstd level 3.
TEST(LzCodecTest, EveryInputRoundTripsExactly) {
  for (const RoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.name);
    std::string block = Compress(c.text);
    ASSERT_FALSE(block.empty());
    EXPECT_FALSE(IsAsciiLetter(block[0])) << "first byte " << int(block[0]);
    EXPECT_EQ(Uncompress(block), c.text);
    // The database layer stores one zero byte of its own after the block.
    EXPECT_EQ(Uncompress(block + '\0'), c.text);
    EXPECT_LE(block.size(), Zstd3Size(c.text));
  }
}

// Case flips, N runs and exceptions at every position around the encoder's
// 32-byte chunks and 4-base bytes.
TEST(LzCodecTest, EventsAtEveryOffsetRoundTrip) {
  // Offsets 0 to 69 of a 100-base text cross the chunk edges at 32 and 64 and every position
  // within a 4-base byte. Each offset gets six texts: one lower-case base, a lower-case tail, a
  // 3-byte N run, an 'x' exception, a lower-case prefix followed by two CR bytes, and the bare
  // prefix, which is empty at offset 0.
  const std::string bases = RandomBases(100, 13);
  for (size_t at = 0; at < 70; ++at) {
    for (const std::string& text :
         {Lower(bases, at, at + 1), Lower(bases, at, 100), Fill(bases, at, at + 3, 'N'),
          Fill(bases, at, at + 1, 'x'), Fill(Lower(bases, 0, at), at, at + 2, '\r'),
          bases.substr(0, at)}) {
      std::string block = Compress(text);
      ASSERT_EQ(Uncompress(block), text) << "event at " << at;
    }
  }
}

TEST(LzCodecTest, ChoosesTheFormatByContent) {
  // One MiB of plain ACGT must use the 0x02 format and shrink nearly fourfold, close to four bases
  // per byte.
  const std::string plain = RandomBases(1 << 20, 14);
  std::string block = Compress(plain);
  EXPECT_EQ(block[0], 0x02);
  EXPECT_GE(double(plain.size()) / block.size(), 3.99);

  std::string fasta;
  // 5000 lines of 61 bytes make 305000 bytes. The limit is 305000 / 4 * 105 / 100 = 80062, so the
  // line feeds may add at most about 5% to the packed bases.
  for (int line = 0; line < 5000; ++line) fasta += RandomBases(60, line) + "\n";
  block = Compress(fasta);
  EXPECT_EQ(block[0], 0x02);
  EXPECT_LT(block.size(), fasta.size() / 4 * 105 / 100) << "line ends should cost little";

  // Random protein text takes tag 0x28, the first byte of the zstd frame magic, at exactly the
  // zstd level-3 size, so the block carries nothing besides the frame.
  const std::string protein = RandomBases(100000, 15, "ACDEFGHIKLMNPQRSTVWY");
  block = Compress(protein);
  EXPECT_EQ(block[0], 0x28);
  EXPECT_EQ(block.size(), Zstd3Size(protein));

  // Empty text becomes a two-byte stored block: tag 0x01 and a zero length.
  block = Compress("");
  EXPECT_EQ(block, std::string("\x01\x00", 2));
}

TEST(LzCodecTest, InterfaceEdges) {
  // Null data is compressed as empty text whatever the length says.
  int length = 5;
  unsigned char* block = LZ_Compress(nullptr, &length);  // null data counts as empty
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Uncompress(std::string(reinterpret_cast<char*>(block), length)), "");
  delete[] block;

  // A negative length is also treated as empty text.
  length = -3;
  block = LZ_Compress(reinterpret_cast<const unsigned char*>("ACGT"), &length);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Uncompress(std::string(reinterpret_cast<char*>(block), length)), "");
  delete[] block;

  // Without a length pointer, both calls return null.
  EXPECT_EQ(LZ_Compress(reinterpret_cast<const unsigned char*>("ACGT"), nullptr), nullptr);
  EXPECT_EQ(LZ_Uncompress(reinterpret_cast<const unsigned char*>("\x01\x00"), nullptr), nullptr);
  // A zero or negative block size is refused, and the length is set to 0.
  for (int size : {0, -1}) {
    length = size;
    EXPECT_EQ(LZ_Uncompress(reinterpret_cast<const unsigned char*>("\x01\x00"), &length), nullptr);
    EXPECT_EQ(length, 0);
  }
  // A null block is refused even with a positive size.
  length = 2;
  EXPECT_EQ(LZ_Uncompress(nullptr, &length), nullptr);
  EXPECT_EQ(length, 0);
}

// One block of each kind the compressor makes.
std::vector<RoundTripCase> BlockKinds() {
  return {
      {"stored", "ACGT?"},
      {"DNA, raw streams", Fill(Lower(RandomBases(3000, 16), 10, 500), 700, 720, 'N')},
      {"DNA, zstd streams", [] {
         // A line feed every 61 bytes and a 10000-byte N run load the side stream.
         std::string s = RandomBases(40000, 17);
         for (size_t i = 0; i < s.size(); i += 61) s[i] = '\n';
         return Fill(s, 20000, 30000, 'N');
       }()},
      {"zstd frame", RandomBases(3000, 18, "ACDEFGHIKLMNPQRSTVWY")},
      {"zstd frame of a high ratio", std::string(3 << 20, '?')},
  };
}

// Every proper prefix, from the empty one on, must be refused. ASSERT stops at the first prefix
// that decodes, so one fault does not print thousands of lines.
TEST(LzCodecTest, TruncatedBlocksAreRefused) {
  for (const RoundTripCase& c : BlockKinds()) {
    SCOPED_TRACE(c.name);
    std::string block = Compress(c.text);
    ASSERT_EQ(Uncompress(block), c.text);
    for (size_t cut = 0; cut < block.size(); ++cut)
      ASSERT_EQ(Uncompress(block.substr(0, cut)), std::nullopt) << "cut at " << cut;
  }
}

// Blocks over 400 bytes are sampled every 7th byte to bound run time. The four masks flip the low
// bit, a middle bit, the top bit and the whole byte. A damaged block may decode, but Uncompress
// still checks the NUL and length, and the text may not exceed 16 MiB (1 << 24).
TEST(LzCodecTest, FlippedBytesGiveNullOrSomeText) {
  for (const RoundTripCase& c : BlockKinds()) {
    SCOPED_TRACE(c.name);
    const std::string block = Compress(c.text);
    for (size_t at = 0; at < block.size(); at += (block.size() > 400 ? 7 : 1)) {
      for (unsigned char mask : {0x01, 0x10, 0x80, 0xFF}) {
        std::string damaged = block;
        damaged[at] = static_cast<char>(damaged[at] ^ mask);
        std::optional<std::string> text = Uncompress(damaged);  // checks NUL and length
        if (text) {
          EXPECT_LE(text->size(), 1u << 24) << "at " << at;
        }
      }
    }
  }
}

// Hand-made DNA blocks: tag, length, flags, side size, side stream, packed
// bases. "ACGT" packs to codes 0 1 3 2 = 0xB4.
std::string DnaBlock(const std::string& header, const std::string& side, const std::string& packed) {
  // The side size is a single byte, so blocks built here hold side streams of at most 255 bytes.
  return "\x02" + header + std::string(1, static_cast<char>(side.size())) + side + packed;
}

TEST(LzCodecTest, HandMadeBlocksAreCheckedAgainstTheirLengths) {
  using namespace std::string_literals;
  // Three zero bytes: the side stream that the "valid" case shows decodes to no events.
  const std::string noSide = "\x00\x00\x00"s;
  struct Case {
    const char* name;
    std::string block;
    std::optional<std::string> text;
  };
  // Trace of the exception cases: with length 4, an exception at index 3 replaces the last base,
  // giving ACGX. Index 4 is one past the last base and is refused.
  const std::vector<Case> cases = {
      {"valid", DnaBlock("\x04\x00"s, noSide, "\xB4"), "ACGT"},
      {"exception at the last base", DnaBlock("\x04\x00"s, "\x00\x00\x01X\x03"s, "\xB4"), "ACGX"},
      {"exception past the end", DnaBlock("\x04\x00"s, "\x00\x00\x01X\x04"s, "\xB4"), std::nullopt},
      {"exception bytes missing", DnaBlock("\x04\x00"s, "\x00\x00\x05X"s, "\xB4"), std::nullopt},
      {"N run to the end", DnaBlock("\x04\x00"s, "\x01\x02\x00\x00"s, "\xB4"), "ACNN"},
      {"N run, then lower case to the end", DnaBlock("\x04\x00"s, "\x02\x01\x01\x01\x03\x00"s, "\xB4"), "ANGt"},
      {"toggle past the end", DnaBlock("\x04\x00"s, "\x01\x05\x00\x00"s, "\xB4"), std::nullopt},
      {"toggle count above length", DnaBlock("\x04\x00"s, "\x09\x00\x00\x00"s, "\xB4"), std::nullopt},
      {"side stream longer than its content", DnaBlock("\x04\x00"s, noSide + "\x00"s, "\xB4"),
       std::nullopt},
      {"packed bases missing", DnaBlock("\x08\x00"s, noSide, "\xB4"), std::nullopt},
      {"unknown flag", DnaBlock("\x04\x04"s, noSide, "\xB4"), std::nullopt},
      {"huge length, tiny block", DnaBlock("\xF0\xFF\xFF\xFF\x07\x00"s, noSide, "\xB4"), std::nullopt},
      {"length beyond int", DnaBlock("\xFF\xFF\xFF\xFF\x0F\x00"s, noSide, "\xB4"), std::nullopt},
      // n = 2^30, packed stream a 4-byte "frame": refused before a buffer is made.
      {"huge length behind a tiny frame",
       "\x02\x80\x80\x80\x80\x04\x02\x03\x04"s + noSide + "\x28\xB5\x2F\xFD"s, std::nullopt},
      {"overlong number", "\x02\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01"s, std::nullopt},
      {"stored, short of its length", "\x01\x05" "ACG"s, std::nullopt},
      {"stored, huge length", "\x01\xF0\xFF\xFF\xFF\x07" "ACG"s, std::nullopt},
      {"stored with trailing bytes", "\x01\x03" "ACGTT"s, "ACG"},
      {"zstd magic only", "\x28\xB5\x2F\xFD"s, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Uncompress(c.block), c.text) << c.name;
}

// Every tag except the three real ones (0x01, 0x02, 0x28), 253 values in all, must be refused.
TEST(LzCodecTest, UnknownTagsAreRefused) {
  const std::string valid = Compress("ACGTACGT");
  for (int tag = 0; tag < 256; ++tag) {
    if (tag == 0x01 || tag == 0x02 || tag == 0x28) continue;
    std::string block = valid;
    block[0] = static_cast<char>(tag);
    EXPECT_EQ(Uncompress(block), std::nullopt) << "tag " << tag;
  }
}

}  // namespace
}  // namespace morv8
