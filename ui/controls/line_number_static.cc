#include "ui/controls/line_number_static.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "ui/controls/line_number_edit.h"

namespace morv8::ui {

CLineNumberStatic::CLineNumberStatic(CLineNumberEdit* edit) : QWidget(edit), edit_(edit) {
  // The margin paints every pixel itself and is never erased separately, so
  // scrolling does not flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

int CLineNumberStatic::CharactersPerLine(int firstLineLength, int groupSize) {
  if (groupSize > 0) return (firstLineLength + 1) / (groupSize + 1) * groupSize;
  return firstLineLength;
}

QStringList CLineNumberStatic::NumberTexts() const {
  QStringList texts;
  if (m_bottomLine == 0) return texts;
  int perLine = CharactersPerLine(edit_->LineLength(0), m_groupSize);
  for (int i = m_topLine; i < m_bottomLine; ++i)
    texts << CLineNumberEdit::FormatNumber(m_format, i * perLine + 1);
  return texts;
}

void CLineNumberStatic::paintEvent(QPaintEvent*) {
  QRect r = rect();
  if (r.isEmpty()) return;
  // Paint off-screen and copy the result in one operation.
  QPixmap buffer(r.size());
  {
    QPainter painter(&buffer);
    painter.fillRect(r, m_backColor);
    painter.setPen(QPen(m_textColor, 1));
    painter.drawLine(r.right(), 0, r.right(), r.bottom());
    painter.setFont(edit_->font());
    QFontMetrics metrics(edit_->font());
    int h = metrics.lineSpacing();
    QStringList texts = NumberTexts();
    for (int i = 0; i < texts.size(); ++i) {
      QRect box(2, i * h + m_topOffset, r.width() - 2, h);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texts[i]);
    }
  }
  QPainter(this).drawPixmap(0, 0, buffer);
}

void CLineNumberStatic::mousePressEvent(QMouseEvent* event) {
  // Only the left button selects a line; a right click opens the edit's menu
  // without moving the selection it would act on.
  // The press is still taken here: passed on, the edit would move its caret.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  int h = QFontMetrics(edit_->font()).lineSpacing();
  if (h > 0) {
    auto index = static_cast<quintptr>(std::trunc(event->position().y() / static_cast<double>(h)));
    if (event->position().y() >= 0)
      edit_->SendRegisteredMessage(CLineNumberEdit::SelectLineMessage(), index);
  }
  event->accept();
}

void CLineNumberStatic::contextMenuEvent(QContextMenuEvent* event) { edit_->contextMenuEvent(event); }

}  // namespace morv8::ui
