/*
 * Shows one file, read once at construction, in a read-only, unwrapped, fixed-width view under a
 * selectable path label. When the file cannot be opened, the view holds the error message instead.
 */
#include "host/text_file_tab.h"

#include <QFile>
#include <QFontDatabase>
#include <QVBoxLayout>

namespace morv8::host {

TextFileTab::TextFileTab(const QString& path, QWidget* parent)
    : QWidget(parent), path_(path), pathLabel_(new QLabel(this)), view_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("textFileTab"));
  pathLabel_->setText(path);
  pathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  view_->setReadOnly(true);
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QFile file(path);
  // The whole file is decoded as UTF-8 in one read, so later changes to the file do not show.
  if (file.open(QIODevice::ReadOnly)) view_->setPlainText(QString::fromUtf8(file.readAll()));
  else view_->setPlainText(tr("The file cannot be read: %1").arg(file.errorString()));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pathLabel_);
  layout->addWidget(view_);
}

}  // namespace morv8::host
