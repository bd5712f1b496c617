#include "platform/qt/qt_host_window.h"

#include <QTimer>

namespace morv8::platform::qt {

QtHostWindow::QtHostWindow(QWidget* mainWindow, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow) {}

QtHostWindow::~QtHostWindow() { Unregister(); }

void QtHostWindow::Register() { SetMainWindow(this); }

void QtHostWindow::Unregister() {
  if (MainWindow() == this) SetMainWindow(nullptr);
}

intptr_t QtHostWindow::SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
  if (message == kHostMessage && lParam != 0)
    emit hostText(wParam, QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
  return messageHandler_ ? messageHandler_(message, wParam, lParam) : 0;
}

QTimer* QtHostWindow::TimerFor(unsigned id) {
  auto found = timers_.find(id);
  if (found != timers_.end()) return found->second;
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this, id] {
    emit timerFired(id);
    if (timerHandler_) timerHandler_(id);
  });
  timers_.emplace(id, timer);
  return timer;
}

void QtHostWindow::SetTimer(unsigned id, unsigned milliseconds) {
  // A window timer repeats until it is killed; setting it again restarts the
  // period from now, which is what keeps an idle timer from firing while the
  // table is in use.
  QTimer* timer = TimerFor(id);
  timer->start(static_cast<int>(std::min<unsigned>(milliseconds, INT32_MAX)));
}

void QtHostWindow::KillTimer(unsigned id) {
  auto found = timers_.find(id);
  if (found != timers_.end()) found->second->stop();
}

bool QtHostWindow::IsTimerActive(unsigned id) const {
  auto found = timers_.find(id);
  return found != timers_.end() && found->second->isActive();
}

int QtHostWindow::TimerInterval(unsigned id) const {
  auto found = timers_.find(id);
  return found == timers_.end() ? -1 : found->second->interval();
}

}  // namespace morv8::platform::qt
