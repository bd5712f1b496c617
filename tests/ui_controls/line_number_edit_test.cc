// The line-numbered edit: margin numbers, line selection from the margin,
// the right-click menu and its greying, colours and the font command.
#include "ui/controls/line_number_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/registered_messages.h"
#include "platform/scripted_prompts.h"
#include "tests/ui_controls/edits_test_support.h"

namespace morv8::ui {
namespace {

using testing::MonoFont;

// Lines separated by hard breaks, each `length` characters long.
QString Lines(int count, int length) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QString(length, QChar('A' + i % 26));
  return lines.join('\n');
}

// An edit whose menu answers with a fixed command and remembers what it showed.
class AnsweringEdit : public CLineNumberEdit {
 public:
  // The command id TrackContextMenu hands back to the edit; tests set it to 0 when they only
  // inspect the entries.
  int answer = 0;
  // Text and enabled state of each non-separator entry, in menu order; it keeps growing across
  // menus until a test clears it.
  std::vector<std::pair<QString, bool>> shown;

 protected:
  // Takes the place of the interactive menu: it records the entries as built, greyed or not, and
  // returns answer at once, so no popup blocks the test.
  int TrackContextMenu(QMenu& menu, const QPoint&) override {
    for (QAction* action : menu.actions())
      if (!action->isSeparator()) shown.emplace_back(action->text(), action->isEnabled());
    return answer;
  }
};

class LineNumberEditTest : public ::testing::Test {
 protected:
  // The fixed-pitch font makes digit and character widths predictable, and waiting for exposure
  // gives the viewport and margin real geometry before any test measures or clicks.
  void SetUp() override {
    edit.setFont(MonoFont());
    edit.resize(400, 300);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  }
  // Taken from m_digitSize, the row pitch the margin uses, so y positions computed from it land on
  // margin rows.
  int LineHeight() const { return edit.m_digitSize.height(); }

  AnsweringEdit edit;
};

// The margin numbers count characters, not lines: each shows one plus the offset of its line's
// first character, stepping by LineLength(0). With 60-character lines that gives 1, 61 and 121,
// padded by "%05i".
TEST_F(LineNumberEditTest, NumbersLinesByTheFirstLineLength) {
  // Widened so each 60-character line has room on one row of the viewport.
  edit.resize(900, 300);
  edit.setPlainText(Lines(30, 60));
  EXPECT_EQ(edit.LineLength(0), 60);
  QStringList numbers = edit.m_margin.NumberTexts();
  ASSERT_GE(numbers.size(), 3);
  EXPECT_EQ(numbers.mid(0, 3), (QStringList{"00001", "00061", "00121"}));
}

// Three 10-character lines give the numbers 1, 11 and 21 and nothing for the empty rows below; an
// empty edit still numbers its single empty line.
TEST_F(LineNumberEditTest, NumbersOnlyTheLinesThatExist) {
  edit.setPlainText(Lines(3, 10));
  ASSERT_GT(edit.viewport()->height() / LineHeight(), 3);  // the edit shows more than 3 lines
  EXPECT_EQ(edit.m_margin.NumberTexts(), (QStringList{"00001", "00011", "00021"}));
  edit.clear();
  EXPECT_EQ(edit.m_margin.NumberTexts(), QStringList{"00001"});
}

TEST_F(LineNumberEditTest, NumbersFollowScrolling) {
  edit.setPlainText(Lines(100, 20));
  edit.verticalScrollBar()->setValue(10);
  EXPECT_EQ(edit.m_margin.m_topLine, 10);
  EXPECT_EQ(edit.m_margin.NumberTexts().value(0), "00201");
}

// The expectations match g letters per g + 1 columns, with a last group of at most g letters. For
// example, 65 by 10 is five full groups (55 columns) plus 10 letters, giving 60. 66 is six full
// groups, also 60. 7 by 3 is one group plus 3 letters, giving 6.
TEST(LineNumberStaticTest, CharactersPerLineDropsTheGroupBlanks) {
  struct Case {
    int length, group, expected;
  } cases[] = {
      {65, 10, 60},  // six groups of 10 with five blanks
      {66, 10, 60},  // the same with the wrap blank counted
      {60, 0, 60},   // ungrouped: every character counts
      {70, 0, 70},
      {0, 10, 0},
      {7, 3, 6},  // "ABC DEF" and the start of a third group
  };
  for (const Case& c : cases)
    EXPECT_EQ(CLineNumberStatic::CharactersPerLine(c.length, c.group), c.expected)
        << c.length << " by " << c.group;
}

TEST_F(LineNumberEditTest, MarginClickSelectsTheClickedVisibleLine) {
  edit.setPlainText(Lines(50, 12));
  edit.verticalScrollBar()->setValue(5);
  QSignalSpy spy(&edit, &CLineNumberEdit::registeredMessage);
  QTest::mouseClick(&edit.m_margin, Qt::LeftButton, {}, QPoint(4, LineHeight() * 5 / 2));
  // 2.5 line heights down is the third visible line: line 7 counted from 0.
  EXPECT_EQ(edit.textCursor().selectedText(), QString(12, QChar('A' + 7)));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].toUInt(), CLineNumberEdit::SelectLineMessage());
  EXPECT_EQ(spy[0][1].value<quintptr>(), 2u);
}

