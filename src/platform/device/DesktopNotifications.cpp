#include "platform/device/DesktopNotifications.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

DesktopNotifications::DesktopNotifications(EventLoop& loop, std::shared_ptr<ProcessLauncher> launcher, std::string program)
    : loop_(loop), launcher_(std::move(launcher)), program_(std::move(program)) {}

DesktopNotifications::~DesktopNotifications() {
  for (auto& [code, entry] : pending_) loop_.clearTimer(entry.first);
}

int64_t DesktopNotifications::nowSeconds() const { return loop_.clock().wallMs() / 1000; }

void DesktopNotifications::schedule(int code, const LocalNotification& notification) {
  cancel(code);
  int64_t delayMs = std::max<int64_t>(0, notification.timeSeconds * 1000 - loop_.clock().wallMs());
  TimerId id = loop_.setTimeout(delayMs, [this, code] { show(code); });
  pending_[code] = {id, notification};
}

void DesktopNotifications::cancel(int code) {
  auto it = pending_.find(code);
  if (it == pending_.end()) return;
  loop_.clearTimer(it->second.first);
  pending_.erase(it);
}

Subscription DesktopNotifications::onReceived(std::function<void(int, const LocalNotification&)> listener) {
  return listeners_.add(std::move(listener));
}

void DesktopNotifications::show(int code) {
  auto it = pending_.find(code);
  if (it == pending_.end()) return;
  LocalNotification n = std::move(it->second.second);
  pending_.erase(it);
  bool shown = launcher_->available(program_) && launcher_->launch({program_, "--", n.title, n.body});
  if (!shown) logLine("notification: " + n.title + " " + n.body);
  listeners_.notify(code, n);
}

}  // namespace platform
