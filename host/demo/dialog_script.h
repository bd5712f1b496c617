#pragma once
// Drives the library's modal dialogs and menus without a person: each step
// gets the dialog or menu on top and returns true when it has done its work
// (false: not the one it waits for yet, try again on the next tick). A
// watchdog closes everything when the steps stall, so a run ends instead
// of hanging. The headless demo and the host's tests use it.
#include <QDialog>
#include <QTimer>
#include <deque>
#include <functional>

namespace morv8::host {

class DialogScript : public QObject {
  Q_OBJECT

 public:
  using Step = std::function<bool(QWidget* top)>;

  explicit DialogScript(int stallSeconds = 30, QObject* parent = nullptr);

  void Then(Step step) { steps_.push_back(std::move(step)); }
  // Every step ran and the watchdog never fired.
  bool done() const { return steps_.empty() && !stalled_; }
  bool stalled() const { return stalled_; }
  // What was on top when a step last passed (class and object name), to
  // tell where a stalled script stopped.
  const QString& lastSeen() const { return lastSeen_; }

  // --- Helpers for steps ---
  // The control of a library dialog with the template id.
  static QWidget* Control(QWidget* dialog, int id);
  static bool ClickButton(QWidget* dialog, int id);
  static void DoubleClickRow(QWidget* list, int row);
  static void OpenContextMenu(QWidget* list);
  // Chooses the menu entry with this text; false when there is none.
  static bool ChooseMenuEntry(QWidget* menu, const QString& text);

 private:
  void Tick();

  QTimer timer_;
  std::deque<Step> steps_;
  int ticks_ = 0;
  int maxTicks_;
  bool pending_ = false;
  bool stalled_ = false;
  QString lastSeen_;
};

}  // namespace morv8::host
