/*
 * Encodes and decodes the four map record types and gives the two records that carry text bounded
 * access to it. Each Encode writes its fields at fixed offsets through the little-endian helpers
 * in bytes, and the matching Decode reads the same offsets back. A record decoded and encoded
 * again therefore yields the same kSize bytes, reserved bytes included. Text areas are copied
 * whole, bytes after the terminator as well, while Text and TextLength stop at the first zero or
 * at the area's end.
 */
#include "seqdata/map_records.h"

#include <algorithm>
#include <cstring>

#include "seqdata/map_bytes.h"

namespace morv8::seqdata {
namespace {

using namespace bytes;

void PutRect(uint8_t* p, const platform::Rect& r) {
  PutI32(p, r.left);
  PutI32(p + 4, r.top);
  PutI32(p + 8, r.right);
  PutI32(p + 12, r.bottom);
}
platform::Rect GetRect(const uint8_t* p) {
  return platform::Rect{GetI32(p), GetI32(p + 4), GetI32(p + 8), GetI32(p + 12)};
}
void PutPoint(uint8_t* p, const platform::Point& pt) {
  PutI32(p, pt.x);
  PutI32(p + 4, pt.y);
}
platform::Point GetPoint(const uint8_t* p) { return platform::Point{GetI32(p), GetI32(p + 4)}; }

// Text areas need not hold a terminator; reading stops at the area's end.
size_t BoundedLength(const char* text, size_t area) {
  // memchr searches only inside the area, so an area with no zero byte gives its full size, for
  // example 40 for a MapText.
  const void* nul = std::memchr(text, 0, area);
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : area;
}

void StoreText(char* area, size_t size, const std::string& value) {
  std::memset(area, 0, size);
  // At most size - 1 bytes are copied, so the last byte stays zero. A 50-character value keeps
  // only its first 39 characters in a 40-byte area.
  std::memcpy(area, value.data(), std::min(value.size(), size - 1));
}

}  // namespace

void MapFeature::Encode(uint8_t out[kSize]) const {
  out[0] = kind;
  out[1] = style;
  // The reserved bytes are copied through untouched so they survive a load and store.
  out[2] = reserved[0];
  out[3] = reserved[1];
  // The four 32-bit fields sit at offsets 4, 8, 12 and 16, which fills the 20 bytes.
  PutI32(out + 4, start);
  PutI32(out + 8, end);
  PutI32(out + 12, offset);
  PutI32(out + 16, width);
}

MapFeature MapFeature::Decode(const uint8_t in[kSize]) {
  MapFeature f;
  f.kind = in[0];
  f.style = in[1];
  f.reserved[0] = in[2];
  f.reserved[1] = in[3];
  f.start = GetI32(in + 4);
  f.end = GetI32(in + 8);
  f.offset = GetI32(in + 12);
  f.width = GetI32(in + 16);
  return f;
}

void MapShape::Encode(uint8_t out[kSize]) const {
  out[0] = kind;
  out[1] = penWidth;
  out[2] = penStyle;
  out[3] = filled;
  PutU32(out + 4, penColor);
  PutU32(out + 8, fillColor);
  PutI32(out + 12, x1);
  PutI32(out + 16, y1);
  PutI32(out + 20, x2);
  PutI32(out + 24, y2);
  out[28] = sizeA;
  out[29] = sizeB;
  // Bytes 30 to 35 carry the six reserved bytes unchanged.
  std::memcpy(out + 30, reserved, sizeof reserved);
}

MapShape MapShape::Decode(const uint8_t in[kSize]) {
  MapShape s;
  s.kind = in[0];
  s.penWidth = in[1];
  s.penStyle = in[2];
  s.filled = in[3];
  s.penColor = GetU32(in + 4);
  s.fillColor = GetU32(in + 8);
  s.x1 = GetI32(in + 12);
  s.y1 = GetI32(in + 16);
  s.x2 = GetI32(in + 20);
  s.y2 = GetI32(in + 24);
  s.sizeA = in[28];
  s.sizeB = in[29];
  std::memcpy(s.reserved, in + 30, sizeof s.reserved);
  return s;
}

std::string MapText::Text() const { return std::string(text, BoundedLength(text, kTextSize)); }
void MapText::SetText(const std::string& value) { StoreText(text, kTextSize, value); }

void MapText::Encode(uint8_t out[kSize]) const {
  std::memcpy(out, text, kTextSize);
  // The offsets lay out the text at 0..39, the box at 40..55, the font at 56..115 (60 bytes) and
  // the colour at 116..119, exactly 120 bytes.
  PutRect(out + 40, box);
  EncodeLogFont(font, out + 56);
  PutU32(out + 116, color);
}

MapText MapText::Decode(const uint8_t in[kSize]) {
  MapText t;
  std::memcpy(t.text, in, kTextSize);
  t.box = GetRect(in + 40);
  t.font = DecodeLogFont(in + 56);
  t.color = GetU32(in + 116);
  return t;
}

std::string MapCallout::Text() const { return std::string(text, BoundedLength(text, kTextSize)); }
void MapCallout::SetText(const std::string& value) { StoreText(text, kTextSize, value); }
int MapCallout::TextLength() const { return static_cast<int>(BoundedLength(text, kTextSize)); }

void MapCallout::Encode(uint8_t out[kSize]) const {
  std::memcpy(out, text, kTextSize);
  // The offsets lay out the text at 0..23, the box at 24..39, the three points at 40..63, the font
  // at 64..123 and the colour at 124..127.
  PutRect(out + 24, box);
  PutPoint(out + 40, p1);
  PutPoint(out + 48, p2);
  PutPoint(out + 56, p3);
  EncodeLogFont(font, out + 64);
  PutU32(out + 124, color);
}

MapCallout MapCallout::Decode(const uint8_t in[kSize]) {
  MapCallout c;
  std::memcpy(c.text, in, kTextSize);
  c.box = GetRect(in + 24);
  c.p1 = GetPoint(in + 40);
  c.p2 = GetPoint(in + 48);
  c.p3 = GetPoint(in + 56);
  c.font = DecodeLogFont(in + 64);
  c.color = GetU32(in + 124);
  return c;
}

}  // namespace morv8::seqdata
