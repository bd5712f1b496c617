// CMyListCtrl on real widgets: sorting, item data, colours, the filter bar,
// header images and the double-click command.
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

#include <gtest/gtest.h>

#include "platform/qt/command_event.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/notify_event.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/controls/sort_arrow_images.h"

namespace morv8::ui {
namespace {

using platform::qt::CommandEvent;
using platform::qt::NotifyEvent;
using platform::qt::NotifyRecord;

// The dialog that owns the list: records what reaches it.
class OwnerDialog : public QDialog {
 public:
  // Command ids from CommandEvents, in arrival order.
  std::vector<int> commands;
  // Notification records from NotifyEvents, in arrival order.
  std::vector<NotifyRecord> notes;

 protected:
  // Both custom event types are consumed here and return true, so QDialog never handles them;
  // every other event goes on to QDialog.
  bool event(QEvent* e) override {
    if (e->type() == CommandEvent::EventType()) {
      commands.push_back(static_cast<CommandEvent*>(e)->commandId());
      return true;
    }
    if (e->type() == NotifyEvent::EventType()) {
      notes.push_back(static_cast<NotifyEvent*>(e)->record());
      return true;
    }
    return QDialog::event(e);
  }
};

// The list is a child of the owner dialog, so Qt deletes it with owner_, and list_ is a bare
// pointer. Control id 1063 is the idFrom the list's notifications carry.
class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = std::make_unique<OwnerDialog>();
    owner_->resize(420, 260);
    list_ = new CMyListCtrl(owner_.get());
    platform::qt::SetControlId(list_, 1063);
    list_->setGeometry(0, 0, 420, 260);
    list_->InsertColumn(0, "Name", 120);
    list_->InsertColumn(1, "Length", 80);
    list_->InsertColumn(2, "Source", 120);
  }

  // Each row is appended at GetItemCount(); the first cell goes in through InsertItem and the rest
  // into the returned row, column by column.
  void AddRows(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& cells : rows) {
      const int row = list_->InsertItem(list_->GetItemCount(), cells[0]);
      for (size_t c = 1; c < cells.size(); ++c) list_->SetItemText(row, static_cast<int>(c), cells[c]);
    }
  }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int r = 0; r < list_->GetItemCount(); ++r) texts.push_back(list_->GetItemText(r, column));
    return texts;
  }

  std::vector<intptr_t> ItemData() const {
    std::vector<intptr_t> data;
    for (int r = 0; r < list_->GetItemCount(); ++r) data.push_back(list_->GetItemData(r));
    return data;
  }

  void ShowOwner() {
    owner_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner_.get()));
  }

  std::unique_ptr<OwnerDialog> owner_;
  CMyListCtrl* list_ = nullptr;
};

// A new list marks no column numeric, compares as text (1) and has no double-clicked row (-1).
TEST_F(ListFixture, StartsWithTextCompareAndNoDoubleClick) {
  EXPECT_TRUE(list_->m_numericColumns.empty());
  EXPECT_EQ(list_->m_textCompare, 1);
  EXPECT_EQ(list_->m_lastDblClkRow, -1);
}

