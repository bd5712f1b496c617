/*
 * Implements the numbered edit: it keeps its margin child's size, colours, format and visible line
 * range in step with its own font, size, scrolling and text, and answers the classic edit helpers
 * in characters and wrapped lines. LayoutMargin sizes the margin from the format applied to the
 * largest expected number, reserves that width as a viewport margin and then refreshes the visible
 * range; UpdateVisibleLines is the lighter path taken on scrolling and most text changes. A left
 * click in the margin arrives as the select-line message, which SelectLine turns into a selection
 * through LineIndex. The right-click menu is built by ContextMenuItems, shown by TrackContextMenu
 * and run by OnCommand.
 */
#include "ui/controls/line_number_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "platform/prompts.h"
#include "platform/qt/logfont_qt.h"
#include "platform/qt/multi_line_edit.h"
#include "platform/registered_messages.h"

namespace morv8::ui {
namespace {

// One integer conversion with optional flags and a width of at most two
// digits, anything else literal ("%%" allowed). The format reaches
// QString::asprintf only after this check.
bool IsLineNumberFormat(const QString& format) {
  // Flags, a width of 0 to 2 digits and d or i; a precision or a longer width does not match, so
  // "%.3d" and "%100d" are refused.
  static const QRegularExpression kConversion(QStringLiteral("%[-+ 0#]*[0-9]{0,2}[di]"));
  QString rest = format;
  // Literal "%%" pairs go first so they neither count as the conversion nor as a leftover percent:
  // "Line %3d%%" becomes "Line %3d", the conversion is removed, "Line " has no '%' and the format
  // passes; "%d %d" leaves " %d" and fails.
  rest.replace(QStringLiteral("%%"), QString());
  QRegularExpressionMatch match = kConversion.match(rest);
  if (!match.hasMatch()) return false;
  rest.remove(match.capturedStart(), match.capturedLength());
  return !rest.contains(QLatin1Char('%'));
}

}  // namespace

// m_margin is built with this edit as its parent, so it is a child widget from the start.
CLineNumberEdit::CLineNumberEdit(QWidget* parent) : QPlainTextEdit(parent), m_margin(this) {
  m_disabledFg = palette().color(QPalette::Disabled, QPalette::Text);
  m_disabledBg = palette().color(QPalette::Active, QPalette::Button);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // In a dialog Tab moves on to the next control; Ctrl+Tab types a tab.
  platform::qt::MoveFocusOnTab(*this);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // A text longer than the limit needs a wider margin for its numbers.
    if (TextLength() > GetLimitText() && MarginWidth() != m_margin.width())
      LayoutMargin();
    else
      UpdateVisibleLines();
  });
  // Attaching to the edit: the margin takes the number format and its place.
  SetNumberFormat(m_numberFormat);
  // Applies the enabled or disabled colour pair for the state the edit starts in.
  UpdateColors(isEnabled());
}

CLineNumberEdit::~CLineNumberEdit() = default;

void CLineNumberEdit::keyPressEvent(QKeyEvent* event) {
  if (!platform::qt::InsertTabOnCtrlTab(*this, *event)) QPlainTextEdit::keyPressEvent(event);
}

unsigned CLineNumberEdit::SelectLineMessage() {
  static const unsigned message = platform::RegisterWindowMessageA("_LINE_NUMBER_EDIT_SELECTLINE_");
  return message;
}

QString CLineNumberEdit::FormatNumber(const QString& format, int number) {
  if (!IsLineNumberFormat(format)) return QString();
  return QString::asprintf(format.toUtf8().constData(), number);
}

bool CLineNumberEdit::SetNumberFormat(const QString& format) {
  if (!IsLineNumberFormat(format)) return false;
  m_numberFormat = format;
  m_margin.m_format = format;
  m_margin.update();
  LayoutMargin();
  return true;
}

