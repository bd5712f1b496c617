/*
 * A test double for the prompts interface. Each call appends a record to asked, then takes its
 * answer from the front of the matching queue, or falls back to a default when that queue is
 * empty. Construction installs the object as the current prompts. Destruction restores the
 * previous prompts only while this object is still the installed one.
 */
#include "platform/scripted_prompts.h"

namespace morv8::platform {

ScriptedPrompts::ScriptedPrompts() : previous_(InstalledPrompts()) { SetPrompts(this); }

ScriptedPrompts::~ScriptedPrompts() {
  if (InstalledPrompts() == this) SetPrompts(previous_);
}

int ScriptedPrompts::MessageBox(const std::string& text, const std::string& title, unsigned type) {
  asked.push_back({PromptRecord::Kind::MessageBox, text, title, type, {}});
  if (!boxAnswers.empty()) {
    int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  // The low four bits hold the button set, so an MB_YESNOCANCEL box gets IDYES and a plain MB_OK
  // box gets IDOK.
  unsigned buttons = type & 0xF;
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

void ScriptedPrompts::MessageBeep(unsigned type) {
  asked.push_back({PromptRecord::Kind::Beep, "", "", type, {}});
}

bool ScriptedPrompts::FileDialog(const FileDialogRequest& request, std::vector<std::string>* paths) {
  asked.push_back({PromptRecord::Kind::FileDialog, "", request.title, request.flags, request});
  if (fileAnswers.empty()) return false;
  std::vector<std::string> answer = fileAnswers.front();
  fileAnswers.pop_front();
  // An empty scripted entry is still consumed; it reports a cancel and leaves paths untouched.
  if (answer.empty()) return false;
  if (paths) *paths = answer;
  return true;
}

bool ScriptedPrompts::ChooseFont(LOGFONTA* font) {
  asked.push_back({PromptRecord::Kind::Font, "", "", 0, {}});
  if (fontAnswers.empty()) return false;
  // The answer is dequeued even when font is null.
  if (font) *font = fontAnswers.front();
  fontAnswers.pop_front();
  return true;
}

bool ScriptedPrompts::PrintDialog(PrinterChoice* choice) {
  asked.push_back({PromptRecord::Kind::Print, "", "", 0, {}});
  if (printAnswers.empty()) return false;
  if (choice) *choice = printAnswers.front();
  printAnswers.pop_front();
  return true;
}

std::vector<std::string> ScriptedPrompts::BoxTexts() const {
  std::vector<std::string> texts;
  for (const auto& q : asked)
    if (q.kind == PromptRecord::Kind::MessageBox) texts.push_back(q.text);
  return texts;
}

int ScriptedPrompts::BeepCount() const {
  int n = 0;
  for (const auto& q : asked)
    if (q.kind == PromptRecord::Kind::Beep) ++n;
  return n;
}

}  // namespace morv8::platform
