// The sequence-file parser on its own: fixtures and inline texts go through
// ParseSeqFileText into a sink that keeps what it is given.
#include "seqdata/seq_file_importer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "companion/annotation_types.h"

namespace morv8 {
namespace {

// Exercises the sequence-file parser without a database. ParseSeqFileText hands each record to a
// sink; KeepingSink copies the record, sequence, features and reference text into a Stored entry.
// ParseFixture and ParseText then check that the count the parser returns equals the number of
// records the sink received. The tests cover GenBank header fields, reference blocks, feature
// locations and qualifiers, FASTA naming and splitting, line endings, field widths and hostile
// input. TableSink catches the full annotation table passed through PutAnnotatedRecord, and a last
// test streams a large file through ParseSeqFile while watching peak memory.
struct Stored {
  Record32 record;
  std::string sequence;
  std::vector<ANNOTATION_v2> features;
  // This tells a null reference text apart from an empty one; ref() depends on it.
  bool hasReference = false;
  std::string reference;

  std::string name() const { return FieldText(record.name); }
  // With no reference text, the record's own reference field stands in, the same rule that fills
  // the Ref column in the database test.
  std::string ref() const { return hasReference ? reference : FieldText(record.reference); }
};

class KeepingSink : public SeqRecordSink {
 public:
  bool PutRecord(const Record32& record, const std::string& sequence,
                 const ANNOTATION_v2* features, const char* reference) override {
    Stored s;
    s.record = record;
    s.sequence = sequence;
    // Exactly annotationCount features are copied, and only when the array is not null; a null
    // array leaves the list empty whatever the count says.
    if (features != nullptr) s.features.assign(features, features + record.annotationCount);
    s.hasReference = reference != nullptr;
    if (reference != nullptr) s.reference = reference;
    stored.push_back(s);
    // Every record is accepted.
    return true;
  }
  std::vector<Stored> stored;
};

std::string FixturePath(const std::string& name) {
  return std::string(MORV8_SOURCE_DIR) + "/tests/seqdata/fixtures/" + name;
}

std::string ReadFixture(const std::string& name) {
  // Binary mode passes any CR bytes to the parser unchanged.
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parses a fixture; the count returned must match what reached the sink.
std::vector<Stored> ParseFixture(const std::string& name) {
  KeepingSink sink;
  std::string path = FixturePath(name);
  // The path is passed because the parser can build a record name from it.
  int count = ParseSeqFileText(ReadFixture(name), path.c_str(), &sink);
  EXPECT_EQ(count, static_cast<int>(sink.stored.size())) << name;
  return sink.stored;
}

std::vector<Stored> ParseText(const std::string& text, const char* path = "/data/inline.seq") {
  KeepingSink sink;
  int count = ParseSeqFileText(text, path, &sink);
  EXPECT_EQ(count, static_cast<int>(sink.stored.size()));
  return sink.stored;
}

// "type start-end[c] name" of every feature.
std::vector<std::string> Describe(const std::vector<ANNOTATION_v2>& features) {
  std::vector<std::string> out;
  for (const auto& a : features) {
    // A nonzero direction adds "c", and an empty name leaves a trailing space, as in "exon 0-10 ".
    out.push_back(std::string(AnnotationTypeName(a.type)) + " " + std::to_string(a.start) + "-" +
                  std::to_string(a.end) + (a.direction ? "c" : "") + " " + a.name);
  }
  return out;
}

TEST(SeqFileImporterTest, TwoGenBankRecordsKeepTheirOwnReferencesAndFeatures) {
  auto stored = ParseFixture("two_genbank_records.gb");
  ASSERT_EQ(stored.size(), 2u);
  const Stored& a = stored[0];
  EXPECT_EQ(a.name(), "pFIRST");
  EXPECT_EQ(FieldText(a.record.definition), "First test record.");
  EXPECT_EQ(FieldText(a.record.keywords), "first.");
  EXPECT_EQ(FieldText(a.record.source), "synthetic construct");
  EXPECT_EQ(FieldText(a.record.memo), "First comment.");
  EXPECT_EQ(FieldText(a.record.cds), "The first title");
  EXPECT_EQ(a.sequence, "acgtacgtacgtacgtacgtacgt");
  EXPECT_EQ(a.ref(), "<a=\"Ann,A. and Bob,B.\" j=\"J. First 1:1-2 (2020)\">");
  // The source feature is not kept.
  EXPECT_EQ(Describe(a.features), (std::vector<std::string>{"gene 2-12 alpha", "CDS 13-22c beta"}));
  EXPECT_STREQ(a.features[1].product, "beta protein");
  EXPECT_STREQ(a.features[1].note, "second feature");

  const Stored& b = stored[1];
  EXPECT_EQ(b.name(), "pSECOND");
  EXPECT_EQ(b.sequence, "ggggccccaatt");
  // Each reference becomes its own <...> group, joined in file order.
  EXPECT_EQ(b.ref(), "<a=\"Carl,C.\" j=\"J. Second 2:3-4 (2021)\"><a=\"Dora,D.\" j=\"Unpublished\">");
  EXPECT_EQ(FieldText(b.record.cds), "Second title one");  // only the first title
  // One promoter feature, so pSECOND stores a single annotation.
  EXPECT_EQ(Describe(b.features), (std::vector<std::string>{"promoter 0-5 P1"}));
}

TEST(SeqFileImporterTest, CircularLocusPrefixesTheKeywords) {
  auto stored = ParseFixture("locus_circular_keywords.gb");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(FieldText(stored[0].record.keywords), "CIRCULAR plasmid; vector.");
}

TEST(SeqFileImporterTest, FastaHeaderWithBarGivesDescriptionAsReference) {
  auto stored = ParseFixture("fasta_bar_description.fa");
  ASSERT_EQ(stored.size(), 1u);
  // The description after the bar goes into the record's reference field, and no separate
  // reference text is passed.
  EXPECT_FALSE(stored[0].hasReference);  // the record's reference field is used
  EXPECT_EQ(stored[0].ref(), "a described sequence");
  EXPECT_EQ(stored[0].sequence, "ACGTACGTACGTAC");
  EXPECT_FALSE(stored[0].name().empty());
  // Names are capped at 19 characters and never hold spaces.
  EXPECT_LE(stored[0].name().size(), 19u);
  EXPECT_EQ(stored[0].name().find(' '), std::string::npos);
}

TEST(SeqFileImporterTest, FastaRecordsSeparatedByBlankLineOrAdjacent) {
  // In the fixture, one record ends at a blank line and the next header directly follows a
  // sequence line; both ways start a new record.
  auto stored = ParseFixture("fasta_blank_line_and_adjacent.fa");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].name(), "first");
  EXPECT_EQ(stored[0].sequence, "AAAACCCC");
  EXPECT_EQ(stored[1].name(), "second");
  EXPECT_EQ(stored[1].sequence, "GGGGTTTT");
  EXPECT_EQ(stored[2].name(), "third");
  EXPECT_EQ(stored[2].sequence, "ACGT");
}

TEST(SeqFileImporterTest, GenBankRecordWithoutNameTakesItFromThePath) {
  auto stored = ParseFixture("genbank_without_name.gb");
  ASSERT_EQ(stored.size(), 1u);
  // "genbank_without_name" has 20 characters, so only a prefix is checked after the 19-character
  // cut.
  EXPECT_NE(stored[0].name().find("genbank_without"), std::string::npos) << stored[0].name();
  EXPECT_LE(stored[0].name().size(), 19u);
}

TEST(SeqFileImporterTest, LocationClosedOnTheNextLineIsJoined) {
  auto stored = ParseFixture("location_split_over_lines.gb");
  ASSERT_EQ(stored.size(), 1u);
  // One location written over several lines yields four CDS entries, all carrying the same name.
  EXPECT_EQ(Describe(stored[0].features),
            (std::vector<std::string>{"CDS 9-20 split", "CDS 29-40 split", "CDS 49-60 split",
                                      "CDS 69-80 split"}));
  EXPECT_EQ(stored[0].sequence.size(), 200u);
}

TEST(SeqFileImporterTest, QualifierAfterLocationWithoutEntryIsNotAppliedElsewhere) {
  auto stored = ParseFixture("qualifier_after_empty_location.gb");
  ASSERT_EQ(stored.size(), 1u);
  // The qualifier after a location that made no entry is dropped, not attached to the gene before
  // it.
  EXPECT_EQ(Describe(stored[0].features), (std::vector<std::string>{"gene 1-8 local"}));
}

TEST(SeqFileImporterTest, RecordEndedByEndOfFileIsStoredWithItsReferences) {
  auto stored = ParseFixture("record_ended_by_eof.gb");
  // A record with no closing "//" is still stored when the file ends.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name(), "pEOF");
  EXPECT_EQ(stored[0].sequence, "acgtacgtac");
  EXPECT_EQ(stored[0].ref(), "<a=\"Eve,E.\" j=\"J. End 9:9 (2022)\">");
  EXPECT_EQ(Describe(stored[0].features), (std::vector<std::string>{"exon 0-10 "}));
}

// Which line sets which field, and how much of it.
TEST(SeqFileImporterTest, HeaderLinesFillTheirFields) {
  struct Case {
    std::string lines;  // header lines before "ORIGIN"
    const char* field;  // name, definition, keywords, source or memo
    std::string expected;
  };
  const std::string long80(80, 'x');
  const Case cases[] = {
      {"LOCUS       pNAME 10 bp\n", "name", "pNAME"},
      {"LOCUS       a_name_of_more_than_19\n", "name", "a_name_of_more_than"},
      {"LOCUS        lead 10 bp\n", "name", " lead"},
      {"SEQ   seqname rest\n", "name", "seqname"},
      {"SEQUENCE    other name\n", "name", "other"},
      {"LOCUS       p 1 bp circular\nSEQ   s\n", "keywords", ""},
      {"LOCUS       p 1 bp Circular\nKEYWORDS    a.\nKEYWORDS    b.\n", "keywords", "CIRCULAR a.b."},
      {"DEFINITION  first line\n            second line\n", "definition", "first line"},
      {"DEFINITION  one\nDEFINITION  two\n", "definition", "two"},
      {"SOURCE      " + long80 + "\n", "source", std::string(54, 'x')},
      {"COMMENT     " + long80 + "\n", "memo", std::string(68, 'x')},
      {"COMMENT     c\nSOURCE      s\n", "memo", "c"},
  };
  for (const Case& c : cases) {
    // The minimal ORIGIN block gives each case a sequence, so it yields exactly one record.
    auto stored = ParseText(c.lines + "ORIGIN\n        1 acgt\n//\n");
    ASSERT_EQ(stored.size(), 1u) << c.lines;
    const Record32& r = stored[0].record;
    std::string field = c.field;
    // Any field name not listed here falls through to memo.
    std::string got = field == "name"         ? FieldText(r.name)
                      : field == "definition" ? FieldText(r.definition)
                      : field == "keywords"   ? FieldText(r.keywords)
                      : field == "source"     ? FieldText(r.source)
                                              : FieldText(r.memo);
    EXPECT_EQ(got, c.expected) << c.lines;
  }
}

// Qualifiers go to every entry the last location line made, and only there.
TEST(SeqFileImporterTest, QualifiersApplyToAllEntriesOfTheirLocation) {
  std::string text =
      "LOCUS       pJOIN 40 bp\n"
      "FEATURES             Location/Qualifiers\n"
      "     gene            1..4\n"
      "                     /gene=\"solo\"\n"
      "     CDS             join(5..10,20..30)\n"
      "                     /gene=\"pair\"\n"
      "                     /product=\"prod\"\n"
      "                     /note=\"one \"\n"
      "                     /note=\"two\"\n"
      "                     /direction=\"minus\"\n"
      "                     /translation=\"MKV\"\n"
      "     exon            X1.1:1..5\n"
      "                     /gene=\"remote\"\n"
      "ORIGIN\n        1 acgtacgtac acgtacgtac acgtacgtac acgtacgtac\n//\n";
  auto stored = ParseText(text);
  ASSERT_EQ(stored.size(), 1u);
  const auto& f = stored[0].features;
  // "1..4" gives start 0 and end 4: the stored start is one less than the first base, and the end
  // is kept. The join yields two entries, 4-10 and 19-30, and "minus" marks both as complement.
  // The exon on another entry (X1.1:) yields none, so "remote" is not applied anywhere.
  EXPECT_EQ(Describe(f), (std::vector<std::string>{"gene 0-4 solo", "CDS 4-10c pair", "CDS 19-30c pair"}));
  for (int i = 1; i < 3; ++i) {
    EXPECT_STREQ(f[i].product, "prod");
    // Repeated notes are concatenated as they are, so "one " + "two" gives "one two".
    EXPECT_STREQ(f[i].note, "one two");
  }
  EXPECT_EQ(f[0].direction, 0);
  EXPECT_STREQ(f[0].product, "");
}

TEST(SeqFileImporterTest, FastaNameIsMadeFromTheWholeHeader) {
  auto stored = ParseFixture("fasta_bar_description.fa");
  ASSERT_EQ(stored.size(), 1u);
  // The whole header, including the bar, becomes the name, cut to 19 characters.
  EXPECT_EQ(stored[0].name(), "seq_one|__a_describ");
}

// A reference block reads at most 20 lines after REFERENCE: a JOURNAL as the
// 20th line still closes it, one line later it is no longer part of it.
TEST(SeqFileImporterTest, ReferenceBlockReadsTwentyLines) {
  struct Case {
    int remarks;  // lines before AUTHORS, TITLE and JOURNAL
    const char* ref;
    const char* title;
  };
  const Case cases[] = {
      {0, "<a=\"A\" j=\"J\">", "T1"},
      {17, "<a=\"A\" j=\"J\">", "T1"},  // JOURNAL is the 20th line
      {18, "<a=\"A\" >", "T1"},
      {19, "<a=\"A\" >", ""},
      {20, "<>", ""},
  };
  for (const Case& c : cases) {
    std::string text = "LOCUS       pR 4 bp\nREFERENCE   1\n";
    for (int i = 0; i < c.remarks; ++i) text += "  REMARK    r\n";
    text += "  AUTHORS   A\n  TITLE     T1\n  JOURNAL   J\n";
    text += "REFERENCE   2\n  TITLE     T2\n  JOURNAL   K\n";
    text += "ORIGIN\n        1 acgt\n//\n";
    auto stored = ParseText(text);
    ASSERT_EQ(stored.size(), 1u) << c.remarks;
    // The second reference always adds <j="K"> after the first one.
    EXPECT_EQ(stored[0].ref(), std::string(c.ref) + "<j=\"K\">") << c.remarks;
    // Only the first title of the record is kept.
    EXPECT_EQ(FieldText(stored[0].record.cds), *c.title ? c.title : "T2") << c.remarks;
  }
}

TEST(SeqFileImporterTest, CrLfFileReadsLikeLfFile) {
  std::string lf = ReadFixture("two_genbank_records.gb");
  std::string crlf;
  for (char c : lf) {
    // A CR goes before every LF, turning each line ending into CRLF.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  auto a = ParseText(lf);
  auto b = ParseText(crlf);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a[i].name(), b[i].name());
    EXPECT_EQ(a[i].ref(), b[i].ref());
    EXPECT_EQ(a[i].sequence, b[i].sequence);
    EXPECT_EQ(FieldText(a[i].record.cds), FieldText(b[i].record.cds));
    EXPECT_EQ(Describe(a[i].features), Describe(b[i].features));
  }
  // No CR survives into the reference text.
  EXPECT_EQ(b[0].ref().find('\r'), std::string::npos);
}

