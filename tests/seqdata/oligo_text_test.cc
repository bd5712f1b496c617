// The oligo text reader on small texts, line by line as a file delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seqdata/oligo_text_reader.h"

namespace morv8 {
namespace {

// Keeps a copy of each record passed to Store, in the order the reader delivers them.
class Collect : public OligoRecordSink {
 public:
  void Store(const OligoTextRecord& r) override { records.push_back(r); }
  std::vector<OligoTextRecord> records;
};

// Feeds text as fgets with a 260-byte buffer would: lines with their '\n',
// long lines in pieces of at most 259 characters.
int Read(const std::string& text, Collect* sink) {
  // Splits the text into lines that keep their '\n'. A longer line is passed in pieces of kMaxLine
  // characters, and only the last piece carries the '\n'. Finish delivers any open record and
  // returns the count.
  OligoTextReader reader(*sink);
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find('\n', i);
    // end + 1 keeps the '\n' with its line. A final line without one runs to the end of the text.
    end = end == std::string::npos ? text.size() : end + 1;
    end = std::min(end, i + OligoTextReader::kMaxLine);
    reader.Line(text.substr(i, end - i).c_str());
    i = end;
  }
  return reader.Finish();
}

TEST(OligoText, ReadsEveryKeyword) {
  Collect sink;
  EXPECT_EQ(Read("//\nNAME fwd1\nSOURCE lab bench 3\nMEMO for pUC\nLENGTH 20\nGC% 50.0\nTM 53.8\n"
                 "SEQ ACGTACGTACGTACGTACGT\n",
                 &sink),
            1);
  ASSERT_EQ(sink.records.size(), 1u);
  const OligoTextRecord& r = sink.records[0];
  EXPECT_EQ(r.name, "fwd1");
  EXPECT_EQ(r.source, "lab bench 3");
  EXPECT_EQ(r.memo, "for pUC");
  EXPECT_EQ(r.length, 20);
  EXPECT_DOUBLE_EQ(r.gc, 50.0);
  EXPECT_DOUBLE_EQ(r.tm, 53.8);
  EXPECT_EQ(r.sequence, "ACGTACGTACGTACGTACGT");
}

// One input text with its expected record count and the fields of its last record. The null fields
// are never read, because the loop skips records when count is 0.
struct LineCase {
  const char* what;
  const char* text;
  int count;
  // Of the last record:
  const char* name;
  const char* memo;
  const char* sequence;
  double tm;
};

// A "//" line starts a record. NAME keeps only its first word, and lines before the first "//" and
// lines with unknown keywords are dropped. The trailing "\r" of CRLF lines is removed from the
// values.
TEST(OligoText, LineCases) {
  const LineCase cases[] = {
      {"lines before the first // are skipped", "NAME early\nSEQ GGG\n//\nNAME late\n", 1, "late", "", "", 0},
      {"no // imports nothing", "NAME a\nSEQ ACGT\n", 0, nullptr, nullptr, nullptr, 0},
      {"empty text", "", 0, nullptr, nullptr, nullptr, 0},
      {"two-word name keeps the first", "//\nNAME fwd primer\n", 1, "fwd", "", "", 0},
      {"name without a word stays empty", "//\nNAME\n", 1, "", "", "", 0},
      {"memo mentioning NAME stays a memo", "//\nNAME p1\nMEMO NAME changed\n", 1, "p1", "NAME changed", "", 0},
      {"sequence holding TM stays a sequence", "//\nSEQ ACGTMA\n", 1, "", "", "ACGTMA", 0},
      {"short SOURCE and MEMO lines", "//\nSOURCE\nMEMO\n", 1, "", "", "", 0},
      {"CRLF line ends", "//\r\nNAME crlf\r\nSEQ AC\r\n", 1, "crlf", "", "AC", 0},
      {"keyword inside a line of another shape", "//\n#TM 61.5\n", 1, "", "", "", 61.5},
      {"unknown lines are ignored", "//\nCOMMENT x\nSEQ A\n//\n", 2, "", "", "", 0},
      {"last record without a closing //", "//\nNAME a\n//\nNAME b\nSEQ C", 2, "b", "", "C", 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    Collect sink;
    EXPECT_EQ(Read(c.text, &sink), c.count);
    ASSERT_EQ(static_cast<int>(sink.records.size()), c.count);
    if (c.count == 0) continue;
    const OligoTextRecord& r = sink.records.back();
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.memo, c.memo);
    EXPECT_EQ(r.sequence, c.sequence);
    EXPECT_DOUBLE_EQ(r.tm, c.tm);
  }
}

TEST(OligoText, FieldsStartEmptyInEveryRecord) {
  Collect sink;
  // The second record has no NAME, LENGTH or GC% line, so it must not inherit those values from
  // the first.
  Read("//\nNAME a\nLENGTH 5\nGC% 40\n//\nSEQ T\n", &sink);
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_EQ(sink.records[1].name, "");
  EXPECT_EQ(sink.records[1].length, 0);
  EXPECT_EQ(sink.records[1].gc, 0.0);
}

TEST(OligoText, LongTextsAreCut) {
  const std::string memo(200, 'm');
  Collect sink;
  // The 11-digit LENGTH is beyond the int range.
  Read("//\nMEMO " + memo + "\nSOURCE " + memo + "\nLENGTH 99999999999\n", &sink);
  ASSERT_EQ(sink.records.size(), 1u);
  // Memo and source are cut to 69 characters, and the oversized length is clamped to INT32_MAX.
  EXPECT_EQ(sink.records[0].memo, std::string(69, 'm'));
  EXPECT_EQ(sink.records[0].source, std::string(69, 'm'));
  EXPECT_EQ(sink.records[0].length, INT32_MAX);
}

}  // namespace
}  // namespace morv8
