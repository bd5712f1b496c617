#pragma once
// Fills the library's login dialog (the host's three-field input dialog,
// template fields 1165 database, 1166 user, 1167 password) when it opens:
// the user and password come from MORV8_DB_USER and MORV8_PASSWORD, the
// variables scripts/db-start.sh exports, so a session started by
// scripts/run.sh needs no typing. Empty fields only; what the dialog already
// shows stays. With confirmOnce set, the next login dialog is also
// confirmed, which is how the host connects at start-up.
#include <QObject>
#include <QString>

namespace morv8::host {

class LoginAutofill : public QObject {
  Q_OBJECT

 public:
  explicit LoginAutofill(QObject* parent = nullptr);

  // True when the environment names a user or a password.
  bool active() const { return !user_.isEmpty() || !password_.isEmpty(); }
  void ConfirmNextLogin() { confirmOnce_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString user_;
  QString password_;
  bool confirmOnce_ = false;
};

}  // namespace morv8::host
