#pragma once
// The clipboard as plain text. Texts are the library's 8-bit texts, taken as
// UTF-8 where they meet Qt, so no byte of a UTF-8 text is lost.
#include <string>

namespace morv8::platform::qt {

// Replaces the clipboard's contents with the text. Needs a QGuiApplication.
void SetClipboardText(const std::string& text);
// The clipboard's text, or an empty text when it holds none.
std::string GetClipboardText();

}  // namespace morv8::platform::qt
