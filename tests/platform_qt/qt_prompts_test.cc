// QtPrompts shows real Qt dialogs; a responder answers them here.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/file_filter.h"
#include "platform/qt/logfont_qt.h"
#include "platform/qt/modal_runner.h"
#include "platform/qt/qt_prompts.h"

namespace morv8::platform::qt {
namespace {

// Clicks the box's button for the given standard button.
ModalResponder Press(QMessageBox::StandardButton which) {
  // QtPrompts shows real Qt message boxes and file, font and print dialogs, and a
  // ScopedModalResponder answers each one. The tests check how a request sets a dialog up and how
  // the user's answer comes back as a platform result such as IDOK or IDNO. Pure conversions are
  // tested too: pipe-separated filter strings become Qt name filters, and LOGFONTA converts to
  // QFont and back, with out-of-range fields kept in bounds. Press builds a responder that clicks
  // one standard button of a message box.
  return [which](QDialog& d) {
    // A cast to a reference throws std::bad_cast if the dialog is not a QMessageBox.
    auto& box = dynamic_cast<QMessageBox&>(d);
    QAbstractButton* button = box.button(which);
    // If the button is missing, the assertion fails the test and nothing is clicked.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  };
}

TEST(QtPrompts, InstallsItselfAndRestoresThePrevious) {
  // Creating a QtPrompts installs it as the current prompts, and destroying it restores whatever
  // was current before.
  Prompts* before = &CurrentPrompts();
  {
    QtPrompts prompts;
    EXPECT_EQ(&CurrentPrompts(), &prompts);
  }
  EXPECT_EQ(&CurrentPrompts(), before);
}

TEST(QtPrompts, MessageBoxShowsTextTitleAndButtonsAndMapsTheAnswer) {
  struct Case {
    const char* name;
    unsigned type;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    int answer;
  } cases[] = {
      {"ok", MB_OK, QMessageBox::Ok, QMessageBox::Ok, IDOK},
      {"ok/cancel cancel", MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, IDCANCEL},
      {"ok/cancel ok", MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, IDOK},
      {"yes/no no", MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, IDNO},
      {"yes/no yes", MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, IDYES},
      {"yes/no/cancel", MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Cancel, IDCANCEL},
  };
  QtPrompts prompts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh responder for each case keeps titles limited to this case's single box.
    ScopedModalResponder responder;
    QMessageBox::StandardButtons shown;
    QString text;
    responder.Then([&](QDialog& d) {
      auto& box = dynamic_cast<QMessageBox&>(d);
      shown = box.standardButtons();
      text = box.text();
      Press(c.press)(d);
    });
    // MessageBox takes the text, the title and the MB type flags, and returns the ID of the button
    // pressed.
    EXPECT_EQ(prompts.MessageBox("Delete Record #3?", "Delete", c.type), c.answer);
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(text, "Delete Record #3?");
    EXPECT_EQ(responder.titles, std::vector<std::string>{"Delete"});
  }
}

TEST(QtPrompts, EmptyTitleShowsTheApplicationName) {
  QtPrompts prompts;
  // The display name is saved and restored so that later tests see the original name.
  const QString saved = QApplication::applicationDisplayName();
  QApplication::setApplicationDisplayName(QStringLiteral("Host App"));
  ScopedModalResponder responder;
  responder.Then(Press(QMessageBox::Ok));
  // AfxMessageBox passes no title, so the box falls back to the application display name.
  AfxMessageBox("DB file corrupted");
  QApplication::setApplicationDisplayName(saved);
  EXPECT_EQ(responder.titles, std::vector<std::string>{"Host App"});
}

TEST(QtPrompts, ABoxClosedWithoutAButtonGivesItsDismissAnswer) {
  const struct {
    unsigned type;
    int answer;
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, IDNO}};
  for (const auto& c : cases) {
    // A result of 0, with no button pressed, maps to the box's dismiss answer: IDCANCEL when the
    // box has Cancel, IDNO for yes/no, and IDOK for a lone OK.
    EXPECT_EQ(MessageBoxAnswer(0, c.type), c.answer) << c.type;
  }
}

TEST(FileFilter, ConvertsPipeSeparatedFiltersToQtNameFilters) {
  struct Case {
    const char* name;
    std::string filter;
    QStringList expected;
  } cases[] = {
      {"plain", "GenBank|*.gb|All files|*.*||", {"GenBank (*.gb)", "All files (*.*)"}},
      {"patterns already shown", "Text (*.txt)|*.txt||", {"Text (*.txt)"}},
      {"several patterns", "Sequences|*.gb;*.fasta; *.seq||", {"Sequences (*.gb *.fasta *.seq)"}},
      {"no terminator", "Maps|*.dmp", {"Maps (*.dmp)"}},
      {"dangling description", "Maps|*.dmp|Odd", {"Maps (*.dmp)"}},
      {"empty", "", {}},
      {"different parenthesis kept", "Map (binary)|*.dmp||", {"Map (binary) (*.dmp)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Descriptions and patterns alternate between pipes, and each pair becomes a description
    // followed by its patterns in parentheses, with semicolons turned into spaces. A description
    // that already shows its patterns is kept unchanged. A trailing description with no pattern is
    // dropped. An unrelated parenthesis stays, and the patterns are appended after it.
    EXPECT_EQ(NameFiltersFromFilterString(c.filter), c.expected);
  }
}

TEST(QtPrompts, FileDialogIsSetUpFromTheRequest) {
  struct Case {
    const char* name;
    FileDialogRequest request;
    QFileDialog::AcceptMode accept;
    QFileDialog::FileMode mode;
    bool confirmOverwrite;
  } cases[] = {
      {"open existing", {true, "", "", OFN_FILEMUSTEXIST, "GenBank|*.gb||", ""},
       QFileDialog::AcceptOpen, QFileDialog::ExistingFile, true},
      {"open many", {true, "", "", OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, "", ""},
       QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, true},
      {"open any", {true, "", "", 0, "", ""}, QFileDialog::AcceptOpen, QFileDialog::AnyFile, true},
      {"save asking", {false, "txt", "", OFN_OVERWRITEPROMPT, "", ""},
       QFileDialog::AcceptSave, QFileDialog::AnyFile, true},
      {"save silently", {false, "dmp", "", 0, "", ""}, QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFileDialog dialog;
    // Open requests accept opening, and their file mode follows the flags: many existing files,
    // one existing file, or any file. Save requests accept any file name and confirm an overwrite
    // only with OFN_OVERWRITEPROMPT. defaultExt becomes the default suffix.
    ConfigureFileDialog(dialog, c.request);
    EXPECT_EQ(dialog.acceptMode(), c.accept);
    EXPECT_EQ(dialog.fileMode(), c.mode);
    // Overwrite is confirmed exactly when the DontConfirmOverwrite option is not set.
    EXPECT_EQ(!dialog.testOption(QFileDialog::DontConfirmOverwrite), c.confirmOverwrite);
    EXPECT_EQ(dialog.defaultSuffix().toStdString(), c.request.defaultExt);
  }
}

TEST(QtPrompts, FileDialogReturnsTheChosenPathWithTheDefaultExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtPrompts prompts;
  FileDialogRequest request;
  request.open = false;
  request.defaultExt = "txt";
  request.flags = OFN_OVERWRITEPROMPT;
  request.filter = "Text|*.txt||";
  request.title = "Export records";
  // The file name has no extension, so the default suffix turns the chosen path into records.txt.
  request.fileName = (dir.path() + QStringLiteral("/records")).toStdString();
  ScopedModalResponder responder;
  QStringList filters;
  responder.Then([&](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    filters = dialog.nameFilters();
    d.accept();  // QDialog's public slot, QFileDialog's checks
  });
  std::vector<std::string> paths;
  ASSERT_TRUE(prompts.FileDialog(request, &paths));
  EXPECT_EQ(filters, QStringList{"Text (*.txt)"});
  EXPECT_EQ(responder.titles, std::vector<std::string>{"Export records"});
  ASSERT_EQ(paths.size(), 1u);
  // Both paths are cleaned so that separator differences cannot fail the comparison.
  EXPECT_EQ(QDir::cleanPath(QString::fromStdString(paths[0])),
            QDir::cleanPath(dir.path() + QStringLiteral("/records.txt")));
}

TEST(QtPrompts, CancelledDialogsReportFalseAndKeepTheirInput) {
  QtPrompts prompts;
  ScopedModalResponder responder;
  // The three rejections answer, in order, the file, font and print dialogs opened below.
  responder.Then([](QDialog& d) { d.reject(); })
      .Then([](QDialog& d) { d.reject(); })
      .Then([](QDialog& d) { d.reject(); });
  std::vector<std::string> paths{"kept"};
  EXPECT_FALSE(prompts.FileDialog(FileDialogRequest{}, &paths));
  // A cancelled dialog leaves its output untouched.
  EXPECT_EQ(paths, std::vector<std::string>{"kept"});
  LOGFONTA font{};
  font.lfHeight = -13;
  EXPECT_FALSE(prompts.ChooseFont(&font));
  EXPECT_EQ(font.lfHeight, -13);
  PrinterChoice choice;
  choice.outputFile = "/tmp/x.pdf";
  EXPECT_FALSE(prompts.PrintDialog(&choice));
  EXPECT_EQ(choice.outputFile, "/tmp/x.pdf");
}

TEST(QtPrompts, ChooseFontWritesTheChoiceBack) {
  QtPrompts prompts;
  LOGFONTA font{};
  font.lfHeight = -12;
  font.lfWeight = 400;
  // The dialog does not choose a character set, so this value must survive.
  font.lfCharSet = 2;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "DejaVu Sans");
  ScopedModalResponder responder;
  QFont offered;
  responder.Then([&](QDialog& d) {
    auto& dialog = dynamic_cast<QFontDialog&>(d);
    offered = dialog.currentFont();
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    // A pixel size of 20 must come back as a negative height.
    chosen.setPixelSize(20);
    chosen.setBold(true);
    chosen.setItalic(true);
    dialog.setCurrentFont(chosen);
    d.accept();
  });
  ASSERT_TRUE(prompts.ChooseFont(&font));
  EXPECT_EQ(offered.family(), "DejaVu Sans");
  EXPECT_EQ(QString::fromUtf8(font.lfFaceName), "DejaVu Sans Mono");
  // Bold is stored as weight 700.
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_LT(font.lfHeight, 0);
  EXPECT_EQ(font.lfCharSet, 2);  // fields the dialog does not choose are kept
}

TEST(LogFontQt, ConvertsBothWays) {
  LOGFONTA font{};
  font.lfHeight = -16;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 1;
  font.lfPitchAndFamily = 0x31;  // fixed pitch, modern family
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "DejaVu Sans Mono");
  const QFont qfont = FontFromLogFont(font);
  EXPECT_EQ(qfont.family(), "DejaVu Sans Mono");
  EXPECT_EQ(qfont.pixelSize(), 16);
  // Weight 700 maps to QFont::Bold.
  EXPECT_EQ(qfont.weight(), QFont::Bold);
  EXPECT_TRUE(qfont.italic());
  EXPECT_TRUE(qfont.underline());
  EXPECT_FALSE(qfont.strikeOut());
  EXPECT_TRUE(qfont.fixedPitch());
  LOGFONTA back{};
  // The field starts with the modern family and without the fixed-pitch bit. Storing a fixed-pitch
  // font sets that bit, giving 0x31.
  back.lfPitchAndFamily = 0x30;
  StoreFontInLogFont(qfont, &back);
  EXPECT_EQ(back.lfHeight, -16);
  EXPECT_EQ(back.lfWeight, 700);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfUnderline, 1);
  EXPECT_EQ(back.lfPitchAndFamily, 0x31);
  EXPECT_STREQ(back.lfFaceName, "DejaVu Sans Mono");
}

TEST(LogFontQt, UntrustedFieldsStayInBounds) {
  LOGFONTA font{};
  std::memset(font.lfFaceName, 'A', sizeof(font.lfFaceName));  // no NUL
  // Even the smallest int height must produce a positive pixel size.
  font.lfHeight = INT32_MIN;
  font.lfWeight = -5;
  const QFont qfont = FontFromLogFont(font);
  // Reading stops at the end of the 32-byte array, so the family has exactly 32 characters.
  EXPECT_EQ(qfont.family().size(), 32);
  EXPECT_GT(qfont.pixelSize(), 0);
  // A negative weight falls back to Normal.
  EXPECT_EQ(qfont.weight(), QFont::Normal);
  QFont longName(QString(80, QLatin1Char('F')));
  LOGFONTA back{};
  StoreFontInLogFont(longName, &back);
  // An 80-character name is cut to 31 characters, leaving room for the terminator.
  EXPECT_EQ(back.lfFaceName[31], '\0');
  EXPECT_EQ(std::strlen(back.lfFaceName), 31u);
}

}  // namespace
}  // namespace morv8::platform::qt
