// The registration page against the game-server stand-in: which names are
// sent, what a refusal shows, and where a registered player goes.
#include "view/up/regist_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DevServer.h"
#include "models/ErrorNotifier.h"
#include "models/ModelManager.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/device/Devices.h"
#include "platform/device/FakeWebViewService.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "support/DialogFixture.h"
#include "support/DisplaySearch.h"
#include "support/FakePageShell.h"
#include "support/StandIn.h"

namespace {

using devserver::FaultSwitch;
using qwd::Me;
using qwd::regist_page;

constexpr const char* kWireKey = "test-wire-key-16";

bool shows(const platform::DisplayObject& root, const std::string& text) { return testsupport::showsText(root, text); }

struct Row {
  const char* name;
  std::string typed;
  // Set for a single call to the server; without a value the server judges the name by itself.
  std::optional<FaultSwitch::Kind> fault;
  // False means that the page refuses the name on its own and no request may reach the server.
  bool sent;
  // "advice" (page ("up", 3)), or the text shown, or "connection" (the plain
  // connection-error dialog).
  std::string outcome;
};

// The device checks a lower bound only: 2 characters stop there, while 11 and even 21 are sent,
// and the 21 are refused by the server. Spaces count as characters and are not trimmed.
const Row kRows[] = {
    {"two characters are refused on the device", "ab", {}, false, regist_page::TOO_SHORT},
    {"three characters are sent", "abc", {}, true, "advice"},
    {"three kana are sent", "たろう", {}, true, "advice"},
    {"three spaces are sent as typed", "   ", {}, true, "advice"},
    {"eleven characters are sent", "abcdefghijk", {}, true, "advice"},
    {"a refusal INVALID shows its notice", std::string(21, 'x'), {}, true, regist_page::INVALID_CODE},
    {"a refusal USED shows the campaign-code notice", "abcd", FaultSwitch::Kind::Used, true, regist_page::USED_CODE},
    {"a transport failure shows the connection-error dialog", "abcd", FaultSwitch::Kind::Empty5xx, true,
     "connection"},
};

// Each row runs as a test of its own with a new server and a newly created player, so a name
// registered by one row cannot affect the next.
class RegistPageTest : public testsupport::DialogFixture, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, clientDir.path()), "");
    DialogFixture::SetUp();
    server = testsupport::startStandIn(serverDir.path(), kWireKey);
    notifier = std::make_unique<qwd::ErrorNotifier>(layer, recording);
    clip = platform::Library::instance().createAs<platform::MovieClip>("registPage");
    clip->setName("registPage");
    // Index 0 puts the page at the bottom of the stage, beneath what the dialog fixture has
    // already placed there.
    stage->addChildAt(clip, 0);
    // A failed creation does not stop the setup here; its message is added to the login assertion
    // below, where the failure shows.
    auto created = Me::initialize();
    ASSERT_TRUE(loop.runUntil([&] { return !created.isPending(); }, 10000));
    auto raw = Me::login();
    ASSERT_TRUE(loop.runUntil([&] { return !raw.isPending(); }, 10000));
    ASSERT_TRUE(raw.isFulfilled()) << raw.error().message() << " / " << (created.isRejected() ? created.error().message() : "");
    // The login yields a raw record. Me::my, whose name the rows check, is made from it here.
    Me::createInstance(raw.value().asRecord());
  }
  void TearDown() override {
    // The page is built in the test body, so it is still null here if the setup failed.
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    notifier.reset();
    // The job manager, the player and the key are static and would reach the next row. The job
    // manager and the player are cleared while the server still runs.
    qwd::RESTClient::resetJobManager();
    Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    server.reset();
    DialogFixture::TearDown();
    testplayers::unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }
  // Counting also stores the payload of the last matching call in lastPayload, so this must run
  // before that member is read.
  size_t nickNameCalls() {
    size_t n = 0;
    for (const auto& c : server->calls())
      if (c.path == "users/setNickName") {
        ++n;
        lastPayload = c.payload;
      }
    return n;
  }

  platform::HttpClient http{loop};
  // Declared after the client it refers to, so it is destroyed first and never points to a client
  // that is gone.
  platform::HttpClient::Scope httpScope{http};
  // Declared before the server, so the directories are removed only after it.
  testsupport::TempDir clientDir, serverDir;
  std::unique_ptr<devserver::DevServer> server;
  testsupport::FakePageShell shell;
  testsupport::RecordingShell recording;
  std::unique_ptr<qwd::ErrorNotifier> notifier;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<regist_page> page;
  platform::Value lastPayload;
};

