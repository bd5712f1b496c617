/*
 * Runs a queue of steps against whatever popup or modal widget is on top, driven by a QTimer that
 * fires every 20 ms. Each step runs from its own zero-delay event, so a step that opens a dialog
 * and blocks in its event loop does not stop the ticks that feed the next step. A step that
 * returns false goes back to the front of the queue and is retried, and lastSeen_ records what was
 * on top at the time. A tick counter, which is never reset, sets stalled_ once it passes its
 * limit; from then on every tick rejects visible dialogs and closes visible menus so that nested
 * event loops unwind. Static helpers find controls by their morv8_ctrl_id property and fake
 * clicks, double-clicks, context menus and menu choices with synthetic events.
 */
#include "host/demo/dialog_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTreeWidget>

namespace morv8::host {
namespace {

constexpr int kTickMilliseconds = 20;

}  // namespace

DialogScript::DialogScript(int stallSeconds, QObject* parent)
    : QObject(parent), maxTicks_(stallSeconds * 1000 / kTickMilliseconds) {
  timer_.setInterval(kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &DialogScript::Tick);
  timer_.start();
}

void DialogScript::Tick() {
  // A popup is checked first, so a menu opened over a modal dialog is the widget the step gets.
  QWidget* top = QApplication::activePopupWidget();
  if (top == nullptr) top = QApplication::activeModalWidget();
  // The watchdog counts while steps wait, and while a dialog no step
  // expects stays open.
  if (steps_.empty() && top == nullptr) return;
  // Once past the limit, every later tick lands here as well, because the counter keeps rising.
  // Steps never run again, and whatever is still open is rejected or closed on each tick while the
  // nested loops return one by one.
  if (++ticks_ > maxTicks_) {
    stalled_ = true;
    // A name is recorded only when no step is waiting. Otherwise lastSeen_ keeps what the waiting
    // step last failed on.
    if (steps_.empty() && top != nullptr)
      lastSeen_ = QStringLiteral("unexpected: ") + QString::fromLatin1(top->metaObject()->className()) +
                  QLatin1Char(' ') + top->objectName() + QLatin1Char(' ') + top->windowTitle() +
                  (qobject_cast<QMessageBox*>(top) ? QStringLiteral(": ") + static_cast<QMessageBox*>(top)->text() : QString());
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The dialog is rejected rather than hidden, so its exec() returns and the caller's nested
      // loop ends.
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) m->close();
    }
    return;
  }
  // pending_ allows only one queued attempt at a time, however many ticks pass before it runs.
  if (pending_ || steps_.empty()) return;
  // A step may open a dialog and wait in its event loop; it runs from an
  // event of its own so this timer keeps ticking for the next step.
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    QWidget* top = QApplication::activePopupWidget();
    if (top == nullptr) top = QApplication::activeModalWidget();
    // The top widget is read again here because the state may have changed between scheduling and
    // running; with nothing visible on top the attempt is dropped and the next tick tries again.
    if (steps_.empty() || top == nullptr || !top->isVisible()) return;
    // The step is taken out of the queue before it runs. If it blocks inside a dialog's exec(),
    // the ticks from that inner loop therefore start the next step instead of this one.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step(top)) return;
    lastSeen_ = QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + top->objectName();
    // A step that was not ready keeps its place at the front.
    steps_.push_front(std::move(step));
  });
}

QWidget* DialogScript::Control(QWidget* dialog, int id) {
  // findChildren searches all descendants; the first match in its order wins, and nullptr means no
  // child carries that id.
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    const QVariant value = child->property("morv8_ctrl_id");
    if (value.isValid() && value.toInt() == id) return child;
  }
  return nullptr;
}

bool DialogScript::ClickButton(QWidget* dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(Control(dialog, id));
  // A missing or disabled button returns false, so the step waits for a later tick.
  if (button == nullptr || !button->isEnabled()) return false;
  button->click();
  return true;
}

void DialogScript::DoubleClickRow(QWidget* list, int row) {
  auto* tree = qobject_cast<QTreeWidget*>(list);
  // A widget that is not a QTreeWidget, or a row that is out of range, does nothing.
  if (tree == nullptr || tree->topLevelItem(row) == nullptr) return;
  QTreeWidgetItem* item = tree->topLevelItem(row);
  // The selection and current item are set first, so handlers that read the current item see this
  // row.
  tree->clearSelection();
  item->setSelected(true);
  tree->setCurrentItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  const QPointF global = tree->viewport()->mapToGlobal(at);
  // Press, release and double-click are sent in that order, the way a real double click arrives,
  // all at the centre of the row's rectangle in viewport coordinates.
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &release);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &twice);
}

void DialogScript::OpenContextMenu(QWidget* list) {
  auto* tree = qobject_cast<QTreeWidget*>(list);
  QWidget* target = tree != nullptr ? tree->viewport() : list;
  // The point is fixed in the target's coordinates; the receiver decides what lies under it.
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QCoreApplication::sendEvent(target, &event);
}

bool DialogScript::ChooseMenuEntry(QWidget* widget, const QString& text) {
  auto* menu = qobject_cast<QMenu*>(widget);
  if (menu == nullptr) return false;
  for (QAction* action : menu->actions()) {
    // The text is compared exactly as action->text() returns it.
    if (action->text() != text) continue;
    // The entry is made active and then Return is pressed on the menu, which triggers the active
    // entry.
    menu->setActiveAction(action);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &key);
    return true;
  }
  return false;
}

}  // namespace morv8::host
