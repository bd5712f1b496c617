#pragma once
// Conversions between the platform's LOGFONTA and QFont, in device pixels
// (a negative lfHeight is a character height in pixels, a positive one a cell
// height, taken here as the same pixel size).
#include <QFont>

#include "platform/logfont.h"

namespace morv8::platform::qt {

QFont FontFromLogFont(const LOGFONTA& font);
// Writes face, height, weight, italic, underline, strike-out and pitch of
// qfont into *font; every other field keeps its value.
void StoreFontInLogFont(const QFont& qfont, LOGFONTA* font);

}  // namespace morv8::platform::qt
