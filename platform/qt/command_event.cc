/*
 * Builds command events of one registered Qt event type and posts them to a target object's event
 * queue for later delivery.
 */
#include "platform/qt/command_event.h"

#include <QCoreApplication>

namespace morv8::platform::qt {

CommandEvent::CommandEvent(int commandId, intptr_t lParam)
    : QEvent(EventType()), commandId_(commandId), lParam_(lParam) {}

QEvent::Type CommandEvent::EventType() {
  // The function-local static registers the type once, on first use, so every CommandEvent carries
  // the same type.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool PostCommand(QObject* target, int commandId, intptr_t lParam) {
  if (target == nullptr) return false;
  // postEvent takes ownership of the heap event and deletes it after delivery.
  QCoreApplication::postEvent(target, new CommandEvent(commandId, lParam));
  return true;
}

}  // namespace morv8::platform::qt
