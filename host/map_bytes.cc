#include "host/map_bytes.h"

#include <cstdint>

namespace morv8::host {
namespace {

constexpr int kHeaderStart = 2;
constexpr int kHeaderSize = 396;
constexpr uint8_t kCurrentVersion = 12;  // older versions have other headers and no sequence

int Count16(const QByteArray& bytes, int blockOffset) {
  const int at = kHeaderStart + blockOffset;
  const auto lo = static_cast<uint8_t>(bytes[at]);
  const auto hi = static_cast<uint8_t>(bytes[at + 1]);
  const auto value = static_cast<int16_t>(lo | (hi << 8));
  return value > 0 ? value : 0;  // a count of 0 or less means the array is absent
}

}  // namespace

MapLayout ReadMapLayout(const QByteArray& bytes) {
  MapLayout layout;
  if (bytes.size() < kHeaderStart + kHeaderSize || static_cast<uint8_t>(bytes[0]) != kCurrentVersion ||
      static_cast<uint8_t>(bytes[1]) != 3)
    return layout;
  const int callouts = Count16(bytes, 16);
  const int shapes = Count16(bytes, 18);
  const int features = Count16(bytes, 20);
  layout.textCount = Count16(bytes, 36);
  const int filler = static_cast<uint8_t>(bytes[kHeaderStart + 54]) | (static_cast<uint8_t>(bytes[kHeaderStart + 55]) << 8);
  const int recordsStart = kHeaderStart + kHeaderSize + filler;
  layout.textsOffset = recordsStart + callouts * 128 + features * 20;
  layout.recordsEnd = layout.textsOffset + layout.textCount * 120 + shapes * 36;
  layout.valid = layout.recordsEnd <= bytes.size();
  return layout;
}

QByteArray MapBlobOf(const QByteArray& fileBytes) {
  // Files of the older versions carry no sequence: all of them is the map.
  if (fileBytes.size() >= 2 && static_cast<uint8_t>(fileBytes[0]) < kCurrentVersion &&
      static_cast<uint8_t>(fileBytes[1]) == 3)
    return fileBytes;
  const MapLayout layout = ReadMapLayout(fileBytes);
  return layout.valid ? fileBytes.left(layout.recordsEnd) : QByteArray();
}

}  // namespace morv8::host
