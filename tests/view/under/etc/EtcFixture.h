#pragma once

#include <memory>
#include <string>

#include "models/ErrorNotifier.h"
#include "platform/device/Devices.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/device/FakeWebViewService.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "view/under/etc/EtcLinks.h"
#include "support/DialogFixture.h"
#include "view/under/game/PageFixture.h"

namespace testetc {

// A page of the other tab on a bare stage (see testgame::PageFixture), with
// fake web views and URL opener, recorded sounds, and every web page of the
// tab configured at an https address of its own.
class EtcFixture : public testgame::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    notifier = std::make_unique<qwd::ErrorNotifier>(shell.menu, notices);
    for (int r = 0; r <= static_cast<int>(qwd::EtcLinks::Role::DeviceChangeNotes); ++r) {
      auto role = static_cast<qwd::EtcLinks::Role>(r);
      qwd::EtcLinks::set(role, role == qwd::EtcLinks::Role::ChatApp ? "nakamap://group/duzi"
                                                                       : addressOf(role));
    }
  }
  void TearDown() override {
    PageFixture::TearDown();
    notifier.reset();
    qwd::EtcLinks::reset();
  }

  // A device set of the given services (the others from the set where nothing is offered).
  static platform::DeviceSet set(std::shared_ptr<platform::WebViewService> views, std::shared_ptr<platform::UrlOpener> opener,
                                 std::shared_ptr<platform::LocalNotifications> notes = nullptr) {
    platform::DeviceSet s;
    s.webViews = std::move(views);
    s.urls = std::move(opener);
    s.notifications = std::move(notes);
    return s;
  }

  // The address configured for `role` (other than the chat app).
  static std::string addressOf(qwd::EtcLinks::Role role) {
    return "https://pages.example/" + std::string(qwd::EtcLinks::settingName(role));
  }

  std::shared_ptr<platform::FakeWebViewService> webViews = std::make_shared<platform::FakeWebViewService>();
  std::shared_ptr<platform::FakeUrlOpener> urls = std::make_shared<platform::FakeUrlOpener>();
  platform::Devices::Scope devices{set(webViews, urls)};
  // The shell's notices (covered dialogs on the menu layer).
  testsupport::RecordingShell notices;
  std::unique_ptr<qwd::ErrorNotifier> notifier;
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
};

}  // namespace testetc