TEST_F(LineNumberEditTest, OnlyALeftClickInTheMarginSelectsALine) {
  edit.setPlainText(Lines(10, 12));
  edit.SetSel(3, 5);
  QSignalSpy spy(&edit, &CLineNumberEdit::registeredMessage);
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
    QTest::mousePress(&edit.m_margin, button, {}, QPoint(4, LineHeight() * 3 / 2));
  EXPECT_EQ(spy.count(), 0);
  int start = 0, end = 0;
  edit.GetSel(&start, &end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);
  // The right-click reaches the edit's menu, which acts on that selection.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, LineHeight() * 3 / 2),
                         edit.m_margin.mapToGlobal(QPoint(4, LineHeight() * 3 / 2)));
  // The margin passes the context menu on to the edit, whose entries run from "&Undo" to "Font" as
  // captured by the AnsweringEdit override.
  QApplication::sendEvent(&edit.m_margin, &menu);
  ASSERT_FALSE(edit.shown.empty());
  EXPECT_EQ(edit.shown.front().first, "&Undo");
  EXPECT_EQ(edit.shown.back().first, "Font");
}

// The last line has no trailing break and is still selected whole; a line past the end changes
// nothing, so the caret set at 1 stays with no selection.
TEST_F(LineNumberEditTest, SelectLineHandlesTheLastLineAndLinesPastTheEnd) {
  edit.setPlainText("first\nsecond\nlast");
  edit.SelectLine(2);
  EXPECT_EQ(edit.textCursor().selectedText(), "last");
  edit.SetSel(1, 1);
  edit.SelectLine(9);
  EXPECT_FALSE(edit.textCursor().hasSelection());
  EXPECT_EQ(edit.textCursor().position(), 1);
}

// The value equals the one registered under the same name and lies in the range of registered
// messages, from 0xC000 up.
TEST(LineNumberEditMessages, SelectLineMessageIsTheRegisteredName) {
  EXPECT_EQ(CLineNumberEdit::SelectLineMessage(),
            platform::RegisterWindowMessageA("_LINE_NUMBER_EDIT_SELECTLINE_"));
  EXPECT_GE(CLineNumberEdit::SelectLineMessage(), 0xC000u);
}

TEST_F(LineNumberEditTest, WrappedLinesAreLinesOfTheHelpers) {
  edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit.setPlainText(QString(2000, 'A'));
  int count = edit.LineCount();
  ASSERT_GT(count, 3);
  int perLine = edit.LineLength(0);
  EXPECT_EQ(edit.LineIndex(1), perLine);
  EXPECT_EQ(edit.LineIndex(count), -1);
  EXPECT_EQ(edit.LineFromChar(perLine * 2 + 1), 2);
  EXPECT_EQ(edit.m_margin.NumberTexts().value(1), CLineNumberEdit::FormatNumber("%05i", perLine + 1));
}

