#include "platform/device/FakePushService.h"

namespace platform {

Subscription FakePushService::start(std::string_view senderId, std::function<void(const PushReport&)> listener) {
  ++starts_;
  senderId_ = std::string(senderId);
  return listeners_.add(std::move(listener));
}

}  // namespace platform
