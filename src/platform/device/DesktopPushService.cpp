#include "platform/device/DesktopPushService.h"

namespace platform {

Subscription DesktopPushService::start(std::string_view, std::function<void(const PushReport&)> listener) {
  auto sub = listeners_.add(std::move(listener));
  if (token_) listeners_.post({PushReport::TokenRegistered, *token_, {}, {}});
  return sub;
}

void DesktopPushService::setToken(std::string token) {
  token_ = std::move(token);
  listeners_.post({PushReport::TokenRegistered, *token_, {}, {}});
}

}  // namespace platform
