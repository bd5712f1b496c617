// The sequence manager's list menu: Copy Record List puts the list on the
// clipboard, Print Record List prints it (here to PDF) under the database
// label's text.
#include <QClipboard>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/ui_managers/sdb_manager_fixture.h"
#include "ui/controls/record_list_menu.h"

namespace morv8::test {
namespace {

// Runs a shell command and returns its standard output, read in chunks of 4096 bytes until fread
// returns 0.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  // If popen fails, the result is empty, so the checks below fail instead of crashing.
  return out;
}

// Copy and print both use the label "localhost: <database>". The copied text has a header of ten
// tab-separated columns. Structure is "No" because neither row has a map, and ID is the row's
// position (1 or 2).
TEST_F(SdbManagerTest, ListMenuCopiesAndPrintsUnderTheDatabaseLabel) {
  ScopedDatabase db("mgr_menu");
  FillDatabase(db, {{"pUC19", "ACGTAC"}, {"pBR322", "GGCC"}});
  Connect(db);
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("list.pdf").toStdString();
  platform::PrinterChoice choice;
  choice.outputFile = pdf;
  // The queued printer choice sends the print to a PDF file. The single Print prompt recorded
  // afterwards shows that this was the only question asked.
  prompts.printAnswers.push_back(choice);
  RunManager(ui::ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    ASSERT_NE(d.listMenu(), nullptr);
    EXPECT_EQ(d.list()->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(d.listMenu()->DocumentName(), "localhost: " + db.name());
    EXPECT_TRUE(d.listMenu()->OnCommand(ui::kCmdCopyRecordList));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Name\tSource\tRef\tLength\tDefinition\tKeyword\tAnnotation\tMisc\tStructure\tID\n"
              "pUC19\t\t\t6\t\t\t\t\tNo\t1\n"
              "pBR322\t\t\t4\t\t\t\t\tNo\t2\n");
    EXPECT_TRUE(d.listMenu()->OnCommand(ui::kCmdPrintRecordList));
    d.reject();
  });
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].kind, platform::PromptRecord::Kind::Print);
  // pdfinfo shows the document title. pdftotext shows that the label and a record name were
  // printed.
  EXPECT_NE(Shell("pdfinfo '" + pdf + "'").find("localhost: " + db.name()), std::string::npos);
  const std::string text = Shell("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("localhost: " + db.name()), std::string::npos) << text;
  EXPECT_NE(text.find("pBR322"), std::string::npos) << text;
}

}  // namespace
}  // namespace morv8::test
