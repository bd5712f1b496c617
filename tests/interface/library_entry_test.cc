// Start-up settings and the host log: fnMORV8, MYSQL_SetServer and HostLog.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8.h"
#include "platform/host_log.h"
#include "platform/registered_messages.h"
#include "tests/support/recording_host.h"
#include "platform/system_services.h"
#include "ui/controls/sort_arrow_images.h"

#include <QImage>

namespace morv8::test {
namespace {

using ::testing::ElementsAre;

// State() and the two tables are process-wide, so TearDown resets the connection state and
// reapplies a 10-minute idle time with an empty name; without this, one test's settings would leak
// into the next.
class LibraryEntryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    State() = ConnectionState{};
    const int32_t defaults[5] = {10, 0, 1, 0, 0};
    fnMORV8("", defaults);
  }
};

TEST_F(LibraryEntryTest, SettingsReachTheStateAndTheTables) {
  RecordingHost host;
  // Index 0 is the idle time in minutes, copied to both tables as seconds (3 gives 180). Index 2
  // of 0 turns compression off, index 3 of 1 sets the export-description flag, and index 4 is
  // stored as given. Index 1 is not checked here.
  const int32_t settings[5] = {3, 99, 0, 1, 77};
  EXPECT_EQ(fnMORV8("genes", settings), 0);
  EXPECT_EQ(State().sdbName, "genes");
  EXPECT_EQ(State().idleMinutes, 3);
  EXPECT_EQ(SeqTable().idleSeconds, 180);
  EXPECT_EQ(OligoTable().idleSeconds, 180);
  EXPECT_FALSE(State().compressSequences);
  EXPECT_TRUE(State().exportDescriptionFlag);
  EXPECT_EQ(State().settingsField4, 77);
  // RecordingHost captures the host log; a call to fnMORV8 logs exactly this one line.
  EXPECT_THAT(host.LogLines(), ElementsAre("Database driver loaded"));
}

TEST_F(LibraryEntryTest, ZeroIdleMinutesSwitchTheTimersOff) {
  const int32_t settings[5] = {0, 0, 1, 0, 0};
  fnMORV8("", settings);
  EXPECT_EQ(SeqTable().idleSeconds, 0);
  EXPECT_EQ(OligoTable().idleSeconds, 0);
  EXPECT_EQ(State().sdbName, "");
}

// The idle timer's period is 32-bit milliseconds: 71,583 minutes would wrap
// to about 12.7 seconds. Longer idle times are held at the longest period.
TEST_F(LibraryEntryTest, IdleMinutesAreHeldToWhatTheTimerTakes) {
  // 71582 × 60000 = 4,294,920,000 fits in 32 bits, while 71583 × 60000 = 4,294,980,000 exceeds
  // 4,294,967,295. So every value from 71583 up is held at 71582, and a negative value becomes 0.
  RecordingHost host;
  struct Case {
    int32_t minutes;
    int32_t kept;
  } cases[] = {{71582, 71582}, {71583, 71582}, {2000000000, 71582}, {-5, 0}};
  for (const Case& c : cases) {
    const int32_t settings[5] = {c.minutes, 0, 1, 0, 0};
    fnMORV8("", settings);
    EXPECT_EQ(State().idleMinutes, c.kept) << c.minutes;
    EXPECT_EQ(SeqTable().idleSeconds, c.kept * 60) << c.minutes;
    // Clearing the timers and then signalling activity shows whether the table arms one. None is
    // armed when the kept time is 0; otherwise one is armed, with a period of kept × 60000 ms.
    host.timers.clear();
    SeqTable().OnActivity(nullptr, nullptr, nullptr);
    if (c.kept == 0) {
      EXPECT_TRUE(host.timers.empty());
    } else {
      ASSERT_EQ(host.timers.size(), 1u);
      EXPECT_EQ(host.timers[0].second, static_cast<unsigned>(c.kept) * 60000u) << c.minutes;
    }
  }
}

// The system user name is filled in only while sdbUser is empty. After a reset, both user fields
// get the same nonempty name. Once a login name is stored, a later fnMORV8 leaves it alone but
// still replaces sdbName.
TEST_F(LibraryEntryTest, UserNamesComeFromTheSystemOnceAndLoginsStay) {
  const int32_t settings[5] = {10, 0, 1, 0, 0};
  State() = ConnectionState{};
  fnMORV8("", settings);
  EXPECT_STRNE(State().sdbUser, "");
  EXPECT_STREQ(State().sdbUser, State().odbUser);
  CopyCredential(State().sdbUser, "from_login");
  fnMORV8("again", settings);
  EXPECT_STREQ(State().sdbUser, "from_login");
  EXPECT_EQ(State().sdbName, "again");
}

