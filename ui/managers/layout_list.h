#pragma once
// The layout list of a resizable dialog: it records the dialog's size and the
// rectangle of every child control once, and on every resize moves each child
// to its recorded rectangle scaled by the dialog's current size, so controls
// keep their proportions. It also places a size grip (CGrippie) in the 12 x 12
// bottom-right corner of the dialog and puts it back there after every move.
//
// Use: a member of the dialog; Record(this) once the controls exist and the
// dialog has its initial size (the dialog's opening), Update() from the
// dialog's resizeEvent. The dialog is watched, not owned: once it is destroyed
// Update does nothing. The list owns the grip and deletes it when it is
// destroyed.
#include <QPointer>
#include <QRect>
#include <QSize>
#include <list>

#include "ui/managers/grippie.h"

class QWidget;

namespace morv8::ui {

class LayoutList {
 public:
  struct Entry {
    QRect rect;                // recorded rectangle in the dialog's client pixels
    QPointer<QWidget> window;  // the child; null once it was destroyed
  };

  LayoutList() = default;
  ~LayoutList();
  LayoutList(const LayoutList&) = delete;
  LayoutList& operator=(const LayoutList&) = delete;

  // Forgets every entry, creates the grip when the dialog is a top-level
  // window (a page embedded in another window gets none), records the
  // dialog's size and appends every child, topmost first.
  void Record(QWidget* dialog);
  // Moves every recorded child to its rectangle scaled by the dialog's
  // current size over its recorded size, truncating toward zero.
  void Update();

  int hasGrip() const { return hasGrip_; }
  CGrippie* grip() const { return grip_.data(); }
  const std::list<Entry>& entries() const { return entries_; }
  QSize recordedSize() const { return recordedSize_; }

 private:
  void CreateGrip();
  void PlaceGrip();

  int hasGrip_ = 1;
  std::list<Entry> entries_;
  QPointer<QWidget> dialog_;
  QSize recordedSize_;
  QPointer<CGrippie> grip_;
};

}  // namespace morv8::ui
