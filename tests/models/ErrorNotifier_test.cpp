/*
 * Drives ErrorNotifier through its static functions, which act on the live notifier held in
 * ErrorNotifier::instance. The fixture tests show notices in a real commentUtil dialog, tap them
 * through the driver and read back the text, the layer's children and the addresses given to a
 * fake opener. The last test swaps in a recording dialog to see the exact text and options the
 * notifier hands over. A notifier has to exist before a static call, otherwise nothing is shown.
 */
#include "models/ErrorNotifier.h"

#include <gtest/gtest.h>

#include "platform/device/Devices.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/display/Sprite.h"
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
    notifier = std::make_unique<ErrorNotifier>(layer, shell);
    ErrorNotifier::urlToStore = "https://play.example.com/store/apps/qwd";
  }
  // The notifier goes before the base fixture whose layer and shell it was built on. The store
  // address is static, so it would carry over into the next test if it were not cleared.
  void TearDown() override {
    notifier.reset();
    ErrorNotifier::urlToStore.clear();
    DialogFixture::TearDown();
  }
  // The reference cast throws std::bad_cast if the dialog has another type, so a test stops there
  // instead of going on with a wrong object.
  qwd::commentUtil& dialog() { return dynamic_cast<qwd::commentUtil&>(*notifier->dialog()); }
  std::string shown() { return dialog().box()->childAs<TextField>("tbox.title")->text(); }

  // Has to stay declared above devices: members are initialised in declaration order, and the
  // initialiser of devices reads urls.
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
  // An empty address falls back to urlToStore from SetUp, while a web address is opened as given.
  const Case cases[] = {
      {"", "https://play.example.com/store/apps/qwd"},
      {"http://example.com/new", "http://example.com/new"},
  };
  for (const auto& c : cases) {
    urls = std::make_shared<FakeUrlOpener>();
    // Assigning urls alone would not be enough, since the fixture's scope was built with the
    // earlier opener. The new opener also starts each case with an empty list, so the tap number
    // equals the count of opened addresses.
    Devices::Scope scope{withUrls(urls)};
    ErrorNotifier::showRequestForUpgrade("新しいバージョンがあります。", c.url);
    EXPECT_EQ(ErrorNotifier::instance, notifier.get());
    EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"blockLayer", "commentBox", "blockLayer2"}));
    for (int tap = 1; tap <= 3; ++tap) {
      driver.tapAt(320, 480);
      EXPECT_EQ(urls->opened().size(), static_cast<size_t>(tap));
      EXPECT_EQ(urls->opened().back(), c.opened);
      ASSERT_TRUE(dialog().isOpen());
      EXPECT_EQ(shown(), "新しいバージョンがあります。");
      // Still three children after each tap, so the reopened notice does not pile up on the old
      // one.
      EXPECT_EQ(layer->numChildren(), 3u);
    }
  }
}

TEST_F(ErrorNotifierTest, TheUpgradeNoticeOpensOnlyWebAddressesAndShowsTheServerTextAsItIs) {
  ErrorNotifier::showRequestForUpgrade("<b>更新</b> & 再起動", "file:///etc/passwd");
  EXPECT_EQ(shown(), "<b>更新</b> & 再起動");
  driver.tapAt(320, 480);
  EXPECT_TRUE(urls->opened().empty());
  // The fake opener keeps a refused address apart from the opened ones, and the notice stays up
  // even though nothing opened.
  EXPECT_EQ(urls->refused(), std::vector<std::string>{"file:///etc/passwd"});
  EXPECT_TRUE(dialog().isOpen());
}

TEST_F(ErrorNotifierTest, TheMaintenanceNoticeReopensWhileItsCallerShowsItAgain) {
  // The game-server client shows the maintenance text and runs its handling
  // again on every tap, which opens the same notice.
  int shownCount = 0;
  // Declared before it is assigned because the lambda calls it by name. The captures are
  // references, so handle and shownCount must outlive the taps.
  std::function<void()> handle;
  handle = [&] {
    ++shownCount;
    ErrorNotifier::showDialogAndCallBackByTap("ただいまメンテナンス中です", false, [&] { handle(); });
  };
  handle();
  for (int i = 0; i < 3; ++i) driver.tapAt(320, 480);
  // One direct call plus three taps gives 4.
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
  // The upgrade notice was opened over the plain one without a tap between them. It is the one
  // that gets this tap, and it stays open.
  driver.tapAt(320, 480);
  EXPECT_TRUE(dialog().isOpen());
}