int CLineNumberEdit::MarginWidth() {
  QFontMetrics metrics(font());
  // A side effect: m_digitSize is refreshed here, and UpdateVisibleLines divides by its height, so
  // the font must be measured before the visible range is computed.
  m_digitSize = QSize(metrics.horizontalAdvance(QLatin1Char('0')), metrics.lineSpacing());
  // Wide enough for the largest number the limit allows; a text set past the
  // limit widens it so its numbers are never cut off.
  int largest = std::max(GetLimitText(), TextLength());
  // With the default limit 32767 and "%05i" the sample is "32767", so the margin is five digit
  // widths plus 5 pixels; a 40000-character text measures "40000" instead.
  return metrics.horizontalAdvance(FormatNumber(m_numberFormat, largest)) + 5;
}

void CLineNumberEdit::LayoutMargin() {
  // MarginWidth runs first so that UpdateVisibleLines at the end sees the current line height.
  int w = MarginWidth();
  QRect client = contentsRect();
  // The text starts right of the margin: the viewport is our formatting rectangle.
  setViewportMargins(w + 1, 0, 0, 0);
  // The margin sits inside the frame, in the strip the viewport margin left free; the extra pixel
  // of that margin keeps the text off the margin's separator line.
  m_margin.setGeometry(client.left(), client.top(), w, client.height());
  m_margin.show();
  m_margin.m_topOffset = TextTop();
  UpdateVisibleLines();
}

void CLineNumberEdit::UpdateVisibleLines() {
  int h = m_digitSize.height();
  int first = FirstVisibleLine();
  int count = LineCount();
  m_margin.m_topLine = first;
  m_margin.m_bottomLine = h > 0 ? std::min(first + viewport()->height() / h, count) : 0;
  m_margin.m_topOffset = TextTop();
  m_margin.update();
}

void CLineNumberEdit::UpdateColors(bool enabled) {
  const QPalette& colors = palette();
  // With the flag clear the stored pair is kept as set; by default only the disabled pair follows
  // the palette.
  if (m_enabledSysColors) {
    m_enabledFg = colors.color(QPalette::Active, QPalette::Text);
    m_enabledBg = colors.color(QPalette::Active, QPalette::Base);
  }
  if (m_disabledSysColors) {
    m_disabledFg = colors.color(QPalette::Disabled, QPalette::Text);
    m_disabledBg = colors.color(QPalette::Active, QPalette::Button);
  }
  m_margin.m_textColor = enabled ? m_enabledFg : m_disabledFg;
  m_margin.m_backColor = enabled ? m_enabledBg : m_disabledBg;
  m_margin.update();
}

void CLineNumberEdit::SelectLine(int visibleIndex) {
  int line = visibleIndex + verticalScrollBar()->value();
  int start = LineIndex(line);
  if (line < 0 || start < 0) return;
  int next = LineIndex(line + 1);
  // The last line has no successor: select it to the end of the text.
  SetSel(start, next < 0 ? TextLength() : next - 1);
  ScrollCaret();
}

long CLineNumberEdit::SendRegisteredMessage(unsigned message, quintptr wParam) {
  // Every message is re-emitted, the select-line message after its selection has been made.
  if (message == SelectLineMessage()) SelectLine(static_cast<int>(wParam));
  emit registeredMessage(message, wParam);
  return 0;
}

