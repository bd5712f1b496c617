// CODBEntry on real widgets: the four texts to the edits and back, the
// read-only state and the fixed size.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "ui/managers/codb_entry.h"

namespace morv8::ui {
namespace {

using platform::qt::FindControlAs;
using platform::qt::ScopedModalResponder;

// The four edit ids, used by the loops that check every field's read-only state.
constexpr int kFieldIds[] = {CODBEntry::kNameId, CODBEntry::kSourceId, CODBEntry::kMemoId,
                             CODBEntry::kSequenceId};

// The members are filled before DoModal; the dialog copies them into its edits when it opens.
void SetOligo(CODBEntry& entry) {
  entry.m_name = "M13F";
  entry.m_source = "sequencing kit";
  entry.m_memo = "forward";
  entry.m_sequence = "GTAAAACGACGGCCAGT";
}

TEST(CODBEntry, ShowsTheTextsAndReadsThemBackOnOk) {
  CODBEntry entry;
  SetOligo(entry);
  ScopedModalResponder responder;
  // DoModal blocks until the dialog closes, so the checks and clicks run in the callback the
  // responder calls on the open dialog.
  responder.Then([](QDialog& d) {
    EXPECT_EQ(FindControlAs<QLineEdit>(&d, CODBEntry::kNameId)->text(), "M13F");
    EXPECT_EQ(FindControlAs<QLineEdit>(&d, CODBEntry::kSourceId)->text(), "sequencing kit");
    EXPECT_EQ(FindControlAs<QLineEdit>(&d, CODBEntry::kMemoId)->text(), "forward");
    auto* sequence = FindControlAs<QLineEdit>(&d, CODBEntry::kSequenceId);
    EXPECT_EQ(sequence->text(), "GTAAAACGACGGCCAGT");
    for (int id : kFieldIds) EXPECT_FALSE(FindControlAs<QLineEdit>(&d, id)->isReadOnly()) << id;
    // end(false) moves the caret to the end without selecting, so the typed "TT" is appended and
    // not put in place of the text.
    sequence->end(false);
    QTest::keyClicks(sequence, "TT");
    QTest::mouseClick(FindControlAs<QPushButton>(&d, platform::IDOK), Qt::LeftButton);
  });
  ASSERT_EQ(entry.DoModal(), platform::IDOK);
  // OK copies every edit back, so the appended letters arrive and the untouched memo stays as it
  // was.
  EXPECT_EQ(entry.m_sequence, "GTAAAACGACGGCCAGTTT");
  EXPECT_EQ(entry.m_memo, "forward");
}

TEST(CODBEntry, ReadOnlyEditsKeepTheirTextsAndOkStillConfirms) {
  CODBEntry entry;
  SetOligo(entry);
  // With m_editable at 0 each edit is read-only: the typed "x" never lands, yet OK still returns
  // IDOK and copies back the unchanged texts.
  entry.m_editable = 0;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    for (int id : kFieldIds) {
      auto* edit = FindControlAs<QLineEdit>(&d, id);
      EXPECT_TRUE(edit->isReadOnly()) << id;
      QTest::keyClicks(edit, "x");
    }
    QTest::mouseClick(FindControlAs<QPushButton>(&d, platform::IDOK), Qt::LeftButton);
  });
  ASSERT_EQ(entry.DoModal(), platform::IDOK);
  EXPECT_EQ(entry.m_name, "M13F");
  EXPECT_EQ(entry.m_sequence, "GTAAAACGACGGCCAGT");
}

TEST(CODBEntry, CancelKeepsTheMembersAndTheSizeIsFixed) {
  CODBEntry entry;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    QTest::keyClicks(FindControlAs<QLineEdit>(&d, CODBEntry::kNameId), "new");
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    // Pending layout and paint events run first, so the picture shows the finished dialog.
    QApplication::processEvents();
    const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR) + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/codb_entry.png")));
    // Rejecting returns IDCANCEL, and the typed "new" is not copied, so m_name keeps its empty
    // default.
    d.reject();
  });
  EXPECT_EQ(entry.DoModal(), platform::IDCANCEL);
  EXPECT_TRUE(entry.m_name.empty());
}

}  // namespace
}  // namespace morv8::ui
