// Test main for widget tests: a real QApplication on the offscreen platform,
// so widgets are created, shown and painted without a display.
//
// With a QApplication the library shows real Qt dialogs. A dialog that no
// test answers would wait for ever for a click; the guard below answers it
// instead, by rejecting it, and fails the test that opened it.
#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "platform/qt/modal_runner.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  morv8::platform::qt::ScopedModalResponder guard;
  std::function<void(QDialog&)> unexpected = [&](QDialog& dialog) {
    ADD_FAILURE() << "a dialog that no test answers: \"" << dialog.windowTitle().toStdString() << "\" ("
                  << dialog.metaObject()->className() << ")";
    dialog.reject();
    guard.Then(unexpected);
  };
  guard.Then(unexpected);
  return RUN_ALL_TESTS();
}
