#pragma once
// The one place through which the library's dialogs run modally.
//
// In production RunModalDialog parents a parentless dialog to the host's main
// window (when one is registered) and runs it with QDialog::exec(). Tests
// install a ScopedModalResponder instead: each dialog is then shown, handed to
// the next responder in the queue while it is visible, and never blocks. That
// lets a test fill and confirm a dialog that code under test opens itself,
// without timers and without a nested event loop.
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace morv8::platform::qt {

// Runs the dialog modally and returns its result code (the value given to
// QDialog::done(): QDialog::Accepted/Rejected for plain dialogs, the pressed
// standard button for a QMessageBox). The dialog is borrowed, not owned.
int RunModalDialog(QDialog& dialog);

// Answers one dialog. It is called with the dialog shown; it closes the dialog
// by accepting, rejecting or clicking one of its buttons.
using ModalResponder = std::function<void(QDialog&)>;

// Installs itself as the responder queue for every dialog run through
// RunModalDialog while it lives, and restores the previous queue afterwards.
// A dialog that arrives when the queue is empty, or that a responder leaves
// open, is rejected and counted in unanswered, so a test never hangs.
class ScopedModalResponder {
 public:
  ScopedModalResponder();
  ~ScopedModalResponder();
  ScopedModalResponder(const ScopedModalResponder&) = delete;
  ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

  // Appends a responder for the next dialog; returns *this for chaining.
  ScopedModalResponder& Then(ModalResponder responder);

  // The window titles and class names of the dialogs seen, in order.
  std::vector<std::string> titles;
  std::vector<std::string> classNames;
  int unanswered = 0;

  // Used by RunModalDialog.
  int Answer(QDialog& dialog);
  static ScopedModalResponder* Current();

 private:
  std::deque<ModalResponder> queue_;
  ScopedModalResponder* previous_;
};

}  // namespace morv8::platform::qt
