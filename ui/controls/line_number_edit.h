#pragma once
// CLineNumberEdit: a multi-line plain-text edit with a numbered margin on its
// left and its own right-click menu. The number of a line is the 1-based
// position of its first character on the assumption that every line is as
// long as the first, so a sequence laid out in equal lines shows base
// positions.
//
// Positions and lines: the edit works in character positions of its plain
// text (a line break counts as one character) and in lines as the edit wraps
// them at its width; the small helpers below (LineIndex, LineLength, ...) have
// the meanings of the classic edit messages in those units.
#include <QColor>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <vector>

#include "ui/controls/line_number_static.h"

class QMenu;

namespace morv8::ui {

// Command identifiers of the right-click menu.
constexpr int kCmdUndo = 199;
constexpr int kCmdCut = 768;
constexpr int kCmdCopy = 769;
constexpr int kCmdPaste = 770;
constexpr int kCmdDelete = 771;
constexpr int kCmdSelectAll = 57642;
constexpr int kCmdFont = 57696;

// One entry of a popup menu; id 0 is a separator.
struct MenuItem {
  QString text;
  int id = 0;
  bool enabled = true;
};

class CLineNumberEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CLineNumberEdit(QWidget* parent = nullptr);
  ~CLineNumberEdit() override;

  // Margin colours. With the *SysColors flags set, UpdateColors takes the pair
  // from the palette (window text on base; disabled text on button face).
  int m_enabledSysColors = 0;
  QColor m_enabledFg{0, 0, 0};
  QColor m_enabledBg{255, 255, 248};
  int m_disabledSysColors = 1;
  QColor m_disabledFg;
  QColor m_disabledBg;
  CLineNumberStatic m_margin;  // child widget, created with the edit
  QSize m_digitSize;           // extent of "0"; its height is the line height
  QString m_numberFormat{"%05i"};

  // The process-wide number of the "_LINE_NUMBER_EDIT_SELECTLINE_" message.
  static unsigned SelectLineMessage();

  // Sets the line number format: one integer conversion (%i or %d with flags
  // and a width up to 20) and no other conversion. Returns false and keeps
  // the current format for anything else.
  bool SetNumberFormat(const QString& format);
  // The format applied to number; empty for an unusable format.
  static QString FormatNumber(const QString& format, int number);

  int MarginWidth();
  void LayoutMargin();
  void UpdateVisibleLines();
  void UpdateColors(bool enabled);
  // Selects the line shown at visible index (0 = the top line) and scrolls
  // the caret into view. A line past the end changes nothing; the last line
  // is selected to the end of the text.
  void SelectLine(int visibleIndex);
  // Delivers a registered message; the select-line message runs SelectLine
  // (wParam) and is re-emitted as registeredMessage. Returns 0.
  long SendRegisteredMessage(unsigned message, quintptr wParam);

  // The items of the right-click menu with their greying for the current
  // state, in order.
  std::vector<MenuItem> ContextMenuItems() const;
  // Runs a menu command. Returns true when the command was handled here.
  virtual bool OnCommand(int id);
  // Shows the font dialog through the prompts and applies the choice.
  void ChooseEditFont();

  // Classic edit helpers in characters and wrapped lines.
  int LineCount() const;
  // First character of line; -1 for a line that does not exist; line -1 is
  // the caret's line.
  int LineIndex(int line) const;
  // Length of the line holding charIndex, without its line break.
  int LineLength(int charIndex) const;
  int LineFromChar(int charIndex) const;
  int FirstVisibleLine() const;
  void GetSel(int* start, int* end) const;
  // Selects [start, end); end -1 means the end of the text, start -1 removes
  // the selection. The caret goes to end.
  void SetSel(int start, int end);
  void ScrollCaret();
  void ReplaceSel(const QString& text);
  int TextLength() const;
  bool CanUndo() const;
  // The number of characters the edit is meant to hold; it sizes the margin.
  int GetLimitText() const { return limitText_; }
  void SetLimitText(int limit);
  // Top of the first visible line's text, in margin coordinates.
  int TextTop() const;

 signals:
  void registeredMessage(unsigned message, quintptr wParam);

 protected:
  // The margin hands its right-clicks to the edit's menu.
  friend class CLineNumberStatic;

  // Shows menu at globalPos and returns the chosen command, 0 for none.
  // Tests override it to pick an entry without a running menu.
  virtual int TrackContextMenu(QMenu& menu, const QPoint& globalPos);

  void contextMenuEvent(QContextMenuEvent* event) override;
  // Ctrl+Tab types a tab; Tab itself moves the focus on.
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  QTextLayout* EnsureLayout(const QTextBlock& block) const;
  int limitText_ = 32767;  // the platform edit's default limit
};

}  // namespace morv8::ui
