/*
 * Builds a DMPDataObj from annotation entries, in fixed map units. It sets the map type and
 * geometry: the circle is centred at (1400, 1400) with radius 800, and the bar at (1300, 500) with
 * half-length 1000. It adds a bold name text and a size text. Then it turns the AnnotationBands
 * into MapFeatures on lanes chosen by Lanes. Each labelled band with a name also becomes a
 * MapCallout whose leader line runs from the band out to the label.
 */
#include "ui/map/feature_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/map/annotation_bands.h"
#include "ui/map/map_geometry.h"

namespace morv8::ui {
namespace {

using platform::Point;
using platform::Rect;

// Map units: the picture is scaled to the output width, so these only set
// the proportions of backbone, bands and labels.
constexpr int32_t kCircleRadius = 800;
constexpr int32_t kBarHalfLength = 1000;
constexpr int32_t kBandWidth = 36;
// The lane step is 10 units more than the band width, so neighbouring lanes keep a gap.
constexpr int32_t kLaneStep = 46;
constexpr int32_t kTextHeight = 34;
// Bands that find no free lane up to this one all share lane 7 and may overlap there.
constexpr int kLastLane = 7;

LOGFONTA LabelFont(int32_t height, int32_t weight) {
  LOGFONTA font{};
  font.lfHeight = -height;
  font.lfWeight = weight;
  // strncpy stops one byte short, so the zeroed last byte always ends the face name.
  std::strncpy(font.lfFaceName, "DejaVu Sans", sizeof font.lfFaceName - 1);
  return font;
}

// The lane of each band, taking the bands by their start: the first lane
// whose bands end before it starts.
std::vector<int> Lanes(const std::vector<AnnotationBand>& bands) {
  std::vector<size_t> order(bands.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The stable sort keeps list order among bands with equal starts.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bands[a].start < bands[b].start; });
  std::vector<int32_t> laneEnd;
  std::vector<int> lanes(bands.size(), 0);
  for (size_t i : order) {
    const AnnotationBand& b = bands[i];
    int lane = 0;
    while (lane < static_cast<int>(laneEnd.size()) && laneEnd[lane] >= b.start && lane < kLastLane) ++lane;
    // A new lane is opened only when the search ran past every lane. At the lane-7 cap, the shared
    // lane's end grows instead.
    if (lane == static_cast<int>(laneEnd.size())) laneEnd.push_back(b.end);
    else laneEnd[lane] = std::max(laneEnd[lane], b.end);
    lanes[i] = lane;
  }
  return lanes;
}

seqdata::MapFeature Band(const AnnotationBand& b, int32_t offset) {
  seqdata::MapFeature f;
  // An arrow points from start to end; a one-base band has no direction.
  f.kind = b.start == b.end ? 0 : 2;
  // The low nibble gives colour 1 to 15 and the zero high nibble gives a solid brush; type 17, for
  // example, gives style 3.
  f.style = static_cast<uint8_t>(1 + b.type % 15);
  // A reverse band is stored from end to start, so its arrow points towards the lower position.
  f.start = b.reverse ? b.end : b.start;
  f.end = b.reverse ? b.start : b.end;
  f.offset = offset;
  f.width = kBandWidth;
  return f;
}

seqdata::MapText Text(const std::string& text, Rect box, int32_t height, int32_t weight) {
  seqdata::MapText t;
  t.SetText(text);
  t.box = box;
  t.font = LabelFont(height, weight);
  return t;
}

// Counts 0.6 of the text height per character, plus 8; a 10-character label gives 10*34*6/10 + 8 =
// 212.
int32_t TextWidth(const std::string& text) { return static_cast<int32_t>(text.size()) * kTextHeight * 6 / 10 + 8; }

seqdata::MapCallout Callout(const std::string& text, Point p1, Point p2, Rect box) {
  seqdata::MapCallout c;
  c.SetText(text);
  c.p1 = p1;
  c.p2 = p2;
  // p3 equals p2, so a linear leader line ends at p2; circular drawing replaces p3 when it draws.
  c.p3 = p2;
  c.box = box;
  c.font = LabelFont(kTextHeight, 400);
  return c;
}

}  // namespace

