#pragma once

#include <string>

#include "platform/device/ListenerList.h"
#include "platform/device/PushService.h"

namespace platform {

// A push service for tests: the test says whether it exists and is enabled,
// and sends each report by hand (`report`, delivered on a later turn).
class FakePushService final : public PushService {
 public:
  void setAvailable(bool available) { available_ = available; }
  void setNotificationsEnabled(bool enabled) { enabled_ = enabled; }
  bool available() const override { return available_; }
  bool notificationsEnabled() const override { return enabled_; }
  Subscription start(std::string_view senderId, std::function<void(const PushReport&)> listener) override;

  void report(const PushReport& report) { listeners_.post(report); }
  void deliverToken(std::string token) { report({PushReport::TokenRegistered, std::move(token), {}, {}}); }

  int starts() const { return starts_; }
  const std::string& senderId() const { return senderId_; }
  bool listening() const { return !listeners_.empty(); }

 private:
  bool available_ = true;
  bool enabled_ = true;
  int starts_ = 0;
  std::string senderId_;
  ListenerList<PushReport> listeners_;
};

}  // namespace platform
