#pragma once
// The host's main window on the Qt side: a platform::HostWindow that delivers
// messages synchronously to a handler, keeps one QTimer per timer id and names
// a QWidget as the parent of the library's dialogs.
//
// A host creates one for its main window and calls Register(); the library
// then sends its log lines and file paths through it and sets its idle timers
// on it. When a timer fires, timerFired(id) is emitted and the timer handler
// runs; the host answers timer 32 with MYSQL_SDBTimeout and 31 with
// MYSQL_ODBTimeout.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/host_window.h"

class QTimer;

namespace morv8::platform::qt {

class QtHostWindow : public QObject, public HostWindow {
  Q_OBJECT

 public:
  // The handler runs inside SendMessage; the text behind lParam is valid only
  // during the call. Its return value is SendMessage's.
  using MessageHandler = std::function<intptr_t(unsigned message, uintptr_t wParam, intptr_t lParam)>;
  using TimerHandler = std::function<void(unsigned id)>;

  // mainWindow (not owned, may be null) becomes the parent of modal dialogs;
  // it is watched, so its destruction leaves no dangling parent.
  explicit QtHostWindow(QWidget* mainWindow, QObject* parent = nullptr);
  // Unregisters itself when it is the registered main window.
  ~QtHostWindow() override;

  void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
  void SetTimerHandler(TimerHandler handler) { timerHandler_ = std::move(handler); }

  // Makes this the library's main window (platform::SetMainWindow).
  void Register();
  void Unregister();

  intptr_t SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
  // Starts the periodic timer id, or restarts it with the new period.
  void SetTimer(unsigned id, unsigned milliseconds) override;
  void* DialogParent() override { return mainWindow_.data(); }

  void KillTimer(unsigned id);
  bool IsTimerActive(unsigned id) const;
  // The period of timer id in milliseconds, or -1 when it was never set.
  int TimerInterval(unsigned id) const;

 signals:
  // Emitted inside SendMessage for the host message (1025) with its text.
  void hostText(quintptr wParam, const QString& text);
  void timerFired(unsigned id);

 private:
  QTimer* TimerFor(unsigned id);

  QPointer<QWidget> mainWindow_;
  MessageHandler messageHandler_;
  TimerHandler timerHandler_;
  std::map<unsigned, QTimer*> timers_;  // children of this object
};

}  // namespace morv8::platform::qt
