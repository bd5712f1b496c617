/*
 * Gives a DNA map one fixed header byte block plus four record vectors and a sequence string. Each
 * header field is read and written in place at a fixed offset through the byte helpers, so every
 * byte outside those fields stays as it was. Each record setter replaces a vector and writes its
 * size into the matching header count. The InUse views then take the smaller of that count and the
 * vector size. As a result, a count and a vector that disagree can never index past the held
 * records.
 */
#include "seqdata/dmp_data_obj.h"

#include <algorithm>
#include <cstring>

#include "seqdata/map_bytes.h"

namespace morv8::seqdata {
namespace {

using namespace bytes;

// Byte offsets of the decoded fields within the header; Center takes eight bytes, x at 4 and y at
// 8.
constexpr size_t kMapTypeAt = 0;
constexpr size_t kCenterAt = 4;
constexpr size_t kSeqLengthAt = 12;
constexpr size_t kCalloutCountAt = 16;
constexpr size_t kShapeCountAt = 18;
constexpr size_t kFeatureCountAt = 20;
constexpr size_t kTextCountAt = 36;
constexpr size_t kRadiusAt = 48;
constexpr size_t kLineWidthAt = 52;
constexpr size_t kFillerLengthAt = 54;
constexpr size_t kShowNumbersAt = 64;
constexpr size_t kFirstNumberAt = 68;
constexpr size_t kIsArcAt = 72;
constexpr size_t kArcEndAt = 80;
constexpr size_t kArcStartAt = 84;
constexpr size_t kMemoAt = 88;
constexpr size_t kMemoSize = 40;
constexpr size_t kRefAt = 128;
constexpr size_t kRefSize = 268;
// The reference area ends exactly at the end of the header, so writes to it stay inside the block.
static_assert(kRefAt + kRefSize == DMPDataObj::kHeaderSize);

// Stops at the first NUL byte; an area with no NUL is taken whole, so 40 nonzero memo bytes give a
// 40-character text.
std::string AreaText(const uint8_t* area, size_t size) {
  const void* nul = std::memchr(area, 0, size);
  const size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - area) : size;
  return std::string(reinterpret_cast<const char*>(area), n);
}

// Zero-fills the whole area first so no tail of a longer earlier text survives; copying at most
// size - 1 bytes keeps the last byte NUL, so a 50-character memo keeps 39.
void SetAreaText(uint8_t* area, size_t size, const std::string& text) {
  std::memset(area, 0, size);
  std::memcpy(area, text.data(), std::min(text.size(), size - 1));
}

template <typename T>
std::span<const T> InUse(const std::vector<T>& v, int16_t count) {
  // A count of 0 or less gives an empty view, and a count above the held size is cut to it: a
  // count of 5 with 3 records held gives 3.
  const size_t n = count > 0 ? std::min(static_cast<size_t>(count), v.size()) : 0;
  return std::span<const T>(v.data(), n);
}

template <typename T>
int16_t KeepCounted(std::vector<T>& v) {
  // 32767 is the largest int16_t, so the cast cannot turn negative; extra records are dropped from
  // the vector itself, keeping size and count equal.
  if (v.size() > 32767) v.resize(32767);
  return static_cast<int16_t>(v.size());
}

}  // namespace

// A zeroed header makes every count 0, so each InUse view is empty until a setter or a load fills
// it.
DMPDataObj::DMPDataObj() { std::memset(header, 0, sizeof header); }

DMPDataObj::~DMPDataObj() { ClearMap(); }

// The header counts stay as they are, but the InUse views become empty because they are clamped to
// the now-empty vectors.
void DMPDataObj::ClearMap() {
  texts.clear();
  features.clear();
  callouts.clear();
  shapes.clear();
  if (hasSequence) sequence.clear();
  hasSequence = 0;
}

