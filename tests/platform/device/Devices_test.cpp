/*
 * Covers the static access point for device services and the fakes that stand in for them. A
 * Devices::Scope installs a DeviceSet for as long as it lives and puts the previous one back when
 * it ends, and with no scope the services answer but offer nothing. The remaining tests use the
 * fakes directly, with the loop delivering their answers, so that tests elsewhere can rely on how
 * they behave.
 */
#include "platform/device/Devices.h"

#include <gtest/gtest.h>

#include "platform/device/FakeSocial.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/device/FakeWebViewService.h"
#include "support/LoopFixture.h"

namespace {

using platform::Devices;

class DevicesTest : public testsupport::LoopFixture {};

// Each accessor has to return a usable object even when nothing is installed, so callers can ask
// without testing for null first. The system description is the exception that still gives a real
// answer.
TEST_F(DevicesTest, WithoutAScopeNothingIsOffered) {
  EXPECT_FALSE(Devices::webViews().available());
  EXPECT_EQ(Devices::webViews().create({0, 0, 640, 960}), nullptr);
  EXPECT_FALSE(Devices::urls().open("https://example.com/", platform::UrlPolicy::web()));
  EXPECT_FALSE(Devices::notifications().supported());
  EXPECT_FALSE(Devices::push().available());
  EXPECT_FALSE(Devices::billing().supported());
  EXPECT_FALSE(Devices::social().available());
  EXPECT_FALSE(Devices::info().osDescription().empty());
}

TEST_F(DevicesTest, ScopeInstallsAndRestores) {
  auto urls = std::make_shared<platform::FakeUrlOpener>();
  {
    platform::DeviceSet set;
    set.urls = urls;
    Devices::Scope scope(set);
    EXPECT_TRUE(Devices::urls().open("https://example.com/", platform::UrlPolicy::web()));
    EXPECT_FALSE(Devices::billing().supported());  // filled with the absent one
    {
      auto inner = std::make_shared<platform::FakeUrlOpener>();
      platform::DeviceSet innerSet;
      innerSet.urls = inner;
      Devices::Scope nested(innerSet);
      Devices::urls().open("http://inner/", platform::UrlPolicy::web());
      EXPECT_EQ(inner->opened().size(), 1u);
    }
    // The nested scope has ended, so the outer opener is in force again and receives this address.
    Devices::urls().open("http://outer/", platform::UrlPolicy::web());
  }
  EXPECT_EQ(urls->opened(), (std::vector<std::string>{"https://example.com/", "http://outer/"}));
  // After the last scope the absent opener is back and refuses an address that the fake had
  // accepted.
  EXPECT_FALSE(Devices::urls().canOpen("https://example.com/", platform::UrlPolicy::web()));
}

TEST_F(DevicesTest, FakeUrlOpenerAnswersTheCanOpenCheck) {
  platform::FakeUrlOpener urls;
  platform::UrlPolicy chat{"lobi", "https"};
  // The policy allows "lobi" from the start; what is lacking is the app, and installApp supplies
  // it. failChecks then makes canOpen say no although the app is still installed.
  EXPECT_FALSE(urls.canOpen("lobi://group/1", chat));
  urls.installApp("lobi");
  EXPECT_TRUE(urls.canOpen("lobi://group/1", chat));
  urls.failChecks(true);
  EXPECT_FALSE(urls.canOpen("lobi://group/1", chat));
  EXPECT_FALSE(urls.open("javascript:x", chat));
  // Only the refused open is recorded; the canOpen calls that answered false are not counted.
  EXPECT_EQ(urls.refused().size(), 1u);
}

TEST_F(DevicesTest, FakeSocialRecordsPostsAndSignIns) {
  platform::FakeSocial social;
  std::vector<platform::FacebookEvent::Kind> events;
  auto sub = social.onFacebookEvent([&](const platform::FacebookEvent& e) { events.push_back(e.kind); });
  social.signIn({"public_profile"});
  // Signing in completes on the loop, so the state is unchanged until the drain, which also
  // delivers the event.
  EXPECT_FALSE(social.signedIn());
  loop.drain();
  EXPECT_TRUE(social.signedIn());
  EXPECT_EQ(events, std::vector<platform::FacebookEvent::Kind>{platform::FacebookEvent::SignedIn});

  std::vector<platform::TweetOutcome> outcomes;
  // Outcomes are set before the request is made. The message is recorded whatever the outcome, as
  // the checks on tweets() and photoPosts() show after a cancelled tweet and a failed photo post.
  social.setTweetOutcome(platform::TweetOutcome::Cancelled);
  social.showTweetSheet("", nullptr, [&](platform::TweetOutcome o) { outcomes.push_back(o); });
  bool posted = true;
  social.setPhotoPostSucceeds(false);
  social.postPhoto("こんにちは", nullptr, [&](bool ok) { posted = ok; });
  loop.drain();
  EXPECT_EQ(outcomes, std::vector<platform::TweetOutcome>{platform::TweetOutcome::Cancelled});
  EXPECT_FALSE(posted);
  EXPECT_EQ(social.tweets().at(0).message, "");
  EXPECT_EQ(social.photoPosts().at(0).message, "こんにちは");

  // Dropping the subscription ends delivery, so the sign-out reported next leaves the count at 1.
  sub.reset();
  social.report({platform::FacebookEvent::SignedOut, {}, 0, false});
  loop.drain();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(DevicesTest, FakeWebViewTracksViewsAndLoads) {
  platform::FakeWebViewService service;
  auto view = service.create({0, 230, 640, 500});
  int loaded = 0;
  view->onLoaded([&] { ++loaded; });
  view->load("https://example.com/");
  // Refused for its scheme: it is missing from the recorded loads, and finishLoading gives one
  // report, for the first page.
  view->load("javascript:alert(1)");
  service.finishLoading();
  loop.drain();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(service.views().at(0)->loads, std::vector<std::string>{"https://example.com/"});
  EXPECT_EQ(service.views().at(0)->viewport.y, 230);
  EXPECT_EQ(service.openViews(), 1u);
  view.reset();
  EXPECT_EQ(service.openViews(), 0u);
  // The record of a view outlives the view, so a test can still inspect it after closing, with
  // open now false.
  EXPECT_FALSE(service.views().at(0)->open);
}

}  // namespace
