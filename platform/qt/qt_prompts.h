#pragma once
// The library's prompts shown as Qt dialogs: message boxes with the caller's
// text, title and buttons, the application beep, and the file, font and print
// dialogs. Every dialog runs through RunModalDialog, so tests can answer them
// with a ScopedModalResponder as well as replace the whole interface with
// ScriptedPrompts.
#include "platform/prompts.h"

class QFileDialog;
class QMessageBox;

namespace morv8::platform::qt {

class QtPrompts : public Prompts {
 public:
  // Installs itself as the current prompts and restores the previous ones
  // when destroyed.
  QtPrompts();
  // Without installing itself: the default provider hands it out.
  enum NotInstalled { kNotInstalled };
  explicit QtPrompts(NotInstalled);
  ~QtPrompts() override;
  QtPrompts(const QtPrompts&) = delete;
  QtPrompts& operator=(const QtPrompts&) = delete;

  // An empty title shows the application's display name, as a box without a
  // caption showed the application's title.
  int MessageBox(const std::string& text, const std::string& title, unsigned type) override;
  void MessageBeep(unsigned type) override;
  bool FileDialog(const FileDialogRequest& request, std::vector<std::string>* paths) override;
  bool ChooseFont(LOGFONTA* font) override;
  bool PrintDialog(PrinterChoice* choice) override;

 private:
  Prompts* previous_ = nullptr;
  bool installed_ = false;
};

// The library's default prompts: Qt dialogs while a QApplication exists,
// none (so the console prompts) without one. Registered with
// SetDefaultPromptsProvider by the library when it loads.
Prompts* QtPromptsInQtApplications();

// Sets up a message box for the MB_* type: buttons, default button, icon.
void ConfigureMessageBox(QMessageBox& box, unsigned type);
// Maps the box's result (the pressed standard button, or 0 when it was closed
// without one) to IDOK, IDCANCEL, IDYES or IDNO for the MB_* type.
int MessageBoxAnswer(int result, unsigned type);
// Sets up a file dialog from a request: mode, name filters, default suffix,
// initial file, overwrite question, title.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

}  // namespace morv8::platform::qt
