#include "platform/qt/modal_runner.h"

#include <QApplication>
#include <QDialog>

#include "platform/host_window.h"

namespace morv8::platform::qt {
namespace {

ScopedModalResponder* g_responder = nullptr;

// A library dialog is created without a parent, as its original was; it is
// put over the host's main window so that it is centred there and stays on top.
void ParentToHostWindow(QDialog& dialog) {
  if (dialog.parentWidget() != nullptr) return;
  HostWindow* host = MainWindow();
  if (host == nullptr) return;
  auto* parent = static_cast<QWidget*>(host->DialogParent());
  if (parent == nullptr) return;
  const Qt::WindowFlags flags = dialog.windowFlags();
  dialog.setParent(parent, flags | Qt::Dialog);
}

}  // namespace

int RunModalDialog(QDialog& dialog) {
  if (g_responder != nullptr) return g_responder->Answer(dialog);
  ParentToHostWindow(dialog);
  return dialog.exec();
}

ScopedModalResponder::ScopedModalResponder() : previous_(g_responder) { g_responder = this; }

ScopedModalResponder::~ScopedModalResponder() {
  if (g_responder == this) g_responder = previous_;
}

ScopedModalResponder& ScopedModalResponder::Then(ModalResponder responder) {
  queue_.push_back(std::move(responder));
  return *this;
}

ScopedModalResponder* ScopedModalResponder::Current() { return g_responder; }

int ScopedModalResponder::Answer(QDialog& dialog) {
  titles.push_back(dialog.windowTitle().toStdString());
  classNames.push_back(dialog.metaObject()->className());
  // The result of an earlier run must not be mistaken for this run's answer.
  dialog.setResult(QDialog::Rejected);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  // Lets the dialog be laid out and exposed before the responder looks at it.
  QApplication::processEvents();
  if (queue_.empty()) {
    ++unanswered;
    dialog.reject();
    return dialog.result();
  }
  ModalResponder responder = std::move(queue_.front());
  queue_.pop_front();
  responder(dialog);
  if (dialog.isVisible()) {
    ++unanswered;
    dialog.reject();
  }
  return dialog.result();
}

}  // namespace morv8::platform::qt
