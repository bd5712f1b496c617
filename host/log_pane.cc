/*
 * Both kinds of line go through Append, which keeps the bare text in lines_ and shows it with the
 * local time in front.
 */
#include "host/log_pane.h"

#include <QFontDatabase>
#include <QTime>

namespace morv8::host {

LogPane::LogPane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("logPane"));
  setReadOnly(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Only the shown text is capped: the oldest blocks drop off, while lines_ keeps every line.
  setMaximumBlockCount(5000);  // a long session must not grow without end
}

void LogPane::AddLibraryLine(const QString& line) { Append(line); }

void LogPane::AddHostLine(const QString& line) { Append(QStringLiteral("host: ") + line); }

void LogPane::Append(const QString& line) {
  lines_.append(line);
  appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + line);
}

}  // namespace morv8::host
