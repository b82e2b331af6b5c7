/*
 * Forwards scheduling and cancelling to the device service under the current NOTIFICATION_CODE,
 * updating `registered` after each call.
 */
#include "controllers/GameNotification.h"

#include "platform/device/Devices.h"

namespace qwd {

// Runs before any subclass constructor body, so NOTIFICATION_CODE is still 0 here.
GameNotification::GameNotification() : service_(platform::Devices::current().notifications) {
  if (service_->supported()) service_->start();
}

void GameNotification::registerNotification(const platform::LocalNotification& notification) {
  service_->schedule(NOTIFICATION_CODE, notification);
  registered = notification;
}

void GameNotification::cancel() {
  service_->cancel(NOTIFICATION_CODE);
  registered.reset();
}

}  // namespace qwd
