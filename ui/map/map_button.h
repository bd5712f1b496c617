#pragma once
// CMapButton: the push button of the sequence entry dialog that shows the
// record's DNA map as a small picture. It is owner-drawn: with a map it
// paints only the map, scaled so that the map's extent width fills four
// fifths of the button's width, its own origin one pixel inside the top-left
// corner; without a map it paints nothing at all.
//
// The button owns its map from SetMap until DeleteMap, a later SetMap, or its
// own destruction, and destroys it through the map's virtual destructor.
#include <QPushButton>

#include "platform/draw_surface.h"
#include "seqdata/dmp_data_obj.h"

namespace morv8::ui {

class CMapButton : public QPushButton {
  Q_OBJECT

 public:
  // What the platform hands to the owner-draw callback: the surface to paint
  // on (not owned) and the button's rectangle in device pixels.
  struct DrawItemStruct {
    platform::DrawSurface* dc = nullptr;
    platform::Rect rcItem;
  };

  explicit CMapButton(QWidget* parent = nullptr);
  ~CMapButton() override;

  // Takes ownership of `map` (may be null) and repaints; a map held before is
  // destroyed first.
  void SetMap(seqdata::DMPDataObj* map);
  seqdata::DMPDataObj* Map() const { return map_; }
  // Destroys the map, forgets it and repaints the button empty.
  void DeleteMap();

  // Paints the map onto item.dc, as the paint event does.
  void DrawItem(const DrawItemStruct& item);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  seqdata::DMPDataObj* map_ = nullptr;
};

}  // namespace morv8::ui
