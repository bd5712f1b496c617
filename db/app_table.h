#pragma once
// What the two application tables share: the idle timeout. Every statement on
// the table restarts an idle timer on the host's main window; when it fires,
// the host calls the table's timeout, which closes the table unless a manager
// dialog holds it open.
#include "db/sq_lite_tbl.h"

namespace morv8 {

class CAppTable : public SQLiteTbl {
 public:
  explicit CAppTable(unsigned timerId) : timerId_(timerId) {}

  // The generic open, then Query; on any failure the table is closed again,
  // so an application table is never connected without its selection.
  bool Open(const char* database, const char* user, const char* password) override;
  // Restarts the table's idle timer (no timer when idleSeconds is 0 or there
  // is no host window).
  void OnActivity(const char* database, const char* user, const char* password) override;
  // Logs "%02d:%02d:%02d Database %s disconnected." with the UTC time and
  // closes the table, unless holdOpen.
  void IdleTimeout();

  unsigned TimerId() const { return timerId_; }

  int32_t idleSeconds = 600;
  bool holdOpen = false;

 private:
  unsigned timerId_;
};

}  // namespace morv8
