#pragma once

#include <memory>

#include <map>

#include "platform/core/EventLoop.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/ListenerList.h"
#include "platform/device/ProcessLauncher.h"

namespace platform {

// Local notifications on the desktop: each one waits on the event loop's
// clock and, when due while the app runs, is shown through the desktop's
// notification service (`notify-send -- TITLE BODY`, an argument list) when
// that tool is installed, or else written to the debug log. Notifications
// still pending when the app ends are dropped.
class DesktopNotifications final : public LocalNotifications {
 public:
  DesktopNotifications(EventLoop& loop, std::shared_ptr<ProcessLauncher> launcher, std::string program = "notify-send");
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  bool supported() const override { return true; }
  void start() override {}
  int64_t nowSeconds() const override;
  void schedule(int code, const LocalNotification& notification) override;
  void cancel(int code) override;
  Subscription onReceived(std::function<void(int, const LocalNotification&)> listener) override;

 private:
  void show(int code);

  EventLoop& loop_;
  std::shared_ptr<ProcessLauncher> launcher_;
  std::string program_;
  std::map<int, std::pair<TimerId, LocalNotification>> pending_;
  ListenerList<int, LocalNotification> listeners_;
};

}  // namespace platform
