#pragma once

#include <optional>
#include <string>

#include "platform/device/ListenerList.h"
#include "platform/device/PushService.h"

namespace platform {

// The desktop has no push service of its own: registration succeeds only
// with a token set from outside (`setToken`), which is reported to the
// registered listeners on a later turn; without one no report ever arrives.
class DesktopPushService final : public PushService {
 public:
  bool available() const override { return true; }
  bool notificationsEnabled() const override { return true; }
  Subscription start(std::string_view senderId, std::function<void(const PushReport&)> listener) override;

  // Sets the device token; reported at once to a started registration.
  void setToken(std::string token);

 private:
  std::optional<std::string> token_;
  ListenerList<PushReport> listeners_;
};

}  // namespace platform
