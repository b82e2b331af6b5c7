/*
 * Checks that constructing a PushNotificationAndroid starts a registration with the fake push
 * service, and that the service's reports take effect only when the loop is drained. The
 * registration finds its service through the current Devices::Scope, so that scope has to be in
 * place before the object is built. The token and the sender ID are static, which is why the
 * fixture sets both again for each test.
 */
#include "controllers/PushNotificationAndroid.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Devices.h"
#include "platform/device/FakePushService.h"
#include "support/LoopFixture.h"

namespace {

using qwd::PushNotificationAndroid;

class PushNotificationAndroidTest : public testsupport::LoopFixture {
 protected:
  PushNotificationAndroidTest() {
    PushNotificationAndroid::tokenId.reset();
    PushNotificationAndroid::SENDER_ID = "123456789012";
  }
  ~PushNotificationAndroidTest() override { PushNotificationAndroid::tokenId.reset(); }
  platform::DeviceSet withPush() {
    platform::DeviceSet set;
    set.push = push;
    return set;
  }

  // Must stay declared before devices: members are initialised in declaration order, and
  // withPush() copies this pointer into the device set.
  std::shared_ptr<platform::FakePushService> push = std::make_shared<platform::FakePushService>();
  platform::Devices::Scope devices{withPush()};
  platform::LogCapture log;
};

TEST_F(PushNotificationAndroidTest, TokenArrivesLaterAndIsKeptButNeverLogged) {
  PushNotificationAndroid registration;
  EXPECT_EQ(push->starts(), 1);
  EXPECT_EQ(push->senderId(), "123456789012");
  EXPECT_FALSE(PushNotificationAndroid::tokenId);
  push->deliverToken("device-token-abc");
  EXPECT_FALSE(PushNotificationAndroid::tokenId);  // reports come on a later turn
  loop.drain();
  EXPECT_EQ(PushNotificationAndroid::tokenId, "device-token-abc");
  EXPECT_FALSE(log.contains("device-token-abc"));
}

TEST_F(PushNotificationAndroidTest, FailureIsLoggedAndLeavesNoToken) {
  PushNotificationAndroid registration;
  push->report({platform::PushReport::RegistrationFailed, {}, "SERVICE_NOT_AVAILABLE", "try later"});
  push->report({platform::PushReport::MessageInFront, {}, {}, {}});
  push->report({platform::PushReport::AlertDismissed, {}, {}, {}});
  loop.drain();
  EXPECT_FALSE(PushNotificationAndroid::tokenId);
  EXPECT_TRUE(log.contains("SERVICE_NOT_AVAILABLE try later"));
  EXPECT_EQ(push->starts(), 1);  // not retried
}

TEST_F(PushNotificationAndroidTest, NoServiceOrNoPermissionRegistersNothing) {
  struct Case {
    bool available, enabled;
    const char* logged;
  };
  const Case cases[] = {{false, true, "no push service"}, {true, false, "disabled"}};
  for (const auto& c : cases) {
    log.clear();
    auto p = std::make_shared<platform::FakePushService>();
    p->setAvailable(c.available);
    p->setNotificationsEnabled(c.enabled);
    platform::DeviceSet set;
    set.push = p;
    // Stands over the fixture's own scope for one pass. It is declared before the registration, so
    // the registration is destroyed first, while its service is still the current one.
    platform::Devices::Scope scope(set);
    PushNotificationAndroid registration;
    EXPECT_EQ(p->starts(), 0);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_FALSE(PushNotificationAndroid::tokenId);
  }
}

TEST_F(PushNotificationAndroidTest, ReportsStopWithTheRegistration) {
  {
    PushNotificationAndroid registration;
    // The token is delivered while the registration lives, but the loop is drained only after its
    // end, so a report already on its way has to be dropped as well.
    push->deliverToken("late");
  }
  loop.drain();
  EXPECT_FALSE(PushNotificationAndroid::tokenId);
  EXPECT_FALSE(push->listening());
}

}  // namespace