// Menu greying: each case prepares the edit and names the entries expected greyed.
TEST_F(LineNumberEditTest, MenuGreysEntriesForTheEditState) {
  // Each case gives the text, the selection, the read-only flag, whether the clipboard holds text,
  // and the entries expected greyed, in menu order.
  struct Case {
    const char* name;
    QString text;
    int selStart, selEnd;
    bool readOnly;
    bool clipboardText;
    QStringList greyed;
  } cases[] = {
      {"empty edit", "", 0, 0, false, true, {"&Undo", "&Copy", "Cu&t", "&Delete", "Select &All"}},
      {"caret only", "ACGT", 2, 2, false, true, {"&Undo", "&Copy", "Cu&t", "&Delete"}},
      {"part selected", "ACGT", 1, 3, false, true, {"&Undo"}},
      {"all selected", "ACGT", 0, 4, false, true, {"&Undo", "Select &All"}},
      {"read-only", "ACGT", 1, 3, true, true, {"&Undo", "Cu&t", "&Delete", "&Paste"}},
      {"no clipboard text", "ACGT", 1, 3, false, false, {"&Undo", "&Paste"}},
  };
  // Read-only is cleared before loading and set again after, so no case inherits the previous
  // case's state.
  for (const Case& c : cases) {
    edit.setReadOnly(false);
    // setPlainText clears Qt's undo history, which is why "&Undo" is greyed in every case.
    edit.setPlainText(c.text);
    edit.setReadOnly(c.readOnly);
    edit.SetSel(c.selStart, c.selEnd);
    if (c.clipboardText)
      QApplication::clipboard()->setText("TT");
    else
      QApplication::clipboard()->clear();
    // Cleared because shown accumulates across menus.
    edit.shown.clear();
    edit.answer = 0;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 20), edit.mapToGlobal(QPoint(50, 20)));
    // AnsweringEdit records the menu this event builds and answers 0.
    QApplication::sendEvent(edit.viewport(), &event);
    QStringList texts, greyed;
    for (const auto& [text, enabled] : edit.shown) {
      texts << text;
      if (!enabled) greyed << text;
    }
    // The entries and their order are the same in every case; only the greyed set changes.
    EXPECT_EQ(texts, (QStringList{"&Undo", "&Copy", "Cu&t", "&Delete", "&Paste", "Select &All", "Font"}))
        << c.name;
    EXPECT_EQ(greyed, c.greyed) << c.name;
  }
}

// Typed keys, unlike setPlainText, leave undo history, so "&Undo" is enabled until read-only greys
// it; ContextMenuItems gives the entries without opening a menu.
TEST_F(LineNumberEditTest, UndoIsOfferedAfterAnEditUnlessReadOnly) {
  edit.setPlainText("ACGT");
  edit.SetSel(4, 4);
  QTest::keyClicks(&edit, "GG");
  auto items = edit.ContextMenuItems();
  EXPECT_EQ(items[0].text, "&Undo");
  EXPECT_TRUE(items[0].enabled);
  edit.setReadOnly(true);
  EXPECT_FALSE(edit.ContextMenuItems()[0].enabled);
}

TEST_F(LineNumberEditTest, MenuCommandsActOnTheEdit) {
  edit.setPlainText("ACGTACGT");
  // A menu answer is carried out as a command: kCmdSelectAll selects the whole text.
  edit.answer = kCmdSelectAll;
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 20), edit.mapToGlobal(QPoint(50, 20)));
  QApplication::sendEvent(edit.viewport(), &event);
  EXPECT_EQ(edit.textCursor().selectedText(), "ACGTACGT");

  edit.SetSel(2, 4);
  // Deleting the selection 2..4 removes "GT", so "ACGTACGT" becomes "ACACGT".
  EXPECT_TRUE(edit.OnCommand(kCmdDelete));
  EXPECT_EQ(edit.toPlainText(), "ACACGT");
  // In read-only mode delete and cut leave the text unchanged; an unknown command id returns
  // false.
  edit.setReadOnly(true);
  edit.SetSel(0, 2);
  edit.OnCommand(kCmdDelete);
  edit.OnCommand(kCmdCut);
  EXPECT_EQ(edit.toPlainText(), "ACACGT");
  EXPECT_FALSE(edit.OnCommand(4242));
}

// The scripted prompt answers the font dialog: its height of -28 comes back as a 28-pixel font,
// and the margin widens to MarginWidth() for the larger digits. No second answer is queued.
TEST_F(LineNumberEditTest, FontCommandAppliesTheChosenFontAndWidensTheMargin) {
  platform::ScriptedPrompts prompts;
  LOGFONTA chosen{};
  chosen.lfHeight = -28;
  chosen.lfWeight = 400;
  std::strcpy(chosen.lfFaceName, "DejaVu Sans Mono");
  prompts.fontAnswers.push_back(chosen);
  int before = edit.m_margin.width();
  EXPECT_TRUE(edit.OnCommand(kCmdFont));
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].kind, platform::PromptRecord::Kind::Font);
  EXPECT_EQ(edit.font().pixelSize(), 28);
  EXPECT_GT(edit.m_margin.width(), before);
  EXPECT_EQ(edit.m_margin.width(), edit.MarginWidth());

  edit.OnCommand(kCmdFont);  // cancelled: the font stays
  EXPECT_EQ(edit.font().pixelSize(), 28);
}