std::vector<MenuItem> CLineNumberEdit::ContextMenuItems() const {
  bool readOnly = isReadOnly();
  int start = 0, end = 0;
  GetSel(&start, &end);
  bool empty = start == end;
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  bool clipText = clip && clip->hasText();
  int length = TextLength();
  bool allSelected = start == 0 && end == length;
  // Id 0 entries are separators. Undo needs undo history, Cut, Delete and Paste need a writable
  // edit, Paste also text on the clipboard, Copy a selection, and Select All a text that is not
  // already wholly selected.
  return {
      {QStringLiteral("&Undo"), kCmdUndo, !(!CanUndo() || readOnly)},
      {QString(), 0, true},
      {QStringLiteral("&Copy"), kCmdCopy, !empty},
      {QStringLiteral("Cu&t"), kCmdCut, !(empty || readOnly)},
      {QStringLiteral("&Delete"), kCmdDelete, !(empty || readOnly)},
      {QStringLiteral("&Paste"), kCmdPaste, !(!clipText || readOnly)},
      {QString(), 0, true},
      {QStringLiteral("Select &All"), kCmdSelectAll, !(length == 0 || allSelected)},
      {QString(), 0, true},
      {QStringLiteral("Font"), kCmdFont, true},
  };
}

bool CLineNumberEdit::OnCommand(int id) {
  switch (id) {
    case kCmdUndo:
      undo();
      return true;
    case kCmdCut:
      cut();
      return true;
    case kCmdCopy:
      copy();
      return true;
    case kCmdPaste:
      paste();
      return true;
    case kCmdDelete:
      // Delete acts only on a writable edit but still counts as handled.
      if (!isReadOnly()) textCursor().removeSelectedText();
      return true;
    case kCmdSelectAll:
      // End -1 makes SetSel run to the end of the text.
      SetSel(0, -1);
      return true;
    case kCmdFont:
      ChooseEditFont();
      return true;
    // Ids this class does not know return false, so the caller sees them as unhandled.
    default:
      return false;
  }
}

void CLineNumberEdit::ChooseEditFont() {
  LOGFONTA chosen{};
  // The current font goes into the dialog as its starting choice.
  platform::qt::StoreFontInLogFont(font(), &chosen);
  // A cancelled dialog leaves the font as it was.
  if (!platform::CurrentPrompts().ChooseFont(&chosen)) return;
  // setFont arrives as a font change, which lays the margin out again.
  setFont(platform::qt::FontFromLogFont(chosen));
}

int CLineNumberEdit::TrackContextMenu(QMenu& menu, const QPoint& globalPos) {
  QAction* chosen = menu.exec(globalPos);
  // Each action carries its command id as data; dismissing the menu yields 0.
  return chosen ? chosen->data().toInt() : 0;
}

void CLineNumberEdit::contextMenuEvent(QContextMenuEvent* event) {
  // Focus comes first so the commands act on this edit, also when the menu was opened from the
  // margin.
  setFocus(Qt::MouseFocusReason);
  QMenu menu(this);
  for (const MenuItem& item : ContextMenuItems()) {
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(item.text);
    action->setData(item.id);
    action->setEnabled(item.enabled);
  }
  int id = TrackContextMenu(menu, event->globalPos());
  // Commands run only after the menu has closed.
  if (id != 0) OnCommand(id);
  event->accept();
}

void CLineNumberEdit::changeEvent(QEvent* event) {
  // The base class handles the change first, so the palette, font and read-only state read below
  // are already the new ones.
  QPlainTextEdit::changeEvent(event);
  switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
      UpdateColors(isEnabled());
      break;
    case QEvent::FontChange:
      LayoutMargin();
      break;
    // The interaction flags are set only on becoming read-only.
    case QEvent::ReadOnlyChange:
      // A read-only edit still moves its caret and selects by keyboard.
      if (isReadOnly())
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      break;
    default:
      break;
  }
}

void CLineNumberEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // Resizing rewraps the text and changes how many lines fit, so the margin is sized and its range
  // refreshed again.
  LayoutMargin();
}

void CLineNumberEdit::scrollContentsBy(int dx, int dy) {
  QPlainTextEdit::scrollContentsBy(dx, dy);
  // After the base class has scrolled, the scroll value is the new first line for the numbers.
  UpdateVisibleLines();
}

QTextLayout* CLineNumberEdit::EnsureLayout(const QTextBlock& block) const {
  // Plain-text edits lay out blocks lazily; the line helpers need them all.
  if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout()))
    layout->ensureBlockLayout(block);
  return block.layout();
}