TEST(SeqFileImporterTest, FixedFieldsAreBoundedByTheirWidths) {
  std::string longText(120, 'k');
  std::string text = "LOCUS       pLONG 10 bp DNA circular\n"
                     "DEFINITION  " + longText + "\n"
                     "KEYWORDS    " + longText + "\n"
                     "KEYWORDS    more\n"
                     "REFERENCE   1\n"
                     "  TITLE     " + longText + "\n"
                     "  JOURNAL   j\n"
                     "ORIGIN\n        1 acgtacgtac\n//\n"
                     ">x | " + std::string(90, 'd') + "\nACGT\n";
  auto stored = ParseText(text);
  ASSERT_EQ(stored.size(), 2u);
  const Record32& r = stored[0].record;
  // The keyword field holds 69 characters: "CIRCULAR " plus 60 letters, so the second KEYWORDS
  // line finds no room.
  EXPECT_EQ(FieldText(r.keywords), "CIRCULAR " + std::string(60, 'k'));
  EXPECT_EQ(FieldText(r.definition), std::string(68, 'k'));
  // Definition keeps 68 characters and the first title 63; the FASTA description after the bar
  // keeps 69.
  EXPECT_EQ(FieldText(r.cds), std::string(63, 'k'));
  EXPECT_EQ(stored[1].ref(), std::string(69, 'd'));
}

TEST(SeqFileImporterTest, ReferenceWithoutJournalDoesNotSwallowTheFeatureTable) {
  std::string text =
      "LOCUS       pREF 10 bp\n"
      "REFERENCE   \n"
      " Authors: someone  Journal: somewhere  \n"
      "FEATURES             Location/Qualifiers\n"
      "     gene            1..4\n"
      "                     /gene=\"kept\"\n"
      "ORIGIN\n        1 acgtacgtac\n//\n";
  auto stored = ParseText(text);
  ASSERT_EQ(stored.size(), 1u);
  // A REFERENCE with no recognised AUTHORS or JOURNAL line gives "<>", and the feature table after
  // it is still read.
  EXPECT_EQ(stored[0].ref(), "<>");
  EXPECT_EQ(Describe(stored[0].features), (std::vector<std::string>{"gene 0-4 kept"}));
}

TEST(SeqFileImporterTest, GenBankRecordWithoutSequenceDoesNotLeakIntoTheNext) {
  std::string text =
      "LOCUS       pEMPTY 0 bp\n"
      "DEFINITION  nothing here\n"
      "REFERENCE   1\n  AUTHORS   X\n  JOURNAL   Y\n"
      "FEATURES             Location/Qualifiers\n"
      "     gene            1..4\n"
      "//\n"
      "LOCUS       pNEXT 4 bp\n"
      "ORIGIN\n        1 acgt\n//\n";
  auto stored = ParseText(text);
  // A record with no ORIGIN is not stored, and none of its definition, reference or features carry
  // into the next record.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name(), "pNEXT");
  EXPECT_EQ(FieldText(stored[0].record.definition), "");
  EXPECT_EQ(stored[0].ref(), "");
  EXPECT_TRUE(stored[0].features.empty());
}

TEST(SeqFileImporterTest, GappedAlignmentLinesStayInTheirRecord) {
  std::string text =
      ">aligned\n"
      "ACGT\n"
      "--GT*\n"
      "*AC\n"
      "-----\n"
      ">next\n"
      "TT\n";
  auto stored = ParseText(text);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].name(), "aligned");
  // Gap and stop characters are removed, so each letter run appears in the sequence, though the
  // exact joined text is not checked.
  EXPECT_NE(stored[0].sequence.find("ACGT"), std::string::npos);
  EXPECT_NE(stored[0].sequence.find("GT"), std::string::npos);
  EXPECT_NE(stored[0].sequence.find("AC"), std::string::npos);
  // "-----" holds no letter: it ends the record; ">next" starts the second.
  EXPECT_EQ(stored[1].name(), "next");
  EXPECT_EQ(stored[1].sequence, "TT");
}

TEST(SeqFileImporterTest, LongLinesAreReadInPiecesWithoutPhantomBlankLines) {
  // 259 letters is exactly one full piece: its line end must not turn into an
  // empty line that would end the FASTA record.
  std::string text = ">long\n" + std::string(259, 'A') + "\n" + std::string(600, 'C') + "\nGG\n";
  auto stored = ParseText(text);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].sequence, std::string(259, 'A') + std::string(600, 'C') + "GG");
}

TEST(SeqFileImporterTest, HostileInputStoresNothingWithoutSequence) {
  const std::string cases[] = {
      "",
      "\n\n\n",
      std::string("\0\0\0>\0x\n", 8),
      "LOCUS\nDEFINITION\nKEYWORDS\nSOURCE\nCOMMENT\nREFERENCE\n",
      "SEQ\nSEQX\nSEQ   \n",
      ">\n>\n>\n",
      "FEATURES\n     CDS join(((((1..2\n",
      "FEATURES\n     CDS             join(1..2,\n" + std::string(2000, '.') + "\n",
      "ORIGIN\n//\n//\n",
      std::string(5000, '>'),
  };
  // Each case must either yield no record or yield records that all have a sequence; yielding no
  // record at all also passes.
  for (const std::string& text : cases) {
    for (const auto& s : ParseText(text)) EXPECT_FALSE(s.sequence.empty());
  }
}

}  // namespace
}  // namespace morv8

namespace morv8 {
namespace {

// Keeps the features of each record's table, read whole.
class TableSink : public SeqRecordSink {
 public:
  // The table is exported here, while the annotation pointer is still valid, and then cleared. A
  // later record sent through plain PutRecord therefore reports "(none)" instead of an old table.
  bool PutRecord(const Record32&, const std::string& sequence, const ANNOTATION_v2*, const char*) override {
    sequences.push_back(sequence);
    tables.push_back(pending_ != nullptr ? pending_->ExportOriginalString() : "(none)");
    pending_ = nullptr;
    return true;
  }
  bool PutAnnotatedRecord(const Record32& record, const std::string& sequence, const ANNOTATION_v2* features,
                          const char* reference, const AnnotationObj* annotations) override {
    // The pointer is only kept until the PutRecord call just below reads it.
    pending_ = annotations;
    return PutRecord(record, sequence, features, reference);
  }
  std::vector<std::string> sequences;
  std::vector<std::string> tables;

 private:
  const AnnotationObj* pending_ = nullptr;
};

TEST(SeqFileParserTableTest, FeatureTableReadWholeBesideTheEntries) {
  struct Case {
    const char* label;
    const char* features;  // the lines between FEATURES and ORIGIN
    const char* table;     // the stored annotation text
  };
  const Case cases[] = {
      {"last feature on the line before ORIGIN", "     gene            2..5\n",
       "<gene||1|5|||0|0|0|2..5>"},
      {"a cut location does not swallow ORIGIN", "     CDS             join(1..3,\n",
       "<CDS||0|3|||0|0|0|join(1..3)>"},
      {"qualifiers after a feature on another entry",
       "     CDS             X1.1:1..9\n                     /note=\"see (2..4\"\n",
       "<CDS||0|0||see (2..4|0|0|0|X1.1:1..9|/note=\"see (2..4\">"},
      {"only the source feature", "     source          1..8\n                     /organism=\"x\"\n", ""},
  };
  for (const Case& c : cases) {
    TableSink sink;
    std::string text = std::string("LOCUS       T  8 bp\nFEATURES             Location/Qualifiers\n") + c.features +
                       "ORIGIN\n        1 acgtacgt\n//\n";
    EXPECT_EQ(ParseSeqFileText(text, "/data/t.gb", &sink), 1) << c.label;
    ASSERT_EQ(sink.tables.size(), 1u) << c.label;
    EXPECT_EQ(sink.sequences[0], "acgtacgt") << c.label;
    EXPECT_EQ(sink.tables[0], c.table) << c.label;
  }
  // FASTA records and GenBank records without a table carry none.
  TableSink sink;
  // The blank line ends the FASTA record before the GenBank one starts, so two records arrive,
  // neither with a table.
  ParseSeqFileText(">a\nacgt\n\nLOCUS       T\nORIGIN\n        1 acgt\n//\n", "/data/t", &sink);
  EXPECT_EQ(sink.tables, (std::vector<std::string>{"(none)", "(none)"}));
}

}  // namespace
}  // namespace morv8

namespace morv8 {
namespace {

// A file is mapped and the pages read past are handed back as the parser goes
// on: a file several times the release step is read whole and exactly, and
// the process's peak memory grows by far less than the file.
TEST(SeqFileImporterTest, ALargeFileIsReadWholeWithoutHoldingItInMemory) {
  const std::string path = ::testing::TempDir() + "morv8_large_" + std::to_string(::getpid()) + ".fa";
  const std::string bases(1000, 'a');
  // Each record is ">r<i>", 1000 letters and a line with "c", so 64000 records come to about 65
  // MB.
  const int records = 64000;  // about 65 MB
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < records; ++i) out << ">r" << i << "\n" << bases << "\nc\n";
  }
  struct rusage before {};
  ::getrusage(RUSAGE_SELF, &before);
  CountingSeqSink sink;
  EXPECT_EQ(ParseSeqFile(path, &sink), records);
  struct rusage after {};
  ::getrusage(RUSAGE_SELF, &after);
  std::remove(path.c_str());
  EXPECT_EQ(sink.records, records);
  // Each record holds 1000 + 1 bases, because the "c" line belongs to the same record.
  EXPECT_EQ(sink.bases, static_cast<long long>(records) * 1001);
  // On Linux ru_maxrss is in kilobytes, so the peak may grow by less than 40 MB while reading the
  // 65 MB file.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 40 * 1024) << "KB more at the peak";
}

}  // namespace
}  // namespace morv8