// Numeric cells are read as atoi would read them: "12abc" is 12 and "" is 0, so the ascending
// order is -5, 0, 3, 12. Text compares character codes: "" comes before "B" (66), which comes
// before "a" (97), and "10" comes before "100", which comes before "9". m_textCompare records
// which kind the last sort used.
TEST_F(ListFixture, NumericAndTextColumnsOrderDifferently) {
  struct Case {
    const char* name;
    bool numeric;
    bool ascending;
    std::vector<std::string> cells;
    std::vector<std::string> expected;
  } cases[] = {
      {"numeric ascending", true, true, {"10", "9", "100"}, {"9", "10", "100"}},
      {"numeric descending", true, false, {"10", "9", "100"}, {"100", "10", "9"}},
      {"text ascending", false, true, {"10", "9", "100"}, {"10", "100", "9"}},
      {"text descending", false, false, {"10", "9", "100"}, {"9", "100", "10"}},
      {"atoi reading", true, true, {"12abc", "", "-5", "3"}, {"-5", "", "3", "12abc"}},
      {"text by character code", false, true, {"b", "B", "a", ""}, {"", "B", "a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Items and marks are cleared per case so an earlier numeric mark cannot carry over.
    list_->DeleteAllItems();
    list_->m_numericColumns.clear();
    for (const std::string& cell : c.cells) AddRows({{"n", cell, "s"}});
    if (c.numeric) {
      ASSERT_TRUE(list_->SetNumericColumn(1));
    }
    ASSERT_TRUE(list_->Sort(1, c.ascending));
    EXPECT_EQ(list_->m_textCompare, c.numeric ? 0 : 1);
    EXPECT_EQ(Column(1), c.expected);
  }
}

// Sorting writes its own keys into the item data, so values set by an owner are lost.
TEST_F(ListFixture, SortOverwritesItemData) {
  AddRows({{"c", "12abc", "x"}, {"a", "", "y"}, {"b", "-5", "z"}});
  for (int r = 0; r < 3; ++r) list_->SetItemData(r, 1000 + r);  // owners' values do not survive
  ASSERT_TRUE(list_->SetNumericColumn(1));
  ASSERT_TRUE(list_->Sort(1, true));
  // The numbers, zero-extended from 32 bits: -5 is kept as 0xFFFFFFFB.
  EXPECT_EQ(ItemData(), (std::vector<intptr_t>{intptr_t{0xFFFFFFFB}, 0, 12}));
  ASSERT_TRUE(list_->Sort(0, true));  // text: the row indices from before the sort
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
  // Before this sort the rows were b(-5), a(""), c(12abc): a was row 1, b row 0, c row 2.
  EXPECT_EQ(ItemData(), (std::vector<intptr_t>{1, 0, 2}));
}

// In numeric mode the item data are compared as signed 32-bit numbers: 0xFFFFFFFB reads as -5, and
// equal values give 0.
TEST_F(ListFixture, CompareWrapsAs32Bits) {
  list_->m_textCompare = 0;
  EXPECT_LT(list_->OnCompareItems(0xFFFFFFFB, 3, 1), 0);  // -5 before 3
  EXPECT_GT(list_->OnCompareItems(100, 9, 1), 0);
  EXPECT_EQ(list_->OnCompareItems(7, 7, 1), 0);
  // The difference wraps: 0x80000000 - 0 reads as the most negative number.
  EXPECT_LT(list_->OnCompareItems(0x80000000, 0, 1), 0);
}

// SetNumericColumn keeps one mark per header column and refuses 3 and -1 on three columns without
// touching the marks; Sort(5) fails and leaves the rows where they were.
TEST_F(ListFixture, NumericMarksFollowTheHeader) {
  CMyListCtrl empty;
  EXPECT_TRUE(empty.SetNumericColumn(0));  // no columns: nothing to mark
  EXPECT_TRUE(empty.m_numericColumns.empty());

  ASSERT_TRUE(list_->SetNumericColumn(1));
  EXPECT_EQ(list_->m_numericColumns, (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(list_->SetNumericColumn(3));
  EXPECT_FALSE(list_->SetNumericColumn(-1));
  EXPECT_EQ(list_->m_numericColumns, (std::vector<int>{0, 1, 0}));

  // Marks for the current column count make an out-of-range sort a refusal.
  AddRows({{"b", "2", ""}, {"a", "1", ""}});
  EXPECT_FALSE(list_->Sort(5, true));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));

  // A new column: the marks no longer fit, so every column sorts as text
  // until the next mark rebuilds them all cleared.
  list_->InsertColumn(3, "Misc", 60);
  ASSERT_TRUE(list_->Sort(1, true));
  EXPECT_EQ(list_->m_textCompare, 1);
  // The rebuild clears every mark, so the mark on column 1 is lost and only column 3 is set.
  ASSERT_TRUE(list_->SetNumericColumn(3));
  EXPECT_EQ(list_->m_numericColumns, (std::vector<int>{0, 0, 0, 1}));
}

// The click lands 20 pixels into the Length section. With that column marked numeric, the first
// click sorts 1, 2, 10 ascending and the second reverses the order.
TEST_F(ListFixture, HeaderClickSortsAndASecondClickReverses) {
  AddRows({{"b", "2", ""}, {"c", "10", ""}, {"a", "1", ""}});
  list_->SetNumericColumn(1);
  ShowOwner();
  FilterHeaderCtrl* header = list_->GetHeaderCtrl();
  const QPoint length(header->sectionViewportPosition(1) + 20, header->viewport()->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, length);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "10"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, length);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"10", "2", "1"}));
  EXPECT_EQ(list_->GetSortColumn(), 1);
  EXPECT_FALSE(list_->IsAscending());
}

