#pragma once
// DMPDataObj: a DNA map in memory. The 396-byte header block is held as one
// unit, exactly as it is stored, so bytes this library does not interpret
// survive a load and a store; the accessors below decode the fields that the
// library reads. The four record arrays and the sequence are owned by the
// object.
//
// Counts and arrays: after a load, each array holds exactly as many records as
// its header count says (none when the count is 0 or less). The Set*
// functions keep the two in step. Code that draws or stores a map uses only
// the records that are both counted and held (the *InUse views), so a header
// edited by hand can never lead to reading past an array.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi_geometry.h"
#include "seqdata/map_records.h"

namespace morv8::seqdata {

class DMPDataObj {
 public:
  static constexpr size_t kHeaderSize = 396;
  static constexpr uint8_t kLinear = 1;
  static constexpr uint8_t kCircular = 2;

  DMPDataObj();
  DMPDataObj(const DMPDataObj&) = default;
  DMPDataObj& operator=(const DMPDataObj&) = default;
  virtual ~DMPDataObj();

  // Releases the four arrays and the sequence, and clears hasSequence. The
  // header is left as it is.
  void ClearMap();

  // --- Header fields (block offsets in comments) ---
  uint8_t MapType() const;                 // 0: 1 linear, 2 circular
  void SetMapType(uint8_t type);
  platform::Point Center() const;          // 4
  void SetCenter(platform::Point center);
  int32_t SeqLength() const;               // 12: bases the map was drawn for
  void SetSeqLength(int32_t length);
  int16_t CalloutCount() const;            // 16
  int16_t ShapeCount() const;              // 18
  int16_t FeatureCount() const;            // 20
  int16_t TextCount() const;               // 36
  int32_t Radius() const;                  // 48
  void SetRadius(int32_t radius);
  int16_t LineWidth() const;               // 52
  void SetLineWidth(int16_t width);
  uint16_t FillerLength() const;           // 54
  void SetFillerLength(uint16_t length);
  int32_t ShowNumbers() const;             // 64
  void SetShowNumbers(int32_t flag);
  int32_t FirstNumber() const;             // 68
  void SetFirstNumber(int32_t number);
  int32_t IsArc() const;                   // 72
  void SetIsArc(int32_t flag);
  float ArcEndAngle() const;               // 80: radians clockwise from 12 o'clock
  void SetArcEndAngle(float radians);
  float ArcStartAngle() const;             // 84
  void SetArcStartAngle(float radians);
  std::string MemoText() const;            // 88, 40-byte area
  void SetMemoText(const std::string& text);  // at most 39 characters kept
  std::string RefText() const;             // 128, 268-byte area
  void SetRefText(const std::string& text);   // at most 267 characters kept

  // --- Records ---
  // Replace an array and set its header count (at most 32767 records kept).
  void SetFeatures(std::vector<MapFeature> records);
  void SetShapes(std::vector<MapShape> records);
  void SetTexts(std::vector<MapText> records);
  void SetCallouts(std::vector<MapCallout> records);

  // The records that are both counted by the header and held.
  std::span<const MapFeature> FeaturesInUse() const;
  std::span<const MapShape> ShapesInUse() const;
  std::span<const MapText> TextsInUse() const;
  std::span<const MapCallout> CalloutsInUse() const;
  std::span<MapCallout> CalloutsInUse();

  // --- Sequence ---
  // Stores the sequence and sets hasSequence (an empty text clears both).
  void SetSequence(const std::string& text);

  // When set, a store writes no sequence and a load reads none (map blobs).
  int32_t noSequence = 0;
  uint8_t header[kHeaderSize];
  int32_t hasSequence = 0;
  int32_t sequenceLength = 0;
  int32_t fileSize = 0;  // size of the file last read by LoadMapFile
  std::vector<MapText> texts;
  std::vector<MapFeature> features;
  std::vector<MapCallout> callouts;
  std::vector<MapShape> shapes;
  std::string sequence;  // meaningful only while hasSequence is set
};

// The text of the first MapText when textCount is at least 1, else "".
std::string GetMapName(const DMPDataObj& map);

}  // namespace morv8::seqdata
