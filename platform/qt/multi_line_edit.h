#pragma once
// Multi-line edits in dialogs are used by keyboard like every other field:
// Tab and Shift+Tab move the focus to the next or previous control instead of
// typing a tab character; Ctrl+Tab types one where a text may hold it.
#include <QPlainTextEdit>

class QKeyEvent;

namespace morv8::platform::qt {

// Makes Tab leave the edit.
void MoveFocusOnTab(QPlainTextEdit& edit);

// True for the key that types a tab into a multi-line edit (Ctrl+Tab).
bool IsTabInsertKey(const QKeyEvent& event);

// Types a tab for Ctrl+Tab into an editable edit. Returns true when the event
// was the tab key and was taken.
bool InsertTabOnCtrlTab(QPlainTextEdit& edit, QKeyEvent& event);

// The multi-line edit that dialog templates create.
class MultiLineEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MultiLineEdit(const QString& text, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace morv8::platform::qt
