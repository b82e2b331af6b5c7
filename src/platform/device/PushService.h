#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/EventLoop.h"

namespace platform {

// One report of the push service.
struct PushReport {
  enum Kind {
    TokenRegistered,          // `token` holds the device token
    RegistrationFailed,       // `errorId` and `message` say why
    MessageInFront,           // a push arrived while the app was in front
    ResumedFromNotification,  // the app was resumed from a push
    AlertDismissed,           // a shown alert was dismissed
  };
  Kind kind = TokenRegistered;
  std::string token;
  std::string errorId;
  std::string message;
};

// The device's remote push service.
class PushService {
 public:
  virtual ~PushService() = default;

  virtual bool available() const = 0;
  // Whether the user lets the app show notifications.
  virtual bool notificationsEnabled() const = 0;

  // Starts registration with the product's sender identifier. Reports arrive
  // on later turns, at the service's pace, through `listener` until the
  // subscription ends.
  virtual Subscription start(std::string_view senderId, std::function<void(const PushReport&)> listener) = 0;
};

}  // namespace platform
