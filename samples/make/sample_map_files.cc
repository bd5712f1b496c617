/*
 * Builds the two sample maps in memory. EmptyMap sets the shared header and the record's
 * upper-cased sequence, and FeatureOf turns sample features into arrows or bands. The label
 * helpers place callout leaders and boxes from the record's feature list. Callout geometry reads
 * the map's centre and sequence length, so the header must be set before the callouts are
 * computed.
 */
#include "sample_map_files.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "companion/rect_center.h"
#include "sample_sequences.h"
#include "ui/map/map_geometry.h"

namespace morv8::samples {
namespace {

using platform::Point;
using platform::Rect;
using platform::RGB;
using seqdata::DMPDataObj;
using seqdata::MapCallout;
using seqdata::MapFeature;
using seqdata::MapShape;
using seqdata::MapText;

// Label boxes are sized from a fixed character width, not from measured text: a four-letter label
// gets halfW 4*8/2+4 = 20, which makes a box 40 wide.
constexpr int kLabelCharWidth = 8;
constexpr int kLabelHeight = 16;
constexpr uint8_t kArrow = 2;
constexpr uint8_t kBand = 1;

LOGFONTA Font(int height, int weight = 400) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  std::strcpy(f.lfFaceName, "DejaVu Sans");
  return f;
}

MapText TextAt(const std::string& text, Rect box, LOGFONTA font, platform::COLORREF color = 0) {
  MapText t;
  t.SetText(text);
  t.box = box;
  t.font = font;
  t.color = color;
  return t;
}

// An arrow points from start to end: a feature on the other strand starts at
// its high end.
MapFeature FeatureOf(const SampleFeature& f, uint8_t kind, uint8_t style, int32_t width, int32_t offset = 0) {
  MapFeature m;
  m.kind = kind;
  m.style = style;
  // Bands keep start below end on either strand. lacI, at 670..1750 on the complement strand, is
  // stored as an arrow from 1750 to 670.
  m.start = kind == kArrow && f.complement ? f.end : f.start;
  m.end = kind == kArrow && f.complement ? f.start : f.end;
  m.width = width;
  m.offset = offset;
  return m;
}

// A label outside the circle at the middle of a feature: a leader line from
// the feature's outer edge to `reach`, the box beside the leader's end on the
// side facing away from the map.
MapCallout CircleLabel(const DMPDataObj& m, const SampleFeature& f, int32_t featureOuter, int32_t reach) {
  // The label angle is the mean of the angles of the feature's first and last base.
  const float a = (ui::PositionAngle(m, f.start) + ui::PositionAngle(m, f.end)) / 2;
  MapCallout c;
  c.SetText(f.label);
  c.p1 = ui::PointOnCircle(m.Center(), featureOuter, a);
  c.p2 = ui::PointOnCircle(m.Center(), reach, a);
  const int halfW = static_cast<int>(f.label.size()) * kLabelCharWidth / 2 + 4;
  // The box centre is placed 12 units past the leader end. It is then shifted horizontally by
  // sin(a)*halfW and vertically by -cos(a) times half the label height, so the box grows away from
  // the leader.
  Point centre = ui::PointOnCircle(m.Center(), reach + 12, a);
  centre.x += static_cast<int32_t>(std::sin(a) * halfW);
  centre.y -= static_cast<int32_t>(std::cos(a) * kLabelHeight / 2);
  c.box = Rect{centre.x - halfW, centre.y - kLabelHeight / 2, centre.x + halfW, centre.y + kLabelHeight / 2};
  // p3, where the leader meets the label, is the box centre.
  c.p3 = GetRectCenter(c.box);
  c.font = Font(-12);
  return c;
}

const SampleFeature& Named(const SampleRecord& r, const std::string& label) {
  for (const SampleFeature& f : r.features)
    if (f.label == label) return f;
  // An unknown label falls back to the record's first feature instead of failing.
  return r.features.front();
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

DMPDataObj EmptyMap(uint8_t type, Point center, int32_t radius, const SampleRecord& r) {
  DMPDataObj m;
  m.SetMapType(type);
  m.SetCenter(center);
  m.SetRadius(radius);
  m.SetSeqLength(static_cast<int32_t>(r.sequence.size()));
  m.SetLineWidth(3);
  m.SetShowNumbers(1);
  m.SetFirstNumber(1);
  m.SetSequence(Upper(r.sequence));
  return m;
}

}  // namespace

DMPDataObj CircularVectorMap() {
  const SampleRecord& r = SampleRecords()[0];
  DMPDataObj m = EmptyMap(DMPDataObj::kCircular, {340, 330}, 190, r);
  m.SetMemoText("pMRV5 cloning vector");
  m.SetRefText("Alder and Birch, J. Sample Vectors 4:101-109 (2024)");
  m.SetFeatures({
      FeatureOf(Named(r, "Plac"), kArrow, 0x02, 16),
      FeatureOf(Named(r, "lacZ-alpha"), kArrow, 0x01, 16),
      FeatureOf(Named(r, "MCS"), kBand, 0x4B, 8, 16),
      FeatureOf(Named(r, "lacI"), kArrow, 0x09, 16),
      FeatureOf(Named(r, "rop"), kArrow, 0x0A, 16),
      FeatureOf(Named(r, "ori"), kBand, 0x03, 16),
      FeatureOf(Named(r, "AmpR"), kArrow, 0x00, 16),
      FeatureOf(Named(r, "f1 ori"), kBand, 0x5D, 12, -22),
  });
  // The callouts are made after the centre, radius, length and features are set, because
  // CircleLabel reads them from m. MCS's leader runs from 220 to 275; the others run from 198 to
  // 235.
  m.SetCallouts({
      CircleLabel(m, Named(r, "lacZ-alpha"), 198, 235),
      CircleLabel(m, Named(r, "MCS"), 220, 275),
      CircleLabel(m, Named(r, "lacI"), 198, 235),
      CircleLabel(m, Named(r, "rop"), 198, 235),
      CircleLabel(m, Named(r, "ori"), 198, 235),
      CircleLabel(m, Named(r, "AmpR"), 198, 235),
      CircleLabel(m, Named(r, "f1 ori"), 198, 235),
  });
  // Text 0 names the map (and the record an import makes of it).
  m.SetTexts({
      TextAt("pMRV5-map", Rect{250, 300, 430, 324}, Font(-22, 700)),
      TextAt("5000 bp", Rect{280, 330, 400, 348}, Font(-14), RGB(64, 64, 64)),
  });
  // A single kind-1 shape with sizeA and sizeB of 16 spans 240..440 across and 294..354 down,
  // which encloses both text boxes (250..430 by 300..348).
  MapShape frame;
  frame.kind = 1;
  frame.penWidth = 1;
  frame.penColor = RGB(120, 120, 120);
  frame.x1 = 240;
  frame.y1 = 294;
  frame.x2 = 440;
  frame.y2 = 354;
  frame.sizeA = 16;
  frame.sizeB = 16;
  m.SetShapes({frame});
  return m;
}

DMPDataObj LinearFragmentMap() {
  const SampleRecord& r = SampleRecords()[2];
  const int32_t length = static_cast<int32_t>(r.sequence.size());
  DMPDataObj m = EmptyMap(DMPDataObj::kLinear, {420, 130}, 380, r);
  m.SetLineWidth(4);
  m.SetMemoText("frag8 linear fragment");
  m.SetFeatures({
      FeatureOf(Named(r, "geneA"), kArrow, 0x01, 10, -16),
      FeatureOf(Named(r, "geneB"), kArrow, 0x00, 10, 16),
      FeatureOf(Named(r, "tag site"), kBand, 0x29, 12),
  });
  // x of the middle of a feature on the bar, which spans 40..800.
  auto x = [&](const SampleFeature& f) {
    // Maps a feature's midpoint onto the 760-unit bar: geneA at 120..980 in 2400 bases gives
    // 550*760/2400+40, which truncates to 214.
    return static_cast<int32_t>((f.start + f.end) / 2.0 * (760.0 / length) + 40);
  };
  auto label = [&](const SampleFeature& f, int32_t barEdge, int32_t leaderEnd, int32_t boxTop) {
    MapCallout c;
    c.SetText(f.label);
    c.p1 = Point{x(f), barEdge};
    c.p2 = Point{x(f), leaderEnd};
    const int halfW = static_cast<int>(f.label.size()) * kLabelCharWidth / 2 + 4;
    c.box = Rect{x(f) - halfW, boxTop, x(f) + halfW, boxTop + kLabelHeight};
    // The leader meets the box edge nearest to it. geneB's box top of 182 lies below its leader
    // end of 180, so it joins at 182. geneA's box at 58 lies above 80, so it joins at the box
    // bottom, 74.
    c.p3 = Point{x(f), boxTop > leaderEnd ? boxTop : boxTop + kLabelHeight};
    c.font = Font(-12);
    return c;
  };
  m.SetCallouts({
      label(Named(r, "geneA"), 109, 80, 58),
      label(Named(r, "geneB"), 151, 180, 182),
      label(Named(r, "tag site"), 124, 80, 58),
  });
  m.SetTexts({
      TextAt("frag8-map", Rect{320, 10, 520, 34}, Font(-20, 700)),
      TextAt("2400 bp", Rect{0, 0, 10, 10}, Font(-12)),
  });
  // A kind-0 frame spanning 20..820 by 44..210 surrounds the bar (40..800) and the label boxes
  // (58..198 down).
  MapShape frame;
  frame.kind = 0;
  frame.penWidth = 1;
  frame.penColor = RGB(150, 150, 150);
  frame.x1 = 20;
  frame.y1 = 44;
  frame.x2 = 820;
  frame.y2 = 210;
  m.SetShapes({frame});
  return m;
}

}  // namespace morv8::samples
