#pragma once
// A read-only viewer of a text file the library wrote (wParam 16): the path
// on top, the file's text below.
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace morv8::host {

class TextFileTab : public QWidget {
  Q_OBJECT

 public:
  explicit TextFileTab(const QString& path, QWidget* parent = nullptr);

  const QString& path() const { return path_; }
  QString text() const { return view_->toPlainText(); }

 private:
  QString path_;
  QLabel* pathLabel_;
  QPlainTextEdit* view_;
};

}  // namespace morv8::host
