#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/core/Value.h"

namespace platform {

// A notification scheduled on the device.
struct LocalNotification {
  int64_t timeSeconds = 0;  // when to show it, in the service's time base
  std::string title;
  std::string body;
  std::string actionLabel;
  Value actionData;
};

// The device's scheduled local notifications. Each notification lives under
// a code; scheduling under a code replaces what was there. No call reports an
// error: where the service is not supported every call does nothing.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual bool supported() const = 0;

  // Starts the service and asks to be allowed to show notifications.
  virtual void start() = 0;

  // Now, in the time base of `timeSeconds` (seconds of the calendar clock).
  virtual int64_t nowSeconds() const = 0;

  virtual void schedule(int code, const LocalNotification& notification) = 0;
  virtual void cancel(int code) = 0;

  // `listener` runs, on the event thread, for each notification shown while
  // the app runs, until the subscription ends.
  virtual Subscription onReceived(std::function<void(int code, const LocalNotification&)> listener) = 0;
};

}  // namespace platform
