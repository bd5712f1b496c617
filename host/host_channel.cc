/*
 * Bridges the library's host-window callbacks to Qt. Register hands the library this object as a
 * context pointer along with two static callbacks, which cast the pointer back. Messages become
 * signals. Timer requests start or stop one of two single-shot QTimers, and when one expires, or
 * Expire forces it, the table's timeout export is called and timedOut is emitted. The destructor
 * deregisters only after Register has run.
 */
#include "host/host_channel.h"

#include <QWidget>

namespace morv8::host {

HostChannel::HostChannel(QWidget* dialogParent, QObject* parent) : QObject(parent), dialogParent_(dialogParent) {
  // Single-shot, so each request from the library ends in exactly one timeout unless it restarts
  // or stops the timer.
  for (QTimer* timer : {&oligoTimer_, &sequenceTimer_}) timer->setSingleShot(true);
  // The library closes the table on these calls unless a manager holds it.
  connect(&oligoTimer_, &QTimer::timeout, this, [this] { RunOut(kOligoTimer); });
  connect(&sequenceTimer_, &QTimer::timeout, this, [this] { RunOut(kSequenceTimer); });
}

HostChannel::~HostChannel() {
  // Registering null stops the library from calling back through this object's context pointer.
  if (registered_) MORV8_SetHostWindow(nullptr);
}

void HostChannel::Register() {
  // Zero-initialised, so any field this code does not set stays null.
  MORV8_HostWindow window{};
  window.context = this;
  window.sendMessage = &HostChannel::OnMessage;
  window.setTimer = &HostChannel::OnSetTimer;
  window.dialogParent = dialogParent_;
  MORV8_SetHostWindow(&window);  // the library keeps a copy
  registered_ = true;
}

int HostChannel::TimerPeriod(unsigned id) const {
  // Any id other than 31 reads the sequence timer.
  const QTimer& timer = id == kOligoTimer ? oligoTimer_ : sequenceTimer_;
  return timer.isActive() ? timer.interval() : 0;
}

void HostChannel::Expire(unsigned id) {
  QTimer* timer = TimerFor(id);
  // A stopped timer or an unknown id does nothing, so a timeout is never called twice for one
  // start.
  if (timer == nullptr || !timer->isActive()) return;
  timer->stop();
  RunOut(id);
}

void HostChannel::RunOut(unsigned id) {
  if (id == kOligoTimer) MYSQL_ODBTimeout();
  else MYSQL_SDBTimeout();
  emit timedOut(id);
}

intptr_t HostChannel::OnMessage(void* context, unsigned message, uintptr_t wParam, intptr_t lParam) {
  auto* self = static_cast<HostChannel*>(context);
  const char* text = reinterpret_cast<const char*>(lParam);
  if (message != kHostMessage || text == nullptr) return 0;
  // The text lives only during this call: copy it before anything else runs.
  const QString copy = QString::fromUtf8(text);
  // wParam values other than the three known kinds are dropped.
  switch (wParam) {
    case kLogLine: emit self->logLine(copy); break;
    case kTextFile: emit self->textFileWritten(copy); break;
    case kMapFile: emit self->mapFileWritten(copy); break;
    default: break;
  }
  return 0;
}

void HostChannel::OnSetTimer(void* context, unsigned id, unsigned milliseconds) {
  QTimer* timer = static_cast<HostChannel*>(context)->TimerFor(id);
  if (timer == nullptr) return;
  // A period of 0 stops the timer; any other value restarts it from now with the new period.
  if (milliseconds == 0) timer->stop();
  else timer->start(static_cast<int>(milliseconds));
}

QTimer* HostChannel::TimerFor(unsigned id) {
  if (id == kOligoTimer) return &oligoTimer_;
  if (id == kSequenceTimer) return &sequenceTimer_;
  return nullptr;
}

}  // namespace morv8::host