TEST_P(RegistPageTest, RegistersOrExplains) {
  const Row& row = GetParam();
  page = std::make_unique<regist_page>(clip, nullptr, shell);
  page->openContents();
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "新規登録");
  if (row.fault) server->faults().set(*row.fault, "users/setNickName", 1);
  clip->childAs<platform::TextField>("id")->setText(row.typed);
  driver.tap("registPage.btn0");
  // A page change and a connection error are recognised by a call to the shell. The other outcomes
  // show a text, which may stand in the dialog layer or on the page itself, so both are searched.
  const bool toPage = row.outcome == "advice" || row.outcome == "connection";
  ASSERT_TRUE(loop.runUntil(
      [&] { return toPage ? !shell.calls.empty() : (shows(*layer, row.outcome) || shows(*clip, row.outcome)); }, 10000));
  // Gives late work time to run, so that a second request or a second page change would show in
  // the checks below.
  driver.advance(100);

  ASSERT_EQ(nickNameCalls(), row.sent ? 1u : 0u);
  if (row.sent && !row.fault) {  // a faulted call is recorded without its payload
    EXPECT_EQ(lastPayload["nickname"].textOr(""), row.typed);
    EXPECT_TRUE(lastPayload["code"].isAbsent()) << "the request never carries a code";
  }
  if (row.outcome == "advice") {
    EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::lighting_page)}));
    // The local player takes the name exactly as typed, three spaces included.
    EXPECT_EQ(Me::my->nickName, row.typed);
  } else if (row.outcome == "connection") {
    // The failure changes no page: this is the only call to the shell.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"loadingOut"}));
  } else {
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(shows(*layer, row.outcome) || shows(*clip, row.outcome)) << row.outcome;
  }
}

// Test names may hold only letters, digits and underscores, so any other character becomes "_":
// "three kana are sent" turns into three_kana_are_sent. Row names must still differ after this,
// because duplicate names are refused.
INSTANTIATE_TEST_SUITE_P(Names, RegistPageTest, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name;
  // The cast is needed because isalnum() is undefined for negative values, and char may be signed.
  for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// The terms of use in the device's web view, on a bare stage.
class RegistTermsTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    auto& lib = platform::Library::instance();
    if (!lib.has("registPage")) lib.loadDirectory(assetsDir() + "/library");
    clip = lib.createAs<platform::MovieClip>("registPage");
    clip->setName("registPage");
    stage->addChild(clip);
    regist_page::urlToTermsOfUse = "https://example.com/terms";
  }
  // The address is static, so it is cleared to keep it from later tests.
  void TearDown() override { regist_page::urlToTermsOfUse.clear(); }
  platform::DeviceSet withWebViews() {
    platform::DeviceSet set;
    set.webViews = views;
    return set;
  }
  // Must stay above `devices`: members are initialised in the order of declaration, and
  // withWebViews() reads this pointer while `devices` is being built.
  std::shared_ptr<platform::FakeWebViewService> views = std::make_shared<platform::FakeWebViewService>();
  platform::Devices::Scope devices{withWebViews()};
  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
};

TEST_F(RegistTermsTest, OpeningTheTermsTwiceShowsTheSpinnerBothTimesAndEachBarCloses) {
  regist_page page(clip, nullptr, shell);
  page.openContents();
  for (int opening = 0; opening < 2; ++opening) {
    driver.tap("registPage.btn1");
    ASSERT_EQ(views->openViews(), 1u) << opening;
    // The web view's container was added last, so it is the topmost child of the stage.
    auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->children().back());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->numChildren(), 2u) << "the bar and a new spinner";
    auto bar = container->getChildAt(0);
    const platform::Rect r = bar->getBounds(stage.get());
    // Taps the centre of the bar in stage coordinates; bounds at x 0 with a width of 640, for
    // example, give 320.
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(views->openViews(), 0u) << opening;
  }
  // views() still lists closed views, so it counts both openings, while openViews() is back at 0.
  EXPECT_EQ(views->views().size(), 2u);
  EXPECT_EQ(views->views()[1]->loads, std::vector<std::string>{"https://example.com/terms"});
  page.endVisit();
  page.closeContents();
}

TEST_F(RegistTermsTest, WithoutAnAddressTheButtonSaysNoneIsSetAndOpensNothing) {
  // The setup has given an address, so it is taken away again before the page is built.
  regist_page::urlToTermsOfUse.clear();
  regist_page page(clip, nullptr, shell);
  page.openContents();
  driver.tap("registPage.btn1");
  EXPECT_TRUE(views->views().empty());
  EXPECT_TRUE(testsupport::showsText(*stage, regist_page::TERMS_NOT_SET));
  // A tap on the stage closes the notice; the check after it makes sure that the text does not
  // stay.
  driver.tapAt(320, 480);
  EXPECT_FALSE(testsupport::showsText(*stage, regist_page::TERMS_NOT_SET));
  EXPECT_TRUE(shell.calls.empty()) << "the page stays";
  page.endVisit();
  page.closeContents();
}

}  // namespace
