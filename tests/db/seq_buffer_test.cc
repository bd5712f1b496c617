// Value buffers and how sequences are stored: plain text with its NUL, or the
// codec's block followed by one zero byte of ours.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "companion/lz_codec.h"
#include "db/seq_buffer.h"
#include "db/seq_db_tbl.h"
#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

// A buffer made with one NUL starts at count 1, the terminator alone. Once freed it has no
// storage, and an append then adds nothing: count stays 0 and bytes stays null. Only a Set,
// SetText or Format gives a later append something to extend.
TEST(ValueBuffer, AppendsNeverStartABuffer) {
  ValueBuffer b(ValueBuffer::kOneNul);
  EXPECT_EQ(b.count(), 1);
  b.Free();
  b.AppendText("x");
  EXPECT_EQ(b.count(), 0);
  EXPECT_EQ(b.bytes(), nullptr);
  b.SetText("ab");
  b.AppendText("cd");
  EXPECT_STREQ(b.text(), "abcd");
  // The count includes the trailing NUL, so "abcd" gives 4 letters plus 1, which is 5.
  EXPECT_EQ(b.count(), 5);
  b.Format("%s-%d", "n", 7);
  b.AppendText("!");
  EXPECT_STREQ(b.text(), "n-7!");
  // A zero length empties the buffer even though a source pointer is passed.
  b.Set("xyz", 0);
  EXPECT_EQ(b.count(), 0);
  EXPECT_EQ(b.SetText(nullptr), nullptr);
  EXPECT_EQ(b.count(), 0);
}

// The unique_ptr<char[]> takes ownership of the array GetSequence returns. A null result becomes
// "<null>", so a sequence that cannot be decoded never equals real text.
std::string Read(SeqBuffer& b) {
  std::unique_ptr<char[]> text(b.GetSequence());
  return text ? std::string(text.get()) : std::string("<null>");
}

TEST(SeqBuffer, PlainAndCompressedStorageFollowTheFirstByteRule) {
  struct Case {
    const char* name;
    std::string text;
    int32_t compressFlag;
    bool storedPlain;
  };
  const Case cases[] = {
      {"plain dna", "ACGTACGTNNNNacgt", 0, true},
      {"compressed dna", std::string(3000, 'A') + "CGTNNNacgt", 1, false},
      {"compressed protein", "MKVLAAGIVGLLLAQPAMA*", 1, false},
      // Stored plain but starting with a digit: read back as compressed data
      // (damaged), so it yields no text.
      {"plain starting with a digit", "1ACGT", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeqBuffer b(ValueBuffer::kOneNul);
    b.compressed = c.compressFlag;
    b.SetSequence(c.text.c_str());
    // plainLength records the length of the text given, in both stored forms.
    EXPECT_EQ(b.plainLength, static_cast<int32_t>(c.text.size()));
    std::string back = Read(b);
    // A plain read resets compressed to 0. Anything read as a block leaves it at 1. Text is
    // compared only when compression was asked for, because the digit case decodes to nothing.
    if (c.storedPlain) {
      EXPECT_EQ(back, c.text);
      EXPECT_EQ(b.compressed, 0);
    } else {
      EXPECT_EQ(b.compressed, 1);
      if (c.compressFlag == 1) {
        EXPECT_EQ(back, c.text);
      }
    }
  }
}

TEST(SeqBuffer, CompressedCountIsTheCodecOutputPlusOneZeroByte) {
  std::string text = std::string(5000, 'G') + "ACGTTGCA";
  int size = static_cast<int>(text.size());
  std::unique_ptr<unsigned char[]> block(LZ_Compress(reinterpret_cast<const unsigned char*>(text.data()), &size));
  ASSERT_TRUE(block);
  SeqBuffer b;
  b.compressed = 1;
  b.SetSequence(text.c_str());
  // LZ_Compress rewrites size to the output length. The stored block is that many bytes plus one
  // zero byte of its own.
  ASSERT_EQ(b.count(), size + 1);
  EXPECT_EQ(0, std::memcmp(b.bytes(), block.get(), size));
  EXPECT_EQ(b.bytes()[size], 0);
  // The reader tells the forms apart by the first byte, so a block must not start with a letter.
  EXPECT_FALSE((b.bytes()[0] >= 'A' && b.bytes()[0] <= 'Z') || (b.bytes()[0] >= 'a' && b.bytes()[0] <= 'z'));
}

TEST_F(DbTest, SequencesRoundTripThroughTheServerInBothForms) {
  ScopedDatabase db("seqstore");
  CSeqDBTbl seq;
  ASSERT_TRUE(seq.Create(db.c_str(), user.c_str(), pass.c_str()));
  ASSERT_EQ(seq.Query(), 1);
  std::string dna;
  // The arithmetic gives a fixed, uneven mix of the four bases, identical on every run.
  for (int i = 0; i < 20000; ++i) dna += "ACGT"[(i * 7 + i / 13) % 4];
  for (int flag : {0, 1}) {
    ASSERT_TRUE(seq.AddNew());
    seq.Name.SetText(flag ? "packed" : "plain");
    seq.Sequence.compressed = flag;
    seq.Sequence.SetSequence(dna.c_str());
    seq.Length = static_cast<int32_t>(dna.size());
    ASSERT_EQ(seq.Update(), 1);
  }
  for (int position : {1, 2}) {
    ASSERT_TRUE(seq.MoveTo(position));
    EXPECT_EQ(Read(seq.Sequence), dna);
    // Positions follow insertion order, so record 1 is the plain one (flag 0) and record 2 the
    // packed one (flag 1).
    EXPECT_EQ(seq.Sequence.compressed, position - 1);
  }
  // The buffer still holds record 2, whose stored bytes must be under a third of the 20000 bases.
  EXPECT_LT(seq.Sequence.count(), 20000 / 3);
}

}  // namespace
}  // namespace morv8::test
