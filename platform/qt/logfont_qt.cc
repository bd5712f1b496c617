#include "platform/qt/logfont_qt.h"

#include <QFontInfo>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace morv8::platform::qt {
namespace {

constexpr int kDefaultWeight = 400;  // FW_NORMAL; FW_DONTCARE (0) means the same
constexpr uint8_t kFixedPitch = 1;
constexpr uint8_t kVariablePitch = 2;
constexpr uint8_t kPitchMask = 3;

// The face name field may lack its NUL when it comes from a stored record.
QString FaceName(const LOGFONTA& font) {
  const size_t length = strnlen(font.lfFaceName, sizeof(font.lfFaceName));
  return QString::fromUtf8(font.lfFaceName, static_cast<qsizetype>(length));
}

// Windows and Qt 6 share the 100..900 weight scale.
int QtWeight(int32_t weight) {
  if (weight <= 0) return kDefaultWeight;
  return std::min(std::max(weight, 1), 1000);
}

int PixelHeight(const QFont& qfont) {
  if (qfont.pixelSize() > 0) return qfont.pixelSize();
  // A point-sized font: at the 96 dots per inch the library's surfaces assume.
  return static_cast<int>(std::lround(qfont.pointSizeF() * 96.0 / 72.0));
}

}  // namespace

QFont FontFromLogFont(const LOGFONTA& font) {
  QFont qfont;
  const QString face = FaceName(font);
  if (!face.isEmpty()) qfont.setFamily(face);
  const int64_t height = std::llabs(static_cast<int64_t>(font.lfHeight));
  if (height > 0) qfont.setPixelSize(static_cast<int>(std::min<int64_t>(height, 4096)));
  qfont.setWeight(static_cast<QFont::Weight>(QtWeight(font.lfWeight)));
  qfont.setItalic(font.lfItalic != 0);
  qfont.setUnderline(font.lfUnderline != 0);
  qfont.setStrikeOut(font.lfStrikeOut != 0);
  if ((font.lfPitchAndFamily & kPitchMask) == kFixedPitch) qfont.setFixedPitch(true);
  return qfont;
}

void StoreFontInLogFont(const QFont& qfont, LOGFONTA* font) {
  if (font == nullptr) return;
  font->lfHeight = -PixelHeight(qfont);
  font->lfWeight = qfont.weight();
  font->lfItalic = qfont.italic() ? 1 : 0;
  font->lfUnderline = qfont.underline() ? 1 : 0;
  font->lfStrikeOut = qfont.strikeOut() ? 1 : 0;
  const uint8_t pitch = qfont.fixedPitch() ? kFixedPitch : kVariablePitch;
  font->lfPitchAndFamily = static_cast<uint8_t>((font->lfPitchAndFamily & ~kPitchMask) | pitch);
  const QByteArray face = qfont.family().toUtf8();
  std::memset(font->lfFaceName, 0, sizeof(font->lfFaceName));
  // 31 bytes at most, so the name always keeps its NUL.
  std::memcpy(font->lfFaceName, face.constData(),
              std::min<size_t>(static_cast<size_t>(face.size()), sizeof(font->lfFaceName) - 1));
}

}  // namespace morv8::platform::qt
