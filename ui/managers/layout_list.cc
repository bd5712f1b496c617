#include "ui/managers/layout_list.h"

#include <QWidget>
#include <cmath>
#include <limits>

namespace morv8::ui {
namespace {

// A scaled coordinate truncated toward zero; values beyond the integer range
// are held at its ends instead of overflowing.
int Scaled(int value, double scale) {
  const double scaled = std::trunc(value * scale);
  if (scaled >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (scaled <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(scaled);
}

}  // namespace

LayoutList::~LayoutList() { delete grip_.data(); }

void LayoutList::Record(QWidget* dialog) {
  dialog_ = dialog;
  hasGrip_ = 0;
  entries_.clear();
  if (dialog == nullptr) return;
  if (dialog->isWindow()) {
    hasGrip_ = 1;
    CreateGrip();
  }
  // The client size stands for the window rectangle: Qt learns the frame only
  // once the window manager has decorated the window, while the client area is
  // what the children are laid out in.
  recordedSize_ = dialog->size();
  const auto children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // Qt keeps siblings bottom to top; the list runs from the top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->isWindow()) continue;
    entries_.push_back(Entry{(*it)->geometry(), *it});
  }
}

void LayoutList::CreateGrip() {
  if (grip_.isNull()) grip_ = new CGrippie(dialog_);
  PlaceGrip();
  grip_->raise();
}

void LayoutList::PlaceGrip() {
  const QSize client = dialog_->size();
  grip_->setGeometry(client.width() - CGrippie::kSize, client.height() - CGrippie::kSize,
                     CGrippie::kSize, CGrippie::kSize);
  grip_->show();
}

void LayoutList::Update() {
  if (dialog_.isNull()) return;
  // A dialog recorded with no width or height has no proportions to keep;
  // dividing by zero would throw every child to an undefined place.
  if (recordedSize_.width() <= 0 || recordedSize_.height() <= 0) return;
  const QSize current = dialog_->size();
  const double scaleX = static_cast<double>(current.width()) / recordedSize_.width();
  const double scaleY = static_cast<double>(current.height()) / recordedSize_.height();
  for (const Entry& entry : entries_) {
    if (entry.window.isNull()) continue;
    const int left = Scaled(entry.rect.left(), scaleX);
    const int right = Scaled(entry.rect.left() + entry.rect.width(), scaleX);
    const int top = Scaled(entry.rect.top(), scaleY);
    const int bottom = Scaled(entry.rect.top() + entry.rect.height(), scaleY);
    entry.window->setGeometry(left, top, right - left, bottom - top);
    if (hasGrip_ == 1 && !grip_.isNull()) PlaceGrip();
  }
}

}  // namespace morv8::ui
