// An oligo file that gives no LENGTH, GC% or TM line: the import stores the
// figures `morv8 tm` prints for the sequence; figures the file gives stay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/test_database.h"
#include "tests/tools/tool_runner.h"

namespace morv8::test {
namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) {
    const size_t start = field.find_first_not_of(' ');
    fields.push_back(start == std::string::npos ? "" : field.substr(start));
  }
  return fields;
}

TEST(ToolOligoImport, MissingLengthGcAndTmAreComputedGivenOnesKept) {
  ScopedDatabase db("toololigoimport");
  const std::string file = ::testing::TempDir() + "morv8_oligo_values.txt";
  {
    std::ofstream out(file);
    out << "//\nNAME M13F\nSEQ GTAAAACGACGGCCAGT\n"
        << "//\nNAME given\nGC% 61.5\nSEQ ACGTACGTACGTACGTACGT\n";
  }
  ToolResult imported = RunTool({"oligo-import", db.name(), file, "--create"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ToolResult tm = RunTool({"tm", "GTAAAACGACGGCCAGT", "ACGTACGTACGTACGTACGT"});
  ASSERT_EQ(tm.status, 0) << tm.err;
  ToolResult listed = RunTool({"oligo-list", db.name()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::vector<std::string> figures = Lines(tm.out);
  const std::vector<std::string> rows = Lines(listed.out);
  ASSERT_EQ(figures.size(), 3u);  // heading and two oligos
  ASSERT_EQ(rows.size(), 3u);  // heading and two oligos
  // tm: SEQ, Length, GC, Tm, ...; oligo-list: ID, Name, Length, GC, Tm, Sequence.
  const std::vector<std::string> m13 = Fields(rows[1]), computed = Fields(figures[1]);
  EXPECT_EQ(m13[1], "M13F");
  EXPECT_EQ(m13[2], computed[1]);
  EXPECT_EQ(m13[3], computed[2]);
  EXPECT_EQ(m13[4], computed[3]);
  const std::vector<std::string> given = Fields(rows[2]), its = Fields(figures[2]);
  EXPECT_EQ(given[2], its[1]);
  EXPECT_EQ(given[3], "61.5");  // from the file, not the sequence's 50.0
  EXPECT_EQ(given[4], its[3]);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace morv8::test