// The selected item is still "b" after the sort moves it from row 0 to row 1.
TEST_F(ListFixture, SortKeepsTheSelectedRecord) {
  AddRows({{"b", "2", ""}, {"a", "1", ""}});
  list_->topLevelItem(0)->setSelected(true);  // "b"
  list_->Sort(0, true);
  ASSERT_EQ(list_->selectedItems().size(), 1);
  EXPECT_EQ(list_->selectedItems()[0]->text(0), "b");
}

// Images appear only once the filter bar is on. At each step the sorted column gets the format
// bits 0x3000 and image id 157 for ascending or 153 for descending. The other columns are left at
// format 0x4000 with no image, so the previous column's arrow is removed.
TEST_F(ListFixture, SortArrowOnlyOnTheSortedColumnWithTheFilterBar) {
  AddRows({{"b", "2", "y"}, {"a", "1", "x"}});
  list_->Sort(2, true);  // filter bar off: no images
  FilterHeaderCtrl* header = list_->GetHeaderCtrl();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(header->GetItemBitmapId(i), 0) << i;

  list_->EnableFilterBar(nullptr);
  struct Step {
    int column;
    bool ascending;
    int image;
  } steps[] = {{2, true, 157}, {0, false, 153}, {0, true, 157}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.column);
    list_->Sort(step.column, step.ascending);
    for (int i = 0; i < 3; ++i) {
      if (i == step.column) {
        EXPECT_EQ(header->GetItemFormat(i) & 0x3000, 0x3000);
        EXPECT_EQ(header->GetItemBitmapId(i), step.image);
        EXPECT_FALSE(header->GetItemBitmap(i).isNull());
      } else {
        EXPECT_EQ(header->GetItemFormat(i), 0x4000);
        EXPECT_EQ(header->GetItemBitmapId(i), 0);
        EXPECT_TRUE(header->GetItemBitmap(i).isNull());
      }
    }
  }
}

// SetSortArrowImage changes the image for every list, not just this one. An empty pixmap brings
// back a built-in image, which also keeps the red square away from later tests. The descending
// image is untouched, and an unknown id gives a null image.
TEST_F(ListFixture, AHostMayReplaceTheArrowImages) {
  QPixmap own(5, 5);
  own.fill(Qt::red);
  SetSortArrowImage(kSortArrowAscending, own);
  list_->EnableFilterBar(nullptr);
  list_->Sort(1, true);
  EXPECT_EQ(list_->GetHeaderCtrl()->GetItemBitmap(1).size(), QSize(5, 5));
  SetSortArrowImage(kSortArrowAscending, QPixmap());
  EXPECT_NE(SortArrowImage(kSortArrowAscending).size(), QSize(5, 5));
  EXPECT_FALSE(SortArrowImage(kSortArrowDescending).isNull());
  EXPECT_TRUE(SortArrowImage(999).isNull());
}

// The text colour alternates by row (rows 0 and 2 coloured, row 1 black) and is answered before
// any row exists. The background also alternates. Marking the sorted column lowers each byte of
// its colour by 0x14 (0xF9F1FD to 0xE5DDE9, 0xFEEEC4 to 0xEADAB0), while other columns keep the
// plain colours.
TEST_F(ListFixture, CellColours) {
  EXPECT_EQ(list_->OnGetCellTextColor(0, 0), 0x002580u);  // RGB(128, 37, 0)
  EXPECT_EQ(list_->OnGetCellTextColor(1, 0), 0u);
  EXPECT_EQ(list_->OnGetCellTextColor(2, 2), 0x002580u);
  AddRows({{"a", "1", ""}, {"b", "2", ""}});
  list_->Sort(1, true);
  struct Case {
    bool mark;
    int row, column;
    COLORREF expected;
  } cases[] = {
      {false, 0, 1, 0xF9F1FD}, {false, 1, 1, 0xFEEEC4}, {false, 0, 0, 0xF9F1FD},
      {true, 0, 1, 0xE5DDE9},  {true, 1, 1, 0xEADAB0},  {true, 0, 0, 0xF9F1FD}, {true, 1, 2, 0xFEEEC4},
  };
  for (const Case& c : cases) {
    list_->EnableMarkSortedColumn(c.mark);
    EXPECT_EQ(list_->OnGetCellBkColor(c.row, c.column), c.expected)
        << c.mark << " row " << c.row << " column " << c.column;
  }
}