int CLineNumberEdit::LineCount() const {
  int count = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    count += std::max(1, EnsureLayout(block)->lineCount());
  return count;
}

int CLineNumberEdit::LineIndex(int line) const {
  if (line == -1) line = LineFromChar(textCursor().position());
  if (line < 0) return -1;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = EnsureLayout(block);
    int lines = std::max(1, layout->lineCount());
    if (line < lines)
      return block.position() + (layout->lineCount() > 0 ? layout->lineAt(line).textStart() : 0);
    line -= lines;
  }
  // A line past the last block has no start.
  return -1;
}

int CLineNumberEdit::LineLength(int charIndex) const {
  QTextBlock block = document()->findBlock(std::max(0, charIndex));
  if (!block.isValid()) return 0;
  QTextLayout* layout = EnsureLayout(block);
  QTextLine line = layout->lineForTextPosition(std::max(0, charIndex) - block.position());
  // Without a line at that position the whole block counts, less its one-character separator.
  return line.isValid() ? line.textLength() : block.length() - 1;
}

int CLineNumberEdit::LineFromChar(int charIndex) const {
  QTextBlock target = document()->findBlock(std::max(0, charIndex));
  int line = 0;
  for (QTextBlock block = document()->begin(); block.isValid() && block != target; block = block.next())
    line += std::max(1, EnsureLayout(block)->lineCount());
  // A position past the last block maps to the last line.
  if (!target.isValid()) return std::max(0, line - 1);
  QTextLayout* layout = EnsureLayout(target);
  QTextLine within = layout->lineForTextPosition(std::max(0, charIndex) - target.position());
  // Lines of the blocks before plus the line within the target block.
  return line + (within.isValid() ? within.lineNumber() : 0);
}

int CLineNumberEdit::FirstVisibleLine() const { return verticalScrollBar()->value(); }

void CLineNumberEdit::GetSel(int* start, int* end) const {
  QTextCursor cursor = textCursor();
  if (start) *start = cursor.selectionStart();
  if (end) *end = cursor.selectionEnd();
}

void CLineNumberEdit::SetSel(int start, int end) {
  int length = TextLength();
  QTextCursor cursor = textCursor();
  if (start < 0) {
    cursor.clearSelection();
  } else {
    // End is clamped: with a 10-character text SetSel(4, -1) selects 4 to 10 and SetSel(12, 20)
    // leaves an empty selection at 10.
    if (end < 0 || end > length) end = length;
    cursor.setPosition(std::min(start, length));
    // The anchor stays at start, so the caret ends at end.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
  }
  setTextCursor(cursor);
}

void CLineNumberEdit::ScrollCaret() { ensureCursorVisible(); }

void CLineNumberEdit::ReplaceSel(const QString& text) { textCursor().insertText(text); }

// The document's character count includes a final paragraph separator, so an empty edit has length
// 0.
int CLineNumberEdit::TextLength() const { return document()->characterCount() - 1; }

bool CLineNumberEdit::CanUndo() const { return document()->isUndoAvailable(); }

void CLineNumberEdit::SetLimitText(int limit) {
  // A zero or negative limit means as large as possible; its ten-digit number widens the margin,
  // which is laid out again here because its width depends on the limit.
  limitText_ = limit > 0 ? limit : 0x7FFFFFFE;
  LayoutMargin();
}

int CLineNumberEdit::TextTop() const {
  int first = LineIndex(FirstVisibleLine());
  QTextCursor cursor(document());
  // A top line that does not exist gives -1, which falls back to the text's start.
  cursor.setPosition(std::max(0, first));
  QRect line = cursorRect(cursor);
  // cursorRect is in viewport coordinates; the margin starts at the frame.
  return line.top() + viewport()->geometry().top() - contentsRect().top();
}

}  // namespace morv8::ui
