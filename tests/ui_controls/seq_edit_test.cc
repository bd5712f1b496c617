// The sequence edit: grouping, taking the sequence out, regrouping while
// typing, the position field, the key filter and the numbering by base.
#include "ui/controls/seq_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/qt/dialog_template.h"
#include "platform/scripted_prompts.h"
#include "tests/ui_controls/edits_test_support.h"

namespace morv8::ui {
namespace {

using testing::MonoFont;

// The rule in the cases: a blank goes after the first `first` characters even when nothing follows
// it, and after each later full group only when more characters follow. For example "ABCDEFG" with
// 1/3 gives "A", blank, "BCD", blank, "EFG" and no trailing blank. A group of 0 or a negative
// first position leaves the text untouched.
TEST(InsertGroupBlanksTest, GroupsAfterTheFirstPositionThenEveryGroup) {
  struct Case {
    const char* text;
    int first, group;
    const char* expected;
  } cases[] = {
      {"ABCDEFGHIJ", 3, 3, "ABC DEF GHI J"},
      {"ABCDEF", 3, 3, "ABC DEF"},  // no blank after the last full group
      {"ABC", 3, 3, "ABC "},        // the text ends at the first position
      {"AB", 3, 3, "AB"},           // shorter than the first position
      {"ABCD", 0, 2, " AB CD"},     // the caret sat on a blank
      {"ABCDEFG", 1, 3, "A BCD EFG"},
      {"", 0, 10, " "},
      {"ABCD", 2, 0, "ABCD"},       // no grouping
      {"ABCD", -1, 2, "ABCD"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    SeqEdit::InsertGroupBlanks(text, c.first, c.group);
    EXPECT_EQ(text, c.expected) << c.text << " " << c.first << "/" << c.group;
  }
}

// A dialog-like parent with the position field 1053 and the sequence edit.
class SeqEditTest : public ::testing::Test {
 protected:
  // The position field is registered under kPositionFieldId so the edit can find it in its parent
  // by that id. The window is shown and awaited because caret movement, layout and key clicks need
  // a real exposed widget, and focus lets QTest key clicks reach the edit.
  void SetUp() override {
    field = new QLineEdit(&dialog);
    platform::qt::SetControlId(field, kPositionFieldId);
    edit = new SeqEdit(&dialog);
    edit->setFont(MonoFont());
    edit->setGeometry(0, 30, 500, 200);
    dialog.resize(520, 240);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
  }
  // Makes the edit's text area exactly `chars` characters wide.
  void SetTextWidth(double chars) {
    // wanted is the pixel width of `chars` 'A' glyphs plus the document margin on both sides; the
    // widget then grows or shrinks by the gap between wanted and the current viewport width,
    // because the viewport is narrower than the widget by the frame and the number margin. For
    // example, with an 8-pixel advance and a margin of 4, 70 characters ask for 560 + 8 = 568
    // pixels.
    int wanted = static_cast<int>(chars * QFontMetricsF(edit->font()).horizontalAdvance('A')) +
                 2 * static_cast<int>(edit->document()->documentMargin());
    edit->resize(edit->width() + wanted - edit->viewport()->width(), edit->height());
  }
  // GetSequenceText also selects the whole text, so calling this moves the selection.
  std::string Sequence() { return edit->GetSequenceText().get(); }

  QWidget dialog;
  QLineEdit* field;
  SeqEdit* edit;
  platform::ScriptedPrompts prompts;
};

// Each case checks three things: the blanks shown, the group size handed to the margin, and that
// the sequence comes back without blanks. A sequence exactly one group long keeps a trailing
// blank, as "TTTTTTTTTT " shows.
TEST_F(SeqEditTest, ShowsTheSequenceInBlocks) {
  struct Case {
    int group;
    std::string sequence;
    QString shown;
    int marginGroup;
  } cases[] = {
      {10, std::string(10, 'A') + std::string(10, 'C') + "GGGGG", "AAAAAAAAAA CCCCCCCCCC GGGGG", 10},
      {10, std::string(10, 'T'), "TTTTTTTTTT ", 10},
      {0, "ACGTACGTACGTA", "ACGTACGTACGTA", 0},
      {3, "ACGTACG", "ACG TAC G", 3},
  };
  for (const Case& c : cases) {
    // The group length is set before the text because grouping is applied when the text is set.
    edit->groupLength = c.group;
    edit->SetGroupedText(c.sequence.c_str());
    EXPECT_EQ(edit->toPlainText(), c.shown);
    EXPECT_EQ(edit->m_margin.m_groupSize, c.marginGroup);
    EXPECT_EQ(Sequence(), c.sequence) << "taken back without blanks";
  }
  // A null text gives an empty edit rather than a failure.
  edit->SetGroupedText(nullptr);
  EXPECT_EQ(edit->toPlainText(), "");
}

TEST_F(SeqEditTest, GetSequenceTextStripsBlanksAndLineBreaksAndSelectsAll) {
  // setPlainText bypasses grouping. Taking the text out drops blanks, line breaks and the digits
  // "12", and it keeps the lower-case "aa": "ACGTA CGTAC\nGT 12 aa" becomes "ACGTACGTACGTaa".
  edit->setPlainText("ACGTA CGTAC\nGT 12 aa");
  EXPECT_EQ(Sequence(), "ACGTACGTACGTaa");
  int start = -1, end = -1;
  edit->GetSel(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, edit->TextLength());
}

// The start text is "AAAAAAAAAA CCCCCCCCCC GGGGG", with a blank at 10 and at 21. Carets 10 and 11
// both sit between the 10th and 11th letter, so both insert G as the 11th letter; after regrouping
// that G follows the blank, leaving the caret at 12. A letter typed inside a block shifts a letter
// from each later block into the next.
TEST_F(SeqEditTest, TypingKeepsBlocksOfTenAndTheCaretAfterTheLetter) {
  struct Case {
    const char* name;
    int caret;
    QString shown;
    int caretAfter;
  } cases[] = {
      {"inside the first block", 5, "AAAAAGAAAA ACCCCCCCCC CGGGGG", 6},
      {"before the first blank", 10, "AAAAAAAAAA GCCCCCCCCC CGGGGG", 12},
      {"just after the first blank", 11, "AAAAAAAAAA GCCCCCCCCC CGGGGG", 12},
      {"at the end", 27, "AAAAAAAAAA CCCCCCCCCC GGGGGG", 28},
  };
  std::string sequence = std::string(10, 'A') + std::string(10, 'C') + "GGGGG";
  for (const Case& c : cases) {
    edit->SetGroupedText(sequence.c_str());
    edit->SetSel(c.caret, c.caret);
    // The lower-case key arrives as an upper-case G.
    QTest::keyClick(edit, 'g');
    EXPECT_EQ(edit->toPlainText(), c.shown) << c.name;
    EXPECT_EQ(edit->textCursor().position(), c.caretAfter) << c.name;
  }
  // One keystroke is one undo step.
  edit->undo();
  EXPECT_EQ(edit->toPlainText(), "AAAAAAAAAA CCCCCCCCCC GGGGG");
}

// The field shows the number of letters before the caret plus one, with blanks not counted. Right
// from 10 steps past the blank to 11, after 10 letters, so it shows 11. End in the 24-character
// text sits after 22 letters, so it shows 23.
TEST_F(SeqEditTest, PositionFieldShowsTheSequencePositionOfTheCaret) {
  edit->SetGroupedText((std::string(10, 'A') + std::string(10, 'C') + "GG").c_str());
  struct Case {
    int caret;
    Qt::Key key;
    const char* shown;
  } cases[] = {
      {0, Qt::Key_Home, "1"},
      {10, Qt::Key_Right, "11"},  // the caret goes just after the first blank
      {11, Qt::Key_Right, "12"},
      {12, Qt::Key_Left, "11"},
      {23, Qt::Key_End, "23"},
  };
  for (const Case& c : cases) {
    edit->SetSel(c.caret, c.caret);
    QTest::keyClick(edit, c.key);
    EXPECT_EQ(field->text(), c.shown) << "from " << c.caret;
  }
  // After typing at 2 the caret sits after 3 letters, so the field shows 4.
  edit->SetSel(2, 2);
  QTest::keyClick(edit, 'c');
  EXPECT_EQ(field->text(), "4") << "follows a typed letter";
  // Clicking at the start of the document moves the caret there, and the field follows the click.
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(QTextCursor(edit->document())).center());
  EXPECT_EQ(field->text(), "1") << "follows a click";
}

// In mode 2 every letter passes and is upper-cased, and some digits stand for letters ('1' gives
// A, '3' gives G, '0' gives N), while '5' and punctuation are refused. Mode 0 lets through only
// certain letters and is case-sensitive: 'A' and 'N' beep while 'b' and 'B' both give B.
TEST_F(SeqEditTest, KeyFilterInsertsSequenceLettersAndBeepsAtOthers) {
  struct Case {
    int mode;
    char key;
    const char* inserted;  // null: a beep and no change
  } cases[] = {
      {2, '3', "G"}, {2, 'q', "Q"}, {2, ',', nullptr}, {2, '1', "A"}, {2, '0', "N"},
      {2, 'Z', "Z"}, {2, '!', nullptr}, {2, '5', nullptr},
      {0, 't', "T"}, {0, 'r', "R"}, {0, 'A', nullptr}, {0, '2', "C"}, {0, 'b', "B"},
      {0, 'B', "B"}, {0, 'e', nullptr}, {0, 'N', nullptr}, {0, 'd', "D"}, {0, 'u', nullptr},
  };
  for (const Case& c : cases) {
    edit->inputMode = c.mode;
    // Clearing the edit each time lets the whole text be compared with the single inserted letter.
    edit->SetGroupedText("");
    int beeps = prompts.BeepCount();
    QTest::keyClick(edit, c.key);
    std::string label = std::string("mode ") + std::to_string(c.mode) + " key " + c.key;
    if (c.inserted) {
      EXPECT_EQ(edit->toPlainText(), QString(c.inserted)) << label;
      EXPECT_EQ(prompts.BeepCount(), beeps) << label;
    } else {
      EXPECT_EQ(edit->toPlainText(), "") << label;
      EXPECT_EQ(prompts.BeepCount(), beeps + 1) << label;
      // A refused key is recorded as a prompt with type 0, the beep.
      EXPECT_EQ(prompts.asked.back().type, 0u) << label;
    }
  }
}

// Return is refused with one beep, while Backspace and Delete edit normally and do not beep.
TEST_F(SeqEditTest, EnterBeepsWhileEditingKeysWork) {
  edit->SetGroupedText("ACGTA");
  edit->SetSel(5, 5);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(prompts.BeepCount(), 1);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->toPlainText(), "ACGT");
  edit->SetSel(0, 0);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->toPlainText(), "CGT");
  EXPECT_EQ(prompts.BeepCount(), 1);
}

