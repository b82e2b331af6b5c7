#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/ListenerList.h"

namespace platform {

// Local notifications for tests: nothing is shown; the pending notifications
// and every schedule and cancel are kept. Time is read from `clock`.
class FakeNotifications final : public LocalNotifications {
 public:
  struct Operation {
    enum Kind { Schedule, Cancel } kind;
    int code;
    LocalNotification notification;  // empty for a cancel
  };

  explicit FakeNotifications(const Clock& clock) : clock_(clock) {}

  void setSupported(bool supported) { supported_ = supported; }
  bool supported() const override { return supported_; }
  void start() override;
  int64_t nowSeconds() const override { return clock_.wallMs() / 1000; }
  void schedule(int code, const LocalNotification& notification) override;
  void cancel(int code) override;
  Subscription onReceived(std::function<void(int, const LocalNotification&)> listener) override;

  bool started() const { return started_; }
  const std::map<int, LocalNotification>& pending() const { return pending_; }
  const std::vector<Operation>& operations() const { return operations_; }
  // Shows the notification pending under `code` now, as if it fell due.
  void deliver(int code);

 private:
  const Clock& clock_;
  bool supported_ = true;
  bool started_ = false;
  std::map<int, LocalNotification> pending_;
  std::vector<Operation> operations_;
  ListenerList<int, LocalNotification> listeners_;
};

}  // namespace platform
