/*
 * Makes Tab move the focus out of a plain-text edit and lets Ctrl+Tab type a tab character
 * instead. MultiLineEdit combines both behaviours in its constructor and key handler.
 */
#include "platform/qt/multi_line_edit.h"

#include <QKeyEvent>

namespace morv8::platform::qt {

void MoveFocusOnTab(QPlainTextEdit& edit) { edit.setTabChangesFocus(true); }

bool IsTabInsertKey(const QKeyEvent& event) {
  // The keypad flag is masked out, so Ctrl with the keypad Tab also matches; Ctrl+Shift+Tab does
  // not match.
  return event.key() == Qt::Key_Tab &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool InsertTabOnCtrlTab(QPlainTextEdit& edit, QKeyEvent& event) {
  if (!IsTabInsertKey(event)) return false;
  // A read-only edit still takes the event without typing, so Ctrl+Tab never reaches the base
  // class there.
  if (!edit.isReadOnly()) edit.insertPlainText(QStringLiteral("\t"));
  event.accept();
  return true;
}

MultiLineEdit::MultiLineEdit(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
  MoveFocusOnTab(*this);
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
  // Every other key, Tab included, goes to the base class, where tabChangesFocus moves the focus.
  if (!InsertTabOnCtrlTab(*this, *event)) QPlainTextEdit::keyPressEvent(event);
}

}  // namespace morv8::platform::qt
