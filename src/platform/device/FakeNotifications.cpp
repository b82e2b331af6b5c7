#include "platform/device/FakeNotifications.h"

namespace platform {

void FakeNotifications::start() {
  if (supported_) started_ = true;
}

void FakeNotifications::schedule(int code, const LocalNotification& notification) {
  if (!supported_) return;
  pending_[code] = notification;
  operations_.push_back({Operation::Schedule, code, notification});
}

void FakeNotifications::cancel(int code) {
  if (!supported_) return;
  pending_.erase(code);
  operations_.push_back({Operation::Cancel, code, {}});
}

Subscription FakeNotifications::onReceived(std::function<void(int, const LocalNotification&)> listener) {
  return listeners_.add(std::move(listener));
}

void FakeNotifications::deliver(int code) {
  auto it = pending_.find(code);
  if (it == pending_.end()) return;
  LocalNotification n = std::move(it->second);
  pending_.erase(it);
  listeners_.notify(code, n);
}

}  // namespace platform
