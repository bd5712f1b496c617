#pragma once
// The log pane: the library's log lines, each with the time it arrived,
// newest last. The host adds its own lines (what a menu command returned)
// in the same pane, marked "host:".
#include <QPlainTextEdit>
#include <QStringList>

namespace morv8::host {

class LogPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LogPane(QWidget* parent = nullptr);

  // The lines as received, without their times (for tests and the demo).
  const QStringList& lines() const { return lines_; }

 public slots:
  void AddLibraryLine(const QString& line);
  void AddHostLine(const QString& line);

 private:
  void Append(const QString& line);
  QStringList lines_;
};

}  // namespace morv8::host
