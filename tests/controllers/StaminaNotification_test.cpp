/*
 * Checks how stamina values become one pending "fully recovered" notification under code 100. An
 * update first cancels what was scheduled and then, if points are missing and the object is
 * active, schedules again at 600 seconds for each missing point. The fake keeps both a list of
 * operations and the set still pending, so the tests can tell a cancel from nothing having
 * happened. The last test drives the same path through Me instead of calling update directly.
 */
#include "controllers/StaminaNotification.h"

#include <gtest/gtest.h>

#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "platform/device/Devices.h"
#include "platform/device/FakeNotifications.h"
#include "support/LoopFixture.h"

namespace {

using Op = platform::FakeNotifications::Operation;
using qwd::StaminaNotification;

class StaminaNotificationTest : public testsupport::LoopFixture {
 protected:
  // Both are static and would outlive the test. The modifier set in the last test also holds a
  // reference to a local vector, so it must not survive into the next one.
  void TearDown() override {
    qwd::Me::modifier = nullptr;
    qwd::Me::my.reset();
  }
  platform::DeviceSet withNotifications() {
    platform::DeviceSet set;
    set.notifications = notifications;
    return set;
  }
  // Whole seconds of the test clock, the unit in which a notification's timeSeconds is given.
  int64_t now() const { return clock.wallMs() / 1000; }
  size_t schedules() const {
    size_t n = 0;
    for (const auto& op : notifications->operations()) n += op.kind == Op::Schedule;
    return n;
  }