TEST_F(LibraryEntryTest, SetServerNamesTheHostOfBothTables) {
  MYSQL_SetServer("db.example.invalid");
  EXPECT_STREQ(SeqTable().host, "db.example.invalid");
  EXPECT_STREQ(OligoTable().host, "db.example.invalid");
  // The tables are process-wide, so the host is put back for later tests.
  MYSQL_SetServer("localhost");
}

TEST_F(LibraryEntryTest, SeqFontIsStored) {
  MORV8_LOGFONTA font{};
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Courier New");
  MORV8_SetSeqFont(font);
  EXPECT_EQ(State().seqFont.lfHeight, -12);
  EXPECT_STREQ(State().seqFont.lfFaceName, "Courier New");
}

// HostLog formats printf-style and delivers each line synchronously, so the recording shows it
// right after the call. The first message carries number 1025 with wParam 1.
TEST(HostLog, LinesReachTheHostInOrderBeforeTheCallReturns) {
  RecordingHost host;
  HostLog("first %d", 1);
  ASSERT_THAT(host.LogLines(), ElementsAre("first 1"));
  HostLog("%s", "second");
  EXPECT_THAT(host.LogLines(), ElementsAre("first 1", "second"));
  EXPECT_EQ(host.messages[0].message, 1025u);
  EXPECT_EQ(host.messages[0].wParam, 1u);
}

TEST(HostLog, NothingIsSentForEmptyLinesOrWithoutAHostWindow) {
  {
    RecordingHost host;
    HostLog("%s", "");
    // An empty format is what a caller may pass; the compiler's warning about
    // it is what this case is about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
    HostLog("");
#pragma GCC diagnostic pop
    HostLog(nullptr);
    // A line longer than the 8192-byte buffer fails to format and is dropped.
    HostLog("%s", std::string(9000, 'x').c_str());
    EXPECT_TRUE(host.messages.empty());
  }
  HostLog("no window");  // must not crash with no main window registered
}

// The host supplies a C struct of callbacks plus an opaque context. sendMessage reads lParam as
// the log text, and activity on the sequence table arms timer 32. After the window is cleared,
// "dropped" never arrives, so seen.text keeps the first line.
TEST(HostWindowExport, TheHostsStructReceivesMessagesAndTimers) {
  struct Seen {
    std::string text;
    unsigned timer = 0;
  } seen;
  MORV8_HostWindow window{};
  window.context = &seen;
  window.sendMessage = [](void* c, unsigned, uintptr_t, intptr_t l) -> intptr_t {
    static_cast<Seen*>(c)->text = reinterpret_cast<const char*>(l);
    return 0;
  };
  window.setTimer = [](void* c, unsigned id, unsigned) { static_cast<Seen*>(c)->timer = id; };
  MORV8_SetHostWindow(&window);
  HostLog("via the export");
  SeqTable().OnActivity(nullptr, nullptr, nullptr);
  MORV8_SetHostWindow(nullptr);
  HostLog("dropped");
  EXPECT_EQ(seen.text, "via the export");
  EXPECT_EQ(seen.timer, 32u);
}

TEST(LibraryLoad, TheLineSelectionMessageIsRegistered) {
  EXPECT_NE(platform::LookupWindowMessage("_LINE_NUMBER_EDIT_SELECTLINE_"), 0u);
}

}  // namespace
}  // namespace morv8::test

namespace morv8::test {
namespace {

TEST(SortArrowExport, OnlyTheTwoArrowsCanBeReplacedByReadableImages) {
  // 154 is refused even with a null path. For 157, an unreadable file is refused and a readable
  // one replaces the image, which the 23×17 size confirms. An empty path brings back the shipped
  // image. 153 with a null path is accepted.
  EXPECT_FALSE(MORV8_SetSortArrowImage(154, nullptr));
  EXPECT_FALSE(MORV8_SetSortArrowImage(157, "/nonexistent/arrow.png"));
  QImage custom(23, 17, QImage::Format_ARGB32);
  custom.fill(Qt::red);
  std::string path = platform::GetTempPathA() + "morv8_arrow_test.png";
  ASSERT_TRUE(custom.save(QString::fromStdString(path)));
  QSize shipped = ui::SortArrowImage(157).size();
  EXPECT_TRUE(MORV8_SetSortArrowImage(157, path.c_str()));
  EXPECT_EQ(ui::SortArrowImage(157).size(), QSize(23, 17));
  EXPECT_TRUE(MORV8_SetSortArrowImage(157, ""));
  EXPECT_EQ(ui::SortArrowImage(157).size(), shipped);
  EXPECT_TRUE(MORV8_SetSortArrowImage(153, nullptr));
}

}  // namespace
}  // namespace morv8::test
