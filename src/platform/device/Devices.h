#pragma once

#include <memory>

#include "platform/core/EventLoop.h"
#include "platform/device/BillingService.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/ProcessLauncher.h"
#include "platform/device/PushService.h"
#include "platform/device/SocialService.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/WebView.h"

namespace platform {

// One set of device services. Every member of a set in use is non-null.
struct DeviceSet {
  std::shared_ptr<WebViewService> webViews;
  std::shared_ptr<UrlOpener> urls;
  std::shared_ptr<LocalNotifications> notifications;
  std::shared_ptr<PushService> push;
  std::shared_ptr<BillingService> billing;
  std::shared_ptr<SocialService> social;
  std::shared_ptr<DeviceInfo> info;
};

// The device services the client reaches: those of the innermost Scope on
// this thread, or else a set where nothing is offered (no web view, no
// notifications or push, no billing, no social network, URLs refused), so a
// test or a headless run never starts an outside program unless it asks to.
class Devices {
 public:
  static const DeviceSet& current();
  static WebViewService& webViews() { return *current().webViews; }
  static UrlOpener& urls() { return *current().urls; }
  static LocalNotifications& notifications() { return *current().notifications; }
  static PushService& push() { return *current().push; }
  static BillingService& billing() { return *current().billing; }
  static SocialService& social() { return *current().social; }
  static DeviceInfo& info() { return *current().info; }

  // The desktop's services (to be released before `loop` ends): the system browser for web views and URLs,
  // notify-send for notifications, a push service with a settable token, no
  // store and no social network.
  static DeviceSet desktop(EventLoop& loop);
  // The set where nothing is offered. `clock` is the notification time base.
  static DeviceSet none(const Clock& clock);

  // Installs `set` for the scope's lifetime (members left null are filled
  // from `none`); restores the previous set at the end.
  class Scope {
   public:
    explicit Scope(DeviceSet set);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    DeviceSet set_;
    const DeviceSet* previous_;
  };
};

}  // namespace platform
