#pragma once
// CGrippie: the size grip in a resizable dialog's bottom-right corner.
// Dragging it resizes the dialog's window; it has no behaviour of its own
// beyond the platform's grip.
#include <QSizeGrip>

namespace morv8::ui {

class CGrippie : public QSizeGrip {
  Q_OBJECT

 public:
  // The side of the square corner the grip occupies, in pixels.
  static constexpr int kSize = 12;

  // parent (the dialog) owns the grip.
  explicit CGrippie(QWidget* parent);

  QSize sizeHint() const override { return QSize(kSize, kSize); }
};

}  // namespace morv8::ui
