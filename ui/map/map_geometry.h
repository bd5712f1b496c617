#pragma once
// The arithmetic of map drawing, apart from any surface: positions to
// angles, points on the circle, the origin number of a circle or arc, the
// pieces an arc map's feature is drawn in, and the arrow polygons. Angles are
// radians clockwise from 12 o'clock; coordinates are the map's logical units.
#include <array>
#include <optional>
#include <vector>

#include "platform/gdi_geometry.h"
#include "seqdata/dmp_data_obj.h"

namespace morv8::ui {

constexpr double kMapTwoPi = 6.283185307179586;

// (cx + d·sin t, cy − d·cos t), each coordinate truncated toward zero.
platform::Point PointOnCircle(platform::Point center, double distance, double angle);

// The angle of a sequence position on a circular map (full circle or arc),
// in single precision. Needs a non-zero seqLength.
float PositionAngle(const seqdata::DMPDataObj& map, int32_t position);

// The number drawn at the origin of a circular map: firstNumber, or for an
// arc that does not start at 12 o'clock, firstNumber moved along by the
// arc's start and brought into 0..L.
// Empty when no origin number is drawn (numbers off, or an arc that does not
// pass 12 o'clock).
std::optional<int32_t> OriginNumber(const seqdata::DMPDataObj& map);

// One DrawArcElement call of a circular feature.
struct ArcPiece {
  float first;
  float second;
  int direction;  // 0 none, 1 head at the second angle, 2 at the first
  friend bool operator==(const ArcPiece&, const ArcPiece&) = default;
};

// The direction code of a feature: 0 for a plain band, 1 forward arrow, 2
// backward arrow, or empty for an arrow whose start equals its end (not drawn
// on circular maps).
std::optional<int> FeatureDirection(const seqdata::MapFeature& feature);

// The pieces a circular feature is drawn in: one, or two when it straddles
// the ends of an arc map. Empty for an arrow that is not drawn, or when the
// map's seqLength is 0.
std::vector<ArcPiece> CircularFeaturePieces(const seqdata::DMPDataObj& map,
                                            const seqdata::MapFeature& feature);

// A width as drawn: an odd width is one wider.
int32_t DrawnWidth(int32_t width);

// The seven-point polygon of a linear map's arrow feature.
std::array<platform::Point, 7> LinearArrowPolygon(const seqdata::DMPDataObj& map,
                                                  const seqdata::MapFeature& feature);
// The band of a linear map's plain feature (left, top, right, bottom as drawn).
platform::Rect LinearBandRect(const seqdata::DMPDataObj& map, const seqdata::MapFeature& feature);

// The seven-point polygon of a shape of kind 3 (arrow), tip at (x2, y2).
std::array<platform::Point, 7> ShapeArrowPolygon(const seqdata::MapShape& shape);

// The leader line end beside or above/below a circular map's label.
platform::Point CircularCalloutEnd(const seqdata::MapCallout& callout);

}  // namespace morv8::ui
