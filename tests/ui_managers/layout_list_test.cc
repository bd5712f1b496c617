// The layout list keeps a dialog's children in proportion and the grip in
// its corner, on real widgets.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "ui/managers/grippie.h"
#include "ui/managers/layout_list.h"

namespace morv8::ui {
namespace {

// A 200 x 100 dialog with two children at known rectangles.
class LayoutFixture : public ::testing::Test {
 protected:
  // Children are placed before Record, so their rectangles and the 200 x 100 size become the base
  // that every Update scales from.
  void SetUp() override {
    dialog_ = std::make_unique<QDialog>();
    dialog_->resize(200, 100);
    a_ = new QLabel(QStringLiteral("a"), dialog_.get());
    a_->setGeometry(5, 10, 40, 20);
    b_ = new QPushButton(QStringLiteral("b"), dialog_.get());
    b_->setGeometry(101, 51, 33, 17);
    // Record also creates the grip, which makes the third entry.
    layout_.Record(dialog_.get());
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // processEvents lets the resize take effect before Update reads the new size.
  void ResizeTo(int width, int height) {
    dialog_->resize(width, height);
    QApplication::processEvents();
    layout_.Update();
  }

  static void ExpectGripInCorner(const QWidget& dialog, const CGrippie* grip) {
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->geometry(),
              QRect(dialog.width() - 12, dialog.height() - 12, 12, 12));
    EXPECT_TRUE(grip->isVisible());
  }

