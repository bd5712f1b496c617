#pragma once
// A notification sent from a control to its parent window (the Qt stand-in
// for WM_NOTIFY with an NMHDR-headed record): the notification code, the
// sender's control identifier, the window that raised it and the item it
// names. Delivered synchronously with QCoreApplication::sendEvent, so the
// record is valid only during delivery.
#include <QEvent>

class QObject;
class QWidget;

namespace morv8::platform::qt {

constexpr unsigned WM_NOTIFY = 78;

struct NotifyRecord {
  QWidget* hwndFrom = nullptr;  // the control that raised the notification
  int idFrom = 0;               // the identifier the receiver sees
  int code = 0;                 // e.g. HDN_FILTERCHANGE (-312)
  int item = -1;                // the header item (column) it concerns
};

class NotifyEvent : public QEvent {
 public:
  explicit NotifyEvent(const NotifyRecord& record);
  static QEvent::Type EventType();

  const NotifyRecord& record() const { return record_; }
  // What the receiver answers (the notification handler's result).
  intptr_t result = 0;

 private:
  NotifyRecord record_;
};

// Sends the record to target and returns once the target has handled it
// (SendNotifyMessage on one thread). Returns false when there is no target.
bool SendNotify(QObject* target, const NotifyRecord& record);

}  // namespace morv8::platform::qt