uint8_t DMPDataObj::MapType() const { return header[kMapTypeAt]; }
void DMPDataObj::SetMapType(uint8_t type) { header[kMapTypeAt] = type; }
platform::Point DMPDataObj::Center() const {
  return platform::Point{GetI32(header + kCenterAt), GetI32(header + kCenterAt + 4)};
}
void DMPDataObj::SetCenter(platform::Point c) {
  PutI32(header + kCenterAt, c.x);
  PutI32(header + kCenterAt + 4, c.y);
}
int32_t DMPDataObj::SeqLength() const { return GetI32(header + kSeqLengthAt); }
void DMPDataObj::SetSeqLength(int32_t v) { PutI32(header + kSeqLengthAt, v); }
int16_t DMPDataObj::CalloutCount() const { return GetI16(header + kCalloutCountAt); }
int16_t DMPDataObj::ShapeCount() const { return GetI16(header + kShapeCountAt); }
int16_t DMPDataObj::FeatureCount() const { return GetI16(header + kFeatureCountAt); }
int16_t DMPDataObj::TextCount() const { return GetI16(header + kTextCountAt); }
int32_t DMPDataObj::Radius() const { return GetI32(header + kRadiusAt); }
void DMPDataObj::SetRadius(int32_t v) { PutI32(header + kRadiusAt, v); }
int16_t DMPDataObj::LineWidth() const { return GetI16(header + kLineWidthAt); }
void DMPDataObj::SetLineWidth(int16_t v) { PutI16(header + kLineWidthAt, v); }
uint16_t DMPDataObj::FillerLength() const { return GetU16(header + kFillerLengthAt); }
void DMPDataObj::SetFillerLength(uint16_t v) { PutU16(header + kFillerLengthAt, v); }
int32_t DMPDataObj::ShowNumbers() const { return GetI32(header + kShowNumbersAt); }
void DMPDataObj::SetShowNumbers(int32_t v) { PutI32(header + kShowNumbersAt, v); }
int32_t DMPDataObj::FirstNumber() const { return GetI32(header + kFirstNumberAt); }
void DMPDataObj::SetFirstNumber(int32_t v) { PutI32(header + kFirstNumberAt, v); }
int32_t DMPDataObj::IsArc() const { return GetI32(header + kIsArcAt); }
void DMPDataObj::SetIsArc(int32_t v) { PutI32(header + kIsArcAt, v); }
float DMPDataObj::ArcEndAngle() const { return GetF32(header + kArcEndAt); }
void DMPDataObj::SetArcEndAngle(float v) { PutF32(header + kArcEndAt, v); }
float DMPDataObj::ArcStartAngle() const { return GetF32(header + kArcStartAt); }
void DMPDataObj::SetArcStartAngle(float v) { PutF32(header + kArcStartAt, v); }
std::string DMPDataObj::MemoText() const { return AreaText(header + kMemoAt, kMemoSize); }
void DMPDataObj::SetMemoText(const std::string& t) { SetAreaText(header + kMemoAt, kMemoSize, t); }
std::string DMPDataObj::RefText() const { return AreaText(header + kRefAt, kRefSize); }
void DMPDataObj::SetRefText(const std::string& t) { SetAreaText(header + kRefAt, kRefSize, t); }

void DMPDataObj::SetFeatures(std::vector<MapFeature> r) {
  features = std::move(r);
  // The vector is moved in first; KeepCounted then trims it and returns the count stored in the
  // header.
  PutI16(header + kFeatureCountAt, KeepCounted(features));
}
void DMPDataObj::SetShapes(std::vector<MapShape> r) {
  shapes = std::move(r);
  PutI16(header + kShapeCountAt, KeepCounted(shapes));
}
void DMPDataObj::SetTexts(std::vector<MapText> r) {
  texts = std::move(r);
  PutI16(header + kTextCountAt, KeepCounted(texts));
}
void DMPDataObj::SetCallouts(std::vector<MapCallout> r) {
  callouts = std::move(r);
  PutI16(header + kCalloutCountAt, KeepCounted(callouts));
}

std::span<const MapFeature> DMPDataObj::FeaturesInUse() const { return InUse(features, FeatureCount()); }
std::span<const MapShape> DMPDataObj::ShapesInUse() const { return InUse(shapes, ShapeCount()); }
std::span<const MapText> DMPDataObj::TextsInUse() const { return InUse(texts, TextCount()); }
std::span<const MapCallout> DMPDataObj::CalloutsInUse() const {
  return InUse(callouts, CalloutCount());
}
// The length comes from the clamped const view and the pointer from the mutable vector, so callers
// may edit counted records in place but cannot reach past them.
std::span<MapCallout> DMPDataObj::CalloutsInUse() {
  const auto view = InUse(callouts, CalloutCount());
  return std::span<MapCallout>(callouts.data(), view.size());
}

void DMPDataObj::SetSequence(const std::string& text) {
  sequence = text;
  hasSequence = text.empty() ? 0 : 1;
  // Clamped to INT32_MAX so that a very long text cannot wrap the stored length negative.
  sequenceLength = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

// Goes through TextsInUse, so a count of 0 or an empty text array gives "".
std::string GetMapName(const DMPDataObj& map) {
  const auto texts = map.TextsInUse();
  return texts.empty() ? std::string() : texts.front().Text();
}

}  // namespace morv8::seqdata