TEST_F(ErrorNotifierTest, NoticesWithAndWithoutButtons) {
  ErrorNotifier::showDialogAndCallBackByTap("お知らせ", false, nullptr);
  driver.tapAt(320, 480);  // without onOk a tap only closes it
  EXPECT_EQ(layer->numChildren(), 0u);

  std::vector<std::string> calls;
  ErrorNotifier::showDialogAndCallBackByTap(
      "次の章のデータをダウンロードしますか？", true, [&] { calls.push_back("ok"); }, [&] { calls.push_back("no"); });
  auto box = dialog().box();
  // btn1 runs the last callback and btn0 the one before it, hence "no" and then "ok" in calls.
  tapObject(box->child("btn1"));
  ErrorNotifier::showDialogAndCallBackByTap(
      "次の章のデータをダウンロードしますか？", true, [&] { calls.push_back("ok"); }, [&] { calls.push_back("no"); });
  tapObject(dialog().box()->child("btn0"));
  EXPECT_EQ(calls, (std::vector<std::string>{"no", "ok"}));
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(ErrorNotifierTest, WithoutANotifierNothingIsShown) {
  // Destroying the notifier clears the static instance, and the static functions then return
  // without showing anything.
  notifier.reset();
  EXPECT_EQ(ErrorNotifier::instance, nullptr);
  EXPECT_NO_THROW(ErrorNotifier::showDialogAndCallBackByTap("x", false, nullptr));
  EXPECT_NO_THROW(ErrorNotifier::showRequestForUpgrade("x", ""));
  EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace

namespace {

// A dialog that only records what the notifier asks of it.
class RecordingDialog : public qwd::NoticeDialog {
 public:
  // The options are held by shared pointer so that the test can run their callbacks after the
  // notifier's call has returned.
  struct Call {
    std::string text;
    bool withButtons;
    std::shared_ptr<qwd::DialogOptions> options;
  };
  std::vector<Call> calls;
  void commentWindow(const std::string& text, bool withButtons,
                     const std::shared_ptr<qwd::DialogOptions>& options) override {
    calls.push_back({text, withButtons, options});
  }
};

// Hands out the same dialog each time and logs the layer of each request, so the size of layers
// tells how often a dialog was asked for.
class RecordingMaker : public qwd::NoticeDialogMaker {
 public:
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> layers;
  std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
  std::shared_ptr<qwd::NoticeDialog> makeNoticeDialog(std::shared_ptr<platform::DisplayObjectContainer> layer) override {
    layers.push_back(std::move(layer));
    return dialog;
  }
};

TEST(ErrorNotifierDialogTest, NoticesGoEscapedToTheOneDialogTheShellMadeForTheLayer) {
  auto layer = std::make_shared<platform::Sprite>();
  RecordingMaker maker;
  ErrorNotifier notifier(layer, maker);
  // The dialog is requested during construction, before any notice. The assert also guards the
  // index on the next line.
  ASSERT_EQ(maker.layers.size(), 1u);
  EXPECT_EQ(maker.layers[0], layer);

  int oks = 0;
  int nos = 0;
  ErrorNotifier::showDialogAndCallBackByTap("<b>停止</b>", true, [&] { ++oks; }, [&] { ++nos; });
  ErrorNotifier::showRequestForUpgrade("A & B", "");
  EXPECT_EQ(maker.layers.size(), 1u) << "one dialog object for every notice";

  const auto& calls = maker.dialog->calls;
  ASSERT_EQ(calls.size(), 2u);
  // Each angle bracket is escaped once, so "<b>" arrives as "&lt;b&gt;". The fixture tests see the
  // same kind of text come out unchanged on screen.
  EXPECT_EQ(calls[0].text, "&lt;b&gt;停止&lt;/b&gt;");
  EXPECT_TRUE(calls[0].withButtons);
  EXPECT_EQ(calls[1].text, "A &amp; B");
  EXPECT_FALSE(calls[1].withButtons);
  for (const auto& c : calls) EXPECT_TRUE(c.options->cover.isFlag() && c.options->cover.asFlag());
  // The recording dialog never runs callbacks itself, so each counter goes from 0 to 1 only
  // through these two calls.
  calls[0].options->no_action({});
  calls[0].options->action({});
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(nos, 1);
}

}  // namespace
