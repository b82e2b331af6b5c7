#include "platform/device/Devices.h"

#include "platform/core/Clock.h"
#include "platform/device/BrowserWebViewService.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/device/DesktopPushService.h"
#include "platform/device/DesktopUrlOpener.h"
#include "platform/device/FakeNotifications.h"
#include "platform/device/FakePushService.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/device/FakeWebViewService.h"
#include "platform/device/PosixProcessLauncher.h"
#include "platform/device/UnavailableSocial.h"
#include "platform/device/UnsupportedBilling.h"

namespace platform {

namespace {

thread_local const DeviceSet* currentSet = nullptr;

// Refuses every URL: the set where nothing is offered opens nothing.
class RefusingUrlOpener final : public UrlOpener {
 public:
  bool canOpen(std::string_view, const UrlPolicy&) override { return false; }
  bool open(std::string_view, const UrlPolicy&) override { return false; }
};

const Clock& wallClock() {
  static RealClock clock;
  return clock;
}

void fillMissing(DeviceSet& set) {
  static const DeviceSet none = Devices::none(wallClock());
  if (!set.webViews) set.webViews = none.webViews;
  if (!set.urls) set.urls = none.urls;
  if (!set.notifications) set.notifications = none.notifications;
  if (!set.push) set.push = none.push;
  if (!set.billing) set.billing = none.billing;
  if (!set.social) set.social = none.social;
  if (!set.info) set.info = none.info;
}

}  // namespace

DeviceSet Devices::none(const Clock& clock) {
  DeviceSet set;
  auto webViews = std::make_shared<FakeWebViewService>();
  webViews->setAvailable(false);
  set.webViews = webViews;
  set.urls = std::make_shared<RefusingUrlOpener>();
  auto notifications = std::make_shared<FakeNotifications>(clock);
  notifications->setSupported(false);
  set.notifications = notifications;
  auto push = std::make_shared<FakePushService>();
  push->setAvailable(false);
  set.push = push;
  set.billing = std::make_shared<UnsupportedBilling>();
  set.social = std::make_shared<UnavailableSocial>();
  set.info = std::make_shared<FixedDeviceInfo>(FixedDeviceInfo::desktop());
  return set;
}

DeviceSet Devices::desktop(EventLoop& loop) {
  auto launcher = std::make_shared<PosixProcessLauncher>();
  DeviceSet set;
  set.webViews = std::make_shared<BrowserWebViewService>(launcher);
  set.urls = std::make_shared<DesktopUrlOpener>(launcher);
  set.notifications = std::make_shared<DesktopNotifications>(loop, launcher);
  set.push = std::make_shared<DesktopPushService>();
  set.billing = std::make_shared<UnsupportedBilling>();
  set.social = std::make_shared<UnavailableSocial>();
  set.info = std::make_shared<FixedDeviceInfo>(FixedDeviceInfo::desktop());
  return set;
}

const DeviceSet& Devices::current() {
  if (currentSet) return *currentSet;
  static const DeviceSet fallback = [] {
    DeviceSet s;
    fillMissing(s);
    return s;
  }();
  return fallback;
}

Devices::Scope::Scope(DeviceSet set) : set_(std::move(set)), previous_(currentSet) {
  fillMissing(set_);
  currentSet = &set_;
}

Devices::Scope::~Scope() { currentSet = previous_; }

}  // namespace platform
