#pragma once
// Prompts for tests: records every question and answers from queues. When a
// queue is empty, boxes are answered with their first button (IDOK or IDYES),
// and file, font and print dialogs are cancelled.
#include <deque>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace morv8::platform {

struct PromptRecord {
  enum class Kind { MessageBox, Beep, FileDialog, Font, Print };
  Kind kind;
  std::string text;   // message box text
  std::string title;  // message box title
  unsigned type = 0;  // box type or beep type
  FileDialogRequest file;  // for FileDialog
};

class ScriptedPrompts : public Prompts {
 public:
  // Installs itself as the current prompts and restores the previous ones when destroyed.
  ScriptedPrompts();
  ~ScriptedPrompts() override;

  std::deque<int> boxAnswers;
  std::deque<std::vector<std::string>> fileAnswers;  // an empty entry cancels
  std::deque<LOGFONTA> fontAnswers;
  std::deque<PrinterChoice> printAnswers;
  std::vector<PromptRecord> asked;

  int MessageBox(const std::string& text, const std::string& title, unsigned type) override;
  void MessageBeep(unsigned type) override;
  bool FileDialog(const FileDialogRequest& request, std::vector<std::string>* paths) override;
  bool ChooseFont(LOGFONTA* font) override;
  bool PrintDialog(PrinterChoice* choice) override;

  // The texts of the message boxes asked so far, in order.
  std::vector<std::string> BoxTexts() const;
  int BeepCount() const;

 private:
  Prompts* previous_;
};

}  // namespace morv8::platform