// COLORREF keeps red in the low byte, so 0xF9F1FD paints as RGB(253, 241, 249) and 0xFEEEC4 as
// RGB(196, 238, 254). Empty cells, no selection and no current item keep text and highlight off
// the sampled centre pixels.
TEST_F(ListFixture, PaintedRowsUseTheCellColours) {
  AddRows({{"", "", ""}, {"", "", ""}});
  list_->clearSelection();
  list_->setCurrentItem(nullptr);
  ShowOwner();
  const QImage image = list_->viewport()->grab().toImage();
  const QRect first = list_->visualItemRect(list_->topLevelItem(0));
  const QRect second = list_->visualItemRect(list_->topLevelItem(1));
  EXPECT_EQ(image.pixelColor(first.center().x(), first.center().y()), QColor(253, 241, 249));
  EXPECT_EQ(image.pixelColor(second.center().x(), second.center().y()), QColor(196, 238, 254));
}

// The double-click records row 1 at once, but the command reaches the owner only when the event
// loop runs.
TEST_F(ListFixture, DoubleClickOnARowPostsTheCommand) {
  AddRows({{"a", "1", ""}, {"b", "2", ""}, {"c", "3", ""}});
  ShowOwner();
  const QRect second = list_->visualItemRect(list_->topLevelItem(1));
  QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(list_->m_lastDblClkRow, 1);
  EXPECT_TRUE(owner_->commands.empty());  // posted, not sent
  QApplication::processEvents();
  EXPECT_EQ(owner_->commands, std::vector<int>{31001});
}

// A double-click on empty space below the rows leaves m_lastDblClkRow at -1, and running the event
// loop shows that nothing was posted.
TEST_F(ListFixture, DoubleClickBelowTheLastRowPostsNothing) {
  AddRows({{"a", "1", ""}});
  ShowOwner();
  const QRect last = list_->visualItemRect(list_->topLevelItem(0));
  QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 40));
  QApplication::processEvents();
  EXPECT_EQ(list_->m_lastDblClkRow, -1);
  EXPECT_TRUE(owner_->commands.empty());
}

// Filter texts are given to the columns in order and cut at 127 characters; columns without a text
// stay blank. Both an empty vector and a null pointer clear every text, and the change timeout is
// set to 10000.
TEST_F(ListFixture, EnableFilterBarSetsTextsAndTimeout) {
  FilterHeaderCtrl* header = list_->GetHeaderCtrl();
  const std::vector<std::string> texts{"abc", std::string(200, 'x')};
  list_->EnableFilterBar(&texts);
  EXPECT_TRUE(header->GetStyle() & FilterHeaderCtrl::HDS_FILTERBAR);
  EXPECT_EQ(header->FilterChangeTimeout(), 10000);
  EXPECT_EQ(header->GetFilterText(0), "abc");
  EXPECT_EQ(header->GetFilterText(1), QString(127, 'x'));
  EXPECT_EQ(header->GetFilterText(2), "");  // beyond the texts given
  const std::vector<std::string> none;
  list_->EnableFilterBar(&none);
  EXPECT_EQ(header->GetFilterText(0), "");
  list_->EnableFilterBar(&texts);
  list_->EnableFilterBar(nullptr);
  EXPECT_EQ(header->GetFilterText(0), "");
}

// Turning the filter bar on makes the header taller; each column's edit sits below the titles, and
// its button ends inside the column's span.
TEST_F(ListFixture, FilterBarSitsUnderTheColumnTitles) {
  ShowOwner();
  FilterHeaderCtrl* header = list_->GetHeaderCtrl();
  const int plainHeight = header->height();
  list_->EnableFilterBar(nullptr);
  QApplication::processEvents();
  EXPECT_GT(header->height(), plainHeight);
  for (int i = 0; i < 3; ++i) {
    QLineEdit* edit = header->FilterEdit(i);
    QToolButton* button = header->FilterButton(i);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_GE(edit->geometry().top(), header->viewport()->geometry().bottom());
    EXPECT_GE(edit->geometry().left(), header->sectionViewportPosition(i));
    EXPECT_LE(button->geometry().right(), header->sectionViewportPosition(i) + header->sectionSize(i));
  }
}

