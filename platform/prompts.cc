/*
 * CurrentPrompts picks the prompts to use on each call. It takes the prompts installed with
 * SetPrompts first, then whatever the default provider returns, and falls back to a file-local
 * console implementation. AfxMessageBox and MessageBeep route through that choice.
 */
#include "platform/prompts.h"

#include <cstdio>

namespace morv8::platform {
namespace {

// Used when no user interface is installed (the command-line tool): boxes are
// reported on standard error and answered with their default button.
class ConsolePrompts : public Prompts {
 public:
  int MessageBox(const std::string& text, const std::string& title, unsigned type) override {
    // The ": " separator is printed only with a non-empty title, so a box with no title prints
    // just its text.
    std::fprintf(stderr, "morv8: %s%s%s\n", title.c_str(), title.empty() ? "" : ": ", text.c_str());
    // Only the low four bits, the button set, decide the answer; the icon bits are ignored.
    // MB_YESNO | MB_ICONQUESTION (0x24) masks to 4 and returns IDYES.
    switch (type & 0xF) {
      case MB_YESNO:
      case MB_YESNOCANCEL:
        return IDYES;
      default:
        return IDOK;
    }
  }
  void MessageBeep(unsigned) override {}
  // The console has no dialogs: each dialog reports cancel and leaves its output untouched.
  bool FileDialog(const FileDialogRequest&, std::vector<std::string>*) override { return false; }
  bool ChooseFont(LOGFONTA*) override { return false; }
  bool PrintDialog(PrinterChoice*) override { return false; }
};

ConsolePrompts g_console;
Prompts* g_prompts = nullptr;
PromptsProvider g_provider = nullptr;

}  // namespace

Prompts& CurrentPrompts() {
  if (g_prompts != nullptr) return *g_prompts;
  // The provider is asked on every call, and a null result falls through to the console.
  if (g_provider != nullptr)
    if (Prompts* provided = g_provider()) return *provided;
  return g_console;
}

// Passing null makes CurrentPrompts consult the provider and the console again.
void SetPrompts(Prompts* prompts) { g_prompts = prompts; }

Prompts* InstalledPrompts() { return g_prompts; }

void SetDefaultPromptsProvider(PromptsProvider provider) { g_provider = provider; }

int AfxMessageBox(const std::string& text, unsigned type) {
  // The title passed is empty, so the console prints the text alone.
  return CurrentPrompts().MessageBox(text, "", type);
}

void MessageBeep(unsigned type) { CurrentPrompts().MessageBeep(type); }

}  // namespace morv8::platform