TEST_F(SeqEditTest, RawInputLetsEveryCharacterThrough) {
  // A nonzero rawInput turns the filter off: case is kept, and digits and punctuation go in as
  // typed.
  edit->rawInput = 1;
  QTest::keyClicks(edit, "a,3");
  EXPECT_EQ(edit->toPlainText(), "a,3");
  EXPECT_EQ(prompts.BeepCount(), 0);
}

TEST_F(SeqEditTest, ReadOnlyDropsTypedCharactersSilently) {
  edit->SetGroupedText("ACGTACGTAC");
  edit->setReadOnly(true);
  edit->SetSel(3, 3);
  QTest::keyClicks(edit, "g,1\r");
  // Ten letters exactly fill one group, hence the trailing blank; none of the typed characters,
  // Return included, reach the text.
  EXPECT_EQ(edit->toPlainText(), "ACGTACGTAC ");
  EXPECT_EQ(prompts.BeepCount(), 0);
  QTest::keyClick(edit, Qt::Key_Right);  // moving the caret still works
  // The caret moves from 3 to 4, after 4 letters, so the field shows 5.
  EXPECT_EQ(field->text(), "5");
}

TEST_F(SeqEditTest, MarginNumbersLinesByBase) {
  // Six groups take 60 letters plus their blanks, which fits in 70 characters, while seven would
  // need at least 70 letters and their blanks. So 130 letters make three lines starting at bases
  // 1, 61 and 121.
  SetTextWidth(70);  // six blocks of ten with their blanks fit, seven do not
  edit->SetGroupedText(std::string(130, 'A').c_str());
  ASSERT_EQ(edit->LineCount(), 3);
  // Each margin number is the base that starts its line, zero-padded to five digits.
  EXPECT_EQ(edit->m_margin.NumberTexts(), (QStringList{"00001", "00061", "00121"}));

  edit->groupLength = 0;
  SetTextWidth(70.5);  // ungrouped: 70 characters a line
  edit->SetGroupedText(std::string(150, 'C').c_str());
  EXPECT_EQ(edit->LineLength(0), 70);
  // Without grouping, 150 letters split 70, 70 and 10, so the lines start at 1, 71 and 141.
  EXPECT_EQ(edit->m_margin.NumberTexts(), (QStringList{"00001", "00071", "00141"}));
}

