#pragma once
// A command posted to a window (the Qt stand-in for WM_COMMAND): a command
// identifier and a pointer-sized argument, delivered later by the event loop.
#include <QEvent>
#include <cstdint>

class QObject;

namespace morv8::platform::qt {

class CommandEvent : public QEvent {
 public:
  CommandEvent(int commandId, intptr_t lParam);
  // The registered event type shared by every CommandEvent.
  static QEvent::Type EventType();

  int commandId() const { return commandId_; }
  intptr_t lParam() const { return lParam_; }

 private:
  int commandId_;
  intptr_t lParam_;
};

// Posts a command to target (PostMessage: returns at once). Returns false when
// there is no target.
bool PostCommand(QObject* target, int commandId, intptr_t lParam);

}  // namespace morv8::platform::qt