// OnFilterChange returns 0 and forwards nothing for -1, but a named column is forwarded; a button
// click is forwarded even for -1. Records name the header as sender but carry the list's id. A
// list without a parent has no one to notify and returns 0.
TEST_F(ListFixture, FilterNotificationsReachTheOwner) {
  list_->EnableFilterBar(nullptr);
  // A change that names no column is neither forwarded nor successful.
  EXPECT_EQ(list_->OnFilterChange(-1), 0);
  EXPECT_TRUE(owner_->notes.empty());
  EXPECT_NE(list_->OnFilterChange(1), 0);
  EXPECT_NE(list_->OnFilterButtonClick(-1), 0);  // button clicks always go
  ASSERT_EQ(owner_->notes.size(), 2u);
  EXPECT_EQ(owner_->notes[0].code, CMyListCtrl::HDN_FILTERCHANGE);
  EXPECT_EQ(owner_->notes[0].item, 1);
  EXPECT_EQ(owner_->notes[0].idFrom, 1063);  // the list's identifier, not the header's
  EXPECT_EQ(owner_->notes[0].hwndFrom, list_->GetHeaderCtrl());
  EXPECT_EQ(owner_->notes[1].code, CMyListCtrl::HDN_FILTERBTNCLICK);
  EXPECT_EQ(owner_->notes[1].item, -1);

  CMyListCtrl orphan;
  orphan.InsertColumn(0, "Name", 50);
  EXPECT_EQ(orphan.OnFilterButtonClick(0), 0);  // no parent: nothing to send to
}

// With a 500 ms timeout, a change is held back until the pause ends, and typing in another column
// reports the waiting one first. A button click reports at once, and so does Return in an edit,
// without closing the dialog. ClearFilter(-1) is announced as -1, which is not forwarded, so the
// count stays at four.
TEST_F(ListFixture, TypingAndButtonsRaiseTheNotifications) {
  list_->EnableFilterBar(nullptr);
  FilterHeaderCtrl* header = list_->GetHeaderCtrl();
  header->SetFilterChangeTimeout(500);
  ShowOwner();
  QTest::keyClicks(header->FilterEdit(0), "ab");
  EXPECT_TRUE(owner_->notes.empty());  // waits for the timeout
  // Editing another column reports the waiting one at once.
  QTest::keyClicks(header->FilterEdit(2), "x");
  ASSERT_EQ(owner_->notes.size(), 1u);
  EXPECT_EQ(owner_->notes[0].item, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner_->notes.size() == 2; }, 2000));
  EXPECT_EQ(owner_->notes[1].item, 2);
  EXPECT_EQ(owner_->notes[1].code, CMyListCtrl::HDN_FILTERCHANGE);

  QTest::mouseClick(header->FilterButton(1), Qt::LeftButton);
  ASSERT_EQ(owner_->notes.size(), 3u);
  EXPECT_EQ(owner_->notes[2].code, CMyListCtrl::HDN_FILTERBTNCLICK);
  EXPECT_EQ(owner_->notes[2].item, 1);
  EXPECT_FALSE(owner_->isHidden());  // Enter and clicks in the bar do not close the dialog
  QTest::keyClick(header->FilterEdit(1), Qt::Key_Return);
  EXPECT_TRUE(owner_->isVisible());
  ASSERT_EQ(owner_->notes.size(), 4u);
  EXPECT_EQ(owner_->notes[3].item, 1);

  EXPECT_EQ(header->GetFilterText(0), "ab");
  header->ClearFilter(-1);  // all cleared: announced with -1, which is not forwarded
  EXPECT_EQ(header->GetFilterText(0), "");
  EXPECT_EQ(header->GetFilterText(2), "");
  EXPECT_EQ(owner_->notes.size(), 4u);
}

}  // namespace
}  // namespace morv8::ui
