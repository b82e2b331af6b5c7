/*
 * Registers with the push service once, during construction, and turns its reports into a stored
 * token and log lines. Two checks come first; if either fails, `registration_` stays empty and no
 * report is listened to.
 */
#include "controllers/PushNotificationAndroid.h"

#include "platform/core/Log.h"
#include "platform/device/Devices.h"

namespace qwd {

PushNotificationAndroid::PushNotificationAndroid() {
  auto& push = platform::Devices::push();
  if (!push.available()) {
    platform::debugLine("PushNotificationAndroid: no push service on this device");
    return;
  }
  if (!push.notificationsEnabled()) {
    platform::logLine("PushNotificationAndroid: notifications are disabled for this app");
    return;
  }
  // SENDER_ID is read here, so it must be set before construction. The callback captures nothing
  // and reaches only static members.
  registration_ = push.start(SENDER_ID, [](const platform::PushReport& r) {
    switch (r.kind) {
      case platform::PushReport::TokenRegistered:
        // The token is kept, never written out.
        tokenId = r.token;
        platform::logLine("PushNotificationAndroid: registered");
        // `tokenArrived` may be unset; the token then just waits in `tokenId`, and setting the
        // callback later does not replay this report.
        if (tokenArrived) tokenArrived();
        break;
      case platform::PushReport::RegistrationFailed:
        platform::logLine("PushNotificationAndroid: registration failed: " + r.errorId + " " + r.message);
        break;
      case platform::PushReport::MessageInFront:
        platform::logLine("PushNotificationAndroid: notification while in front");
        break;
      case platform::PushReport::ResumedFromNotification:
        platform::logLine("PushNotificationAndroid: resumed from a notification");
        break;
      case platform::PushReport::AlertDismissed:
        platform::logLine("PushNotificationAndroid: alert dismissed");
        break;
    }
  });
}

}  // namespace qwd
