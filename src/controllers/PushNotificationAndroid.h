#pragma once

#include <functional>

#include <optional>
#include <string>

#include "platform/core/EventLoop.h"

namespace qwd {

// The registration with the device's push service. The shell makes one at
// start-up; the token arrives later, at the service's pace, and is kept in
// memory for the whole run (never on the device) for the sign-in to send.
// A failed registration is only logged and not retried in the run.
class PushNotificationAndroid {
 public:
  // The product's identifier at the push service (a setting).
  static inline std::string SENDER_ID;
  // The device token; empty until the service reports one.
  static inline std::optional<std::string> tokenId;
  // Called each time a token arrives, after `tokenId` is set (the shell
  // hands it to the facade, which sends it for a signed-in player).
  static inline std::function<void()> tokenArrived;

  // Starts the registration where the device has a push service and the user
  // allows notifications; otherwise writes why not to the debug log. The
  // reports are listened to while this object lives.
  PushNotificationAndroid();

 private:
  platform::Subscription registration_;
};

}  // namespace qwd
