#pragma once

#include <memory>
#include <optional>

#include "platform/device/LocalNotifications.h"

namespace qwd {

// The base of the client's scheduled local notifications. Each subclass
// schedules under its own code, so its notification replaces only its own.
// Nothing here reports an error; on a device without local notifications
// every call does nothing.
class GameNotification {
 public:
  virtual ~GameNotification() = default;
  GameNotification(const GameNotification&) = delete;
  GameNotification& operator=(const GameNotification&) = delete;

  // Schedules `notification` under NOTIFICATION_CODE and keeps it in
  // `registered`. (`register` itself is a reserved word in C++.)
  void registerNotification(const platform::LocalNotification& notification);
  // Cancels whatever is scheduled under NOTIFICATION_CODE; `registered`
  // becomes empty.
  void cancel();

  // The last notification scheduled, empty when none is or after a cancel.
  const std::optional<platform::LocalNotification>& registeredNotification() const { return registered; }

 protected:
  // Where the device supports local notifications, starts the service and
  // asks to be allowed to show them. The service is the device's at this
  // moment (platform::Devices).
  GameNotification();

  bool supported() const { return service_->supported(); }
  platform::LocalNotifications& service() const { return *service_; }

  int NOTIFICATION_CODE = 0;
  std::optional<platform::LocalNotification> registered;

 private:
  std::shared_ptr<platform::LocalNotifications> service_;
};

}  // namespace qwd