seqdata::DMPDataObj FeatureMap(const std::string& name, int32_t length, bool circular,
                               const std::vector<ANNOTATION_v2>& entries) {
  seqdata::DMPDataObj map;
  map.SetMapType(circular ? seqdata::DMPDataObj::kCircular : seqdata::DMPDataObj::kLinear);
  const int32_t radius = circular ? kCircleRadius : kBarHalfLength;
  const Point center = circular ? Point{1400, 1400} : Point{1300, 500};
  map.SetCenter(center);
  map.SetRadius(radius);
  // A negative length is stored, and shown, as 0.
  map.SetSeqLength(std::max(length, 0));
  map.SetLineWidth(6);
  map.SetShowNumbers(1);
  map.SetFirstNumber(0);
  const std::string size = std::to_string(std::max(length, 0)) + " bp";
  if (circular) {
    map.SetTexts({Text(name, Rect{center.x - 600, center.y - 60, center.x + 600, center.y}, 56, 700),
                  Text(size, Rect{center.x - 300, center.y + 10, center.x + 300, center.y + 60}, kTextHeight, 400)});
  } else {
    map.SetTexts({Text(name, Rect{center.x - 600, center.y - 330, center.x + 600, center.y - 270}, 56, 700),
                  Text(size, Rect{center.x - 300, center.y + 60, center.x + 300, center.y + 100}, kTextHeight, 400)});
  }
  // Returning here keeps the divisions by length below from ever seeing 0.
  if (length < 1) return map;

  const std::vector<AnnotationBand> bands = AnnotationBands(entries, length, circular);
  const std::vector<int> lanes = Lanes(bands);
  std::vector<seqdata::MapFeature> features;
  std::vector<seqdata::MapCallout> callouts;
  int labels = 0;
  for (size_t i = 0; i < bands.size(); ++i) {
    const AnnotationBand& b = bands[i];
    // Lanes go inwards on a circle and downwards under a bar.
    const int32_t offset = (circular ? -1 : 1) * lanes[i] * kLaneStep;
    features.push_back(Band(b, offset));
    if (!b.labelled || b.name.empty()) continue;
    const std::string text = b.name.substr(0, 23);
    const int32_t width = TextWidth(text);
    // Labels alternate between two distances so that neighbours overlap less.
    const int32_t reach = 120 + (labels++ % 2) * 110;
    // A band across the origin ends past the length, so the middle can be too. On 5,000 bp,
    // 4901..5300 has middle 5100, which the modulo turns into 100.
    const int64_t middle = (int64_t{b.start} + b.end) / 2;
    if (circular) {
      // Angle 0 is 12 o'clock and angles grow clockwise; p1 sits just outside the outer edge of a
      // lane-0 band.
      const double angle = kMapTwoPi * static_cast<double>(middle % length) / length;
      const Point p1 = PointOnCircle(center, radius + kBandWidth / 2 + 6, angle);
      const Point p2 = PointOnCircle(center, radius + reach, angle);
      // On the right half of the circle the label box starts 12 units right of p2; on the left
      // half it ends 12 units left of it.
      const bool right = std::sin(angle) >= 0;
      const Rect box = right ? Rect{p2.x + 12, p2.y - kTextHeight / 2, p2.x + 12 + width, p2.y + kTextHeight / 2}
                             : Rect{p2.x - 12 - width, p2.y - kTextHeight / 2, p2.x - 12, p2.y + kTextHeight / 2};
      callouts.push_back(Callout(text, p1, p2, box));
    } else {
      // The middle is capped at the length; with length 1000 and middle 500, x = 1300 - 1000 +
      // 1000 = 1300. Labels stand above the bar, while lanes go below it.
      const int32_t x = center.x - radius +
                        static_cast<int32_t>(2.0 * radius * static_cast<double>(std::min<int64_t>(middle, length)) / length);
      const Point p1{x, center.y - kBandWidth / 2 - 4};
      const Point p2{x, center.y - reach};
      callouts.push_back(Callout(text, p1, p2, Rect{x - width / 2, p2.y - kTextHeight - 6, x + width / 2, p2.y - 6}));
    }
  }
  map.SetFeatures(std::move(features));
  map.SetCallouts(std::move(callouts));
  return map;
}

}  // namespace morv8::ui