  // Declared before devices, whose initialiser copies this pointer into the device set.
  std::shared_ptr<platform::FakeNotifications> notifications = std::make_shared<platform::FakeNotifications>(clock);
  platform::Devices::Scope devices{withNotifications()};
};

TEST_F(StaminaNotificationTest, SchedulesTenMinutesForEachMissingPoint) {
  StaminaNotification n;
  EXPECT_TRUE(notifications->started());
  EXPECT_EQ(StaminaNotification::instance(), &n);
  n.update(37, 40);
  ASSERT_EQ(notifications->pending().count(100), 1u);
  const auto& p = notifications->pending().at(100);
  // 40 - 37 leaves 3 points, and 3 x 600 s is the 30 minutes expected here.
  EXPECT_EQ(p.timeSeconds, now() + 30 * 60);
  EXPECT_EQ(p.title, "スタミナ全快");
  EXPECT_EQ(p.body, "スタミナが全快しました。");
  EXPECT_EQ(p.actionLabel, "OK");
  ASSERT_TRUE(n.registeredNotification());
  EXPECT_EQ(n.registeredNotification()->timeSeconds, p.timeSeconds);
  // Every update cancels first.
  ASSERT_EQ(notifications->operations().size(), 2u);
  EXPECT_EQ(notifications->operations()[0].kind, Op::Cancel);
  EXPECT_EQ(notifications->operations()[0].code, 100);
}

TEST_F(StaminaNotificationTest, FullOrOverfullStaminaOnlyCancels) {
  // 41 of 40 is the edge case: an unsigned maximum minus stamina would wrap round to a huge wait.
  for (uint32_t stamina : {40u, 41u}) {
    StaminaNotification n;
    n.update(30, 40);
    n.update(stamina, 40);
    EXPECT_TRUE(notifications->pending().empty()) << stamina;
    EXPECT_FALSE(n.registeredNotification());
    EXPECT_EQ(notifications->operations().back().kind, Op::Cancel);
  }
}

TEST_F(StaminaNotificationTest, TwoUpdatesLeaveOnePendingAtTheSecondTime) {
  StaminaNotification n;
  n.update(10, 40);
  // One minute passes so that the two results differ: the first update aimed at 30 x 600 = 18000 s
  // after the start, the second at 60 + 600 = 660 s.
  loop.advance(60'000);
  n.update(39, 40);
  ASSERT_EQ(notifications->pending().size(), 1u);
  EXPECT_EQ(notifications->pending().at(100).timeSeconds, now() + 600);
}

TEST_F(StaminaNotificationTest, DeactivateRemovesAndActivateWaitsForTheNextUpdate) {
  StaminaNotification n;
  n.update(37, 40);
  n.deactivate();
  EXPECT_TRUE(notifications->pending().empty());
  EXPECT_FALSE(n.registeredNotification());
  // An update while deactivated still cancels, but schedules nothing.
  n.update(20, 40);
  EXPECT_TRUE(notifications->pending().empty());
  EXPECT_EQ(notifications->operations().back().kind, Op::Cancel);
  n.activate();
  EXPECT_TRUE(notifications->pending().empty());  // nothing until the next update
  n.update(20, 40);
  EXPECT_EQ(notifications->pending().at(100).timeSeconds, now() + 20 * 600);
}

TEST_F(StaminaNotificationTest, DeactivateWithNothingRegisteredOnlyStopsScheduling) {
  StaminaNotification n;
  n.deactivate();
  EXPECT_TRUE(notifications->operations().empty());
  n.update(1, 40);
  EXPECT_EQ(schedules(), 0u);
}

TEST_F(StaminaNotificationTest, NothingHappensWithoutLocalNotifications) {
  // Set before construction, because the constructor is where the service would be started.
  notifications->setSupported(false);
  StaminaNotification n;
  EXPECT_FALSE(notifications->started());
  n.update(1, 40);
  n.deactivate();
  n.activate();
  n.update(1, 40);
  EXPECT_TRUE(notifications->operations().empty());
  EXPECT_FALSE(n.registeredNotification());
}

TEST_F(StaminaNotificationTest, ReceivedNotificationIsOnlyLogged) {
  platform::LogCapture log;
  {
    StaminaNotification n;
    n.update(39, 40);
    notifications->deliver(100);
    EXPECT_TRUE(log.contains("スタミナ全快"));
  }
  EXPECT_EQ(StaminaNotification::instance(), nullptr);
}

// The player's stamina changes reach the notification through Me's stamina
// listeners: a successful modifier call moves it, a failed one leaves it, and
// once the notification has ended a change reaches nothing.
TEST_F(StaminaNotificationTest, ThePlayersStaminaChangesMoveItWhileItLives) {
  struct Reply {
    bool ok;
    double stamina;
  };
  // Answers still to be given, oldest first. The modifier takes one for each call, so a call
  // without a queued reply would read the front of an empty vector.
  std::vector<Reply> replies;
  qwd::Me::my = std::make_shared<qwd::Me>();
  qwd::Me::my->staminaMax = 40;
  qwd::Me::modifier = [&replies](const std::string&, const platform::Record&) {
    Reply r = replies.front();
    replies.erase(replies.begin());
    if (!r.ok) return platform::Promise<std::shared_ptr<qwd::Me>>::rejected(platform::Error("down"));
    // A copy of the present player, so that stamina is the only value that differs in the reply.
    auto next = std::make_shared<qwd::Me>(*qwd::Me::my);
    next->stamina = r.stamina;
    return platform::Promise<std::shared_ptr<qwd::Me>>::resolved(next);
  };
  auto change = [&](Reply r) {
    replies.push_back(r);
    // The rejection handler swallows the deliberate failure. The drain then lets the promise
    // settle, so the effects can be checked as soon as change() returns.
    qwd::Me::my->fillStaminaMaxByCredit().otherwise([](const platform::Error&) {});
    loop.drain();
  };
  {
    StaminaNotification n;
    change({true, 34});
    ASSERT_EQ(notifications->pending().count(100), 1u);
    EXPECT_EQ(notifications->pending().at(100).timeSeconds, now() + 6 * 600);
    change({false, 0});
    EXPECT_EQ(notifications->pending().at(100).timeSeconds, now() + 6 * 600) << "a failed call moves nothing";
    change({true, 40});
    EXPECT_TRUE(notifications->pending().empty());
    change({true, 30});
  }
  // Counted after the notification's end, so anything its destructor did is already included.
  const size_t before = notifications->operations().size();
  change({true, 20});
  EXPECT_EQ(notifications->operations().size(), before) << "an ended notification hears no change";
  // Shows that the change itself went through, so the unchanged operation count is not due to a
  // failed call.
  EXPECT_EQ(qwd::Me::my->stamina, 20);
}

}  // namespace
