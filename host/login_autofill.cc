/*
 * An application-wide event filter, installed only when the environment gives a user or a
 * password, watches for the Show event of a dialog named INPT3DLG. It finds the user and password
 * edits by their morv8_ctrl_id property, fills them, and, once after ConfirmNextLogin, accepts the
 * dialog.
 */
#include "host/login_autofill.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace morv8::host {
namespace {

constexpr int kUserField = 1166;
constexpr int kPasswordField = 1167;

QLineEdit* Field(QWidget* dialog, int id) {
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
    if (edit->property("morv8_ctrl_id").toInt() == id) return edit;
  return nullptr;
}

void FillIfEmpty(QLineEdit* edit, const QString& value) {
  if (edit != nullptr && edit->text().isEmpty() && !value.isEmpty()) edit->setText(value);
}

}  // namespace

LoginAutofill::LoginAutofill(QObject* parent)
    : QObject(parent), user_(qEnvironmentVariable("MORV8_DB_USER")), password_(qEnvironmentVariable("MORV8_PASSWORD")) {
  // Without the filter, ConfirmNextLogin has no effect either.
  if (active()) qApp->installEventFilter(this);
}

bool LoginAutofill::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || watched->objectName() != QLatin1String("INPT3DLG")) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr) return false;
  QLineEdit* user = Field(dialog, kUserField);
  QLineEdit* password = Field(dialog, kPasswordField);
  // The login dialog offers the operating-system user; the server's user
  // is the one the private server was set up with.
  if (user != nullptr && !user_.isEmpty() && password != nullptr && password->text().isEmpty()) user->setText(user_);
  FillIfEmpty(password, password_);
  if (confirmOnce_) {
    confirmOnce_ = false;
    // Deferred so the dialog finishes showing before it is accepted; with the dialog as context,
    // the call is dropped if it is destroyed first.
    QTimer::singleShot(0, dialog, &QDialog::accept);
  }
  // Always false, so the Show event still reaches the dialog.
  return false;
}

}  // namespace morv8::host
