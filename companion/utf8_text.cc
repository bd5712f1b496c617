/*
 * Checks and repairs text encodings. CharLength decides whether the bytes at a position form one
 * well-formed UTF-8 character, and the validity test, the cut length and StorableText all walk the
 * text with it. AppendUtf8 encodes code points for the Windows-1252 and UTF-16 converters.
 * StorableText keeps valid UTF-8, drops a cut last character, or otherwise converts from 1252.
 */
#include "companion/utf8_text.h"

#include <cstdint>

namespace morv8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[at], or 0 when the
// bytes there are not one (including a character cut by the text's end).
std::size_t CharLength(std::string_view text, std::size_t at) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t rest = text.size() - at;
  unsigned char c = s[at];
  if (c < 0x80) return 1;
  std::size_t n;
  uint32_t cp;
  // The lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and those above 0xF4
  // could only start code points past U+10FFFF, so they fall to the rejecting branch.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (rest < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (!IsContinuation(s[at + i])) return 0;
    cp = (cp << 6) | (s[at + i] & 0x3F);
  }
  // Overlong three- and four-byte forms and the UTF-16 surrogate code points are not well-formed,
  // even when all their continuation bytes are.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp >= 0x10000) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page defines nothing.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = CharLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes) {
  if (maxBytes >= text.size()) return text.size();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  // Example: "ab" followed by the two bytes of one character, with maxBytes 3. s[3] is a
  // continuation byte, the back-up stops at the lead at 2, and that character runs to 4 > 3, so 2
  // is returned.
  if (!IsContinuation(s[maxBytes])) return maxBytes;
  // The cut falls on a continuation byte: back up to the lead byte of its
  // character, but only when the bytes there really form one.
  std::size_t lead = maxBytes;
  while (lead > 0 && maxBytes - lead < 3 && IsContinuation(s[lead - 1])) --lead;
  if (lead == 0) return maxBytes;
  --lead;
  std::size_t n = CharLength(text, lead);
  // When the bytes before the cut do not form a character that straddles it, they are counted one
  // byte each, and the cut stays at maxBytes.
  return n > 0 && lead + n > maxBytes ? lead : maxBytes;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char c : text) {
    uint32_t cp = c;
    // Every other byte keeps its own value as the code point.
    if (c >= 0x80 && c <= 0x9F && kCp1252High[c - 0x80] != 0) cp = kCp1252High[c - 0x80];
    AppendUtf8(out, cp);
  }
  return out;
}

std::string StorableText(std::string_view text, bool mayBeCut) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = CharLength(text, i);
    if (n == 0) break;
    i += n;
  }
  if (i == text.size()) return std::string(text);
  if (mayBeCut) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t rest = text.size() - i;
    // Example: "Caf" then 0xC3, with mayBeCut. The walk stops at 3; want is 2 but only 1 byte
    // remains, and no bytes follow, so "Caf" is returned. Without mayBeCut, 0xC3 goes through the
    // 1252 path and becomes U+00C3.
    std::size_t want = s[i] >= 0xF0 ? 4 : s[i] >= 0xE0 ? 3 : 2;
    bool cutLast = s[i] >= 0xC2 && s[i] <= 0xF4 && rest < want;
    for (std::size_t k = i + 1; cutLast && k < text.size(); ++k) cutLast = IsContinuation(s[k]);
    if (cutLast) return std::string(text.substr(0, i));
  }
  return Cp1252ToUtf8(text);
}

std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t i) -> uint32_t {
    return littleEndian ? s[2 * i] | (s[2 * i + 1] << 8) : (s[2 * i] << 8) | s[2 * i + 1];
  };
  for (std::size_t i = 0; i < units; ++i) {
    uint32_t u = unit(i);
    // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  if (bytes.size() % 2 != 0) AppendUtf8(out, 0xFFFD);
  return out;
}

}  // namespace morv8