  // Members are destroyed in reverse order, so dialog_ and its children are gone before layout_ is
  // destroyed.
  LayoutList layout_;
  std::unique_ptr<QDialog> dialog_;
  QLabel* a_ = nullptr;
  QPushButton* b_ = nullptr;
};

TEST_F(LayoutFixture, RecordsEveryChildAndTheGrip) {
  // hasGrip returns 1 or 0, not a bool.
  EXPECT_EQ(layout_.hasGrip(), 1);
  ASSERT_EQ(layout_.entries().size(), 3u);
  // Topmost first: the grip was created last, so it is on top.
  EXPECT_EQ(layout_.entries().front().window.data(), layout_.grip());
  EXPECT_EQ(layout_.recordedSize(), QSize(200, 100));
  ExpectGripInCorner(*dialog_, layout_.grip());
}

TEST_F(LayoutFixture, ScalesAndTruncatesTowardZero) {
  struct Case {
    const char* name;
    QSize size;
    QRect a, b;
  } cases[] = {
      // Double width: left edges and widths double, heights stay.
      {"double width", {400, 100}, QRect(10, 10, 80, 20), QRect(202, 51, 66, 17)},
      // Half width: 5 * 0.5 = 2.5 -> 2; 45 * 0.5 = 22.5 -> 22.
      {"half width", {100, 100}, QRect(2, 10, 20, 20), QRect(50, 51, 17, 17)},
      {"double both", {400, 200}, QRect(10, 20, 80, 40), QRect(202, 102, 66, 34)},
      {"back to recorded", {200, 100}, QRect(5, 10, 40, 20), QRect(101, 51, 33, 17)},
  };
  // The cases run in order on one fixture. "back to recorded" gets the exact rectangles back,
  // which shows that each Update scales from the recorded rectangles. Truncation from the
  // half-width step therefore does not build up. In that step b's left edge goes from 101 to 50.5,
  // truncated to 50, and its right edge from 134 to 67, giving width 17.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResizeTo(c.size.width(), c.size.height());
    ASSERT_EQ(dialog_->size(), c.size);
    EXPECT_EQ(a_->geometry(), c.a);
    EXPECT_EQ(b_->geometry(), c.b);
    ExpectGripInCorner(*dialog_, layout_.grip());
  }
}

TEST_F(LayoutFixture, DestroyedDialogMovesNothing) {
  dialog_.reset();
  layout_.Update();  // must neither crash nor touch freed children
  // The grip was a child of the dialog, so it was deleted with it and grip() now reports null.
  EXPECT_EQ(layout_.grip(), nullptr);
}

TEST_F(LayoutFixture, DestroyedChildIsSkipped) {
  // The entry for a_ stays recorded after its widget is gone; Update skips it and still scales b.
  delete a_;
  ResizeTo(400, 100);
  EXPECT_EQ(b_->geometry(), QRect(202, 51, 66, 17));
}

TEST_F(LayoutFixture, RecordAgainStartsFromTheCurrentSize) {
  ResizeTo(400, 100);
  // Re-recording at 400 x 100 makes that size the new base, so going back to 200 x 100 halves a
  // from (10, 10, 80, 20) to (5, 10, 40, 20).
  layout_.Record(dialog_.get());
  EXPECT_EQ(layout_.entries().size(), 3u);  // the grip is reused, not added twice
  EXPECT_EQ(layout_.recordedSize(), QSize(400, 100));
  ResizeTo(200, 100);
  EXPECT_EQ(a_->geometry(), QRect(5, 10, 40, 20));
}

TEST(LayoutList, NullDialogRecordsNothing) {
  LayoutList layout;
  // A null dialog leaves the list empty, and a later Update moves nothing.
  layout.Record(nullptr);
  EXPECT_EQ(layout.hasGrip(), 0);
  EXPECT_TRUE(layout.entries().empty());
  layout.Update();
}

TEST(LayoutList, EmbeddedPageGetsNoGrip) {
  QWidget window;
  auto* page = new QWidget(&window);
  page->resize(100, 50);
  auto* child = new QLabel(QStringLiteral("x"), page);
  child->setGeometry(10, 10, 20, 10);
  LayoutList layout;
  // The page has a parent window, so it gets no grip, but its child is still recorded and scaled.
  layout.Record(page);
  EXPECT_EQ(layout.hasGrip(), 0);
  EXPECT_EQ(layout.grip(), nullptr);
  page->resize(200, 50);
  layout.Update();
  // Going from width 100 to 200 doubles the child's left edge from 10 to 20 and its width from 20
  // to 40.
  EXPECT_EQ(child->geometry(), QRect(20, 10, 40, 10));
}

TEST(LayoutList, EmptyRecordedSizeMovesNothing) {
  QDialog dialog;
  dialog.resize(0, 0);
  auto* child = new QLabel(QStringLiteral("x"), &dialog);
  child->setGeometry(10, 10, 20, 10);
  LayoutList layout;
  layout.Record(&dialog);
  // A zero recorded width gives nothing to scale from, so Update leaves the child where it was.
  ASSERT_EQ(layout.recordedSize().width(), 0);
  dialog.resize(100, 100);
  layout.Update();
  EXPECT_EQ(child->geometry(), QRect(10, 10, 20, 10));
}

TEST(LayoutList, DestroyingTheListDestroysTheGrip) {
  QDialog dialog;
  dialog.resize(100, 100);
  QPointer<CGrippie> grip;
  {
    LayoutList layout;
    layout.Record(&dialog);
    // The QPointer turns null once the grip is deleted, which shows the list owns the grip even
    // while the dialog lives on.
    grip = layout.grip();
    ASSERT_FALSE(grip.isNull());
  }
  EXPECT_TRUE(grip.isNull());
}

TEST(CGrippie, DraggingResizesTheWindow) {
  QDialog dialog;
  dialog.resize(200, 100);
  LayoutList layout;
  layout.Record(&dialog);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  CGrippie* grip = layout.grip();
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->size(), QSize(12, 12));
  QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(6, 6));
  // Moves the pointer from (6, 6) to (46, 26), 40 right and 20 down, with the left button held in
  // the event's button state.
  QMouseEvent move(QEvent::MouseMove, QPointF(46, 26), grip->mapToGlobal(QPointF(46, 26)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(grip, &move);
  QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(46, 26));
  QApplication::processEvents();
  // The test checks only that the dialog grew in both directions, not an exact size.
  EXPECT_GT(dialog.width(), 200);
  EXPECT_GT(dialog.height(), 100);
}

}  // namespace
}  // namespace morv8::ui
