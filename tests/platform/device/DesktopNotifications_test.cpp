/*
 * Runs the desktop notification service against a recorded process launcher and the fixture's
 * loop, so no real notification appears and no real time passes. A test schedules a notification
 * relative to the service's own clock, advances the loop to the due time, and then looks at the
 * recorded launches or the log.
 */
#include "platform/device/DesktopNotifications.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/RecordingProcessLauncher.h"
#include "support/LoopFixture.h"

namespace {

class DesktopNotificationsTest : public testsupport::LoopFixture {
 protected:
  platform::LocalNotification at(int64_t secondsAhead, std::string title) {
    platform::LocalNotification n;
    n.timeSeconds = notifications.nowSeconds() + secondsAhead;
    n.title = std::move(title);
    n.body = "スタミナが全快しました。";
    n.actionLabel = "OK";
    return n;
  }
  std::shared_ptr<platform::RecordingProcessLauncher> launcher = std::make_shared<platform::RecordingProcessLauncher>();
  // Declared after launcher because members are built in order of declaration and this one is
  // handed the launcher.
  platform::DesktopNotifications notifications{loop, launcher};
};

TEST_F(DesktopNotificationsTest, ShowsThroughNotifySendWhenDue) {
  launcher->provide("notify-send");
  std::vector<int> received;
  auto sub = notifications.onReceived([&](int code, const platform::LocalNotification&) { received.push_back(code); });
  notifications.schedule(100, at(600, "-スタミナ全快"));
  // Due at 600 seconds, so nothing may start after 599,000 ms; the next 1,000 ms bring it to the
  // exact moment.
  loop.advance(599'000);
  EXPECT_TRUE(launcher->launches().empty());
  loop.advance(1'000);
  ASSERT_EQ(launcher->launches().size(), 1u);
  // The title begins with a dash on purpose: "--" ends the options, so notify-send takes the title
  // as text and not as a switch.
  EXPECT_EQ(launcher->launches()[0],
            (std::vector<std::string>{"notify-send", "--", "-スタミナ全快", "スタミナが全快しました。"}));
  EXPECT_EQ(received, std::vector<int>{100});
}

TEST_F(DesktopNotificationsTest, ScheduleReplacesAndCancelRemoves) {
  launcher->provide("notify-send");
  notifications.schedule(100, at(600, "first"));
  notifications.schedule(100, at(1200, "second"));
  notifications.schedule(7, at(60, "other"));
  notifications.cancel(7);
  notifications.cancel(8);  // nothing there
  // Runs past both 600 and 1,200 seconds, so a replaced "first" that still had its timer would
  // show up as a second launch.
  loop.advance(1'200'000);
  ASSERT_EQ(launcher->launches().size(), 1u);
  EXPECT_EQ(launcher->launches()[0][2], "second");
}

TEST_F(DesktopNotificationsTest, WithoutTheDesktopServiceItLogs) {
  platform::LogCapture log;
  // The launcher was never given notify-send here, so the due notification goes to the log.
  notifications.schedule(100, at(10, "スタミナ全快"));
  loop.advance(10'000);
  EXPECT_TRUE(launcher->launches().empty());
  EXPECT_TRUE(log.contains("スタミナ全快"));
}

TEST_F(DesktopNotificationsTest, DestroyedServiceLeavesNoTimerBehind) {
  {
    platform::DesktopNotifications other(loop, launcher);
    other.schedule(1, at(5, "x"));
  }
  // The service was destroyed with its notification still five seconds away; a timer left over
  // would later call into a dead object.
  EXPECT_EQ(loop.pendingTimers(), 0u);
}

}  // namespace
