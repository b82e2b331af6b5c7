#include "view/up/top_page.h"

#include <gtest/gtest.h>

#include "models/ModelManager.h"
#include "utils/RssDataCompiler.h"
#include "utils/RssTicker.h"
#include "models/dynamics/Me.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "support/FakePageShell.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/StageFixture.h"

namespace {

using qwd::top_page;

// The title page on a bare stage with a fake shell: no master data, no Game.
class TopPageTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    clip = library.createAs<platform::MovieClip>("topPage");
    clip->setName("topPage");
    stage->addChild(clip);
    qwd::ModelManager::syncRemote = false;
  }
  void TearDown() override {
    qwd::ModelManager::syncRemote = true;
    qwd::Me::my.reset();
  }
  // One visit: a new controller opened on the same clip.
  std::unique_ptr<top_page> visit() {
    auto page = std::make_unique<top_page>(clip, nullptr, shell);
    page->openContents();
    return page;
  }
  void leave(top_page& page) {
    page.endVisit();
    page.closeContents();
  }

  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
};

TEST_F(TopPageTest, TheFirstPressStartsTheSignInAndLaterOnesDoNothing) {
  auto page = visit();
  EXPECT_EQ(clip->childAs<platform::TextField>("btnText")->text(), "ゲームを始める");
  EXPECT_FALSE(page->signingIn());
  driver.tap("topPage.btn0");
  EXPECT_TRUE(page->signingIn());
  EXPECT_FALSE(clip->getChildByName("btn0")->hasEventListener(platform::PointerEvent::MOUSE_DOWN))
      << "the press handler went at the first press";
  driver.tap("topPage.btn0");
  ASSERT_TRUE(loop.runUntil([&] { return !shell.calls.empty(); }, 5000));
  driver.advance(1000);
  EXPECT_EQ(shell.calls.size(), 1u) << "one sign-in, one outcome (its page or its retry dialog)";
}

TEST_F(TopPageTest, ARevisitListensAgainAndTheLeftPageHearsNothing) {
  auto first = visit();
  leave(*first);
  auto button = clip->getChildByName("btn0");
  EXPECT_FALSE(button->hasEventListener(platform::PointerEvent::MOUSE_DOWN));
  driver.tap("topPage.btn0");
  EXPECT_FALSE(first->signingIn()) << "a press after the visit ended";

  auto second = visit();
  driver.tap("topPage.btn0");
  EXPECT_TRUE(second->signingIn());
  EXPECT_FALSE(first->signingIn());
}

}  // namespace

namespace {

std::string feed(int items) {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>お知らせ</title>";
  for (int i = 0; i < items; ++i)
    body += "<item><title>Topic " + std::to_string(i) + "</title><link>https://example.com/" + std::to_string(i) +
            "</link></item>";
  return body + "</channel></rss>";
}

// The title page with its news ticker fetching from a loopback feed.
class TopPageTickerTest : public TopPageTest {
 protected:
  platform::HttpClient http{loop};
  platform::HttpClient::Scope httpScope{http};
  testsupport::LoopbackServer server;

  void SetUp() override {
    TopPageTest::SetUp();
    server.onRequest([](const httplib::Request&, httplib::Response& res) { res.set_content(feed(2), "application/xml"); });
  }
  void TearDown() override {
    top_page::newsFeed.clear();
    server.release();
    TopPageTest::TearDown();
  }
  std::shared_ptr<platform::DisplayObjectContainer> field() {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip->findChild("rssTicker.tickerField"));
  }
};

TEST_F(TopPageTickerTest, TheTickerSitsInItsFieldWhileThePageIsOpenAndScrollsTheFeed) {
  top_page::newsFeed = server.url("news.xml");
  auto page = visit();
  ASSERT_TRUE(page->ticker());
  ASSERT_EQ(field()->numChildren(), 1u);
  EXPECT_EQ(field()->getChildAt(0), page->ticker());
  EXPECT_EQ(page->ticker()->caption(), qwd::smartTicker::kLoading);
  ASSERT_TRUE(loop.runUntil([&] { return page->ticker()->ticker() != nullptr; }, 5000));
  EXPECT_EQ(page->ticker()->ticker()->topics().size(), 2u);
  leave(*page);
  EXPECT_FALSE(page->ticker());
  EXPECT_EQ(field()->numChildren(), 0u) << "the page took its ticker away";

  auto again = visit();
  EXPECT_EQ(field()->numChildren(), 1u) << "one ticker a visit";
  leave(*again);
}

TEST_F(TopPageTickerTest, NoAddressPlacesNoTicker) {
  auto page = visit();
  EXPECT_FALSE(page->ticker());
  EXPECT_EQ(field()->numChildren(), 0u);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TopPageTickerTest, AFailingFeedShowsItsCaptionAndTheStartButtonStillWorks) {
  // The probe reads the feed; the data pass fails.
  server.onRequest([this](const httplib::Request&, httplib::Response& res) {
    if (server.requestCount() == 1) res.set_content(feed(1), "application/xml");
    else res.status = 500;
  });
  top_page::newsFeed = server.url("news.xml");
  auto page = visit();
  ASSERT_TRUE(loop.runUntil([&] { return page->ticker()->caption() != qwd::smartTicker::kLoading; }, 5000));
  EXPECT_EQ(page->ticker()->caption(), qwd::RssDataCompiler::kLoadError);
  driver.tap("topPage.btn0");
  EXPECT_TRUE(page->signingIn());
}

}  // namespace
