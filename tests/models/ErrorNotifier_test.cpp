#include "models/ErrorNotifier.h"

#include <gtest/gtest.h>

#include "platform/device/Devices.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/display/TextField.h"
#include "support/DialogFixture.h"
#include "utils/commentUtil.h"

namespace {

using namespace platform;
using qwd::ErrorNotifier;

class ErrorNotifierTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    notifier = std::make_unique<ErrorNotifier>(layer, &shell);
    ErrorNotifier::urlToStore = "https://play.example.com/store/apps/qwd";
  }
  void TearDown() override {
    notifier.reset();
    ErrorNotifier::urlToStore.clear();
    DialogFixture::TearDown();
  }
  std::string shown() { return notifier->dialog()->box()->childAs<TextField>("tbox.title")->text(); }

  std::shared_ptr<FakeUrlOpener> urls = std::make_shared<FakeUrlOpener>();
  static DeviceSet withUrls(std::shared_ptr<UrlOpener> opener) {
    DeviceSet set;
    set.urls = std::move(opener);
    return set;
  }

  Devices::Scope devices{withUrls(urls)};
  std::unique_ptr<ErrorNotifier> notifier;
};

TEST_F(ErrorNotifierTest, TheUpgradeNoticeOpensItsAddressAndComesBackAfterEveryTap) {
  struct Case {
    std::string url;
    std::string opened;
  };
  const Case cases[] = {
      {"", "https://play.example.com/store/apps/qwd"},
      {"http://example.com/new", "http://example.com/new"},
  };
  for (const auto& c : cases) {
    urls = std::make_shared<FakeUrlOpener>();
    Devices::Scope scope{withUrls(urls)};
    ErrorNotifier::showRequestForUpgrade("新しいバージョンがあります。", c.url);
    EXPECT_EQ(ErrorNotifier::instance, notifier.get());
    EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"blockLayer", "commentBox", "blockLayer2"}));
    for (int tap = 1; tap <= 3; ++tap) {
      driver.tapAt(320, 480);
      EXPECT_EQ(urls->opened().size(), static_cast<size_t>(tap));
      EXPECT_EQ(urls->opened().back(), c.opened);
      ASSERT_TRUE(notifier->dialog()->isOpen());
      EXPECT_EQ(shown(), "新しいバージョンがあります。");
      EXPECT_EQ(layer->numChildren(), 3u);
    }
  }
}

TEST_F(ErrorNotifierTest, TheUpgradeNoticeOpensOnlyWebAddressesAndShowsTheServerTextAsItIs) {
  ErrorNotifier::showRequestForUpgrade("<b>更新</b> & 再起動", "file:///etc/passwd");
  EXPECT_EQ(shown(), "<b>更新</b> & 再起動");
  driver.tapAt(320, 480);
  EXPECT_TRUE(urls->opened().empty());
  EXPECT_EQ(urls->refused(), std::vector<std::string>{"file:///etc/passwd"});
  EXPECT_TRUE(notifier->dialog()->isOpen());
}

TEST_F(ErrorNotifierTest, TheMaintenanceNoticeReopensWhileItsCallerShowsItAgain) {
  // The game-server client shows the maintenance text and runs its handling
  // again on every tap, which opens the same notice.
  int shownCount = 0;
  std::function<void()> handle;
  handle = [&] {
    ++shownCount;
    ErrorNotifier::showDialogAndCallBackByTap("ただいまメンテナンス中です", false, [&] { handle(); });
  };
  handle();
  for (int i = 0; i < 3; ++i) driver.tapAt(320, 480);
  EXPECT_EQ(shownCount, 4);
  EXPECT_EQ(shown(), "ただいまメンテナンス中です");
  EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"blockLayer", "commentBox", "blockLayer2"}));
}

TEST_F(ErrorNotifierTest, TheMaintenanceTextOfTheServerShowsAsItIs) {
  ErrorNotifier::showDialogAndCallBackByTap("<font color='#FF0000'>緊急</font>メンテナンス & 告知", false, nullptr);
  EXPECT_EQ(shown(), "<font color='#FF0000'>緊急</font>メンテナンス & 告知");
}

TEST_F(ErrorNotifierTest, AnEmptyMessageShowsAnEmptyNotice) {
  ErrorNotifier::showDialogAndCallBackByTap("", false, nullptr);
  EXPECT_EQ(shown(), "");
  ErrorNotifier::showRequestForUpgrade("", "");
  EXPECT_EQ(shown(), "");
  driver.tapAt(320, 480);
  EXPECT_TRUE(notifier->dialog()->isOpen());
}

TEST_F(ErrorNotifierTest, NoticesWithAndWithoutButtons) {
  ErrorNotifier::showDialogAndCallBackByTap("お知らせ", false, nullptr);
  driver.tapAt(320, 480);  // without onOk a tap only closes it
  EXPECT_EQ(layer->numChildren(), 0u);

  std::vector<std::string> calls;
  ErrorNotifier::showDialogAndCallBackByTap(
      "次の章のデータをダウンロードしますか？", true, [&] { calls.push_back("ok"); }, [&] { calls.push_back("no"); });
  auto box = notifier->dialog()->box();
  tapObject(box->child("btn1"));
  ErrorNotifier::showDialogAndCallBackByTap(
      "次の章のデータをダウンロードしますか？", true, [&] { calls.push_back("ok"); }, [&] { calls.push_back("no"); });
  tapObject(notifier->dialog()->box()->child("btn0"));
  EXPECT_EQ(calls, (std::vector<std::string>{"no", "ok"}));
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(ErrorNotifierTest, WithoutANotifierNothingIsShown) {
  notifier.reset();
  EXPECT_EQ(ErrorNotifier::instance, nullptr);
  EXPECT_NO_THROW(ErrorNotifier::showDialogAndCallBackByTap("x", false, nullptr));
  EXPECT_NO_THROW(ErrorNotifier::showRequestForUpgrade("x", ""));
  EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace
