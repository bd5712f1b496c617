// morv8 list, show, export and oligo-list against the private server: one
// numbering (the ID list prints is the record's ROWID and names the same
// record in show and export), readable show output, failures that print no
// rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"
#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Reads the whole file at `path` as text. A file that cannot be opened gives an empty string, so a
// missing export fails the later substring checks rather than throwing.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 128 bases are more than two lines of 60, so the FASTA export test below expects them wrapped
// as 60, 60 and the last 8.
const char kGfp[] =
    "ATGAGTAAAGGAGAAGAACTTTTCACTGGAGTTGTCCCAATTCTTGTTGAATTAGATGGTGATGTTAATGGGCACAAATTTTCTGTCAGTGGAGAGGGTGAAGGTGAT"
    "GCAACATACGGAAAACTTAC";

// Three records: pUC19 (ROWID 1, circular), lacZ (2, with one feature) and
// gfp (3, 128 bases).
class ToolListTest : public ::testing::Test {
 protected:
  // Adds the rows in array order, so pUC19, lacZ and gfp take ROWIDs 1, 2 and 3, the IDs every
  // test here names. The definitions hold a tab and a line feed; the list and show tests expect a
  // space in their place, so each record stays on one tab-separated line.
  void SetUp() override {
    CSeqDBTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_EQ(t.Query(), 1);
    struct Row {
      const char* name;
      const char* definition;
      const char* sequence;
      int type;
      const char* annotation;
    } rows[] = {{"pUC19", "cloning\tvector", "ACGTACGTAA", 1, ""},
                {"lacZ", "beta-galactosidase\nfragment", "ATGACCATGATTACG", 0,
                 "<CDS|lacZ|0|15|beta-gal|first codons|0|0|0><misc_feature|site|3|6|||1|0|0>"},
                {"gfp", "green", kGfp, 0, ""}};
    for (const Row& r : rows) {
      ASSERT_TRUE(t.AddNew());
      t.Name.SetText(r.name);
      t.Definition.SetText(r.definition);
      t.Type = r.type;
      t.Sequence.compressed = 1;
      t.Sequence.SetSequence(r.sequence);
      // Length is the sequence's character count (10, 15 and 128), which list prints and the
      // `Length > 10` and `Length > 100` filters select on.
      t.Length = static_cast<int32_t>(std::strlen(r.sequence));
      t.cds.SetText("CRC-0");
      t.Annotation.SetText(r.annotation);
      // lacZ's annotation holds two `<...>` entries, so its count is 2, the figure show prints as
      // "Features\t2"; the empty annotations give 0.
      t.NumAnnotation = r.annotation[0] ? 2 : 0;
      ASSERT_EQ(t.Update(), 1);
    }
  }
  // Builds a path under the build tree's test-output folder, named after the database and `name`.
  // It creates the folder first so that export has somewhere to write.
  std::string Out(const std::string& name) const {
    std::filesystem::create_directories(std::string(MORV8_BINARY_DIR) + "/test-output");
    return std::string(MORV8_BINARY_DIR) + "/test-output/tool_" + db.name() + "_" + name;
  }
  ScopedDatabase db{"toollist"};
};

TEST_F(ToolListTest, ListPrintsTheSelectionWithEachRecordsId) {
  // pUC19 has exactly 10 bases, so `Length > 10` leaves it out. Ordering by Name puts gfp before
  // lacZ, while each row still leads with its own ROWID (3, then 2).
  ToolResult r = RunTool({"list", db.name(), "--where", "Length > 10", "--order", "Name"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.out), ElementsAre("ID\tName\tLength\tType\tNumAnnotation\tcds\tDefinition",
                                        "3\tgfp\t128\t0\t0\tCRC-0\tgreen",
                                        "2\tlacZ\t15\t0\t2\tCRC-0\tbeta-galactosidase fragment"));
  r = RunTool({"list", db.name(), "--limit", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // With no ordering, `--limit 1` gives pUC19 (ID 1); the header is matched by a wildcard because
  // only the data row matters here.
  EXPECT_THAT(Lines(r.out), ElementsAre(::testing::_, "1\tpUC19\t10\t1\t0\tCRC-0\tcloning vector"));
  EXPECT_THAT(r.err, IsEmpty()) << "routine log lines show only with -v";
  // Only with -v does the tool write its driver, connect and close log lines to standard error.
  r = RunTool({"-v", "list", db.name(), "--limit", "1"});
  EXPECT_THAT(Lines(r.err), ElementsAre("morv8: Database driver loaded", "morv8: Database connected: " + db.name(),
                                        "morv8: Database closed"));
}

// The first record of a filtered list is the third of the table: show and
// export of the ID the list printed give that record, not the table's first.
TEST_F(ToolListTest, ShowAndExportTakeTheIdTheFilteredListPrinted) {
  ToolResult listed = RunTool({"list", db.name(), "--where", "Length > 100"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  ASSERT_EQ(Lines(listed.out).size(), 2u);
  // Takes the first tab-separated field of the only data row, the ID gfp has in the table (3).
  // show and export are then given that ID rather than the row's position in the list.
  const std::string id = Lines(listed.out)[1].substr(0, Lines(listed.out)[1].find('\t'));
  ToolResult shown = RunTool({"show", db.name(), id});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(Lines(shown.out)[1], "Name\tgfp");
  const std::string out = Out("one.gb");
  ASSERT_EQ(RunTool({"export", db.name(), out, "--ids", id}).status, 0);
  const std::string text = Slurp(out);
  EXPECT_THAT(text, HasSubstr("LOCUS       gfp"));
  // pUC19 is the table's first record; its absence shows that export took the listed ID and not
  // the first row.
  EXPECT_EQ(text.find("pUC19"), std::string::npos);
  std::remove(out.c_str());
}

TEST_F(ToolListTest, ShowPrintsReadableLinesAndAFeatureTableRawTheStoredColumns) {
  // The stored Type 0 prints as "linear DNA", and with no stored map, Map prints "none". Features
  // print 1-based with an inclusive end: the stored 0..15 becomes 1..15 and 3..6 becomes 4..6. The
  // seventh field 0 or 1 prints as + or -, and product and note are joined with "; ".
  ToolResult r = RunTool({"show", db.name(), "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.out),
              ElementsAre("ID\t2", "Name\tlacZ", "Type\tlinear DNA", "Length\t15",
                          "Definition\tbeta-galactosidase fragment", "Keyword\t", "Source\t", "Ref\t", "Misc\t",
                          "cds\tCRC-0", "Map\tnone", "Features\t2", "type\tlocation\tstrand\tname\tproduct/note",
                          "CDS\t1..15\t+\tlacZ\tbeta-gal; first codons", "misc_feature\t4..6\t-\tsite\t", "Sequence",
                          "ATGACCATGATTACG"));
  // Type 1 (pUC19) prints as "circular DNA".
  EXPECT_THAT(Lines(RunTool({"show", db.name(), "1"}).out), ::testing::Contains("Type\tcircular DNA"));

  // --raw prints the stored columns unformatted, one per line, 15 lines in all: the Type stays 0,
  // the Annotation stays the stored text and the sequence comes last.
  r = RunTool({"show", db.name(), "2", "--raw"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "ROWID\t2");
  EXPECT_EQ(lines[1], "Type\t0");
  EXPECT_EQ(lines[8], "Annotation\t<CDS|lacZ|0|15|beta-gal|first codons|0|0|0><misc_feature|site|3|6|||1|0|0>");
  EXPECT_EQ(lines[10], "Structure\t0");
  EXPECT_EQ(lines[14], "ATGACCATGATTACG");
}

TEST_F(ToolListTest, FailuresPrintNoRowsAndHaveTheirStatus) {
  // A misspelt ordering column is a run-time failure (status 1). The server's own message is
  // passed to standard error, and no header or row is printed.
  ToolResult r = RunTool({"list", db.name(), "--order", "Nmae"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_THAT(r.err, HasSubstr("Unknown column 'Nmae'"));
  r = RunTool({"list", db.name(), "--where", "Lenght > 3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, IsEmpty());
  r = RunTool({"show", db.name(), "9"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("no record with ID 9 in " + db.name()));
  EXPECT_THAT(r.out, IsEmpty());
  // Each of these is a usage error (status 2): a missing ID, ID 0, an ID with trailing text, a
  // non-numeric limit, an unknown option, an unsupported export format and an unknown command.
  struct Usage {
    std::vector<std::string> args;
  } usages[] = {{{"show", db.name()}},
                {{"show", db.name(), "0"}},
                {{"show", db.name(), "2x"}},
                {{"list", db.name(), "--limit", "x"}},
                {{"list", db.name(), "--bogus", "1"}},
                {{"export", db.name(), Out("x.gb"), "--format", "embl"}},
                {{"frobnicate"}}};
  // The last argument is printed with a failure to tell the cases apart.
  for (const Usage& u : usages) EXPECT_EQ(RunTool(u.args).status, 2) << u.args.back();
  // A database that does not exist fails at connect time with status 1, not as a usage error.
  r = RunTool({"list", "t_no_such_database_for_list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("morv8: Failed connect to Database: t_no_such_database_for_list"));
}

TEST_F(ToolListTest, ExportTakesIdsInTheirOrderAndRefusesAnIdOfNoRecord) {
  const std::string out = Out("export.gb");
  // The space after the comma is accepted. The file must hold gfp before pUC19, the order the IDs
  // were given in, not ROWID order, and must not hold the unlisted lacZ.
  ToolResult r = RunTool({"export", db.name(), out, "--ids", "3, 1"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = Slurp(out);
  size_t gfp = text.find("LOCUS       gfp"), puc = text.find("LOCUS       pUC19");
  ASSERT_NE(gfp, std::string::npos);
  ASSERT_NE(puc, std::string::npos);
  EXPECT_LT(gfp, puc);
  EXPECT_EQ(text.find("lacZ"), std::string::npos);
  // The file is removed here, so that its absence after the next export proves that export wrote
  // nothing.
  std::remove(out.c_str());

  // One unknown ID among good ones refuses the whole export before any file is created.
  r = RunTool({"export", db.name(), out, "--ids", "1,9999"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("no record with ID 9999 in " + db.name() + "; nothing written"));
  EXPECT_FALSE(std::filesystem::exists(out));
  r = RunTool({"export", db.name(), Out("no/such/folder/x.gb")});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("does not exist"));
  // An ID of zero, a non-number, an empty item, an empty list and a negative ID are each a usage
  // error for both sequence and oligo export.
  for (const char* bad : {"0", "x", "1,,y", "", "2,-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RunTool({"export", db.name(), out, "--ids", bad}).status, 2);
    EXPECT_EQ(RunTool({"oligo-export", db.name(), out, "--ids", bad}).status, 2);
  }
}

TEST_F(ToolListTest, ExportWritesFastaByExtensionOrFormat) {
  // Each FASTA entry is ">name definition", then the sequence in lines of 60. gfp's 128 bases give
  // lines of 60, 60 and 8, and the entries follow the --ids order 3,2.
  const std::string expected = ">gfp green\n" + std::string(kGfp, 60) + "\n" + std::string(kGfp + 60, 60) + "\n" +
                               std::string(kGfp + 120) + "\n>lacZ beta-galactosidase fragment\nATGACCATGATTACG\n";
  for (const char* name : {"seqs.fa", "seqs.FASTA", "seqs.txt"}) {
    SCOPED_TRACE(name);
    const std::string out = Out(name);
    std::vector<std::string> args = {"export", db.name(), out, "--ids", "3,2"};
    // The .fa and .FASTA names pick FASTA by their extension in any letter case; .txt needs
    // --format fasta.
    if (std::string(name) == "seqs.txt") args.insert(args.end(), {"--format", "fasta"});
    ToolResult r = RunTool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(out), expected);
    std::remove(out.c_str());
  }
}

TEST(ToolOligoList, PrintsIdsAndOneDecimalForGcAndTm) {
  ScopedDatabase db("toololigo");
  {
    COligoTbl t;
    t.idleSeconds = 0;
    ASSERT_TRUE(t.OpenForWriting(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    // The two oligos take IDs 1 and 2. Deleting M13F (ID 1) below leaves a single row whose
    // printed ID must still be 2, the stored ID, not its position.
    for (const char* name : {"M13F", "M13R"}) {
      ASSERT_TRUE(t.AddNew());
      t.Name.SetText(name);
      t.Sequence.SetText("GTAAAACGACGGCCAGT");
      t.Length = 17;
      // Stored as 52.94 and 53.79, the figures must print rounded to one decimal place, 52.9 and
      // 53.8.
      t.GC = 52.94;
      t.Tm = 53.79;
      ASSERT_EQ(t.Update(), 1);
    }
  }
  AdminConnection admin;
  ASSERT_TRUE(admin.Run("DELETE FROM " + db.name() + ".Oligo_Seq WHERE Name = 'M13F'"));
  ToolResult r = RunTool({"oligo-list", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.out), ElementsAre("ID\tName\tLength\tGC\tTm\tSequence", "2\tM13R\t17\t52.9\t53.8\tGTAAAACGACGGCCAGT"));
  const std::string out = std::string(MORV8_BINARY_DIR) + "/test-output/tool_" + db.name() + ".txt";
  r = RunTool({"oligo-export", db.name(), out, "--ids", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Slurp(out), HasSubstr("M13R"));
  // ID 1 was deleted, so exporting it fails with status 1.
  r = RunTool({"oligo-export", db.name(), out, "--ids", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("no oligo with ID 1 in " + db.name()));
  std::remove(out.c_str());
}

TEST(ToolCreateDb, CreatesTheDatabaseAndReportsTheHostLog) {
  ScopedDatabase db("toolcreate");
  ToolResult r = RunTool({"-v", "create-db", db.name()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Lines(r.err), ElementsAre("morv8: Database driver loaded", "morv8: Database created: " + db.name(),
                                        "morv8: Database closed"));
  // A second create-db of a database that now exists fails with status 1.
  r = RunTool({"create-db", db.name()});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("morv8: Failed to create database"));
}

}  // namespace
}  // namespace morv8::test