// The margin is the width of the widest number plus 5 pixels; limits 99 and 32767 give the same
// width because both print as five digits.
TEST_F(LineNumberEditTest, MarginIsWideEnoughForTheLargestNumber) {
  edit.SetLimitText(99);
  int narrow = edit.m_margin.width();
  edit.SetLimitText(32767);
  EXPECT_EQ(edit.m_margin.width(), QFontMetrics(edit.font()).horizontalAdvance("32767") + 5);
  EXPECT_EQ(edit.m_margin.width(), narrow);  // "%05i" pads 99 to five digits as well
  // A text past the limit widens the margin (blanks keep the layout quick).
  edit.setPlainText(QStringLiteral("ACGTACGTA ").repeated(20000));
  // 20000 ten-character pieces make 200000 characters, so the largest number has six digits and
  // the margin grows to fit "200000"; the viewport starts to its right.
  EXPECT_EQ(edit.m_margin.width(), QFontMetrics(edit.font()).horizontalAdvance("200000") + 5);
  EXPECT_GE(edit.viewport()->geometry().left(), edit.m_margin.geometry().right());
}

// When enabled, the margin draws black on (255, 255, 248). When disabled, it takes the palette's
// disabled text and active button colours. Enabling again restores the fixed pair.
TEST_F(LineNumberEditTest, MarginColoursFollowTheEnabledState) {
  EXPECT_EQ(edit.m_margin.m_textColor, QColor(0, 0, 0));
  EXPECT_EQ(edit.m_margin.m_backColor, QColor(255, 255, 248));
  edit.setEnabled(false);
  EXPECT_EQ(edit.m_margin.m_textColor, edit.palette().color(QPalette::Disabled, QPalette::Text));
  EXPECT_EQ(edit.m_margin.m_backColor, edit.palette().color(QPalette::Active, QPalette::Button));
  edit.setEnabled(true);
  EXPECT_EQ(edit.m_margin.m_textColor, QColor(0, 0, 0));
  EXPECT_EQ(edit.m_margin.m_backColor, QColor(255, 255, 248));
}

// The grab is checked in three places: near the bottom-left for the background, the rightmost
// column for the black separator, and the first number's row band from m_topOffset, where more
// than 10 dark pixels show the digits were drawn.
TEST_F(LineNumberEditTest, MarginPaintsItsColoursAndNumbers) {
  edit.setPlainText(Lines(5, 10));
  QImage image = edit.m_margin.grab().toImage();
  EXPECT_EQ(image.pixelColor(1, image.height() - 2), QColor(255, 255, 248));
  EXPECT_EQ(image.pixelColor(image.width() - 1, 5), QColor(0, 0, 0));  // separator
  int dark = 0;  // the digits of the first number
  for (int x = 2; x < image.width() - 2; ++x)
    for (int y = edit.m_margin.m_topOffset; y < edit.m_margin.m_topOffset + LineHeight(); ++y)
      if (image.pixelColor(x, y).lightness() < 128) ++dark;
  EXPECT_GT(dark, 10);
}

// A fresh edit per case shows that a refused format leaves m_numberFormat at "%05i", and
// FormatNumber then gives an empty string. "%%" prints a literal percent, so "%%%03i" gives
// "%061"; "%4d" pads 61 to four places after "No. ".
TEST(LineNumberFormatTest, OnlyOneIntegerConversionIsAccepted) {
  struct Case {
    const char* format;
    bool accepted;
    const char* forSixtyOne;
  } cases[] = {
      {"%05i", true, "00061"}, {"%d", true, "61"},      {"No. %4d", true, "No.   61"},
      {"%%%03i", true, "%061"}, {"%s", false, ""},      {"%i %i", false, ""},
      {"%999i", false, ""},     {"plain", false, ""},   {"%n", false, ""},
  };
  for (const Case& c : cases) {
    CLineNumberEdit edit;
    EXPECT_EQ(edit.SetNumberFormat(c.format), c.accepted) << c.format;
    EXPECT_EQ(edit.m_numberFormat, c.accepted ? QString(c.format) : QString("%05i")) << c.format;
    EXPECT_EQ(CLineNumberEdit::FormatNumber(c.format, 61), QString(c.forSixtyOne)) << c.format;
  }
}

}  // namespace
}  // namespace morv8::ui