// The sequence field's menu offers Font; a new font re-lays out the margin.
class FontChoosingSeqEdit : public SeqEdit {
 public:
  using SeqEdit::SeqEdit;
  QStringList offered;

 protected:
  // Records the captions offered and answers kCmdFont as though Font had been picked, so the font
  // path runs without a real menu.
  int TrackContextMenu(QMenu& menu, const QPoint&) override {
    for (QAction* action : menu.actions()) offered << action->text();
    return kCmdFont;
  }
};

TEST(SeqEditFontTest, FontFromTheMenuRelaysTheMargin) {
  platform::ScriptedPrompts prompts;
  // A negative lfHeight, in the LOGFONT convention, gives the character height, here 30 pixels,
  // which the edit shows as pixelSize 30.
  LOGFONTA big{};
  big.lfHeight = -30;
  big.lfWeight = 700;
  std::strcpy(big.lfFaceName, "DejaVu Sans Mono");
  prompts.fontAnswers.push_back(big);
  FontChoosingSeqEdit edit;
  edit.setFont(MonoFont(12));
  edit.resize(400, 200);
  edit.show();
  edit.SetGroupedText(std::string(300, 'G').c_str());
  // The digit height and margin width are taken at 12-point size, so the growth after the font
  // change can be measured.
  int lineHeight = edit.m_digitSize.height();
  int margin = edit.m_margin.width();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(80, 20), edit.mapToGlobal(QPoint(80, 20)));
  // Sending the event to the viewport drives the context-menu path without a real right click.
  QApplication::sendEvent(edit.viewport(), &event);
  EXPECT_TRUE(edit.offered.contains("Font"));
  EXPECT_EQ(edit.font().pixelSize(), 30);
  EXPECT_GT(edit.m_digitSize.height(), lineHeight);
  EXPECT_GT(edit.m_margin.width(), margin);
  // The viewport starts one pixel right of the margin, so the margin is laid out again when the
  // font changes.
  EXPECT_EQ(edit.viewport()->geometry().left(), edit.contentsRect().left() + edit.m_margin.width() + 1);
}

}  // namespace
}  // namespace morv8::ui
