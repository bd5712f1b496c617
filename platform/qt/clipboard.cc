/*
 * Puts text on the Qt application's clipboard and reads it back, converting between UTF-8 bytes
 * and QString. Each call does nothing or returns an empty text when no clipboard is available.
 */
#include "platform/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace morv8::platform::qt {

void SetClipboardText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  // The explicit length keeps any embedded NUL bytes.
  clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string GetClipboardText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return {};
  // toStdString yields UTF-8, matching the conversion on the way in.
  return clipboard->text().toStdString();
}

}  // namespace morv8::platform::qt
