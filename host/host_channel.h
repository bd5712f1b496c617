#pragma once
// The host side of the library's message channel: the MORV8_HostWindow this
// program registers. Message 1025 arrives synchronously; its wParam says
// what lParam points at (1 a log line, 16 a text file to open, 20 a map file
// just written). The idle timers the library asks for (31 oligo table, 32
// sequence table) are single-shot QTimers whose expiry calls the matching
// timeout export.
#include <QObject>
#include <QString>
#include <QTimer>

#include "include/morv8/morv8.h"

namespace morv8::host {

class HostChannel : public QObject {
  Q_OBJECT

 public:
  static constexpr unsigned kHostMessage = 1025;
  static constexpr uintptr_t kLogLine = 1;
  static constexpr uintptr_t kTextFile = 16;
  static constexpr uintptr_t kMapFile = 20;
  static constexpr unsigned kOligoTimer = 31;
  static constexpr unsigned kSequenceTimer = 32;

  // dialogParent: the window the library's dialogs open over.
  explicit HostChannel(QWidget* dialogParent, QObject* parent = nullptr);
  // Unregisters, so the library never calls into a destroyed object.
  ~HostChannel() override;

  // Registers this channel with the library as its host window.
  void Register();

  // The period of a running timer in milliseconds, 0 when it is stopped.
  int TimerPeriod(unsigned id) const;
  // Runs out a running timer now, as its period ending would.
  void Expire(unsigned id);

 signals:
  void logLine(const QString& line);
  void textFileWritten(const QString& path);
  void mapFileWritten(const QString& path);
  // A timer ran out and its timeout export was called.
  void timedOut(unsigned id);

 private:
  static intptr_t OnMessage(void* context, unsigned message, uintptr_t wParam, intptr_t lParam);
  static void OnSetTimer(void* context, unsigned id, unsigned milliseconds);
  QTimer* TimerFor(unsigned id);
  // Calls the timeout export of the timer and tells the window.
  void RunOut(unsigned id);

  QWidget* dialogParent_;
  QTimer oligoTimer_;
  QTimer sequenceTimer_;
  bool registered_ = false;
};

}  // namespace morv8::host
