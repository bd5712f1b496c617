#pragma once
// The margin of a CLineNumberEdit: a child widget of the edit that numbers the
// edit's visible lines and turns a click on a number into a request to select
// that line. It holds no text of its own; everything it shows comes from its
// edit (font, first line length, visible line range).
#include <QColor>
#include <QString>
#include <QWidget>

namespace morv8::ui {

class CLineNumberEdit;

class CLineNumberStatic : public QWidget {
  Q_OBJECT

 public:
  // The margin lives as a child of edit and must not outlive it.
  explicit CLineNumberStatic(CLineNumberEdit* edit);

  QColor m_textColor{0, 0, 0};        // numbers and the separator line
  QColor m_backColor{255, 255, 248};  // background
  QString m_format{"%05i"};           // number format, a copy of the edit's
  // Letters per group when the edit's lines hold groups separated by single
  // blanks; 0 for ungrouped text.
  int m_groupSize = 0;
  int m_topOffset = 0;  // pixels from the margin's top to the first line's top
  int m_topLine = 0;     // first visible line of the edit
  int m_bottomLine = 0;  // the line after the last numbered one

  // Characters per line that the numbering assumes: the first line's length,
  // less the group blanks when the text is grouped.
  static int CharactersPerLine(int firstLineLength, int groupSize);
  // The texts painted for lines m_topLine .. m_bottomLine - 1, in order.
  QStringList NumberTexts() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A right-click in the margin opens the edit's own menu, as it does in the text.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  CLineNumberEdit* edit_;
};

}  // namespace morv8::ui
