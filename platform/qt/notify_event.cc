/*
 * Wraps a NotifyRecord in an event of one registered type and delivers it synchronously to the
 * target.
 */
#include "platform/qt/notify_event.h"

#include <QCoreApplication>

namespace morv8::platform::qt {

NotifyEvent::NotifyEvent(const NotifyRecord& record) : QEvent(EventType()), record_(record) {}

QEvent::Type NotifyEvent::EventType() {
  // Registered once on first use, so all NotifyEvents share this type.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool SendNotify(QObject* target, const NotifyRecord& record) {
  if (target == nullptr) return false;
  // The event lives on the stack for the synchronous sendEvent; the result the receiver sets is
  // not passed back to the caller.
  NotifyEvent event(record);
  QCoreApplication::sendEvent(target, &event);
  return true;
}

}  // namespace morv8::platform::qt
