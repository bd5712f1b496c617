/*
 * The grip is fixed to a kSize square, so no layout can stretch it.
 */
#include "ui/managers/grippie.h"

namespace morv8::ui {

CGrippie::CGrippie(QWidget* parent) : QSizeGrip(parent) {
  setObjectName(QStringLiteral("CGrippie"));
  setFixedSize(kSize, kSize);
}

}  // namespace morv8::ui
