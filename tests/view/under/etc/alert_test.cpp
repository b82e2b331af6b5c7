/*
 * Checks the page on which the player switches three kinds of alert on or off, each with a pair of
 * buttons. The even button of a pair turns the alert on and the odd one turns it off; the frame
 * "out" marks the current choice and "block" the other. A tap sends a single preference key, and
 * the player and the frames change only after the server has accepted it.
 */
#include "view/under/etc/alert.h"

#include <gtest/gtest.h>

#include "controllers/StaminaNotification.h"
#include "models/dynamics/Me.h"
#include "platform/device/FakeNotifications.h"
#include "view/under/etc/EtcFixture.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::alert;

class AlertPageTest : public testetc::EtcFixture {
 protected:
  std::shared_ptr<platform::FakeNotifications> notifications = std::make_shared<platform::FakeNotifications>(clock);
  // The fixture's own device set has no notifications; this one adds them and keeps the same web
  // views and opener.
  platform::Devices::Scope withNotifications{set(webViews, urls, notifications)};

  alert& openPage() {
    shell.calls.clear();
    return open<alert>("alertPage");
  }
  std::vector<std::string> frames() {
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) out.push_back(driver.label("alertPage.btn" + std::to_string(i)));
    return out;
  }
  // Taps and lets the call end.
  void tapAndSettle(const std::string& button) {
    driver.tap("alertPage." + button);
    ASSERT_TRUE(until(requestsIdle));
  }
  std::vector<Value> preferencesSent() {
    std::vector<Value> out;
    for (const auto& c : newCalls())
      if (c.path == "users/setPreference") out.push_back(c.payload["preference"]);
    return out;
  }
};

// No conversion to a boolean takes place: the number 0, the string "false", null and a missing
// value all count as on.
TEST(AlertPreference, OnlyFalseIsOff) {
  EXPECT_TRUE(alert::isOn(Value()));
  EXPECT_TRUE(alert::isOn(Value(true)));
  EXPECT_TRUE(alert::isOn(Value(0)));
  EXPECT_TRUE(alert::isOn(Value("false")));
  EXPECT_TRUE(alert::isOn(Value(nullptr)));
  EXPECT_FALSE(alert::isOn(Value(false)));
}

TEST_F(AlertPageTest, TheSwitchesFollowThePlayersPreferencesAMissingKeyBeingOn) {
  signInOffline({{"preference", Record{{alert::MESSAGE, false}, {alert::RANKING, 0}}}});
  openPage();
  // The first pair has no key and is on, the second is stored as false and is off, and the third
  // is on because its 0 is a number, not false.
  EXPECT_EQ(frames(), (std::vector<std::string>{"out", "block", "block", "out", "out", "block"}));
  driver.tap("alertPage.prevBtn");
  EXPECT_EQ(shell.calls,
            (std::vector<std::string>{testsupport::pageChange(qwd::Pages::setting, qwd::Transition::right)}));
}

TEST_F(AlertPageTest, ATapSavesOneKeyAndTheFramesChangeOnlyOnceTheServerAccepted) {
  signUpOnServer();
  openPage();
  ASSERT_EQ(frames(), (std::vector<std::string>{"out", "block", "out", "block", "out", "block"}));

  driver.tap("alertPage.btn3");
  EXPECT_EQ(frames()[2], "out") << "no frame moves before the reply";
  ASSERT_TRUE(until([&] { return frames()[3] == "out"; }));
  EXPECT_EQ(frames(), (std::vector<std::string>{"out", "block", "block", "out", "out", "block"}));
  EXPECT_EQ(qwd::Me::my->preference.get(alert::MESSAGE), Value(false));
  // The current choice again sends the same value again; the frames stay.
  tapAndSettle("btn3");
  tapAndSettle("btn4");
  // RANKING was already on through its missing key, yet the tap on btn4 still sends true.
  EXPECT_EQ(preferencesSent(), (std::vector<Value>{Value(Record{{alert::MESSAGE, false}}), Value(Record{{alert::MESSAGE, false}}),
                                                   Value(Record{{alert::RANKING, true}})}));
  EXPECT_EQ(frames(), (std::vector<std::string>{"out", "block", "block", "out", "out", "block"}));

  // Has the server refuse one request, the tap on btn2 below.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/setPreference", 1);
  shell.calls.clear();
  tapAndSettle("btn2");
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"loadingOut"}));
  EXPECT_EQ(frames()[2], "block") << "a refused change leaves the pair as it was";
  EXPECT_EQ(qwd::Me::my->preference.get(alert::MESSAGE), Value(false));
}

TEST_F(AlertPageTest, TheStaminaPairSwitchesTheFullStaminaNotificationAfterTheServerAccepted) {
  signInOffline();
  qwd::StaminaNotification stamina;
  stamina.update(10, 20);
  // Stamina of 10 out of 20 is short of full, so a notification is scheduled.
  ASSERT_EQ(notifications->pending().size(), 1u);
  openPage();

  tapAndSettle("btn1");
  EXPECT_TRUE(notifications->pending().empty()) << "turning it off cancels the one scheduled";
  EXPECT_EQ(frames()[0], "block");
  stamina.update(11, 20);
  EXPECT_TRUE(notifications->pending().empty()) << "none is scheduled while it is off";

  tapAndSettle("btn0");
  EXPECT_TRUE(notifications->pending().empty()) << "turning it on schedules nothing at once";
  EXPECT_EQ(frames()[0], "out");
  // The switch only decides what later updates do, so it takes this one to schedule a notification
  // again.
  stamina.update(12, 20);
  EXPECT_EQ(notifications->pending().size(), 1u);
}

}  // namespace
