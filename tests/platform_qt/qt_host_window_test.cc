// The Qt host window: synchronous messages, one restartable timer per id,
// the dialog parent.
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include <gtest/gtest.h>

#include "platform/host_window.h"
#include "platform/qt/qt_host_window.h"

namespace morv8::platform::qt {
namespace {

TEST(QtHostWindow, DeliversHostMessagesSynchronouslyWithTheirText) {
  QtHostWindow host(nullptr);
  host.Register();
  std::vector<std::pair<uintptr_t, std::string>> seen;
  host.SetMessageHandler([&](unsigned message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
    EXPECT_EQ(message, kHostMessage);
    if (lParam != 0) seen.emplace_back(wParam, reinterpret_cast<const char*>(lParam));
    return 5;
  });
  QSignalSpy texts(&host, &QtHostWindow::hostText);
  {
    std::string line = "Imported 3 records";
    SendTextToHost(kHostLogLine, line.c_str());
    line.assign("overwritten");  // the text was copied during the call
  }
  SendTextToHost(kHostOpenTextFile, "/tmp/a.txt");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(kHostLogLine, std::string("Imported 3 records")));
  EXPECT_EQ(seen[1], std::make_pair(kHostOpenTextFile, std::string("/tmp/a.txt")));
  ASSERT_EQ(texts.count(), 2);
  EXPECT_EQ(texts.at(0).at(1).toString(), "Imported 3 records");
  EXPECT_EQ(host.SendMessage(kHostMessage, kHostLogLine, 0), 5);
}

TEST(QtHostWindow, RegistrationEndsWithTheObject) {
  {
    QtHostWindow host(nullptr);
    host.Register();
    EXPECT_EQ(MainWindow(), &host);
  }
  EXPECT_EQ(MainWindow(), nullptr);
  SendTextToHost(kHostLogLine, "dropped");  // no main window: nothing happens
}

TEST(QtHostWindow, SetTimerRestartsThePeriodAndRepeats) {
  QtHostWindow host(nullptr);
  std::vector<unsigned> fired;
  host.SetTimerHandler([&](unsigned id) { fired.push_back(id); });
  EXPECT_EQ(host.TimerInterval(kSeqTableTimerId), -1);
  host.SetTimer(kSeqTableTimerId, 60000);
  host.SetTimer(kOligoTableTimerId, 120000);
  EXPECT_EQ(host.TimerInterval(kSeqTableTimerId), 60000);
  EXPECT_EQ(host.TimerInterval(kOligoTableTimerId), 120000);
  // Setting the same id again replaces its period rather than adding a timer.
  host.SetTimer(kSeqTableTimerId, 20);
  EXPECT_EQ(host.TimerInterval(kSeqTableTimerId), 20);
  QSignalSpy spy(&host, &QtHostWindow::timerFired);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired.size() >= 2; }, 2000));
  EXPECT_EQ(fired[0], kSeqTableTimerId);
  EXPECT_EQ(fired[1], kSeqTableTimerId);  // a window timer repeats
  EXPECT_GE(spy.count(), 2);
  host.KillTimer(kSeqTableTimerId);
  EXPECT_FALSE(host.IsTimerActive(kSeqTableTimerId));
  EXPECT_TRUE(host.IsTimerActive(kOligoTableTimerId));
}

TEST(QtHostWindow, RestartingPostponesTheTimer) {
  QtHostWindow host(nullptr);
  int fired = 0;
  host.SetTimerHandler([&](unsigned) { ++fired; });
  // Generous margins: only a stall of most of a second could make this fire.
  host.SetTimer(kSeqTableTimerId, 1000);
  for (int i = 0; i < 3; ++i) {
    QTest::qWait(400);
    host.SetTimer(kSeqTableTimerId, 1000);  // in use again: the idle period starts anew
  }
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 5000));
}

TEST(QtHostWindow, DialogParentFollowsTheMainWindow) {
  auto window = std::make_unique<QWidget>();
  QtHostWindow host(window.get());
  EXPECT_EQ(host.DialogParent(), window.get());
  window.reset();
  EXPECT_EQ(host.DialogParent(), nullptr);
}

}  // namespace
}  // namespace morv8::platform::qt
